// The one rule for colour and width that every program follows, as a table of situations.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string_view>

#include "cli_parse/support/text_style.hpp"

namespace {

using cli_parse::support::ColorChoice;
using cli_parse::support::StreamFacts;
using cli_parse::support::StyleEnvironment;

// The two usual streams. The file has every fact at its default, so it is no terminal and offers
// no width.
constexpr StreamFacts kTerminal{.is_terminal = true, .terminal_width = 80};
constexpr StreamFacts kFile{};

// The rows pair neighbouring rules against each other, so that swapping two of them in the
// implementation turns at least one row red. The two environment variables read emptiness
// differently: an empty NO_COLOR is ignored, while an empty CLICOLOR_FORCE still forces colour.
TEST(TextStyle, ColourFollowsTheOptionThenNoColorThenForceThenDumbThenTheTerminal) {
  struct Row {
    std::string_view label;
    ColorChoice choice;
    StyleEnvironment env;
    bool is_terminal;
    bool color;
  };
  const Row rows[] = {
      {"a terminal", ColorChoice::Auto, {}, true, true},
      {"a file", ColorChoice::Auto, {}, false, false},
      {"NO_COLOR on a terminal", ColorChoice::Auto, {.no_color = "1"}, true, false},
      {"NO_COLOR with any text", ColorChoice::Auto, {.no_color = "no"}, true, false},
      {"NO_COLOR empty counts as unset", ColorChoice::Auto, {.no_color = ""}, true, true},
      {"CLICOLOR_FORCE into a file", ColorChoice::Auto, {.clicolor_force = "1"}, false, true},
      {"CLICOLOR_FORCE empty is set and not 0", ColorChoice::Auto, {.clicolor_force = ""}, false, true},
      {"CLICOLOR_FORCE=0 forces nothing", ColorChoice::Auto, {.clicolor_force = "0"}, false, false},
      {"CLICOLOR_FORCE=0 leaves a terminal coloured", ColorChoice::Auto, {.clicolor_force = "0"}, true, true},
      {"NO_COLOR beats CLICOLOR_FORCE",
       ColorChoice::Auto,
       {.no_color = "1", .clicolor_force = "1"},
       true,
       false},
      {"TERM=dumb on a terminal", ColorChoice::Auto, {.term = "dumb"}, true, false},
      {"another TERM on a terminal", ColorChoice::Auto, {.term = "xterm-256color"}, true, true},
      {"TERM=dumbish is not dumb", ColorChoice::Auto, {.term = "dumb-ish"}, true, true},
      {"CLICOLOR_FORCE beats TERM=dumb",
       ColorChoice::Auto,
       {.clicolor_force = "1", .term = "dumb"},
       false,
       true},
      {"--color always beats NO_COLOR", ColorChoice::Always, {.no_color = "1", .term = "dumb"}, false, true},
      {"--color never beats CLICOLOR_FORCE", ColorChoice::Never, {.clicolor_force = "1"}, true, false},
  };
  for (const Row& row : rows) {
    // The same answer is asked of the bare rule and of choose_style, which must pass the option,
    // the environment and the terminal fact on unchanged.
    EXPECT_EQ(cli_parse::support::wants_color(row.choice, row.env, row.is_terminal), row.color) << row.label;
    // The width is fixed at 80 because it has no bearing on colour.
    const StreamFacts stream{.is_terminal = row.is_terminal, .terminal_width = 80};
    EXPECT_EQ(cli_parse::support::choose_style(row.choice, row.env, stream).color, row.color) << row.label;
  }
}

TEST(TextStyle, WidthIsColumnsThenTheTerminalThenTheDefaultWithinBounds) {
  struct Row {
    std::string_view label;
    // nullopt is a variable that is not set, and an empty text is one set to nothing. Both must
    // fall through to the terminal, but they reach the rule by different ways.
    std::optional<std::string_view> columns;
    StreamFacts stream;
    std::size_t width;
  };
  // A width is first chosen and then held between 40 and 100. COLUMNS counts only if it is all
  // digits and not zero: "0072" gives 72, while "+60" and "60px" are passed over whole, not read
  // as 60. What is passed over falls to the terminal's width, so "0" gives 80 on kTerminal, and
  // "wide" gives 100 on kFile. A number too large for any integer type still counts as a number
  // and is capped at 100, even though it cannot be stored. The floor works the same way: 12
  // becomes 40.
  const Row rows[] = {
      {"a file", std::nullopt, kFile, 100},
      {"a terminal", std::nullopt, kTerminal, 80},
      {"a terminal that does not say", std::nullopt, {.is_terminal = true}, 100},
      {"COLUMNS into a file", "60", kFile, 60},
      {"COLUMNS beats the terminal", "60", kTerminal, 60},
      {"COLUMNS with leading zeros", "0072", kFile, 72},
      {"COLUMNS 0 is no width", "0", kTerminal, 80},
      {"COLUMNS empty", "", kTerminal, 80},
      {"COLUMNS negative", "-60", kTerminal, 80},
      {"COLUMNS with a sign", "+60", kTerminal, 80},
      {"COLUMNS with blanks", " 60", kTerminal, 80},
      {"COLUMNS not a number", "wide", kFile, 100},
      {"COLUMNS with a unit", "60px", kFile, 100},
      {"a wide COLUMNS is capped", "250", kFile, 100},
      {"a huge COLUMNS is capped", "99999999999999999999999", kFile, 100},
      {"a wide terminal is capped", std::nullopt, {.is_terminal = true, .terminal_width = 300}, 100},
      {"a narrow COLUMNS is raised to the floor", "12", kFile, 40},
      {"a narrow terminal is raised to the floor",
       std::nullopt,
       {.is_terminal = true, .terminal_width = 1},
       40},
      {"the floor itself", "40", kFile, 40},
      {"the cap itself", "100", kFile, 100},
      {"a width reported for a file is not used",
       std::nullopt,
       {.is_terminal = false, .terminal_width = 70},
       100},
  };
  for (const Row& row : rows) {
    // Only COLUMNS is set, so the other variables stay at their defaults and cannot affect the
    // row.
    const StyleEnvironment env{.columns = row.columns};
    EXPECT_EQ(cli_parse::support::text_width(env, row.stream), row.width) << row.label;
    // choose_style has to report the same width as text_width. Its colour is left unchecked here,
    // as the table above covers it.
    EXPECT_EQ(cli_parse::support::choose_style(ColorChoice::Auto, env, row.stream).width, row.width)
        << row.label;
  }
}

// The rule is a constant expression, so a program may also decide its style at compile time.
static_assert(cli_parse::support::choose_style(ColorChoice::Auto, {.columns = "60"}, kTerminal) ==
              cli_parse::support::TextStyle{.width = 60, .color = true});

}  // namespace
