#pragma once
// Text known at compile time as a template argument: names given once (a field's, an argument's id)
// carried in a type, and the spellings derived from them kept in static storage (the naming scheme of
// cmdline/typed_arg.hpp).
//
//   template <cli_parse::support::FixedString Name> struct Field;   // Field<"session_id">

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

}  // namespace cli_parse::support
