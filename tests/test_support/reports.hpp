#pragma once
// Running a registry through the harness in-process with string streams, and reading the reports it
// writes.
//
//   const auto run = test_support::run_harness(registry, {"--test-threads", "1"});
//   EXPECT_EQ(test_support::result_line(run.out), "test result: ok. ...");

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_parse/harness/case.hpp"

namespace test_support {

/// What one in-process run of the harness produced.
struct HarnessRun {
  int status = 0;
  std::string out;
  std::string err;
};

/// Runs `registry` through `cli_parse::harness::run` with `args` (the program name is put in front).
HarnessRun run_harness(std::span<const cli_parse::harness::CaseDescriptor> registry,
                       std::vector<std::string_view> args);

/// `report` with the elapsed time of its result line replaced by "X.XXs".
std::string mask_time(const std::string& report);

/// The lines of `text`, without their line breaks.
std::vector<std::string> lines(std::string_view text);

/// Each "test NAME ... RESULT" line of a pretty report as (NAME, RESULT), in report order.
std::vector<std::pair<std::string, std::string>> pretty_results(std::string_view report);

/// The names listed under the final "failures:" heading of a pretty report, in order.
std::vector<std::string> failure_names(std::string_view report);

/// The "test result: ..." line of a pretty or terse report with its time masked, or "" if absent.
std::string result_line(const std::string& report);

}  // namespace test_support
