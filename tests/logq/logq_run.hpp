#pragma once
// Running examples/logq as a user runs it, in a directory of its own that holds a.log and b.log, with
// nothing of the test runner's environment that logq reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "test_support/process.hpp"

namespace logq_test {

using test_support::ProcessRun;
using test_support::ProcessSetup;

// The directory the runs of this process share (CTest runs each test in a process of its own, several at
// once), removed when it ends: two log files, and nothing else that a row names.
struct WorkDir {
  std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) / ("logq_test." + std::to_string(::getpid()));
  WorkDir() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    for (const char* name : {"a.log", "b.log"})
      std::ofstream(path / name) << R"({"ts":"2024-05-01T09:00:00Z","level":"info","msg":"started"})"
                                 << "\n";
  }
  ~WorkDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};
inline const std::filesystem::path& work_dir() {
  static const WorkDir dir;
  return dir.path;
}

// The variables logq and the style rule read, unset whatever the test runner has, and the usual
// places of its file of settings empty; then `more`.
inline ProcessSetup setup_with(std::vector<std::pair<std::string, std::optional<std::string>>> more = {}) {
  ProcessSetup setup;
  for (const char* name : {"NO_COLOR", "CLICOLOR_FORCE", "TERM", "COLUMNS", "LOGQ_COLOR", "LOGQ_FIELDS",
                           "LOGQ_CONFIG", "LOGQ_VERBOSE", "LOGQ_QUIET", "LOGQ_PAGER"})
    setup.environment.emplace_back(name, std::nullopt);
  setup.environment.emplace_back("XDG_CONFIG_HOME", (work_dir() / "home-config").string());
  setup.environment.emplace_back("XDG_CONFIG_DIRS", (work_dir() / "system-config").string());
  for (auto& variable : more) setup.environment.push_back(std::move(variable));
  setup.working_directory = work_dir().string();
  return setup;
}

inline ProcessRun run_logq(std::vector<std::string> args, const ProcessSetup& setup = setup_with()) {
  args.insert(args.begin(), LOGQ_PATH);
  return test_support::run_process(args, setup);
}

/// Writes `text` to the file `name` of the directory the runs share.
inline void write_file(const std::string& name, const std::string& text) {
  std::ofstream(work_dir() / name, std::ios::binary) << text;
}

}  // namespace logq_test
