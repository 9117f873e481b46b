// The text of each report format: pretty, terse and JSON (JUnit in junit_report_test.cpp).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_parse/harness/console.hpp"
#include "fixture.hpp"
#include "test_support/checkers.hpp"
#include "test_support/pattern.hpp"
#include "test_support/reports.hpp"

namespace {

using harness_test::fixture;
using harness_test::raised_at;
using test_support::mask_time;
using test_support::run_harness;

// The failures section and result line the fixture's full run ends with.
std::string fixture_failures_and_result() {
  // Blocks and names both come in name order. A failure raised through the harness carries a
  // place, so its header ends in raised_at(...), while the two thrown exceptions have none and
  // their header stops at "failed:". The counts add up to the fixture's nine cases: 2 passed, 5
  // failed, 2 ignored. Both the pretty and the terse full run compare against this text, so a
  // change here affects both tests.
  return "\nfailures:\n"
         "\n"
         "---- check_eq_fails stdout ----\n"
         "case 'check_eq_fails' failed at " +
         raised_at("check_eq_fails") +
         ":\n"
         "assertion `left == right` failed\n"
         "  left: \"spin\"\n"
         " right: \"stop\"\n"
         "\n"
         "---- check_fails stdout ----\n"
         "case 'check_fails' failed at " +
         raised_at("check_fails") +
         ":\n"
         "assertion failed: 1 + 1 == 3\n"
         "\n"
         "---- fails_with_failure stdout ----\n"
         "before the failure\n"
         "case 'fails_with_failure' failed at " +
         raised_at("fails_with_failure") +
         ":\n"
         "the widget did not spin\n"
         "\n"
         "---- throws_int stdout ----\n"
         "case 'throws_int' failed:\n"
         "case threw an exception that is not a std::exception\n"
         "\n"
         "---- throws_runtime_error stdout ----\n"
         "case 'throws_runtime_error' failed:\n"
         "disk on fire\n"
         "\n"
         "\nfailures:\n"
         "    check_eq_fails\n"
         "    check_fails\n"
         "    fails_with_failure\n"
         "    throws_int\n"
         "    throws_runtime_error\n"
         "\ntest result: FAILED. 2 passed; 5 failed; 2 ignored; 0 measured; 0 filtered out; finished in "
         "X.XXs\n\n";
}

// One thread keeps the result lines in name order, which a comparison of the whole text needs. The
// run time differs from run to run, so mask_time puts X.XXs in its place before comparing.
TEST(Pretty, FullRunGolden) {
  const auto run = run_harness(fixture(), {"--test-threads", "1"});
  // A run with any failed case ends with status 101, and one without failures ends with 0.
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(mask_time(run.out),
            "\nrunning 9 tests\n"
            "test check_eq_fails ... FAILED\n"
            "test check_fails ... FAILED\n"
            "test fails_with_failure ... FAILED\n"
            "test ignored_case ... ignored, needs a network\n"
            "test ignored_plain ... ignored\n"
            "test passes ... ok\n"
            "test passes_with_output ... ok\n"
            "test throws_int ... FAILED\n"
            "test throws_runtime_error ... FAILED\n" +
                fixture_failures_and_result());
}

// With --exact the word "passes" selects that one case and leaves out passes_with_output, which a
// plain filter would also match. That gives 9 - 1 = 8 filtered out, and a count of one drops the
// plural: "running 1 test".
TEST(Pretty, PassingRunGoldenAndSingularCount) {
  const auto run = run_harness(fixture(), {"--test-threads", "1", "--exact", "passes"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(
      mask_time(run.out),
      "\nrunning 1 test\ntest passes ... ok\n\ntest result: ok. 1 passed; 0 failed; 0 ignored; 0 measured; 8 "
      "filtered out; finished in X.XXs\n\n");
}

TEST(Pretty, WithoutCaptureOutputAndFailureTextGoStraightOut) {
  // Two filters select two cases, so 9 - 2 = 7 are filtered out.
  const auto run = run_harness(
      fixture(), {"--nocapture", "--test-threads", "1", "fails_with_failure", "passes_with_output"});
  EXPECT_EQ(run.status, 101);
  // A case's own output lands between "... " and its outcome, because the line is begun before the
  // case runs and finished after it. Nothing was captured, so the first failures section has no
  // blocks and its header is followed directly by the header of the name list.
  EXPECT_EQ(mask_time(run.out),
            "\nrunning 2 tests\n"
            "test fails_with_failure ... before the failure\n"
            "FAILED\n"
            "test passes_with_output ... hello from a case\n"
            "ok\n"
            "\nfailures:\n"
            "\nfailures:\n"
            "    fails_with_failure\n"
            "\ntest result: FAILED. 1 passed; 1 failed; 0 ignored; 0 measured; 7 filtered out; finished in "
            "X.XXs\n\n");
  // Without capture the failure text goes to the error stream, while what the case itself wrote
  // goes to the report stream.
  EXPECT_EQ(run.err, "case 'fails_with_failure' failed at " + raised_at("fails_with_failure") +
                         ":\nthe widget did not spin\n");
}

TEST(Pretty, ShowOutputAddsASuccessesSection) {
  // Filters match parts of names: "passes" picks passes and passes_with_output, and "check_fails"
  // adds a third, leaving 9 - 3 = 6 filtered out.
  const auto shown =
      run_harness(fixture(), {"--show-output", "--test-threads", "1", "passes", "check_fails"});
  // The case passes wrote nothing, so it gets no block and is missing from the list of successes
  // too, although it counts among the 2 passed.
  EXPECT_EQ(
      mask_time(shown.out),
      "\nrunning 3 tests\n"
      "test check_fails ... FAILED\n"
      "test passes ... ok\n"
      "test passes_with_output ... ok\n"
      "\nsuccesses:\n"
      "\n"
      "---- passes_with_output stdout ----\n"
      "hello from a case\n"
      "\n"
      "\nsuccesses:\n"
      "    passes_with_output\n"
      "\nfailures:\n"
      "\n"
      "---- check_fails stdout ----\n"
      "case 'check_fails' failed at " +
          raised_at("check_fails") +
          ":\n"
          "assertion failed: 1 + 1 == 3\n"
          "\n"
          "\nfailures:\n"
          "    check_fails\n"
          "\ntest result: FAILED. 2 passed; 1 failed; 0 ignored; 0 measured; 6 filtered out; finished in "
          "X.XXs\n\n");

  // The filter again selects passes_with_output, so the text was really written during this run,
  // and its absence shows that a passing case's output is dropped unless asked for.
  const auto hidden = run_harness(fixture(), {"--test-threads", "1", "passes"});
  EXPECT_EQ(hidden.out.find("successes"), std::string::npos);
  EXPECT_EQ(hidden.out.find("hello from a case"), std::string::npos);
}

TEST(Pretty, ReportTimeAppendsMillisecondsToRanCases) {
  // "plain" is there to bring in ignored_plain, the one selected case that does not run.
  const auto run =
      run_harness(fixture(), {"--report-time", "--test-threads", "1", "passes", "check_fails", "plain"});
  const auto results = test_support::pretty_results(run.out);
  // The checks below index by position, so a wrong count has to stop the test here. In name order
  // the four are check_fails, ignored_plain, passes and passes_with_output.
  ASSERT_EQ(results.size(), 4u) << run.out;
  static const test_support::Pattern ok_timed(R"(ok <\d+\.\d{3}s>)");
  static const test_support::Pattern failed_timed(R"(FAILED <\d+\.\d{3}s>)");
  EXPECT_TRUE(failed_timed.matches(results[0].second)) << results[0].second;
  // An ignored case never ran, so it has no time to show.
  EXPECT_EQ(results[1].second, "ignored");
  EXPECT_TRUE(ok_timed.matches(results[2].second)) << results[2].second;
  EXPECT_TRUE(ok_timed.matches(results[3].second)) << results[3].second;
}

TEST(Color, OutcomeWordsAreColouredOnlyWhenAskedOrOnATerminal) {
  // One case for each outcome: passes, check_fails and ignored_plain. --exact keeps
  // passes_with_output out.
  const std::vector<std::string_view> selection = {"--test-threads", "1",           "--exact",
                                                   "passes",         "check_fails", "ignored_plain"};
  // Puts the colour options before the fixed selection and returns only the report text. The
  // vector is taken by value because it is extended in place.
  const auto with = [&](std::vector<std::string_view> extra) {
    extra.insert(extra.end(), selection.begin(), selection.end());
    return run_harness(fixture(), extra).out;
  };
  const std::string always = with({"--color", "always"});
  // Only the outcome word sits between the colour code and the reset: red 31 for FAILED, yellow 33
  // for ignored, green 32 for ok. The result line follows the same rule.
  for (const char* painted :
       {"test check_fails ... \x1b[31mFAILED\x1b[0m\n", "test ignored_plain ... \x1b[33mignored\x1b[0m\n",
        "test passes ... \x1b[32mok\x1b[0m\n", "\ntest result: \x1b[31mFAILED\x1b[0m. 1 passed"}) {
    EXPECT_NE(always.find(painted), std::string::npos) << painted << "\n" << always;
  }
  EXPECT_EQ(with({"--color", "never"}).find('\x1b'), std::string::npos);
  // A string stream is not a terminal.
  EXPECT_EQ(with({"--color", "auto"}).find('\x1b'), std::string::npos);
  EXPECT_EQ(with({}).find('\x1b'), std::string::npos);

  // These calls go to run directly because they set the terminal flag. Unlike the run_harness
  // calls, they have to pass the program name as the first argument.
  const std::vector<std::string_view> args = {"cli_parse", "--test-threads", "1", "--exact", "passes"};
  std::ostringstream terminal_out;
  std::ostringstream err;
  // No colour option is given, so the colour found below comes from the terminal flag.
  cli_parse::harness::run(fixture(), args, terminal_out, err, /*out_is_terminal=*/true);
  EXPECT_NE(terminal_out.str().find("\x1b[32mok\x1b[0m"), std::string::npos);
  std::ostringstream forced_off;
  const std::vector<std::string_view> never = {"cli_parse", "--color=never", "--exact", "passes"};
  // The terminal flag is true here as well, so the missing escape shows that the option wins over
  // it.
  cli_parse::harness::run(fixture(), never, forced_off, err, true);
  EXPECT_EQ(forced_off.str().find('\x1b'), std::string::npos);

  // In terse form each mark is painted on its own. ignored_plain comes before passes in name
  // order, so a yellow i is directly followed by a green dot.
  const std::string terse = with({"-q", "--color=always"});
  EXPECT_NE(terse.find("\x1b[33mi\x1b[0m\x1b[32m.\x1b[0m"), std::string::npos) << terse;
}

TEST(Color, AutoFollowsTheEnvironmentTheCallerPassesAndTheOptionWins) {
  struct Row {
    std::string_view label;
    std::vector<std::string_view> color_option;
    bool terminal;
    // Passed to run as an argument, so a row's result does not hang on the variables set in the
    // shell that runs the tests.
    cli_parse::support::StyleEnvironment environment;
    bool colored;
  };
  // Each row names only the variables it sets and the others keep their defaults. NO_COLOR counts
  // with the value "1" as well as "x", whereas CLICOLOR_FORCE set to "0" does not force colour.
  const Row rows[] = {
      {"NO_COLOR on a terminal", {}, true, {.no_color = "1"}, false},
      {"TERM=dumb on a terminal", {}, true, {.term = "dumb"}, false},
      {"CLICOLOR_FORCE into a stream", {}, false, {.clicolor_force = "1"}, true},
      {"CLICOLOR_FORCE=0 into a stream", {}, false, {.clicolor_force = "0"}, false},
      {"NO_COLOR beats CLICOLOR_FORCE", {}, false, {.no_color = "1", .clicolor_force = "1"}, false},
      {"--color=auto is the same rule", {"--color=auto"}, true, {.no_color = "x"}, false},
      {"--color always beats NO_COLOR",
       {"--color", "always"},
       false,
       {.no_color = "1", .term = "dumb"},
       true},
      {"--color never beats CLICOLOR_FORCE", {"--color", "never"}, true, {.clicolor_force = "1"}, false},
  };
  for (const Row& row : rows) {
    std::vector<std::string_view> args = {"cli_parse", "--test-threads", "1", "--exact", "passes"};
    args.insert(args.end(), row.color_option.begin(), row.color_option.end());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli_parse::harness::run(fixture(), args, out, err, row.terminal, row.environment), 0)
        << row.label;
    // The search result is turned into a bool and compared with the row, so one check serves both
    // the coloured and the plain rows.
    EXPECT_EQ(out.str().find("\x1b[32mok\x1b[0m") != std::string::npos, row.colored) << row.label << "\n"
                                                                                     << out.str();
    // The check above only rules out a green ok. A plain row must hold no escape character
    // anywhere, the result line included.
    if (!row.colored) {
      EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << row.label;
    }
  }
}

TEST(Terse, FullRunGolden) {
  const auto run = run_harness(fixture(), {"--test-threads", "1", "-q"});
  EXPECT_EQ(run.status, 101);
  // A failure takes a line of its own, so a row of marks still open is first closed with the
  // progress so far. Three failures, then two ignored and two passed cases make "ii..", and 3 + 4
  // = 7 gives 7/9 before throws_int is printed. Between consecutive failures no row is open, so no
  // progress appears.
  EXPECT_EQ(mask_time(run.out),
            "\nrunning 9 tests\n"
            "check_eq_fails --- FAILED\n"
            "check_fails --- FAILED\n"
            "fails_with_failure --- FAILED\n"
            "ii.. 7/9\n"
            "throws_int --- FAILED\n"
            "throws_runtime_error --- FAILED\n" +
                fixture_failures_and_result());
}

void quiet_pass() {}

TEST(Terse, LongRowsAreClosedWithProgress) {
  // 180 is two full rows of 87 and a rest of 6, so the test sees both a full row and an unfinished
  // one.
  const auto registry = harness_test::make_registry(180, quiet_pass);
  const auto run = run_harness(registry.cases, {"--format", "terse"});
  EXPECT_EQ(run.status, 0);
  const std::string row(87, '.');
  // A full row ends with the number of cases done, 87 and then 174, while the last six dots end
  // without one. The thread count is left open because every mark is the same dot, whatever the
  // order of completion.
  EXPECT_EQ(mask_time(run.out),
            "\nrunning 180 tests\n" + row + " 87/180\n" + row + " 174/180\n......\n" +
                "\ntest result: ok. 180 passed; 0 failed; 0 ignored; 0 measured; 0 filtered out; "
                "finished in X.XXs\n\n");
}

using Keys = std::vector<std::string>;

TEST(Json, EveryLineIsAnObjectWithKeysInTheDocumentedOrder) {
  const auto run =
      run_harness(fixture(), {"--format", "json", "--test-threads", "1", "--report-time", "--show-output"});
  EXPECT_EQ(run.status, 101);
  const auto events = test_support::json_lines(run.out);
  // One suite event at each end and two events for each of the nine cases, ignored ones included,
  // make 20. The indexing below needs this count.
  ASSERT_EQ(events.size(), 2u + 2 * 9);

  EXPECT_EQ(test_support::keys(events.front()), (Keys{"type", "event", "test_count"}));
  EXPECT_EQ(test_support::number_field(events.front(), "test_count"), 9);
  EXPECT_EQ(test_support::keys(events.back()),
            (Keys{"type", "event", "passed", "failed", "ignored", "measured", "filtered_out", "exec_time"}));
  EXPECT_EQ(test_support::string_field(events.back(), "event"), "failed");
  EXPECT_EQ(test_support::number_field(events.back(), "passed"), 2);
  EXPECT_EQ(test_support::number_field(events.back(), "failed"), 5);
  EXPECT_EQ(test_support::number_field(events.back(), "ignored"), 2);
  EXPECT_GE(test_support::number_field(events.back(), "exec_time"), 0);

  std::map<std::string, test_support::JsonObject> results;
  // On one thread a case's result directly follows its start, so events are read in pairs: (1, 2),
  // (3, 4) up to (17, 18). The bound i + 1 < size leaves the closing suite event at 19 out.
  for (std::size_t i = 1; i + 1 < events.size(); i += 2) {
    EXPECT_EQ(test_support::keys(events[i]), (Keys{"type", "event", "name"}));
    EXPECT_EQ(test_support::string_field(events[i], "event"), "started");
    EXPECT_EQ(test_support::string_field(events[i + 1], "name"),
              test_support::string_field(events[i], "name"));
    // Kept by name for the lookups below. A name that is missing would give an empty object there,
    // and the comparison of its keys would fail.
    results[test_support::string_field(events[i + 1], "name")] = events[i + 1];
  }
  // Even with --show-output the stdout key is left out when a case wrote nothing.
  EXPECT_EQ(test_support::keys(results["passes"]), (Keys{"type", "name", "event", "exec_time"}));
  EXPECT_EQ(test_support::keys(results["passes_with_output"]),
            (Keys{"type", "name", "event", "exec_time", "stdout"}));
  EXPECT_EQ(test_support::string_field(results["passes_with_output"], "stdout"), "hello from a case\n");
  // An ignored case has no exec_time, and it has a message only when a reason was given, as the
  // next case without one shows.
  EXPECT_EQ(test_support::keys(results["ignored_case"]), (Keys{"type", "name", "event", "message"}));
  EXPECT_EQ(test_support::string_field(results["ignored_case"], "message"), "needs a network");
  EXPECT_EQ(test_support::keys(results["ignored_plain"]), (Keys{"type", "name", "event"}));
  EXPECT_EQ(test_support::keys(results["check_eq_fails"]),
            (Keys{"type", "name", "event", "exec_time", "stdout", "message"}));
  EXPECT_EQ(test_support::string_field(results["check_eq_fails"], "event"), "failed");
  // The message holds the failure text alone. The stdout field holds what the case wrote followed
  // by the "failed at" header and the same text, as fails_with_failure shows below.
  EXPECT_EQ(test_support::string_field(results["check_eq_fails"], "message"),
            "assertion `left == right` failed\n  left: \"spin\"\n right: \"stop\"");
  EXPECT_EQ(test_support::string_field(results["fails_with_failure"], "stdout"),
            "before the failure\ncase 'fails_with_failure' failed at " + raised_at("fails_with_failure") +
                ":\nthe widget did not spin\n");
  EXPECT_EQ(test_support::string_field(results["throws_int"], "message"),
            "case threw an exception that is not a std::exception");

  // Without --report-time and --show-output those keys are absent.
  const auto plain = test_support::json_lines(
      run_harness(fixture(), {"--format=json", "--exact", "passes_with_output"}).out);
  // Start of the suite, start of the case, its result and the suite's result. With a single case
  // these positions are fixed for any number of threads.
  ASSERT_EQ(plain.size(), 4u);
  // Comparing the whole object also catches an extra key, which single field lookups would miss.
  EXPECT_EQ(plain[2],
            (test_support::JsonObject{{"type", "test"}, {"name", "passes_with_output"}, {"event", "ok"}}));
  EXPECT_EQ(test_support::string_field(plain[3], "event"), "ok");
  EXPECT_EQ(test_support::number_field(plain[3], "filtered_out"), 8);
}

TEST(Json, EscapesQuotesControlsAndBrokenUtf8) {
  const auto run = run_harness(harness_test::nasty(), {"--format", "json"});
  const auto events = test_support::json_lines(run.out);
  // The registry yields one result, so it sits at index 2, between the case's start and the
  // closing suite event.
  ASSERT_EQ(events.size(), 4u) << run.out;
  EXPECT_EQ(test_support::string_field(events[2], "name"), "odd \"name\"\\");
  // Each invalid byte becomes U+FFFD; everything else survives the round trip.
  EXPECT_EQ(test_support::string_field(events[2], "message"),
            "quote \" backslash \\ newline \n tab \t bell \x07 del \x7f bad \xEF\xBF\xBD\xEF\xBF\xBD "
            "caf\xC3\xA9 ]]> <&>'");
  // Only the beginning is compared, because the place of the failure follows. The quotes in the
  // name must survive inside the header line too.
  EXPECT_TRUE(test_support::string_field(events[2], "stdout")
                  .starts_with("out \"quoted\" \x01\ncase 'odd \"name\"\\' failed at "));
}

}  // namespace
