#pragma once
// Whether text for a stream is coloured and where it wraps: one rule for every program of the project.
//
// Colour: a program's own --color option wins; else NO_COLOR set and not empty turns colour off;
// else CLICOLOR_FORCE set and not "0" turns it on, even when the stream is not a terminal; else
// TERM=dumb turns it off; else the stream is coloured only when it is a terminal.
// Width: COLUMNS when it holds a positive decimal number, else the terminal's width, else 100; kept
// between 40 (narrower, help text would be a column of fragments) and 100 (wider lines are hard to read).
//
// The rule is pure: the entry points read the environment and the stream (support/terminal.hpp) and
// pass what they found in, so that the rule is the same in tests and in the programs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cli_parse::support {

/// What a program's colour option asked for; Auto when it has none or it was not given.
enum class ColorChoice : std::uint8_t { Auto, Always, Never };

/// The environment values that bear on colour and width; nullopt when unset.
struct StyleEnvironment {
  std::optional<std::string_view> no_color{};
  std::optional<std::string_view> clicolor_force{};
  std::optional<std::string_view> term{};
  std::optional<std::string_view> columns{};
};

/// What is known of the stream the text is written to.
struct StreamFacts {
  bool is_terminal = false;
  /// The width the terminal reports; 0 when unknown (not a terminal, or it did not say).
  std::size_t terminal_width = 0;
};

/// How text for one stream looks.
struct TextStyle {
  std::size_t width = 100;
  bool color = false;

  bool operator==(const TextStyle&) const = default;
};

/// The width without COLUMNS or a terminal's, and the bounds every width is kept in.
inline constexpr std::size_t kDefaultWidth = 100;
inline constexpr std::size_t kMinWidth = 40;
inline constexpr std::size_t kMaxWidth = 100;

/// Whether text for a stream is coloured.
constexpr bool wants_color(ColorChoice choice, const StyleEnvironment& env, bool is_terminal) noexcept {
  if (choice != ColorChoice::Auto) return choice == ColorChoice::Always;
  if (env.no_color && !env.no_color->empty()) return false;
  if (env.clicolor_force && *env.clicolor_force != "0") return true;
  if (env.term && *env.term == "dumb") return false;
  return is_terminal;
}

/// COLUMNS as a width: a positive decimal number (digits only), or nullopt. Large values saturate.
constexpr std::optional<std::size_t> parse_columns(std::string_view text) noexcept {
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    if (value < 100'000) value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  if (value == 0) return std::nullopt;
  return value;
}

/// Where text for a stream wraps.
constexpr std::size_t text_width(const StyleEnvironment& env, const StreamFacts& stream) noexcept {
  std::size_t width = kDefaultWidth;
  if (const auto columns = env.columns ? parse_columns(*env.columns) : std::nullopt) {
    width = *columns;
  } else if (stream.is_terminal && stream.terminal_width > 0) {
    width = stream.terminal_width;
  }
  return width < kMinWidth ? kMinWidth : width > kMaxWidth ? kMaxWidth : width;
}

/// Colour and width for a stream.
constexpr TextStyle choose_style(ColorChoice choice, const StyleEnvironment& env,
                                 const StreamFacts& stream) noexcept {
  return TextStyle{.width = text_width(env, stream), .color = wants_color(choice, env, stream.is_terminal)};
}

}  // namespace cli_parse::support
