#pragma once
// Running a program the way a user would, and what it leaves behind.

#include <string>
#include <vector>

namespace cli_parse_test {

/// What a finished program wrote and how it ended.
struct ProgramRun {
  /// The exit status, or -1 when it did not exit normally (killed by a signal).
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs `path` with `args` (not including the program name), stdin closed to /dev/null, and waits for
/// it. Throws std::runtime_error when it cannot be started.
ProgramRun run_program(const std::string& path, const std::vector<std::string>& args);

}  // namespace cli_parse_test
