#pragma once
// A word checked as a value of an argument: the one check that the parser (for the words, the
// environment and the defaults) and the declaration rules (for defaults, at compile time) share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/value.hpp"
#include "cli_parse/support/utf8.hpp"

namespace cli_parse::cmdline {

/// Why a word is not a value of an argument.
enum class ValueFault : std::uint8_t {
  None,
  NotUtf8,     ///< text that is not valid UTF-8
  NotAValue,   ///< the value type's parse refused it (a number that is none, or does not fit, ...)
  OutOfRange,  ///< a whole number of the type, outside the argument's range
  NotAChoice,  ///< not one of the argument's choices
  Unchecked,   ///< in a constant expression: a value of a type whose words cannot be checked there
};

namespace detail {

/// The parse of a value type's own (`ValueType::parse`), at run time.
inline ValueFault parse_by_type(const ValueType& type, std::string_view word, ParsedValue& out,
                                std::string* why) {
  std::string scratch;
  return type.parse(word, out, why != nullptr ? *why : scratch) ? ValueFault::None : ValueFault::NotAValue;
}

}  // namespace detail

/// Checks `word` as a value of `arg` and puts what it parses into in `out`: the place of a choice, a
/// whole number, the bytes of a small value, or (for a value kept as an object) a new object, which the
/// caller then owns (`ValueType::destroy`). `why` receives the reason a value type's parse gives for
/// refusing a word. In a constant expression a value of a type whose words cannot be checked there is
/// `Unchecked`, and nothing is made.
constexpr ValueFault check_value(const Arg& arg, std::string_view word, ParsedValue& out,
                                 std::string* why = nullptr) {
  if (!arg.choices().empty()) {
    const auto choices = arg.choices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (choices[i].name == word) {
        out.number = i;
        return ValueFault::None;
      }
    }
    return ValueFault::NotAChoice;
  }
  const ValueType& type = arg.value_type();
  switch (arg.storage()) {
    case ValueStorage::Text:
      return support::utf8::is_valid(word) ? ValueFault::None : ValueFault::NotUtf8;
    case ValueStorage::Path:
      return ValueFault::None;
    case ValueStorage::Unsigned: {
      // Read as a u64 first: the type's own bound is looked up once the digits are read.
      const auto n = parse_unsigned(word, UINT64_MAX);
      if (!n || *n > type.max) return ValueFault::NotAValue;
      const Range r = arg.range();
      if (arg.has_range() && (r.max < 0 || *n > static_cast<std::uint64_t>(r.max) ||
                              (r.min > 0 && *n < static_cast<std::uint64_t>(r.min)))) {
        return ValueFault::OutOfRange;
      }
      out.number = *n;
      return ValueFault::None;
    }
    case ValueStorage::Signed: {
      const auto n = parse_signed(word, type.min, static_cast<std::int64_t>(type.max));
      if (!n) return ValueFault::NotAValue;
      const Range r = arg.range();
      if (arg.has_range() && (*n < r.min || *n > r.max)) return ValueFault::OutOfRange;
      out.number = static_cast<std::uint64_t>(*n);
      return ValueFault::None;
    }
    case ValueStorage::Choice:
      return ValueFault::NotAChoice;  // an enum given no names (a declaration rule)
    case ValueStorage::Bits:
    case ValueStorage::Object:
      if (std::is_constant_evaluated()) {
        if (!type.checked_at_compile_time) return ValueFault::Unchecked;
        return type.check_constant(word) ? ValueFault::None : ValueFault::NotAValue;
      }
      return detail::parse_by_type(type, word, out, why);
  }
  return ValueFault::NotAValue;
}

/// Whether `word` parses as a value of `arg`, or is of a type whose parse cannot run where this is
/// evaluated (a declaration's default or implicit value, checked as it is declared).
constexpr bool parses_as_its_type(const Arg& arg, std::string_view word) {
  ParsedValue parsed;
  const ValueFault fault = check_value(arg, word, parsed);
  if (!std::is_constant_evaluated() && parsed.object != nullptr) arg.value_type().destroy(parsed.object);
  return fault == ValueFault::None || fault == ValueFault::Unchecked;
}

}  // namespace cli_parse::cmdline
