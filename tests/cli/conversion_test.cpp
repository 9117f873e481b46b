// The conversion from matches to records on its own: its errors, on matches that the real grammar never
// produces, and parses on many threads at once.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"

namespace {

using cli_parse::cmdline::ErrorKind;

// --- the conversion's own errors, on matches the real grammar never produces ---

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;
using cli_parse::cmdline::ValueType;

struct Converted {
  std::vector<std::string_view> words;
  std::optional<cli_parse::cmdline::Error> error;
  std::optional<vesk::Cli> cli;
};

Converted convert(const Command& root, std::vector<std::string_view> words) {
  Converted out;
  out.words = std::move(words);
  auto matches = root.try_parse(out.words);
  EXPECT_TRUE(matches.has_value()) << matches.error().text();
  auto cli = vesk::Cli::from_matches(*matches);
  if (cli)
    out.cli = std::move(*cli);
  else
    out.error = std::move(cli).error();
  return out;
}

// `setup` and `_psyche-wrapper` as the real grammar declares them, but with nothing required.
constexpr Arg kLaxSetup[] = {Arg("id"), Arg("mode").default_value("listen")};
constexpr Arg kLaxWrapper[] = {Arg("self_id"), Arg("period").value_type<std::uint64_t>(),
                               Arg("gen").value_type<std::uint32_t>(), Arg("session_name")};
constexpr Arg kValuedFlag[] = {Arg("fix").long_name("fix").value_type<bool>()};
constexpr Arg kTextPeriod[] = {Arg("id"), Arg("period").long_name("period")};
constexpr Arg kLaxStart[] = {Arg("id"), Arg("period").long_name("period").value_type<std::uint64_t>()};
constexpr Command kLaxLiveSubs[] = {Command("start").args(kLaxStart), Command("begin")};
constexpr Command kLaxSubs[] = {
    Command("setup").args(kLaxSetup),
    Command("_psyche-wrapper").args(kLaxWrapper),
    Command("doctor").args(kValuedFlag),
    Command("live").subcommands(kLaxLiveSubs),
    Command("unknown"),
};
constexpr auto kLaxRoot = Command("vesk").subcommands(kLaxSubs);

TEST(Conversion, MissingRequiredValuesNameTheFirstMissingField) {
  struct Row {
    std::vector<std::string_view> words;
    std::string_view message;
  };
  const Row rows[] = {
      {{"vesk", "setup"}, "the following required argument was not provided: id"},
      {{"vesk", "_psyche-wrapper"}, "the following required argument was not provided: self_id"},
      {{"vesk", "_psyche-wrapper", "s"}, "the following required argument was not provided: period"},
      {{"vesk", "_psyche-wrapper", "s", "1", "2"},
       "the following required argument was not provided: session_name"},
      // a boolean that stores nothing fails like a required value
      {{"vesk", "doctor"}, "the following required argument was not provided: fix"},
      // the live conversion's errors come back unchanged
      {{"vesk", "live", "start"}, "the following required argument was not provided: id"},
  };
  for (const Row& row : rows) {
    auto c = convert(kLaxRoot, row.words);
    ASSERT_TRUE(c.error.has_value()) << row.message;
    EXPECT_EQ(c.error->kind(), ErrorKind::MissingRequiredArgument);
    EXPECT_EQ(c.error->message(), row.message);
    EXPECT_FALSE(c.error->is_formatted());
  }
}

TEST(Conversion, SubcommandErrors) {
  auto unknown = convert(kLaxRoot, {"vesk", "live", "begin"});
  ASSERT_TRUE(unknown.error);
  EXPECT_EQ(unknown.error->kind(), ErrorKind::InvalidSubcommand);
  EXPECT_EQ(unknown.error->message(), "the subcommand 'begin' wasn't recognized");

  auto none = convert(kLaxRoot, {"vesk", "live"});
  ASSERT_TRUE(none.error);
  EXPECT_EQ(none.error->kind(), ErrorKind::MissingSubcommand);
  EXPECT_EQ(none.error->message(), "a subcommand is required but one was not provided");

  // the root's command is optional: a name that is no subcommand of vesk, or none at all, is no error
  auto other = convert(kLaxRoot, {"vesk", "unknown"});
  ASSERT_TRUE(other.cli);
  EXPECT_FALSE(other.cli->command);

  // but asked directly, the top-level conversion insists
  std::vector<std::string_view> words{"vesk", "unknown"};
  auto matches = kLaxRoot.try_parse(words);
  auto commands = vesk::Commands::from_matches(*matches);
  ASSERT_FALSE(commands);
  EXPECT_EQ(commands.error().message(), "the subcommand 'unknown' wasn't recognized");
  auto again = vesk::Commands::from_matches(*matches);  // the subcommand was taken out
  EXPECT_EQ(again.error().message(), "a subcommand is required but one was not provided");
}

// A value that already holds a record, updated from other matches, holds what a fresh conversion of
// them gives: nothing of what it held is left, whichever alternative it held and however deep, and a
// failed update says why.
TEST(Conversion, UpdateReplacesWhatTheValueHeld) {
  const Command root = vesk::Cli::build_command();
  struct Row {
    std::vector<std::string_view> held, update;
  };
  const Row rows[] = {
      {{"vesk", "send", "t", "f", "--deferred"}, {"vesk", "live", "start", "waffle", "--period", "5"}},
      {{"vesk", "live", "stop", "--all"}, {"vesk", "live", "start", "w"}},
      {{"vesk", "live", "context-save", "me", "a", "b"}, {"vesk", "doctor", "--fix"}},
      {{"vesk", "new-alarm", "me", "1", "hello"}, {"vesk", "new-alarm", "you", "2"}},
      {{"vesk", "poll", "id", "--setup", "--once"}, {"vesk", "poll", "other"}},
  };
  for (const Row& row : rows) {
    auto held = vesk::Cli::parse_words(row.held);
    ASSERT_TRUE(held && held->command) << row.held[1];
    vesk::Commands value = *held->command;
    auto matches = root.try_parse(row.update);
    ASSERT_TRUE(matches.has_value()) << matches.error().text();
    auto done = value.update_from_matches(*matches);
    ASSERT_TRUE(done) << done.error().text();
    const auto fresh = vesk::Cli::parse_words(row.update);
    ASSERT_TRUE(fresh && fresh->command);
    EXPECT_EQ(vesk::debug_text(value), vesk::debug_text(*fresh->command));
    EXPECT_TRUE(value == *fresh->command);
  }

  // matches with no subcommand left: the value's own error, as `from_matches` gives it
  vesk::Commands value;
  std::vector<std::string_view> words{"vesk", "doctor"};
  auto matches = root.try_parse(words);
  ASSERT_TRUE(matches.has_value());
  ASSERT_TRUE(value.update_from_matches(*matches));
  auto again = value.update_from_matches(*matches);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().kind(), ErrorKind::MissingSubcommand);
}

