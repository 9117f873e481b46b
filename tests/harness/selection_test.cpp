// Which cases a command line selects, and --list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "test_support/checkers.hpp"
#include "test_support/pattern.hpp"
#include "test_support/reports.hpp"

namespace {

using harness_test::fixture;
using test_support::run_harness;
using Results = std::vector<std::pair<std::string, std::string>>;

// Pulls the count out of the summary line of a run's report, so the rows can check it apart from
// the result lines.
std::size_t filtered_out(const std::string& report) {
  static const test_support::Pattern pattern(R"(; (\d+) filtered out;)");
  const auto match = pattern.search(report);
  // 9999 is a count that no row expects, so a report without the summary line fails the comparison
  // instead of throwing.
  if (!match) return 9999;
  return std::stoul((*match)[1]);
}

TEST(Selection, FiltersSkipsAndIgnoredModesPickTheCases) {
  // A case ignored with a message reads "ignored, <message>" in the results, while one without a
  // message reads plain "ignored".
  const std::string ignored_msg = "ignored, needs a network";
  struct Case {
    std::vector<std::string_view> args;
    Results results;
    // Cases left out by the selection. An ignored case that was selected still counts as a result,
    // so in each row the results and this number add up to the fixture's 9 cases.
    std::size_t filtered_out;
    int exit_code;
  };
  // Filter words match as substrings and a case needs just one of them, then the skips take cases
  // away. For "p" with --skip "out", three names contain a p, passes_with_output is dropped, and 2
  // results with 7 filtered out remain. --exact applies to filters and skips alike: skipping
  // "passes" exactly leaves passes_with_output. After "--", the word --exact is itself a filter
  // and matches nothing. The exit code is 101 as soon as one result is FAILED.
  const Case cases[] = {
      {{"passes"}, {{"passes", "ok"}, {"passes_with_output", "ok"}}, 7, 0},
      {{"passes", "--exact"}, {{"passes", "ok"}}, 8, 0},
      {{"throws", "check_fails"},
       {{"check_fails", "FAILED"}, {"throws_int", "FAILED"}, {"throws_runtime_error", "FAILED"}},
       6,
       101},
      {{"--exact", "throws"}, {}, 9, 0},
      {{"--", "--exact"}, {}, 9, 0},
      {{"--skip", "fail"},
       {{"ignored_case", ignored_msg},
        {"ignored_plain", "ignored"},
        {"passes", "ok"},
        {"passes_with_output", "ok"},
        {"throws_int", "FAILED"},
        {"throws_runtime_error", "FAILED"}},
       3,
       101},
      {{"--skip", "throws", "--skip=fail"},
       {{"ignored_case", ignored_msg},
        {"ignored_plain", "ignored"},
        {"passes", "ok"},
        {"passes_with_output", "ok"}},
       5,
       0},
      {{"--exact", "--skip", "passes", "passes", "passes_with_output"}, {{"passes_with_output", "ok"}}, 8, 0},
      {{"p", "--skip", "out"}, {{"ignored_plain", "ignored"}, {"passes", "ok"}}, 7, 0},
      {{"ignored"}, {{"ignored_case", ignored_msg}, {"ignored_plain", "ignored"}}, 7, 0},
      {{"--ignored"}, {{"ignored_case", "ok"}, {"ignored_plain", "ok"}}, 7, 0},
      {{"--ignored", "plain"}, {{"ignored_plain", "ok"}}, 8, 0},
      {{"--include-ignored", "ignored", "passes"},
       {{"ignored_case", "ok"}, {"ignored_plain", "ok"}, {"passes", "ok"}, {"passes_with_output", "ok"}},
       5,
       0},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> args = c.args;
    // The thread option goes in front because behind a row's own "--" it would be read as filter
    // words. One thread suits the comparison below, which is sensitive to order.
    args.insert(args.begin(), {"--test-threads", "1"});
    const auto run = run_harness(fixture(), args);
    const std::string label = ::testing::PrintToString(c.args);
    EXPECT_EQ(test_support::pretty_results(run.out), c.results) << label;
    EXPECT_EQ(filtered_out(run.out), c.filtered_out) << label << "\n" << run.out;
    EXPECT_EQ(run.status, c.exit_code) << label;
    // Failures are reported on standard output, so standard error stays empty even in the rows
    // that exit with 101.
    EXPECT_EQ(run.err, "") << label;
  }
}

// A filter that matches nothing still prints a full report and exits with 0.
TEST(Selection, NoSelectedCaseIsASuccess) {
  const auto run = run_harness(fixture(), {"no_such_case"});
  EXPECT_EQ(run.status, 0);
  // The elapsed time differs between runs, so it is masked before the whole text is compared.
  EXPECT_EQ(
      test_support::mask_time(run.out),
      "\nrunning 0 tests\n\ntest result: ok. 0 passed; 0 failed; 0 ignored; 0 measured; 9 filtered out; "
      "finished in X.XXs\n\n");
}

// The full list names cases that fail when run, yet the status is 0 in each row, which shows that
// listing does not run them.
TEST(List, PrintsTheSelectedCasesWithoutRunningThem) {
  struct Case {
    std::vector<std::string_view> args;
    std::string out;
  };
  // Listing takes the same filters as running. The closing count line is left out by -q and the
  // terse format, and also when nothing is selected: every fixture name contains an s or an i, so
  // those two skips give empty output. JSON keeps its opening and closing suite lines even with no
  // case between them.
  const Case cases[] = {
      {{"--list"},
       "check_eq_fails: test\ncheck_fails: test\nfails_with_failure: test\nignored_case: test\n"
       "ignored_plain: test\npasses: test\npasses_with_output: test\nthrows_int: test\n"
       "throws_runtime_error: test\n\n9 tests, 0 benchmarks\n"},
      {{"passes", "--list", "--exact"}, "passes: test\n\n1 test, 0 benchmarks\n"},
      {{"--list", "--skip", "s", "--skip=i"}, ""},
      {{"--list", "-q", "pass"}, "passes: test\npasses_with_output: test\n"},
      {{"--list", "--format", "terse", "--ignored"}, "ignored_case: test\nignored_plain: test\n"},
      {{"--list", "--ignored"}, "ignored_case: test\nignored_plain: test\n\n2 tests, 0 benchmarks\n"},
      {{"--list", "--format=json", "--exact", "passes"},
       "{ \"type\": \"suite\", \"event\": \"discovery\" }\n"
       "{ \"type\": \"test\", \"event\": \"discovered\", \"name\": \"passes\", \"ignore\": false, "
       "\"ignore_message\": \"\", \"source_path\": \"tests/fixture.rs\", \"start_line\": 21, \"start_col\": "
       "4, "
       "\"end_line\": 21, \"end_col\": 10 }\n"
       "{ \"type\": \"suite\", \"event\": \"completed\", \"tests\": 1, \"benchmarks\": 0, \"total\": 1, "
       "\"ignored\": 0 }\n"},
      {{"--list", "--format=json", "nothing"},
       "{ \"type\": \"suite\", \"event\": \"discovery\" }\n"
       "{ \"type\": \"suite\", \"event\": \"completed\", \"tests\": 0, \"benchmarks\": 0, \"total\": 0, "
       "\"ignored\": 0 }\n"},
  };
  for (const auto& c : cases) {
    const auto run = run_harness(fixture(), c.args);
    const std::string label = ::testing::PrintToString(c.args);
    EXPECT_EQ(run.out, c.out) << label;
    EXPECT_EQ(run.status, 0) << label;
    EXPECT_EQ(run.err, "") << label;
  }
}

TEST(List, JsonDiscoveryCountsIgnoredCasesAndCarriesTheirMessage) {
  const auto run = run_harness(fixture(), {"--list", "--format", "json", "ignored"});
  ASSERT_EQ(run.status, 0);
  // Four lines are the discovery event, two cases and the completed event. The sizes are asserted,
  // not just expected, because the lines below index into the objects.
  ASSERT_EQ(test_support::lines(run.out).size(), 4u) << run.out;
  const auto objects = test_support::json_lines(run.out);
  ASSERT_EQ(objects.size(), 4u) << run.out;
  EXPECT_EQ(test_support::string_field(objects[1], "name"), "ignored_case");
  EXPECT_EQ(test_support::string_field(objects[1], "ignore_message"), "needs a network");
  // Fields keep the order they are written in: type, event, name, ignore. Index 3 is therefore the
  // ignore flag, and a new field in front of it would break this access.
  EXPECT_EQ(std::get<bool>(objects[1][3].second), true);
  // A case ignored without a message carries an empty string here; the field is not dropped.
  EXPECT_EQ(test_support::string_field(objects[2], "ignore_message"), "");
  EXPECT_EQ(test_support::number_field(objects[3], "tests"), 2);
  EXPECT_EQ(test_support::number_field(objects[3], "ignored"), 2);
}

}  // namespace
