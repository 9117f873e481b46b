// The conformance executable as a user meets it: the built `cli_parse` run as a separate process.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "test_support/checkers.hpp"
#include "test_support/process.hpp"
#include "test_support/reports.hpp"

namespace {

using test_support::json_lines;
using test_support::lines;
using test_support::mask_time;
using test_support::number_field;
using test_support::ProcessRun;
using test_support::string_field;

ProcessRun run_cli_parse(std::vector<std::string> args) {
  args.insert(args.begin(), CLI_PARSE_EXECUTABLE);
  return test_support::run_process(args);
}

// Every case, in the order the registry (and so a one-thread run) has them.
const std::vector<std::string> kNames = {
    "parse_ask_alias",
    "parse_cleanup_session",
    "parse_cleanup_session_with_id",
    "parse_deliver_alias",
    "parse_doctor",
    "parse_doctor_fix",
    "parse_gsd_setup",
    "parse_list",
    "parse_live_amend_signoff",
    "parse_live_clear_psyche",
    "parse_live_commune",
    "parse_live_commune_no_id",
    "parse_live_context_save",
    "parse_live_list",
    "parse_live_list_psyches",
    "parse_live_psyche_download",
    "parse_live_pulse_wait",
    "parse_live_revive",
    "parse_live_revive_period",
    "parse_live_start",
    "parse_live_start_period",
    "parse_live_stop",
    "parse_live_stop_all",
    "parse_poll_all_flags",
    "parse_poll_minimal",
    "parse_poll_session_id",
    "parse_reboot",
    "parse_reboot_without_id",
    "parse_reply_deprecated",
    "parse_ring",
    "parse_ring_without_from",
    "parse_send",
    "parse_send_deferred",
    "parse_send_with_reply_to",
    "parse_send_without_from",
    "parse_session_resume",
    "parse_setup",
    "parse_setup_with_mode",
    "parse_stash",
    "parse_stash_with_psyche",
    "parse_stop_all",
    "parse_stop_id",
    "reject_unknown_subcommand",
};

// The whole report of a plain one-thread run.
constexpr std::string_view kDefaultReport = R"(
running 43 tests
test parse_ask_alias ... ok
test parse_cleanup_session ... ok
test parse_cleanup_session_with_id ... ok
test parse_deliver_alias ... ok
test parse_doctor ... ok
test parse_doctor_fix ... ok
test parse_gsd_setup ... ok
test parse_list ... ok
test parse_live_amend_signoff ... ok
test parse_live_clear_psyche ... ok
test parse_live_commune ... ok
test parse_live_commune_no_id ... ok
test parse_live_context_save ... ok
test parse_live_list ... ok
test parse_live_list_psyches ... ok
test parse_live_psyche_download ... ok
test parse_live_pulse_wait ... ok
test parse_live_revive ... ok
test parse_live_revive_period ... ok
test parse_live_start ... ok
test parse_live_start_period ... ok
test parse_live_stop ... ok
test parse_live_stop_all ... ok
test parse_poll_all_flags ... ok
test parse_poll_minimal ... ok
test parse_poll_session_id ... ok
test parse_reboot ... ok
test parse_reboot_without_id ... ok
test parse_reply_deprecated ... ok
test parse_ring ... ok
test parse_ring_without_from ... ok
test parse_send ... ok
test parse_send_deferred ... ok
test parse_send_with_reply_to ... ok
test parse_send_without_from ... ok
test parse_session_resume ... ok
test parse_setup ... ok
test parse_setup_with_mode ... ok
test parse_stash ... ok
test parse_stash_with_psyche ... ok
test parse_stop_all ... ok
test parse_stop_id ... ok
test reject_unknown_subcommand ... ok

test result: ok. 43 passed; 0 failed; 0 ignored; 0 measured; 0 filtered out; finished in X.XXs

)";

std::vector<std::string> names_with_result(const std::string& report, std::string_view result) {
  std::vector<std::string> names;
  for (const auto& [name, outcome] : test_support::pretty_results(report)) {
    if (outcome == result) names.push_back(name);
  }
  return names;
}

