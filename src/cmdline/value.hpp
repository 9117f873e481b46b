#pragma once
// Parsing and checking of typed values; usable in constant expressions, so that declared defaults are
// checked at compile time by the same code that checks the command line.

#include <cstdint>
#include <optional>
#include <string_view>

#include "cmdline/arg.hpp"

namespace cmdline {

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

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
constexpr bool is_valid_utf8(std::string_view text) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const unsigned char b = byte(i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (n - i < len) return false;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return false;
    for (std::size_t k = 2; k < len; ++k)
      if ((byte(i + k) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

/// Why `text` is not a value of `type`, or nothing when it is one. Stores a parsed number or truth value.
constexpr std::string_view check_value(ValueType type, std::string_view text, std::uint64_t& number) noexcept {
  switch (type) {
    case ValueType::Text:
      return is_valid_utf8(text) ? std::string_view{} : "invalid UTF-8";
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

}  // namespace cmdline
