#pragma once
// Classifies one command-line word by its shape alone, knowing nothing of the declarations.

#include <optional>
#include <string>
#include <string_view>

namespace cli_parse::cmdline {

enum class WordKind : unsigned char {
  Value,   ///< a plain word, including a lone "-"
  Escape,  ///< "--": every later word is positional
  Long,    ///< "--name" or "--name=value"
  Short,   ///< "-abc": a cluster of one-letter options, the last one possibly with its value
};

struct Word {
  WordKind kind = WordKind::Value;
  /// Long: the name after the dashes, up to any '='. Short: the letters after the dash.
  std::string_view name;
  /// Long: the text after the first '=', when there is one.
  std::optional<std::string_view> value;
};

/// The shape of `word`.
constexpr Word lex(std::string_view word) noexcept {
  if (word.size() < 2 || word[0] != '-') return {WordKind::Value, {}, {}};
  if (word[1] != '-') return {WordKind::Short, word.substr(1), {}};
  if (word.size() == 2) return {WordKind::Escape, {}, {}};
  const std::string_view body = word.substr(2);
  const auto eq = body.find('=');
  if (eq == std::string_view::npos) return {WordKind::Long, body, {}};
  return {WordKind::Long, body.substr(0, eq), body.substr(eq + 1)};
}

/// An option as the user typed it, for messages: "--timeout" or "-m".
struct Spelled {
  std::string_view long_name;
  char letter;
  std::string text() const {
    return long_name.empty() ? std::string{'-', letter} : "--" + std::string(long_name);
  }
};

/// Whether `word` would be read as an option (or "--") rather than as a value.
constexpr bool looks_like_option(std::string_view word) noexcept { return word.size() > 1 && word[0] == '-'; }

}  // namespace cli_parse::cmdline
