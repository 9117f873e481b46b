// One wrong expectation fails exactly its own case: the real registry plus one altered copy of a real
// case, run together, must report the copy failed and every real case passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/checks.hpp"
#include "cli_parse/registry.hpp"
#include "test_support/reports.hpp"

namespace {

// --- copies of real cases on their own words, each with a single expected value changed ---
namespace altered {

using namespace vesk::suite;
using cli_parse::harness::check;

// parse_send, expecting the sender "frm".
void parse_send_altered() {
  const vesk::Commands commands = parse_command(case_words::parse_send);
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
  check_eq(send.target, "target");
  check_eq(send.from, "frm");
  check_eq(send.reply_to, std::nullopt);
  check(!send.deferred, "!deferred");
}

// parse_poll_all_flags, expecting --psyche unset.
void parse_poll_all_flags_altered() {
  const vesk::Commands commands = parse_command(case_words::parse_poll_all_flags);
  const auto& poll = expect_variant<vesk::Poll>(commands, "expected Poll, got ");
  check_eq(poll.id, "myid");
  check_eq(poll.mode, "listen");
  check(poll.setup, "setup");
  check(poll.live, "live");
  check(!poll.psyche, "!psyche");
  check_eq(poll.timeout, 500);
}

// parse_live_revive_period, expecting a period of 301.
void parse_live_revive_period_altered() {
  const vesk::Commands commands = parse_command(case_words::parse_live_revive_period);
  const auto& revive = expect_variant<vesk::live::Revive>(commands, "expected Live Revive, got ");
  check_eq(revive.id, "myid");
  check_eq(revive.period, 301);
}

// parse_stash, expecting the record to be Reboot.
void parse_stash_altered() {
  const vesk::Commands commands = parse_command(case_words::parse_stash);
  const auto& reboot = expect_variant<vesk::Reboot>(commands, "expected Reboot, got ");
  check_eq(reboot.id, "myid");
}

}  // namespace altered

struct AlteredCase {
  std::string_view name;
  void (*function)();
  std::string message;
};

TEST(CliParseIsolation, OneWrongValueFailsOnlyItsCase) {
  const std::vector<AlteredCase> altered_cases = {
      {"parse_send_altered", altered::parse_send_altered,
       "assertion `left == right` failed\n  left: Some(\"from\")\n right: Some(\"frm\")"},
      {"parse_poll_all_flags_altered", altered::parse_poll_all_flags_altered, "assertion failed: !psyche"},
      {"parse_live_revive_period_altered", altered::parse_live_revive_period_altered,
       "assertion `left == right` failed\n  left: Some(300)\n right: Some(301)"},
      {"parse_stash_altered", altered::parse_stash_altered,
       R"(expected Reboot, got Stash { id: "myid", has_psyche: None })"},
  };
  for (const AlteredCase& altered : altered_cases) {
    SCOPED_TRACE(altered.name);
    std::vector<cli_parse::harness::CaseDescriptor> registry(vesk::suite::kRegistry.begin(),
                                                             vesk::suite::kRegistry.end());
    registry.push_back({.name = altered.name, .source_file = "altered", .function = altered.function});
    std::sort(registry.begin(), registry.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

    // Several threads, so that a failure would have the chance to disturb a neighbour.
    const auto run = test_support::run_harness(registry, {"--test-threads", "4"});
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.err, "");

    const auto results = test_support::pretty_results(run.out);
    ASSERT_EQ(results.size(), registry.size());
    for (const auto& [name, result] : results) {
      EXPECT_EQ(result, name == altered.name ? "FAILED" : "ok") << name;
    }
    EXPECT_EQ(test_support::failure_names(run.out), std::vector<std::string>{std::string(altered.name)});
    EXPECT_EQ(test_support::result_line(run.out),
              "test result: FAILED. " + std::to_string(vesk::suite::kRegistry.size()) +
                  " passed; 1 failed; 0 ignored; 0 measured; 0 filtered out; finished in X.XXs");
    const std::string block_end = ":\n" + altered.message + "\n";
    EXPECT_NE(run.out.find("---- " + std::string(altered.name) + " stdout ----\ncase '" +
                           std::string(altered.name) + "' failed at " + __FILE__ + ":"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(block_end), std::string::npos) << run.out;
  }
}

}  // namespace
