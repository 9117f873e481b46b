#pragma once
// Parsing and checking of typed values; usable in constant expressions, so that declared defaults are
// checked at compile time by the same code that checks the command line.

#include <cstdint>
#include <optional>
#include <string_view>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/support/utf8.hpp"

namespace cli_parse::cmdline {

/// A decimal number of ASCII digits (no sign, no blanks) not above `max`; absent otherwise.
constexpr std::optional<std::uint64_t> parse_unsigned(std::string_view text, std::uint64_t max) noexcept {
  if (text.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (n > (max - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

/// "true" or "false".
constexpr std::optional<bool> parse_bool(std::string_view text) noexcept {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

/// The largest number a numeric type holds.
constexpr std::uint64_t max_of(ValueType type) noexcept {
  return type == ValueType::U32 ? UINT32_MAX : UINT64_MAX;
}

/// Why `text` is not a value of `type`, or nothing when it is one. Stores a parsed number or truth value.
constexpr std::string_view check_value(ValueType type, std::string_view text,
                                       std::uint64_t& number) noexcept {
  switch (type) {
    case ValueType::Text:
      return support::utf8::is_valid(text) ? std::string_view{} : "invalid UTF-8";
    case ValueType::Path:
      return {};
    case ValueType::U64:
    case ValueType::U32:
      if (auto n = parse_unsigned(text, max_of(type))) {
        number = *n;
        return {};
      }
      return "not a number in range";
    case ValueType::Bool:
      if (auto b = parse_bool(text)) {
        number = *b ? 1 : 0;
        return {};
      }
      return "not true or false";
  }
  return "unknown type";
}

}  // namespace cli_parse::cmdline
