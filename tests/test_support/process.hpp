#pragma once
// Running a program the way a user would, and what it leaves behind.
//
//   const test_support::ProcessRun run = test_support::run_process({VESK_PATH, "--version"});
//   EXPECT_EQ(run.out, "vesk 1.10.14\n");

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

/// What a finished program wrote and how it ended.
struct ProcessRun {
  std::string out;
  std::string err;
  /// The exit status, or -1 when it did not exit normally (killed by a signal).
  int status = -1;
};

/// Runs `argv` (the program, found on PATH unless it names a path, then its arguments) and waits for it.
/// Its standard input reads `stdin_text`, or is /dev/null without one; its standard output and error go
/// to files, so neither can fill up and stall it. Throws std::runtime_error when it cannot be started.
ProcessRun run_process(const std::vector<std::string>& argv,
                       std::optional<std::string_view> stdin_text = std::nullopt);

}  // namespace test_support