TEST(CliParseExecutable, DefaultRunReportsEveryCasePassingInRegistryOrder) {
  const ProcessRun run = run_cli_parse({"--test-threads", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(mask_time(run.out), kDefaultReport);
  EXPECT_EQ(run.err, "");
}

TEST(CliParseExecutable, RunsOnSeveralThreadsToo) {
  const ProcessRun run = run_cli_parse({"--test-threads", "4"});
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> passed = names_with_result(run.out, "ok");
  std::sort(passed.begin(), passed.end());
  EXPECT_EQ(passed, kNames);
  EXPECT_EQ(test_support::result_line(run.out),
            "test result: ok. 43 passed; 0 failed; 0 ignored; 0 measured; 0 filtered out; finished in X.XXs");
}

struct FilterCase {
  std::vector<std::string> args;
  std::vector<std::string> selected;
  int filtered_out;
};

TEST(CliParseExecutable, FiltersSelectCasesByName) {
  std::vector<std::string> without_live;
  std::copy_if(kNames.begin(), kNames.end(), std::back_inserter(without_live),
               [](const std::string& name) { return name.find("live") == std::string::npos; });
  // "deliver" has "live" in it too.
  ASSERT_EQ(without_live.size(), 27u);

  const std::vector<FilterCase> cases = {
      {{"stash"}, {"parse_stash", "parse_stash_with_psyche"}, 41},
      {{"stash", "reboot"},
       {"parse_reboot", "parse_reboot_without_id", "parse_stash", "parse_stash_with_psyche"},
       39},
      {{"--exact", "parse_stash"}, {"parse_stash"}, 42},
      {{"--exact", "stash"}, {}, 43},
      {{"send", "--skip", "deferred"},
       {"parse_send", "parse_send_with_reply_to", "parse_send_without_from"},
       40},
      {{"--skip", "live"}, without_live, 16},
  };
  for (const FilterCase& filter : cases) {
    std::vector<std::string> args = filter.args;
    args.insert(args.end(), {"--test-threads", "1"});
    const ProcessRun run = run_cli_parse(args);
    SCOPED_TRACE(testing::PrintToString(filter.args));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(names_with_result(run.out, "ok"), filter.selected);
    EXPECT_EQ(test_support::pretty_results(run.out).size(), filter.selected.size());
    EXPECT_EQ(test_support::result_line(run.out),
              "test result: ok. " + std::to_string(filter.selected.size()) +
                  " passed; 0 failed; 0 ignored; 0 measured; " + std::to_string(filter.filtered_out) +
                  " filtered out; finished in X.XXs");
  }
}

TEST(CliParseExecutable, ListNamesEveryCaseWithoutRunningAny) {
  std::string expected;
  for (const std::string& name : kNames) expected += name + ": test\n";

  const ProcessRun pretty = run_cli_parse({"--list"});
  EXPECT_EQ(pretty.status, 0);
  EXPECT_EQ(pretty.out, expected + "\n43 tests, 0 benchmarks\n");
  EXPECT_EQ(pretty.err, "");

  const ProcessRun terse = run_cli_parse({"--list", "--format", "terse"});
  EXPECT_EQ(terse.status, 0);
  EXPECT_EQ(terse.out, expected);

  const ProcessRun filtered = run_cli_parse({"--list", "ring"});
  EXPECT_EQ(filtered.out, "parse_ring: test\nparse_ring_without_from: test\n\n2 tests, 0 benchmarks\n");
}

TEST(CliParseExecutable, JsonListingCarriesEachCasePosition) {
  const ProcessRun run = run_cli_parse({"--list", "--format", "json"});
  ASSERT_EQ(run.status, 0);
  const auto objects = json_lines(run.out);
  ASSERT_EQ(objects.size(), 45u);
  EXPECT_EQ(string_field(objects.front(), "event"), "discovery");
  EXPECT_EQ(string_field(objects.back(), "event"), "completed");
  EXPECT_EQ(number_field(objects.back(), "tests"), 43);

  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const auto& entry = objects[i + 1];
    SCOPED_TRACE(kNames[i]);
    EXPECT_EQ(string_field(entry, "name"), kNames[i]);
    EXPECT_EQ(string_field(entry, "source_path"), "tests\\cli_parse");
    EXPECT_EQ(number_field(entry, "start_line"), number_field(entry, "end_line"));
    EXPECT_EQ(number_field(entry, "start_col"), 4);
    EXPECT_EQ(number_field(entry, "end_col"), 4 + static_cast<double>(kNames[i].size()));
  }
  // The first and last positions, and one from the middle, exactly as listed.
  EXPECT_EQ(lines(run.out)[1],
            R"({ "type": "test", "event": "discovered", "name": "parse_ask_alias", "ignore": false, )"
            R"("ignore_message": "", "source_path": "tests\\cli_parse", "start_line": 197, "start_col": 4, )"
            R"("end_line": 197, "end_col": 19 })");
  EXPECT_EQ(number_field(objects[kNames.size()], "start_line"), 513);
  EXPECT_EQ(number_field(objects[24], "start_line"), 52);  // parse_poll_all_flags
}

TEST(CliParseExecutable, TerseReportIsOneMarkPerCase) {
  const ProcessRun run = run_cli_parse({"--format", "terse", "--test-threads", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(mask_time(run.out),
            "\nrunning 43 tests\n" + std::string(43, '.') +
                "\n\ntest result: ok. 43 passed; 0 failed; 0 ignored; 0 measured; 0 filtered "
                "out; finished in X.XXs\n\n");
}

TEST(CliParseExecutable, JsonReportIsOneObjectPerLine) {
  const ProcessRun run = run_cli_parse({"--format", "json", "--test-threads", "1"});
  EXPECT_EQ(run.status, 0);
  const auto objects = json_lines(run.out);
  ASSERT_EQ(objects.size(), 2 + 2 * kNames.size());

  EXPECT_EQ(string_field(objects.front(), "event"), "started");
  EXPECT_EQ(number_field(objects.front(), "test_count"), 43);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const auto& started = objects[1 + 2 * i];
    const auto& finished = objects[2 + 2 * i];
    EXPECT_EQ(string_field(started, "event"), "started");
    EXPECT_EQ(string_field(started, "name"), kNames[i]);
    EXPECT_EQ(string_field(finished, "event"), "ok");
    EXPECT_EQ(string_field(finished, "name"), kNames[i]);
  }
  const auto& summary = objects.back();
  EXPECT_EQ(string_field(summary, "type"), "suite");
  EXPECT_EQ(string_field(summary, "event"), "ok");
  EXPECT_EQ(number_field(summary, "passed"), 43);
  EXPECT_EQ(number_field(summary, "failed"), 0);
  EXPECT_EQ(number_field(summary, "ignored"), 0);
  EXPECT_EQ(number_field(summary, "filtered_out"), 0);
  EXPECT_GE(number_field(summary, "exec_time"), 0);
}

TEST(CliParseExecutable, JunitReportIsWellFormedWithEveryCase) {
  const ProcessRun run = run_cli_parse({"--format", "junit"});
  EXPECT_EQ(run.status, 0);
  const auto document = test_support::parse_xml_document(run.out);
  ASSERT_TRUE(document.has_value()) << document.error() << "\n" << run.out;
  EXPECT_EQ(document->name, "testsuites");
  ASSERT_EQ(document->children.size(), 1u);
  const test_support::XmlElement& suite = document->children.front();
  EXPECT_EQ(suite.name, "testsuite");
  EXPECT_EQ(suite.attribute("tests"), "43");
  EXPECT_EQ(suite.attribute("failures"), "0");

  std::vector<std::string> names;
  for (const auto& child : suite.children) {
    if (child.name != "testcase") continue;
    EXPECT_EQ(child.attribute("classname"), "cli_parse");
    EXPECT_TRUE(child.children.empty()) << child.attribute("name") << " has a failure";
    names.push_back(child.attribute("name"));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, kNames);
}

TEST(CliParseExecutable, BadOptionsAreRefusedOnStandardError) {
  const std::vector<std::vector<std::string>> refused = {
      {"--format", "xml"},
      {"--no-such-option"},
      {"--test-threads", "zero"},
      {"--list", "--format", "junit"},
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ProcessRun run = run_cli_parse(args);
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("error: ")) << run.err;
    EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
  }
}

TEST(CliParseExecutable, ASlowReaderOfANonBlockingPipeGetsTheWholeReport) {
  const std::vector<std::string> args = {CLI_PARSE_EXECUTABLE, "--format",       "json",
                                         "--show-output",      "--test-threads", "1"};
  test_support::ProcessSetup slow{.out = test_support::OutputTarget::SlowNonBlockingPipe};
  const ProcessRun run = test_support::run_process(args, slow);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  ASSERT_GT(run.out.size(), 4096u) << "the report must not fit in the pipe";
  const auto events = json_lines(run.out);
  ASSERT_EQ(events.size(), 2 + 2 * kNames.size()) << run.out;
  EXPECT_EQ(number_field(events.back(), "passed"), static_cast<double>(kNames.size()));
}

TEST(CliParseExecutable, ColourFollowsTheEnvironmentUnlessColorIsGiven) {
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
      setup.environment.emplace_back(name, std::nullopt);
    }
    setup.environment.insert(setup.environment.end(), row.environment.begin(), row.environment.end());
    std::vector<std::string> args = {CLI_PARSE_EXECUTABLE, "parse_setup", "--exact"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    const ProcessRun run = test_support::run_process(args, setup);
    EXPECT_EQ(run.status, 0) << run.err;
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
