// What a Windows program decides about its streams (src/support/console.hpp), on consoles faked to
// report what Wine cannot show: whether a stream is a console, whether that console takes escape
// sequences or can be made to, how wide its window is; then the colour and width every program's rule
// gives them, and how text reaches each (characters to a console, bytes to anything else).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/support/text_style.hpp"
#include "support/console.hpp"

namespace {

namespace console = cli_parse::support::console;
using cli_parse::support::ColorChoice;
using cli_parse::support::StyleEnvironment;

constexpr std::uint32_t kProcessed = 0x0001;  // ENABLE_PROCESSED_OUTPUT, a bit that must be kept

// A console, a file or a pipe, as the calls report it: a file unless made a console.
struct FakeConsole {
  using Unit = char16_t;

  std::optional<std::uint32_t> mode;  // nullopt: not a console
  bool accepts_escapes = true;        // whether setting the escape bit works
  std::optional<std::pair<long, long>> edges = std::pair<long, long>{0, 79};  // the window's columns
  std::size_t most_per_write = SIZE_MAX;  // a short write takes at most this many
  int fail_with = 0;                      // the errno value every write fails with
  bool stalls = false;                    // a write that takes nothing, and says no more

  std::vector<std::uint32_t> modes_set;
  std::u16string shown;
  std::string bytes;
  std::vector<std::size_t> writes;  // the size of each write asked for

  static FakeConsole console(std::uint32_t mode_bits) {
    FakeConsole fake;
    fake.mode = mode_bits;
    return fake;
  }
  FakeConsole refusing_escapes() const {
    return changed([](FakeConsole& c) { c.accepts_escapes = false; });
  }
  FakeConsole window_from(long left, long right) const {
    return changed([&](FakeConsole& c) { c.edges = {{left, right}}; });
  }
  FakeConsole without_window() const {
    return changed([](FakeConsole& c) { c.edges.reset(); });
  }
  FakeConsole taking_at_most(std::size_t n) const {
    return changed([&](FakeConsole& c) { c.most_per_write = n; });
  }
  FakeConsole failing_with(int error) const {
    return changed([&](FakeConsole& c) { c.fail_with = error; });
  }
  FakeConsole stalling() const {
    return changed([](FakeConsole& c) { c.stalls = true; });
  }

  bool get_mode(std::uint32_t& out) const {
    if (!mode) return false;
    out = *mode;
    return true;
  }
  bool set_mode(std::uint32_t value) {
    modes_set.push_back(value);
    if (!accepts_escapes) return false;
    mode = value;
    return true;
  }
  bool window(long& left, long& right) const {
    if (!edges) return false;
    left = edges->first;
    right = edges->second;
    return true;
  }
  int write_units(const char16_t* units, std::size_t count, std::size_t& written) {
    return take(shown, units, count, written);
  }
  int write_bytes(const char* data, std::size_t count, std::size_t& written) {
    return take(bytes, data, count, written);
  }

