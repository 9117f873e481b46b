// The conformance executable as a user meets it: the built `cli_parse` run as a separate process.
// The cases it has, and how many, come from its own listing, which is checked against the registry
// and against the reviewed listing tests/golden/cli_parse/list.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_parse/registry.hpp"
#include "test_support/checkers.hpp"
#include "test_support/golden.hpp"
#include "test_support/process.hpp"
#include "test_support/reports.hpp"

namespace {

using test_support::json_lines;
using test_support::lines;
using test_support::mask_time;
using test_support::number_field;
using test_support::ProcessRun;
using test_support::string_field;

// The path of the built program goes in front, so callers pass only the options; the vector is
// taken by value because it is changed here. Tests that need a special process setup call
// run_process directly and must put the path first themselves.
ProcessRun run_cli_parse(std::vector<std::string> args) {
  args.insert(args.begin(), CLI_PARSE_EXECUTABLE);
  return test_support::run_process(args);
}

// Every case, as `cli_parse --list --format terse` names them: in the order of the registry, and so of
// a one-thread run.
const std::vector<std::string>& listed_names() {
  // The listing process runs once, on the first call, and later calls share its result. A failing
  // listing is therefore reported in whichever test asks first.
  static const std::vector<std::string> names = [] {
    const ProcessRun run = run_cli_parse({"--list", "--format", "terse"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> listed;
    for (const std::string& line : lines(run.out)) {
      constexpr std::string_view kKind = ": test";
      // Lines without the ending are dropped. "parse_ring: test" has 16 characters, and cutting
      // the 6 of ": test" leaves "parse_ring".
      if (line.ends_with(kKind)) listed.push_back(line.substr(0, line.size() - kKind.size()));
    }
    return listed;
  }();
  return names;
}

// How many cases there are, as the reports write it.
std::string case_count() { return std::to_string(listed_names().size()); }

// The result line of a run in which every listed case but `filtered_out` passed.
std::string all_passed_line(std::size_t filtered_out = 0) {
  // The subtraction is unsigned, so filtered_out must not exceed the number of listed cases. The
  // time is written as X.XXs, which is why a report is compared with this only after its own time
  // has been masked.
  return "test result: ok. " + std::to_string(listed_names().size() - filtered_out) +
         " passed; 0 failed; 0 ignored; 0 measured; " + std::to_string(filtered_out) +
         " filtered out; finished in X.XXs";
}

// Picks the cases with one outcome and keeps the order of the report. That is registry order for a
// one-thread run only, so callers with more threads have to sort.
std::vector<std::string> names_with_result(const std::string& report, std::string_view result) {
  std::vector<std::string> names;
  for (const auto& [name, outcome] : test_support::pretty_results(report)) {
    if (outcome == result) names.push_back(name);
  }
  return names;
}

TEST(CliParseExecutable, JsonListingIsTheReviewedOne) {
  // Names, source positions and their number exactly as reviewed: a case added, dropped or moved
  // shows in the golden file's diff.
  const ProcessRun run = run_cli_parse({"--list", "--format", "json"});
  EXPECT_EQ(run.status, 0);
  // The output is compared without any masking, so nothing in the listing may vary from run to
  // run.
  EXPECT_TRUE(test_support::matches_golden(run.out, "cli_parse/list.json"));
}

TEST(CliParseExecutable, DefaultRunReportsEveryCasePassingInRegistryOrder) {
  const std::vector<std::string>& names = listed_names();
  // The heading says "1 test" for a single case and "tests" for every other count.
  std::string expected = "\nrunning " + case_count() + (names.size() == 1 ? " test\n" : " tests\n");
  for (const std::string& name : names) expected += "test " + name + " ... ok\n";
  expected += "\n" + all_passed_line() + "\n\n";

  // One thread makes the cases finish in registry order, so the whole report can be compared as
  // one string.
  const ProcessRun run = run_cli_parse({"--test-threads", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(mask_time(run.out), expected);
  EXPECT_EQ(run.err, "");
}

TEST(CliParseExecutable, RunsOnSeveralThreadsToo) {
  const ProcessRun run = run_cli_parse({"--test-threads", "4"});
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> passed = names_with_result(run.out, "ok");
  // With four threads the cases finish in no fixed order, so the names are sorted first. The
  // listing is compared as it stands, which means the registry itself has to be in name order.
  std::sort(passed.begin(), passed.end());
  EXPECT_EQ(passed, listed_names());
  EXPECT_EQ(test_support::result_line(run.out), all_passed_line());
}

// The options of one run, without the thread count, and the names it must run, in registry order.
// An empty selection means that every case is filtered out.
struct FilterCase {
  std::vector<std::string> args;
  std::vector<std::string> selected;
};

TEST(CliParseExecutable, FiltersSelectCasesByName) {
  const std::vector<std::string>& names = listed_names();
  std::vector<std::string> without_live;
  // The expected names for `--skip live` are worked out from the listing, so a new case needs no
  // change here.
  std::copy_if(names.begin(), names.end(), std::back_inserter(without_live),
               [](const std::string& name) { return name.find("live") == std::string::npos; });
  // "deliver" has "live" in it too.
  ASSERT_NE(std::find(names.begin(), names.end(), "parse_deliver_alias"), names.end());
  ASSERT_EQ(std::find(without_live.begin(), without_live.end(), "parse_deliver_alias"), without_live.end());

  // A filter matches any part of a name, and several filters select the cases that match at least
  // one. The result keeps registry order: "stash" then "reboot" still puts parse_reboot first.
  // With --exact the whole name must match, so "stash" selects nothing, and that run still
  // succeeds. A --skip takes away from what the filters chose, or from all cases when there is no
  // filter.
  const std::vector<FilterCase> cases = {
      {{"stash"}, {"parse_stash", "parse_stash_with_psyche"}},
      {{"stash", "reboot"},
       {"parse_reboot", "parse_reboot_without_id", "parse_stash", "parse_stash_with_psyche"}},
      {{"--exact", "parse_stash"}, {"parse_stash"}},
      {{"--exact", "stash"}, {}},
      {{"send", "--skip", "deferred"}, {"parse_send", "parse_send_with_reply_to", "parse_send_without_from"}},
      {{"--skip", "live"}, without_live},
  };
  for (const FilterCase& filter : cases) {
    std::vector<std::string> args = filter.args;
    // One thread keeps the results in registry order, which the comparison with the selection
    // relies on.
    args.insert(args.end(), {"--test-threads", "1"});
    const ProcessRun run = run_cli_parse(args);
    SCOPED_TRACE(testing::PrintToString(filter.args));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(names_with_result(run.out, "ok"), filter.selected);
    // Counts results of every outcome, so a case that ran without being selected shows up even if
    // it did not pass.
    EXPECT_EQ(test_support::pretty_results(run.out).size(), filter.selected.size());
    EXPECT_EQ(test_support::result_line(run.out), all_passed_line(names.size() - filter.selected.size()));
  }
}

TEST(CliParseExecutable, ListNamesEveryCaseOfTheRegistryWithoutRunningAny) {
  std::string expected;
  // The expected text comes from the registry compiled into this test, not from listed_names(), so
  // the program's listing is checked against a second source.
  for (const cli_parse::harness::CaseDescriptor& c : vesk::suite::kRegistry)
    expected += std::string(c.name) + ": test\n";
  ASSERT_FALSE(expected.empty());

  const ProcessRun pretty = run_cli_parse({"--list"});
  EXPECT_EQ(pretty.status, 0);
  EXPECT_EQ(pretty.out,
            expected + "\n" + std::to_string(vesk::suite::kRegistry.size()) + " tests, 0 benchmarks\n");
  EXPECT_EQ(pretty.err, "");

  // The terse form has the same lines but neither the blank line nor the count, which is what lets
  // listed_names() read it line by line.
  const ProcessRun terse = run_cli_parse({"--list", "--format", "terse"});
  EXPECT_EQ(terse.status, 0);
  EXPECT_EQ(terse.out, expected);

  // Filters apply to a listing too, and the count at its end covers the selected cases only.
  const ProcessRun filtered = run_cli_parse({"--list", "ring"});
  EXPECT_EQ(filtered.out, "parse_ring: test\nparse_ring_without_from: test\n\n2 tests, 0 benchmarks\n");
}

TEST(CliParseExecutable, JsonListingCarriesEachCasePosition) {
  const std::vector<std::string>& names = listed_names();
  const ProcessRun run = run_cli_parse({"--list", "--format", "json"});
  ASSERT_EQ(run.status, 0);
  const auto objects = json_lines(run.out);
  // One discovery object comes before the cases and one completed object after them, hence the two
  // extra. This must stop the test on failure, because the loop below indexes by this size.
  ASSERT_EQ(objects.size(), names.size() + 2);
  EXPECT_EQ(string_field(objects.front(), "event"), "discovery");
  EXPECT_EQ(string_field(objects.back(), "event"), "completed");
  EXPECT_EQ(number_field(objects.back(), "tests"), static_cast<double>(names.size()));

  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& entry = objects[i + 1];
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(string_field(entry, "name"), names[i]);
    // The parsed value holds a single backslash; the raw line checked further down shows two, as
    // JSON escapes it.
    EXPECT_EQ(string_field(entry, "source_path"), "tests\\cli_parse");
    EXPECT_EQ(number_field(entry, "start_line"), number_field(entry, "end_line"));
    EXPECT_EQ(number_field(entry, "start_col"), 4);
    // The end column lies just past the name: parse_ask_alias has 15 characters, so it runs from
    // column 4 to 19.
    EXPECT_EQ(number_field(entry, "end_col"), 4 + static_cast<double>(names[i].size()));
  }
  // The first and last positions, and one from the middle, exactly as listed.
  const auto line_of = [&](std::string_view name) {
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? std::string("<not listed>")
                             : lines(run.out).at(1 + static_cast<std::size_t>(at - names.begin()));
  };
  // Comparing the raw line also fixes the spacing and the order of the fields, which the checks on
  // parsed objects cannot see.
  EXPECT_EQ(line_of("parse_ask_alias"),
            R"({ "type": "test", "event": "discovered", "name": "parse_ask_alias", "ignore": false, )"
            R"("ignore_message": "", "source_path": "tests\\cli_parse", "start_line": 197, "start_col": 4, )"
            R"("end_line": 197, "end_col": 19 })");
  EXPECT_NE(line_of("reject_unknown_subcommand").find(R"("start_line": 513,)"), std::string::npos);
  EXPECT_NE(line_of("parse_poll_all_flags").find(R"("start_line": 52,)"), std::string::npos);
}

TEST(CliParseExecutable, TerseReportIsOneMarkPerCase) {
  const ProcessRun run = run_cli_parse({"--format", "terse", "--test-threads", "1"});
  EXPECT_EQ(run.status, 0);
  // The marks stand on one line without a break, however many cases there are.
  EXPECT_EQ(mask_time(run.out), "\nrunning " + case_count() + " tests\n" +
                                    std::string(listed_names().size(), '.') + "\n\n" + all_passed_line() +
                                    "\n\n");
}

TEST(CliParseExecutable, JsonReportIsOneObjectPerLine) {
  const std::vector<std::string>& names = listed_names();
  const ProcessRun run = run_cli_parse({"--format", "json", "--test-threads", "1"});
  EXPECT_EQ(run.status, 0);
  const auto objects = json_lines(run.out);
  // The suite has a started object and a summary, and each case a started object and a result, so
  // n cases give 2 + 2n objects.
  ASSERT_EQ(objects.size(), 2 + 2 * names.size());

  const auto count = static_cast<double>(names.size());
  EXPECT_EQ(string_field(objects.front(), "event"), "started");
  EXPECT_EQ(number_field(objects.front(), "test_count"), count);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // On one thread the two objects of a case are neighbours: case 0 has objects 1 and 2, case 1
    // has 3 and 4. More threads could mix the pairs.
    const auto& started = objects[1 + 2 * i];
    const auto& finished = objects[2 + 2 * i];
    EXPECT_EQ(string_field(started, "event"), "started");
    EXPECT_EQ(string_field(started, "name"), names[i]);
    EXPECT_EQ(string_field(finished, "event"), "ok");
    EXPECT_EQ(string_field(finished, "name"), names[i]);
  }
  const auto& summary = objects.back();
  EXPECT_EQ(string_field(summary, "type"), "suite");
  EXPECT_EQ(string_field(summary, "event"), "ok");
  EXPECT_EQ(number_field(summary, "passed"), count);
  EXPECT_EQ(number_field(summary, "failed"), 0);
  EXPECT_EQ(number_field(summary, "ignored"), 0);
  EXPECT_EQ(number_field(summary, "filtered_out"), 0);
  // The time differs between runs, so it only has to be present as a number that is not negative.
  EXPECT_GE(number_field(summary, "exec_time"), 0);
}

TEST(CliParseExecutable, JunitReportIsWellFormedWithEveryCase) {
  // No thread count is given, so the order of the cases is left open and the names are sorted
  // before the comparison.
  const ProcessRun run = run_cli_parse({"--format", "junit"});
  EXPECT_EQ(run.status, 0);
  const auto document = test_support::parse_xml_document(run.out);
  ASSERT_TRUE(document.has_value()) << document.error() << "\n" << run.out;
  EXPECT_EQ(document->name, "testsuites");
  ASSERT_EQ(document->children.size(), 1u);
  const test_support::XmlElement& suite = document->children.front();
  EXPECT_EQ(suite.name, "testsuite");
  EXPECT_EQ(suite.attribute("tests"), case_count());
  EXPECT_EQ(suite.attribute("failures"), "0");

  std::vector<std::string> names;
  for (const auto& child : suite.children) {
    // Elements other than testcase may stand in the suite and are passed over. A passing testcase
    // has no child element at all.
    if (child.name != "testcase") continue;
    EXPECT_EQ(child.attribute("classname"), "cli_parse");
    EXPECT_TRUE(child.children.empty()) << child.attribute("name") << " has a failure";
    names.push_back(child.attribute("name"));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, listed_names());
}

TEST(CliParseExecutable, BadOptionsAreRefusedOnStandardError) {
  // The junit format is refused only together with --list; the test above uses it for a run.
  const std::vector<std::vector<std::string>> refused = {
      {"--format", "xml"},
      {"--no-such-option"},
      {"--test-threads", "zero"},
      {"--list", "--format", "junit"},
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ProcessRun run = run_cli_parse(args);
    // A run with failing cases ends with 101 as well, so the status alone would not show a
    // refusal. The empty standard output and the single "error: " line do.
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("error: ")) << run.err;
    EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
  }
}

TEST(CliParseExecutable, MemoryThatRunsOutFailsTheRunWithAMessage) {
  // The limit covers the address space of the whole process, so the program has to be able to
  // start within it before its arguments can use it up.
  if (test_support::kUnderSanitizer) GTEST_SKIP() << "a sanitizer's runtime does not start within the limit";
  // Half a million name filters do not fit in 30 MB.
  const ProcessRun run =
      test_support::run_process(test_support::with_many_words({CLI_PARSE_EXECUTABLE}),
                                test_support::ProcessSetup{.address_space_limit = 30 << 20});
  // Running out of memory has to end in this one line and status 101. An exception that left main
  // would abort the process instead.
  EXPECT_EQ(run.err, "error: out of memory\n");
  EXPECT_EQ(run.status, 101);
}

TEST(CliParseExecutable, ASlowReaderOfANonBlockingPipeGetsTheWholeReport) {
  const std::vector<std::string> args = {CLI_PARSE_EXECUTABLE, "--format",       "json",
                                         "--show-output",      "--test-threads", "1"};
  // A write to a full non-blocking pipe may take only part of the data or none of it, so the
  // program has to go on with the rest until the slow reader has made room.
  test_support::ProcessSetup slow{.out = test_support::OutputTarget::SlowNonBlockingPipe};
  const ProcessRun run = test_support::run_process(args, slow);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  ASSERT_GT(run.out.size(), 4096u) << "the report must not fit in the pipe";
  const auto events = json_lines(run.out);
  // A lost piece would leave a broken or missing object here, and the summary checked last shows
  // that the end of the report arrived.
  ASSERT_EQ(events.size(), 2 + 2 * listed_names().size()) << run.out;
  EXPECT_EQ(number_field(events.back(), "passed"), static_cast<double>(listed_names().size()));
}

TEST(CliParseExecutable, ColourFollowsTheEnvironmentUnlessColorIsGiven) {
  // Output goes to the test and not to a terminal, so colour has to be forced. CLICOLOR_FORCE=1
  // does that even with TERM=dumb, the value 0 does not, NO_COLOR wins over it, and --color wins
  // over both variables.
  const struct {
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    std::vector<std::string> options;
    bool colored;
  } table[] = {
      {{{"CLICOLOR_FORCE", "1"}}, {}, true},
      {{{"CLICOLOR_FORCE", "1"}, {"TERM", "dumb"}}, {}, true},
      {{{"CLICOLOR_FORCE", "1"}, {"NO_COLOR", "1"}}, {}, false},
      {{{"CLICOLOR_FORCE", "1"}}, {"--color", "never"}, false},
      {{{"NO_COLOR", "1"}}, {"--color", "always"}, true},
      {{{"CLICOLOR_FORCE", "0"}}, {}, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.environment) + " " + testing::PrintToString(row.options));
    test_support::ProcessSetup setup;
    for (const char* name : {"NO_COLOR", "CLICOLOR_FORCE", "TERM", "COLUMNS"}) {
      // The four variables are entered without a value first, so the settings of whoever runs the
      // tests do not decide the outcome. The row's own values must come after them to take effect.
      setup.environment.emplace_back(name, std::nullopt);
    }
    setup.environment.insert(setup.environment.end(), row.environment.begin(), row.environment.end());
    std::vector<std::string> args = {CLI_PARSE_EXECUTABLE, "parse_setup", "--exact"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    const ProcessRun run = test_support::run_process(args, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    // Checks both directions: the green "ok" must be there when colour is expected and must be
    // absent otherwise.
    EXPECT_EQ(run.out.find("test parse_setup ... \x1b[32mok\x1b[0m\n") != std::string::npos, row.colored)
        << run.out;
  }
}

TEST(CliParseExecutable, AHostileOptionIsShownEscaped) {
  const ProcessRun run = run_cli_parse({"--\x1b]2;X\x07\x1b[2J"});
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "error: Unrecognized option: '\\u{1b}]2;X\\u{7}\\u{1b}[2J'\n");
}

}  // namespace