TEST(Conversion, ReadingUnderAnotherTypeIsADefectNotAnError) {
  // `live start` declared with a text `period`, which the conversion reads as a number
  static constexpr Command kLiveSubs[] = {Command("start").args(kTextPeriod)};
  static constexpr Command kLive[] = {Command("live").subcommands(kLiveSubs)};
  static constexpr auto kRoot = Command("vesk").subcommands(kLive);
  std::vector<std::string_view> words{"vesk", "live", "start", "x", "--period", "5"};
  auto matches = kRoot.try_parse(words);
  ASSERT_TRUE(matches.has_value());
  try {
    (void)vesk::Cli::from_matches(*matches);
    FAIL() << "expected the mismatch defect";
  } catch (const cli_parse::cmdline::AccessError& e) {
    EXPECT_STREQ(e.what(),
                 "Mismatch between definition and access of `period`. Could not downcast to u64, need to "
                 "downcast to text");
  }
}

// --- concurrency: nothing is shared between parses ---

TEST(Concurrency, ParsesOnManyThreadsAgree) {
  const std::vector<std::vector<std::string_view>> lines = {{"vesk", "poll", "myid", "--timeout", "7"},
                                                            {"vesk", "live", "amend-signoff", "d", "a", "b"},
                                                            {"vesk", "deliver", "t", "f"},
                                                            {"vesk", "foobar"},
                                                            {"vesk", "help", "live"}};
  std::vector<std::string> expected;
  for (const auto& line : lines) {
    auto cli = vesk::Cli::parse_words(line);
    expected.push_back(cli ? vesk::debug_text(*cli->command) : cli.error().text());
  }
  std::vector<std::thread> threads;
  std::vector<int> mismatches(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
          auto cli = vesk::Cli::parse_words(lines[i]);
          const std::string got = cli ? vesk::debug_text(*cli->command) : cli.error().text();
          if (got != expected[i]) ++mismatches[static_cast<std::size_t>(t)];
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

}  // namespace
