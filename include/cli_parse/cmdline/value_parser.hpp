#pragma once
// Values of a type of the program's own, the short way: the program declares, beside its type, a
// function that parses a word into it or says why it cannot, found by argument-dependent lookup, and the
// library's `value_traits` for the type calls it (value_traits.hpp has the long way, a specialisation).
//
//   namespace pkgtool {
//   struct Size { std::uint64_t bytes; };
//   // "10k", "3M": a whole number of bytes, kibibytes or mebibytes.
//   bool cli_parse_value(std::string_view text, Size& size, std::string& error);
//   void write(std::string& out, const Size& size);  // its debug text (optional)
//   }
//
//   constexpr auto kLimit = cl::option<"limit", pkgtool::Size>();   // a handle (handle.hpp)
//   std::optional<pkgtool::Size> limit;                              // or a record's field
//
// The parser runs the function once on each word as it reads it, and keeps the value it makes until it
// is read; a word it refuses is an error of the command line ("invalid value '3X' for '--limit
// <LIMIT>': <the function's error>"), like one of a built-in type. Help and completion treat the value
// like text. The type must be default constructible and movable. A standard or third-party type cannot
// take the hook (its namespace is not the program's): specialise `value_traits` for it.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "cli_parse/cmdline/value_traits.hpp"

namespace cli_parse::cmdline {

/// A type with a `cli_parse_value` of its own.
template <class T>
concept UserValue = std::is_class_v<T> && std::is_default_constructible_v<T> &&
    requires(std::string_view text, T& value, std::string& error) {
  { cli_parse_value(text, value, error) } -> std::convertible_to<bool>;
};

namespace detail {

/// A `write` for `T` beside it, for its debug text.
template <class T>
concept HasWrite = requires(std::string& out, const T& value) {
  write(out, value);
};

template <HasWrite T>
void write_found(std::string& out, const T& value) {
  write(out, value);
}

}  // namespace detail
}  // namespace cli_parse::cmdline

namespace cli_parse {

template <cmdline::UserValue T>
struct value_traits<T> {
  static constexpr std::string_view name = cmdline::detail::type_name_of<T>();
  static bool parse(std::string_view word, T& value, std::string& why) {
    return static_cast<bool>(cli_parse_value(word, value, why));
  }
  static void write(std::string& out, const T& value) requires cmdline::detail::HasWrite<T> {
    cmdline::detail::write_found(out, value);
  }
};

}  // namespace cli_parse
