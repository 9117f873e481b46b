#pragma once
// Values of a type of the program's own: the program declares, beside its type, a function that
// parses a word into it or says why it cannot, and the parser finds it by argument-dependent lookup.
//
//   namespace app {
//   struct Size { std::uint64_t bytes; };
//   // "10k", "3M": a whole number of bytes, kibibytes or mebibytes.
//   bool cli_parse_value(std::string_view text, Size& size, std::string& error);
//   }
//
//   Arg("limit").long_name("limit").value_parser(cli_parse::cmdline::value_parser<app::Size>())
//   matches.take_one<app::Size>("limit");     // std::optional<app::Size>
//
// The parser checks each word with that function as it reads it, so a word that does not parse is an
// error of the command line ("invalid value '3X' for '--limit <LIMIT>': <the function's error>"), like
// one of a built-in type; help and completion treat the value like text. The type must be default
// constructible and movable.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "cli_parse/cmdline/arg.hpp"

namespace cli_parse::cmdline {

/// A type with a `cli_parse_value` of its own.
template <class T>
concept UserValue =
    std::is_default_constructible_v<T> && requires(std::string_view text, T& value, std::string& error) {
      { cli_parse_value(text, value, error) } -> std::convertible_to<bool>;
    };

namespace detail {

// The name of `T` as the compiler spells it ("app::Size"), for messages about reading it.
template <class T>
constexpr std::string_view type_name_of() noexcept {
  const std::string_view signature = __PRETTY_FUNCTION__;
  const std::size_t start = signature.find("T = ");
  if (start == std::string_view::npos) return "a type of the program's own";
  const std::size_t end = signature.find_first_of(";]", start);
  return signature.substr(start + 4, end - start - 4);
}

template <UserValue T>
bool check_user_value(std::string_view text, std::string& error) {
  T value{};
  return static_cast<bool>(cli_parse_value(text, value, error));
}

/// A value of `T` from a word that was checked before.
template <UserValue T>
T parse_user_value(std::string_view text) {
  T value{};
  std::string error;
  (void)cli_parse_value(text, value, error);
  return value;
}

}  // namespace detail

/// The parser of `T`'s values, one object per type: `Arg::value_parser(kValueParser<T>)`.
template <UserValue T>
inline constexpr ValueParser kValueParser{detail::type_name_of<T>(), &detail::check_user_value<T>};

/// The parser of `T`'s values.
template <UserValue T>
constexpr const ValueParser& value_parser() noexcept {
  return kValueParser<T>;
}

}  // namespace cli_parse::cmdline
