#pragma once
// Text known at compile time as a template argument, and the spellings of a name derived from it:
// names given once (a field's, an argument's id) become long options and value names without being
// written again, each kept in static storage.
//
//   template <cli_parse::support::FixedString Name> struct Field;   // Field<"session_id">
//   cli_parse::support::kKebabCase<"session_id">.view()             // "session-id"
//   cli_parse::support::kUpperCase<"session_id">.view()             // "SESSION_ID"

#include <cstddef>
#include <string_view>

namespace cli_parse::support {

/// A string literal usable as a template argument.
template <std::size_t N>
struct FixedString {
  char chars[N]{};
  constexpr FixedString(const char (&text)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

/// "session_id" → "SESSION_ID".
template <FixedString Name>
inline constexpr auto kUpperCase = [] {
  auto s = Name;
  for (char& c : s.chars)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}();

/// "session_id" → "session-id".
template <FixedString Name>
inline constexpr auto kKebabCase = [] {
  auto s = Name;
  for (char& c : s.chars)
    if (c == '_') c = '-';
  return s;
}();

}  // namespace cli_parse::support
