// What a failing case reports: each kind of check, given a deliberately wrong expectation, run
// through the harness, must produce its exact text at the case's own source position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/checks.hpp"
#include "test_support/reports.hpp"

namespace {

// --- cases with wrong expectations; each constant is the line its case fails on ---
namespace wrong {

using namespace vesk::suite;
using cli_parse::harness::check;

// Each constant counts from its own line to the line where the check starts: here one for the
// signature, two for the parse, three for expect_variant. Adding or removing a line between the
// two, even a comment, breaks the expected position, so notes belong above the constant. The
// command parses as Send, so asking for Ring fails and prints the whole record after the given
// words.
constexpr std::uint_least32_t kVariantLine = __LINE__ + 3;
void variant() {
  const vesk::Commands commands = parse_command({"vesk", "send", "target", "from"});
  expect_variant<vesk::Ring>(commands, "expected Ring, got ");
}

// Both types are live commands, so the mismatch is one level down. The message still prints the
// outer record: Live { command: Start { ... } }.
constexpr std::uint_least32_t kLiveVariantLine = __LINE__ + 3;
void live_variant() {
  const vesk::Commands commands = parse_command({"vesk", "live", "start", "waffle"});
  expect_variant<vesk::live::Stop>(commands, "expected Live Stop, got ");
}

// A live type is asked of a top-level command. The record is printed as it is, Doctor { fix: true
// }, with no Live around it.
constexpr std::uint_least32_t kLiveOnTopLevelLine = __LINE__ + 3;
void live_on_top_level() {
  const vesk::Commands commands = parse_command({"vesk", "doctor", "--fix"});
  expect_variant<vesk::live::Start>(commands, "expected Live Start, got ");
}

// The type is right but the condition is not: --here sets the flag that the predicate wants unset.
// The failure reads like a wrong type, the given words followed by the record. The constant names
// the first line of the two-line call.
constexpr std::uint_least32_t kLiveListFilterLine = __LINE__ + 3;
void live_list_filter() {
  const vesk::Commands commands = parse_command({"vesk", "live", "list", "--here"});
  expect_variant<vesk::live::List>(commands, "expected Live List, got ",
                                   [](const vesk::live::List& l) { return !l.all && !l.offline && !l.here; });
}

// The variant matches here, so the failure moves one line further down, to check_eq. The parsed
// value is printed as left and the expected one as right.
constexpr std::uint_least32_t kTextLine = __LINE__ + 4;
void text() {
  const vesk::Commands commands = parse_command({"vesk", "stash", "myid"});
  const auto& stash = expect_variant<vesk::Stash>(commands, "expected Stash, got ");
  check_eq(stash.id, "other");
}

// An optional field may be compared with plain text. Both sides are then printed in optional form,
// Some("from") against Some("x").
constexpr std::uint_least32_t kOptionalTextLine = __LINE__ + 4;
void optional_text() {
  const vesk::Commands commands = parse_command({"vesk", "send", "target", "from"});
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
  check_eq(send.from, "x");
}

// Comparing with nullopt asks for an absent value, which is printed as None without quotes.
constexpr std::uint_least32_t kPresentNotNoneLine = __LINE__ + 4;
void present_not_none() {
  const vesk::Commands commands = parse_command({"vesk", "send", "target", "from"});
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
  check_eq(send.from, std::nullopt);
}

// The reverse of the case above: without a second word the field stays empty, and None stands on
// the left.
constexpr std::uint_least32_t kNoneNotPresentLine = __LINE__ + 4;
void none_not_present() {
  const vesk::Commands commands = parse_command({"vesk", "send", "target"});
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
  check_eq(send.from, "from");
}

// No timeout is given, so the value compared is the default of 500. The field is not optional, so
// the report has 500 and 600 without Some.
constexpr std::uint_least32_t kNumberLine = __LINE__ + 4;
void number() {
  const vesk::Commands commands = parse_command({"vesk", "poll", "myid"});
  const auto& poll = expect_variant<vesk::Poll>(commands, "expected Poll, got ");
  check_eq(poll.timeout, 600);
}

// The option's text "600" arrives as a number and is printed without quotes, Some(600) against
// Some(601).
constexpr std::uint_least32_t kOptionalNumberLine = __LINE__ + 4;
void optional_number() {
  const vesk::Commands commands = parse_command({"vesk", "live", "start", "waffle", "--period", "600"});
  const auto& start = expect_variant<vesk::live::Start>(commands, "expected Live Start, got ");
  check_eq(start.period, 601);
}

// The parse takes two lines, so the check is five lines down. All words after the id go into the
// message, giving three entries; the expected two match its beginning, but lists are equal only
// when their lengths agree too.
constexpr std::uint_least32_t kListLine = __LINE__ + 5;
void list() {
  const vesk::Commands commands =
      parse_command({"vesk", "live", "amend-signoff", "dunmo", "extra", "work", "done"});
  const auto& amend = expect_variant<vesk::live::AmendSignoff>(commands, "expected Live AmendSignoff, got ");
  check_eq(amend.message, {"extra", "work"});
}

// Quotes and a tab inside a value are printed as \" and \t, so the value stays on one line of the
// report.
constexpr std::uint_least32_t kEscapedTextLine = __LINE__ + 4;
void escaped_text() {
  const vesk::Commands commands = parse_command({"vesk", "send", "a \"quoted\"\tword"});
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
  check_eq(send.target, "target");
}

// check receives a plain condition and the text to show for it; the values themselves are not
// printed. --deferred sets the flag, so the negation is false.
constexpr std::uint_least32_t kFlagSetLine = __LINE__ + 4;
void flag_set() {
  const vesk::Commands commands = parse_command({"vesk", "send", "target", "from", "--deferred"});
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
  check(!send.deferred, "!deferred");
}

// The same with a flag that was never given: it stays false, so requiring it fails.
constexpr std::uint_least32_t kFlagUnsetLine = __LINE__ + 4;
void flag_unset() {
  const vesk::Commands commands = parse_command({"vesk", "doctor"});
  const auto& doctor = expect_variant<vesk::Doctor>(commands, "expected Doctor, got ");
  check(doctor.fix, "fix");
}

// The parse itself fails, so the offset is two and expect_variant is never reached. The position
// has to be that of the parse_command call in the case, not a place inside the helper.
constexpr std::uint_least32_t kParseErrorLine = __LINE__ + 2;
void parse_error() {
  const vesk::Commands commands = parse_command({"vesk", "foobar"});
  expect_variant<vesk::Setup>(commands, "expected Setup, got ");
}

// The quote in the unknown name is escaped in the printed error, because the message is shown
// there as quoted text.
constexpr std::uint_least32_t kParseErrorEscapedLine = __LINE__ + 2;
void parse_error_escaped() {
  const vesk::Commands commands = parse_command({"vesk", "fo\"o"});
  expect_variant<vesk::Setup>(commands, "expected Setup, got ");
}

// The failing call is unwrap_command, and the comment line inside the body counts towards the
// offset of three.
constexpr std::uint_least32_t kAbsentCommandLine = __LINE__ + 3;
void absent_command() {
  // No command line gives a record without a command; the check is there all the same.
  const vesk::Commands commands = vesk::suite::unwrap_command(vesk::Cli{}.command);
  expect_variant<vesk::Setup>(commands, "expected Setup, got ");
}

// check_matches shows the text it is given after "assertion failed: ", line break included, and
// not the parsed record. --all makes the first part of the predicate false. The constant names the
// line on which the call starts.
constexpr std::uint_least32_t kListPatternLine = __LINE__ + 3;
void list_pattern() {
  const vesk::Commands commands = parse_command({"vesk", "list", "--all"});
  check_matches<vesk::List>(
      commands, [](const vesk::List& list) { return !list.all && !list.offline && !list.here; },
      "matches!(cli.command.unwrap(), Commands::List\n    { all: false, offline: false, here: false })");
}

// Without a predicate only the type is compared, and gsd-setup does not give a SessionResume.
constexpr std::uint_least32_t kOtherPatternLine = __LINE__ + 3;
void other_pattern() {
  const vesk::Commands commands = parse_command({"vesk", "gsd-setup"});
  check_matches<vesk::SessionResume>(commands, "matches!(cli.command.unwrap(), Commands::SessionResume)");
}

// The opposite direction: expect_parse_error fails because doctor is a valid command. The function
// is a single line, so the offset is one, and the report holds only the given text.
constexpr std::uint_least32_t kParsesLine = __LINE__ + 1;
void parses() { expect_parse_error({"vesk", "doctor"}, "unknown subcommand 'doctor' should fail to parse"); }

// Both checks are wrong; only the first is reported.
constexpr std::uint_least32_t kFirstFailureLine = __LINE__ + 4;
void first_failure() {
  const vesk::Commands commands = parse_command({"vesk", "send", "target", "from"});
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
  check_eq(send.target, "first");
  check_eq(send.from, "second");
}

// An exception that is no Failure: reported with its text and without a position.
void unexpected_exception() {
  const vesk::Commands commands = parse_command({"vesk", "send", "target"});
  // find_variant gives a null pointer when the type differs and does not fail itself. This command
  // is a Send, so the exception is thrown.
  if (find_variant<vesk::Send>(commands) != nullptr) throw std::runtime_error("no Send expected here");
}

}  // namespace wrong

// One deliberately failing case and the exact report it must give. An empty line means that the
// failure is expected without any position.
struct WrongCase {
  std::string_view name;
  void (*function)();
  std::optional<std::uint_least32_t> line;
  std::string message;
};

// Both arguments must already be in printed form, with quotes where the value is text:
// eq_text("500", "600") for numbers, but R"("myid")" for a string. The extra space before "left"
// lines up the two colons.
std::string eq_text(std::string_view left, std::string_view right) {
  return "assertion `left == right` failed\n  left: " + std::string(left) + "\n right: " + std::string(right);
}

// Built once and kept until the program ends, so both tests use the same table. A new case needs
// its function, its line constant and a row here; the order of the rows does not matter, since
// registry_of sorts them.
const std::vector<WrongCase>& wrong_cases() {
  static const std::vector<WrongCase> cases = {
      {"variant", wrong::variant, wrong::kVariantLine,
       R"(expected Ring, got Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
      {"live_variant", wrong::live_variant, wrong::kLiveVariantLine,
       R"(expected Live Stop, got Live { command: Start { id: "waffle", period: None } })"},
      {"live_on_top_level", wrong::live_on_top_level, wrong::kLiveOnTopLevelLine,
       "expected Live Start, got Doctor { fix: true }"},
      {"live_list_filter", wrong::live_list_filter, wrong::kLiveListFilterLine,
       "expected Live List, got Live { command: List { all: false, offline: false, here: true } }"},
      {"text", wrong::text, wrong::kTextLine, eq_text(R"("myid")", R"("other")")},
      {"optional_text", wrong::optional_text, wrong::kOptionalTextLine,
       eq_text(R"(Some("from"))", R"(Some("x"))")},
      {"present_not_none", wrong::present_not_none, wrong::kPresentNotNoneLine,
       eq_text(R"(Some("from"))", "None")},
      {"none_not_present", wrong::none_not_present, wrong::kNoneNotPresentLine,
       eq_text("None", R"(Some("from"))")},
      {"number", wrong::number, wrong::kNumberLine, eq_text("500", "600")},
      {"optional_number", wrong::optional_number, wrong::kOptionalNumberLine,
       eq_text("Some(600)", "Some(601)")},
      {"list", wrong::list, wrong::kListLine,
       eq_text(R"(["extra", "work", "done"])", R"(["extra", "work"])")},
      {"escaped_text", wrong::escaped_text, wrong::kEscapedTextLine,
       eq_text(R"("a \"quoted\"\tword")", R"("target")")},
      {"flag_set", wrong::flag_set, wrong::kFlagSetLine, "assertion failed: !deferred"},
      {"flag_unset", wrong::flag_unset, wrong::kFlagUnsetLine, "assertion failed: fix"},
      {"parse_error", wrong::parse_error, wrong::kParseErrorLine,
       "called `Result::unwrap()` on an `Err` value: Error { kind: InvalidSubcommand, message: "
       R"("unrecognized subcommand 'foobar' for 'vesk'" })"},
      {"parse_error_escaped", wrong::parse_error_escaped, wrong::kParseErrorEscapedLine,
       "called `Result::unwrap()` on an `Err` value: Error { kind: InvalidSubcommand, message: "
       R"("unrecognized subcommand 'fo\"o' for 'vesk'" })"},
      {"absent_command", wrong::absent_command, wrong::kAbsentCommandLine,
       "called `Option::unwrap()` on a `None` value"},
      {"list_pattern", wrong::list_pattern, wrong::kListPatternLine,
       "assertion failed: matches!(cli.command.unwrap(), Commands::List\n"
       "    { all: false, offline: false, here: false })"},
      {"other_pattern", wrong::other_pattern, wrong::kOtherPatternLine,
       "assertion failed: matches!(cli.command.unwrap(), Commands::SessionResume)"},
      {"parses", wrong::parses, wrong::kParsesLine, "unknown subcommand 'doctor' should fail to parse"},
      {"first_failure", wrong::first_failure, wrong::kFirstFailureLine, eq_text(R"("target")", R"("first")")},
      {"unexpected_exception", wrong::unexpected_exception, std::nullopt, "no Send expected here"},
  };
  return cases;
}

std::vector<cli_parse::harness::CaseDescriptor> registry_of(const std::vector<WrongCase>& cases) {
  std::vector<cli_parse::harness::CaseDescriptor> registry;
  for (const WrongCase& wrong : cases) {
    // The source file is a dummy name, while the reports are expected to show the real one. The
    // position of a failure therefore has to come from the check that failed and not from this
    // descriptor.
    registry.push_back({.name = wrong.name, .source_file = "wrong", .function = wrong.function});
  }
  // The registry is put in name order, and the list of failed names is later compared in just that
  // order.
  std::sort(registry.begin(), registry.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return registry;
}

// The text the failures section holds for `name`: from its "---- NAME stdout ----" heading to the
// next heading.
std::string failure_block(std::string_view report, std::string_view name) {
  const std::string heading = "---- " + std::string(name) + " stdout ----\n";
  const auto start = report.find(heading);
  // The placeholder makes a missing block fail the caller's comparisons with a readable text.
  if (start == std::string_view::npos) return "<no block for " + std::string(name) + ">";
  const std::string_view rest = report.substr(start + heading.size());
  // A block ends at the next case's heading or, for the last one, at the list of failed names. A
  // marker that is not found gives npos, the largest value, so min picks the other one; if neither
  // is found, the rest of the report is returned.
  return std::string(rest.substr(0, std::min(rest.find("\n---- "), rest.find("\nfailures:\n"))));
}

TEST(CliParseFailureText, EachCheckReportsItsMessageAtTheCasesOwnLine) {
  const auto registry = registry_of(wrong_cases());
  // All the wrong cases run in one harness call, which also shows that a failure does not keep
  // later cases from running. Status 101 stands for a run with failures.
  const auto run = test_support::run_harness(registry, {"--test-threads", "1"});
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.err, "");

  for (const WrongCase& wrong : wrong_cases()) {
    SCOPED_TRACE(wrong.name);
    const std::string block = failure_block(run.out, wrong.name);
    const std::string first_line = block.substr(0, block.find('\n'));
    // If the block has no line break, first_line is the whole block and its size plus one lies
    // past the end. min keeps substr from throwing and leaves the rest empty.
    const std::string rest = block.substr(std::min(block.size(), first_line.size() + 1));
    if (wrong.line) {
      // case 'NAME' failed at FILE:LINE:COLUMN:
      const std::string prefix = "case '" + std::string(wrong.name) + "' failed at " + __FILE__ + ":" +
                                 std::to_string(*wrong.line) + ":";
      ASSERT_TRUE(first_line.starts_with(prefix)) << first_line << "\nwanted " << prefix;
      const std::string column = first_line.substr(prefix.size());
      // The exact column is left open: the remainder must be digits and a colon, as in "3:", and
      // not "0:".
      EXPECT_TRUE(
          column.size() >= 2 && column.back() == ':' &&
          std::all_of(column.begin(), column.end() - 1, [](char c) { return c >= '0' && c <= '9'; }) &&
          column != "0:")
          << first_line;
    } else {
      EXPECT_EQ(first_line, "case '" + std::string(wrong.name) + "' failed:");
    }
    // The block ends in the failure text's line break and the blank lines between blocks.
    EXPECT_EQ(rest.substr(0, rest.find_last_not_of('\n') + 1), wrong.message);
  }

  std::vector<std::string> names;
  for (const auto& descriptor : registry) names.emplace_back(descriptor.name);
  EXPECT_EQ(test_support::failure_names(run.out), names);
  const auto results = test_support::pretty_results(run.out);
  // all_of is also true for an empty list; the result line below, with its number of failed cases,
  // rules that out.
  EXPECT_TRUE(
      std::all_of(results.begin(), results.end(), [](const auto& r) { return r.second == "FAILED"; }));
  EXPECT_EQ(test_support::result_line(run.out),
            "test result: FAILED. 0 passed; " + std::to_string(registry.size()) +
                " failed; 0 ignored; 0 measured; 0 filtered out; finished in X.XXs");
}

TEST(CliParseFailureText, JsonReportCarriesTheSameMessage) {
  const auto registry = registry_of(wrong_cases());
  // --exact limits the run to the one case whose message spans two lines, which is the interesting
  // one for JSON.
  const auto run = test_support::run_harness(registry, {"--exact", "list_pattern", "--format", "json"});
  EXPECT_EQ(run.status, 101);
  // In raw strings \n is a backslash and an n, just as JSON writes the line break. The second
  // piece needs the x delimiter because its text contains a parenthesis followed by a quote, which
  // would end a plain raw string.
  const std::string message =
      R"("message": "assertion failed: matches!(cli.command.unwrap(), Commands::List\n    )"
      R"x({ all: false, offline: false, here: false })")x";
  EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
}

TEST(CliParseErrorDebugText, IsOneLineWithTheKindBareAndTheMessageQuoted) {
  // parse_args hands the error back as a value, so it can be examined directly. It must be checked
  // first, because error() may be called only when there is no record.
  const auto unknown = vesk::suite::parse_args({"vesk", "foobar"});
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(vesk::suite::error_debug_text(unknown.error()),
            R"(Error { kind: InvalidSubcommand, message: "unrecognized subcommand 'foobar' for 'vesk'" })");

  // A help text spans lines; its debug text does not.
  const auto help = vesk::suite::parse_args({"vesk", "live"});
  // `live` without a subcommand counts as an error too, and its message is the help text.
  ASSERT_FALSE(help.has_value());
  const std::string text = vesk::suite::error_debug_text(help.error());
  // The \n in these raw strings are two characters each, the escaped form of the help's line
  // breaks. The last check below makes sure that no real line break is left.
  EXPECT_TRUE(text.starts_with(R"(Error { kind: DisplayHelpOnMissingArgumentOrSubcommand, message: )"
                               R"("Live agent subcommands\n\nUsage: vesk live <COMMAND>\n)"))
      << text;
  EXPECT_TRUE(text.ends_with("\" }")) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(CliParseParseArgs, AnEscapeWithNothingAfterItIsTheHelpNotARecord) {
  const auto parsed = vesk::suite::parse_args({"vesk", "--"});
  ASSERT_FALSE(parsed.has_value());
  // Nothing follows the `--`, so no command was given, and the result is the same kind of error as
  // for `vesk live` alone.
  EXPECT_EQ(parsed.error().kind(), cli_parse::cmdline::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
}

}  // namespace