 private:
  template <class Change>
  FakeConsole changed(Change change) const {
    FakeConsole copy = *this;
    change(copy);
    return copy;
  }
  template <class T>
  int take(std::basic_string<T>& into, const T* data, std::size_t count, std::size_t& written) {
    writes.push_back(count);
    if (fail_with != 0) return fail_with;
    written = stalls ? 0 : std::min(count, most_per_write);
    into.append(data, written);
    return 0;
  }
};

TEST(WindowsConsole, ATerminalIsAConsoleThatTakesEscapesAndItsWidthIsItsWindows) {
  struct Row {
    std::string_view label;
    FakeConsole console;
    bool is_terminal;
    std::size_t width;
    std::vector<std::uint32_t> modes_set;
  };
  const FakeConsole file;
  const FakeConsole ready = FakeConsole::console(kProcessed | console::kVirtualTerminalProcessing);
  const FakeConsole plain = FakeConsole::console(kProcessed);
  const Row rows[] = {
      {"a file or a pipe", file, false, 0, {}},
      {"a console already taking escapes", ready, true, 80, {}},
      {"a console asked to take them, its other bits kept",
       plain,
       true,
       80,
       {kProcessed | console::kVirtualTerminalProcessing}},
      {"an older console that refuses",
       plain.refusing_escapes(),
       false,
       0,
       {kProcessed | console::kVirtualTerminalProcessing}},
      {"a window scrolled right", ready.window_from(40, 159), true, 120, {}},
      {"a window of one column", ready.window_from(7, 7), true, 1, {}},
      {"a window that makes no sense", ready.window_from(10, 5), true, 0, {}},
      {"a console whose window cannot be read", ready.without_window(), true, 0, {}},
  };
  for (const Row& row : rows) {
    FakeConsole fake = row.console;
    const auto facts = console::stream_facts(fake);
    EXPECT_EQ(facts.is_terminal, row.is_terminal) << row.label;
    EXPECT_EQ(facts.terminal_width, row.width) << row.label;
    EXPECT_EQ(fake.modes_set, row.modes_set) << row.label;
  }
}

TEST(WindowsConsole, ColourAndWidthFollowTheSameRuleAsOnPosix) {
  struct Row {
    std::string_view label;
    FakeConsole console;
    ColorChoice choice;
    StyleEnvironment env;
    cli_parse::support::TextStyle style;
  };
  const FakeConsole file;
  const FakeConsole wide = FakeConsole::console(console::kVirtualTerminalProcessing).window_from(0, 179);
  const FakeConsole narrow = FakeConsole::console(0).window_from(0, 59);
  const FakeConsole legacy = narrow.refusing_escapes();
  const Row rows[] = {
      {"a console: coloured, to its window, at most 100", wide, ColorChoice::Auto, {}, {100, true}},
      {"a console made to take escapes", narrow, ColorChoice::Auto, {}, {60, true}},
      {"a console that cannot: plain text, the default width", legacy, ColorChoice::Auto, {}, {100, false}},
      {"a file", file, ColorChoice::Auto, {}, {100, false}},
      {"NO_COLOR", narrow, ColorChoice::Auto, {.no_color = "1"}, {60, false}},
      {"CLICOLOR_FORCE into a file", file, ColorChoice::Auto, {.clicolor_force = "1"}, {100, true}},
      {"TERM=dumb", narrow, ColorChoice::Auto, {.term = "dumb"}, {60, false}},
      {"--color=never on a console", narrow, ColorChoice::Never, {}, {60, false}},
      {"--color=always into a file", file, ColorChoice::Always, {}, {100, true}},
      {"COLUMNS beats the window", narrow, ColorChoice::Auto, {.columns = "72"}, {72, true}},
      {"a window narrower than 40",
       FakeConsole::console(0).window_from(0, 19),
       ColorChoice::Auto,
       {},
       {40, true}},
  };
  for (const Row& row : rows) {
    FakeConsole fake = row.console;
    const auto style = cli_parse::support::choose_style(row.choice, row.env, console::stream_facts(fake));
    EXPECT_EQ(style.width, row.style.width) << row.label;
    EXPECT_EQ(style.color, row.style.color) << row.label;
  }
}

TEST(WindowsConsole, AConsoleGetsCharactersAndAFileTheBytes) {
  const std::string text = "caf\xc3\xa9 \xf0\x9f\x98\x80\n\x1b[1merror\x1b[0m: bad \xe9\n";
  FakeConsole screen = FakeConsole::console(console::kVirtualTerminalProcessing);
  ASSERT_TRUE(console::write_all(screen, text));
  EXPECT_EQ(screen.shown, u"caf\u00e9 \U0001F600\n\x1b[1merror\x1b[0m: bad \ufffd\n");
  EXPECT_TRUE(screen.bytes.empty());

  FakeConsole file;
  ASSERT_TRUE(console::write_all(file, text));
  EXPECT_EQ(file.bytes, text);  // no "\r\n", no conversion
  EXPECT_TRUE(file.shown.empty());
}

TEST(WindowsConsole, LongTextIsWrittenInPiecesThatKeepSurrogatePairsWhole) {
  // A pair straddling the first piece's end: that piece stops one unit short.
  std::string text(console::kUnitsPerWrite - 1, 'a');
  text += "\xf0\x9f\x98\x80";
  text += std::string(console::kUnitsPerWrite * 2, 'b');
  FakeConsole screen = FakeConsole::console(0);
  ASSERT_TRUE(console::write_all(screen, text));
  ASSERT_GE(screen.writes.size(), 3U);
  EXPECT_EQ(screen.writes[0], console::kUnitsPerWrite - 1);
  for (const std::size_t size : screen.writes) EXPECT_LE(size, console::kUnitsPerWrite);
  EXPECT_EQ(screen.shown.size(), console::kUnitsPerWrite + 1 + console::kUnitsPerWrite * 2);
  EXPECT_EQ(screen.shown.substr(console::kUnitsPerWrite - 1, 2), u"\U0001F600");
}

TEST(WindowsConsole, ShortWritesAreResumedAndFailuresReported) {
  const std::string text = "0123456789\xc3\xa9";
  for (const bool is_console : {true, false}) {
    const FakeConsole kind = is_console ? FakeConsole::console(0) : FakeConsole();
    FakeConsole fake = kind.taking_at_most(3);
    ASSERT_TRUE(console::write_all(fake, text)) << is_console;
    if (is_console) {
      EXPECT_EQ(fake.shown, u"0123456789\u00e9");
    } else {
      EXPECT_EQ(fake.bytes, text);
    }

    FakeConsole broken = kind.failing_with(EPIPE);
    const auto failed = console::write_all(broken, text);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), EPIPE);

    FakeConsole stalled = kind.stalling();
    const auto stuck = console::write_all(stalled, text);
    ASSERT_FALSE(stuck);
    EXPECT_EQ(stuck.error(), EIO);
    EXPECT_EQ(stalled.writes.size(), 1U);
  }
  FakeConsole nothing = FakeConsole().failing_with(EPIPE);
  EXPECT_TRUE(console::write_all(nothing, ""));
  EXPECT_TRUE(nothing.writes.empty());
}

}  // namespace
