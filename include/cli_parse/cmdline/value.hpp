#pragma once
// Parsing and checking of typed values; usable in constant expressions, so that declared defaults are
// checked at compile time by the same code that checks the command line.
//
// A checked value is kept as its word and a 64-bit number: an unsigned number itself, a signed one or a
// floating one by its bits, a truth value as 0 or 1, a choice by its place among the argument's choices.

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/support/decimal.hpp"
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

/// The smallest and the largest number a numeric type holds.
constexpr Range limits_of(ValueType type) noexcept {
  switch (type) {
    case ValueType::I32:
      return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case ValueType::I64:
      return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    default:
      return {0, 0};
  }
}

/// The largest number an unsigned type holds.
constexpr std::uint64_t max_of(ValueType type) noexcept {
  return type == ValueType::U32 ? UINT32_MAX : UINT64_MAX;
}

/// Whether values of `type` are whole numbers.
constexpr bool is_integer(ValueType type) noexcept {
  return type == ValueType::U64 || type == ValueType::U32 || type == ValueType::I64 || type == ValueType::I32;
}

/// Whether a value of `type` may be written with a leading '-'.
constexpr bool is_signed(ValueType type) noexcept {
  return type == ValueType::I64 || type == ValueType::I32 || type == ValueType::F64;
}

/// Why a word is not a value of an argument.
enum class ValueFault : std::uint8_t {
  None,
  NotUtf8,         ///< text that is not valid UTF-8
  NotANumber,      ///< a number type, and the word is none, or does not fit the type
  OutOfRange,      ///< a number of the type, outside the argument's range
  NotTrueOrFalse,  ///< a truth value, and the word is neither
  NotAChoice,      ///< not one of the argument's choices
  Refused,         ///< the program's own parser refused it (its message says why)
};

/// The place of `text` among `choices`, or nothing.
constexpr std::optional<std::uint64_t> find_choice(std::span<const Choice> choices,
                                                   std::string_view text) noexcept {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].name == text) return i;
  return std::nullopt;
}

/// Checks `text` as a value of `arg` and stores its number (see above) in `number`. A floating number
/// or a value of the program's own type is checked only at run time: in a constant expression its
/// syntax is checked, and the rest is left to the debug build's check of the declaration.
constexpr ValueFault check_value(const Arg& arg, std::string_view text, std::uint64_t& number) {
  switch (arg.value_type()) {
    case ValueType::Text:
      if (!arg.choices().empty()) {
        const auto at = find_choice(arg.choices(), text);
        if (!at) return ValueFault::NotAChoice;
        number = *at;
        return ValueFault::None;
      }
      return support::utf8::is_valid(text) ? ValueFault::None : ValueFault::NotUtf8;
    case ValueType::Path:
      return ValueFault::None;
    case ValueType::U64:
    case ValueType::U32: {
      const auto n = parse_unsigned(text, max_of(arg.value_type()));
      if (!n) return ValueFault::NotANumber;
      if (arg.has_range() && (arg.range().max < 0 || *n > static_cast<std::uint64_t>(arg.range().max) ||
                              (arg.range().min > 0 && *n < static_cast<std::uint64_t>(arg.range().min)))) {
        return ValueFault::OutOfRange;
      }
      number = *n;
      return ValueFault::None;
    }
    case ValueType::I64:
    case ValueType::I32: {
      const Range type = limits_of(arg.value_type());
      const auto n = parse_signed(text, type.min, type.max);
      if (!n) return ValueFault::NotANumber;
      if (arg.has_range() && (*n < arg.range().min || *n > arg.range().max)) return ValueFault::OutOfRange;
      number = static_cast<std::uint64_t>(*n);
      return ValueFault::None;
    }
    case ValueType::F64:
      if (std::is_constant_evaluated() || arg.value_parser() == nullptr)
        return is_decimal_number(text) ? ValueFault::None : ValueFault::NotANumber;
      return arg.value_parser()->to_number(text, number) ? ValueFault::None : ValueFault::NotANumber;
    case ValueType::Bool:
      if (const auto b = parse_bool(text)) {
        number = *b ? 1 : 0;
        return ValueFault::None;
      }
      return ValueFault::NotTrueOrFalse;
    case ValueType::Custom: {
      if (std::is_constant_evaluated() || arg.value_parser() == nullptr ||
          arg.value_parser()->check == nullptr)
        return ValueFault::None;
      std::string reason;
      return arg.value_parser()->check(text, reason) ? ValueFault::None : ValueFault::Refused;
    }
  }
  return ValueFault::NotANumber;
}

/// Why `text` is not a value of `type` (with no choices or range), or nothing when it is one. Stores a
/// parsed number or truth value.
constexpr std::string_view check_value(ValueType type, std::string_view text, std::uint64_t& number) {
  switch (check_value(Arg("value").value_type(type), text, number)) {
    case ValueFault::None:
      return {};
    case ValueFault::NotUtf8:
      return "invalid UTF-8";
    case ValueFault::NotTrueOrFalse:
      return "not true or false";
    default:
      return "not a number in range";
  }
}

}  // namespace cli_parse::cmdline
