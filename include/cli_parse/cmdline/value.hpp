#pragma once
// How the words of built-in value types are read: decimal numbers, floating numbers and truth values.
// Usable in constant expressions, so that declared defaults are checked at compile time by the same
// code that checks the command line. The value types themselves, and what each makes of a word, are in
// value_traits.hpp.

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "cli_parse/support/decimal.hpp"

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

/// A decimal number with an optional leading '-' within `min..=max`; absent otherwise.
constexpr std::optional<std::int64_t> parse_signed(std::string_view text, std::int64_t min,
                                                   std::int64_t max) noexcept {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  // The magnitude of the most negative number is one more than the largest positive one.
  const std::uint64_t limit =
      negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
  const auto magnitude = parse_unsigned(text, limit);
  if (!magnitude) return std::nullopt;
  if (!negative) return static_cast<std::int64_t>(*magnitude);
  return *magnitude == 0 ? 0 : -static_cast<std::int64_t>(*magnitude - 1) - 1;
}

/// Whether `text` is written as a decimal floating number: an optional '-', digits with at most one
/// '.', at least one digit, and an optional exponent ("e-3"). Words such as "inf" or "nan" are not.
constexpr bool is_decimal_number(std::string_view text) noexcept {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != 'e' && text[i] != 'E') return false;
  ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

/// A decimal number (see `is_decimal_number`) as the double nearest to it, whatever the locale (see
/// support/decimal.hpp): one too small for a double reads as the nearest there is (a subnormal, or
/// zero), as strtod reads it; absent when it is not one, or is too large for a double.
constexpr std::optional<double> parse_double(std::string_view text) noexcept {
  if (!is_decimal_number(text)) return std::nullopt;
  const double value = support::nearest_double(text);
  if (!(value - value == 0)) return std::nullopt;  // infinite (NaN cannot be written as above)
  return value;
}

/// "true" or "false".
constexpr std::optional<bool> parse_bool(std::string_view text) noexcept {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace cli_parse::cmdline
