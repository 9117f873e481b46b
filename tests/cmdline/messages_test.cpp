// What the parser says to a user beyond the message itself: the name it suggests for a slip, the
// subcommands it lists when one is missing, and where help and usage lines break.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "test_support/param_names.hpp"

namespace {

namespace cmdline = cli_parse::cmdline;
using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;

// Names that are near one another, in an order that puts a worse match before a better one.
constexpr Arg kServiceArgs[] = {
    Arg("quiet").long_name("quiet").action(Action::SetTrue),
    Arg("restore_point").long_name("restore-point").value_name("POINT"),
    Arg("restart_delay").long_name("restart-delay").value_name("SECONDS"),
};
constexpr Command kServiceSubs[] = {
    Command("restore"), Command("restart"), Command("status"),
    Command("start"),   Command("stop"),    Command("stash").hidden(),
};
constexpr Command kService =
    Command("service").args(kServiceArgs).subcommands(kServiceSubs).subcommand_required();

// The error `words` (after the program name) give.
cmdline::Error error_of(const Command& root, std::vector<std::string_view> words) {
  words.insert(words.begin(), root.name());
  auto parsed = root.try_parse(words);
  EXPECT_FALSE(parsed.has_value());
  if (parsed) return cmdline::Error::raw(cmdline::ErrorKind::InvalidValue, "parsed");
  return std::move(parsed).error();
}

struct Slip {
  std::vector<std::string_view> words;
  std::string_view tip;  // empty: no suggestion
};
void PrintTo(const Slip& row, std::ostream* out) { test_support::print_words(row.words, *out); }

class Suggestion : public testing::TestWithParam<Slip> {};

TEST_P(Suggestion, IsTheClosestNameWithinReach) {
  const cmdline::ErrorContext context = error_of(kService, GetParam().words).context();
  const std::string tip = context.tips.empty() ? "" : context.tips.front();
  EXPECT_EQ(tip, GetParam().tip);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, Suggestion,
    testing::Values(
        // a closer name later in the table wins over a farther one found first
        Slip{{"restard"}, "a similar subcommand exists: 'restart'"},
        Slip{{"restorr"}, "a similar subcommand exists: 'restore'"},
        Slip{{"--restart-deley"}, "a similar argument exists: '--restart-delay'"},
        // each slip costs one edit: a letter replaced, dropped, added, or two neighbours swapped, the
        // first two letters as well as the last
        Slip{{"stap"}, "a similar subcommand exists: 'stop'"},
        Slip{{"stat"}, "a similar subcommand exists: 'start'"},
        Slip{{"statuss"}, "a similar subcommand exists: 'status'"},
        Slip{{"tsart"}, "a similar subcommand exists: 'start'"},
        Slip{{"strat"}, "a similar subcommand exists: 'start'"},
        Slip{{"--queit"}, "a similar argument exists: '--quiet'"},
        // two slips in a short name are too far; a hidden name is never offered
        Slip{{"tsrat"}, ""},
        Slip{{"stahs"}, ""}),
    [](const auto& row) { return test_support::row_name(row.index, row.param.words); });
// clang-format on

TEST(MissingSubcommand, ListsTheVisibleSubcommands) {
  const cmdline::Error error = error_of(kService, {"--quiet"});
  EXPECT_EQ(error.kind(), cmdline::ErrorKind::MissingSubcommand);
  EXPECT_EQ(error.text(),
            "error: 'service' requires a subcommand but one was not provided\n"
            "\n"
            "  tip: subcommands: restore, restart, status, start, stop\n"
            "\n"
            "Usage: service [OPTIONS] <COMMAND>\n"
            "\n"
            "For more information, try 'service --help'.\n");
}

// A command whose usage line is long: a required and an optional positional and a list.
constexpr Arg kCopyArgs[] = {
    Arg("verbose").long_name("verbose").action(Action::SetTrue),
    Arg("source").value_name("SOURCE_DIRECTORY").required(true),
    Arg("target").value_name("TARGET_DIRECTORY").required(true),
    Arg("patterns").value_name("PATTERN").one_or_more(),
};
constexpr Command kCopySubs[] = {Command("copy").args(kCopyArgs).about("Copy")};
constexpr Command kSync = Command("sync").subcommands(kCopySubs);

std::string help_at(std::size_t width) {
  const Command* path[] = {&kSync, &kCopySubs[0]};
  return cmdline::render_help(path, {.width = width, .color = false});
}

TEST(Usage, WrapsAtTheWidthUnderTheFirstArgument) {
  EXPECT_NE(
      help_at(100).find("Usage: sync copy [OPTIONS] <SOURCE_DIRECTORY> <TARGET_DIRECTORY> [PATTERN]...\n"),
      std::string::npos);
  EXPECT_NE(help_at(60).find("Usage: sync copy [OPTIONS] <SOURCE_DIRECTORY>\n"
                             "                 <TARGET_DIRECTORY> [PATTERN]...\n"),
            std::string::npos);
  // A command line that takes more than half the width: continuation lines start eight columns in.
  EXPECT_NE(help_at(30).find("Usage: sync copy [OPTIONS]\n"
                             "        <SOURCE_DIRECTORY>\n"
                             "        <TARGET_DIRECTORY>\n"
                             "        [PATTERN]...\n"),
            std::string::npos);
  // No line passes the width, however narrow.
  for (const std::size_t width : {std::size_t{30}, std::size_t{40}, std::size_t{45}, std::size_t{60}}) {
    const std::string help = help_at(width);
    for (std::size_t start = 0, end = 0; start < help.size(); start = end + 1) {
      end = help.find('\n', start);
      EXPECT_LE(end - start, width) << help.substr(start, end - start);
    }
  }
}

TEST(Usage, WrapsInErrorsToo) {
  const cmdline::Error error = error_of(kSync, {"copy", "a"});
  const std::string text = error.render({.width = 40, .color = false});
  EXPECT_NE(text.find("Usage: sync copy [OPTIONS]\n"
                      "                 <SOURCE_DIRECTORY>\n"
                      "                 <TARGET_DIRECTORY>\n"
                      "                 [PATTERN]...\n"),
            std::string::npos)
      << text;
}

TEST(Help, DefaultWidthIsAHundredColumns) {
  // An option row exactly 100 columns wide stays whole; one more column and it breaks.
  static constexpr std::string_view kRow = "      --x     ";
  static const std::string kFits(100 - kRow.size() - 5, 'a');
  static const std::string kSpills(100 - kRow.size() - 4, 'a');
  static const std::string kHelp = "word " + kFits;
  static const std::string kLonger = "word " + kSpills;
  const Arg fits[] = {Arg("x").long_name("x").action(Action::SetTrue).help(kHelp)};
  const Arg spills[] = {Arg("x").long_name("x").action(Action::SetTrue).help(kLonger)};
  const Command fitting = Command("w").args(fits);
  const Command spilling = Command("w").args(spills);
  const std::vector<std::string_view> words = {"w", "--help"};
  const std::string one = fitting.try_parse(words).error().text();
  const std::string two = spilling.try_parse(words).error().text();
  EXPECT_NE(one.find(std::string(kRow) + kHelp + "\n"), std::string::npos) << one;
  EXPECT_NE(two.find(std::string(kRow).append("word\n")), std::string::npos) << two;  // (GCC 12 bug 105329)
}

}  // namespace
