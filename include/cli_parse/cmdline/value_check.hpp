#pragma once
// A word checked as a value of an argument: the one check that the parser (for the words, the
// environment and the defaults) and the declaration rules (for defaults, at compile time) share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/value.hpp"
#include "cli_parse/support/utf8.hpp"

namespace cli_parse::cmdline {

/// Why a word is not a value of an argument.
enum class ValueFault : std::uint8_t {
  None,
  NotUtf8,      ///< text that is not valid UTF-8
  NotAValue,    ///< the value type's parse refused it (a number that is none, or does not fit, ...)
  OutOfRange,   ///< a whole number of the type, outside the argument's range
  NotAChoice,   ///< not one of the argument's choices
  Unchecked,    ///< in a constant expression: a value of a type whose words cannot be checked there
  PathRefused,  ///< a path that fails the argument's path check (`Arg::path_check`)
};

namespace detail {

/// Why `word`, a path, fails the path check of `arg` ("no such file or directory", "not a directory"),
/// or nothing when it passes. It asks the file system.
std::string path_refusal(const Arg& arg, std::string_view word);

/// The parse of a value type's own (`ValueType::parse`), at run time.
inline ValueFault parse_by_type(const ValueType& type, std::string_view word, ParsedValue& out,
                                std::string* why) {
  std::string scratch;
  return type.parse(word, out, why != nullptr ? *why : scratch) ? ValueFault::None : ValueFault::NotAValue;
}

/// One of the values of a word split at its argument's delimiter (`Arg::value_delimiter`).
struct Piece {
  std::string_view raw;           ///< as written in the word
  bool escaped = false;           ///< it holds backslashes that stand before a delimiter: see `unescape`
  bool before_delimiter = false;  ///< a delimiter ended it (rather than the end of the word)
};

/// The values of a word split at `delimiter`, one after another; the empty word is one empty value. A
/// run of backslashes right before a delimiter stands for half as many, and an odd one out keeps the
/// delimiter in the value (as backslashes before a quote do in a Windows command line): `a\,b` is the
/// one value `a,b`, `a\\,b` the values `a\` and `b`. Every other backslash is itself (`C:\dir`).
class Pieces {
 public:
  constexpr Pieces(std::string_view word, char delimiter) noexcept : word_(word), delimiter_(delimiter) {}

  /// The next value, in `piece`; false once the word has given them all.
  constexpr bool next(Piece& piece) noexcept {
    if (done_) return false;
    const std::size_t begin = at_;
    piece.escaped = false;
    for (std::size_t i = begin; i < word_.size(); ++i) {
      if (word_[i] != delimiter_) continue;
      std::size_t run = 0;
      while (run < i - begin && word_[i - 1 - run] == '\\') ++run;
      piece.escaped = piece.escaped || run != 0;
      if (run % 2 == 1) continue;  // an escaped delimiter, part of the value
      piece.raw = word_.substr(begin, i - begin);
      piece.before_delimiter = true;
      at_ = i + 1;
      return true;
    }
    piece.raw = word_.substr(begin);
    piece.before_delimiter = false;
    done_ = true;
    return true;
  }

 private:
  std::string_view word_;
  char delimiter_;
  std::size_t at_ = 0;
  bool done_ = false;
};

/// The value an escaped piece stands for (see `Pieces`).
inline std::string unescape(const Piece& piece, char delimiter) {
  const std::string_view raw = piece.raw;
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size();) {
    if (raw[i] != '\\') {
      out += raw[i++];
      continue;
    }
    std::size_t end = i;
    while (end < raw.size() && raw[end] == '\\') ++end;
    // Every delimiter left in a piece is an escaped one; the run that ends a piece stood before one
    // only when a delimiter ended the piece.
    const bool at_delimiter = end < raw.size() && raw[end] == delimiter;
    const std::size_t run = end - i;
    out.append(at_delimiter || (end == raw.size() && piece.before_delimiter) ? run / 2 : run, '\\');
    if (at_delimiter) out += raw[end++];
    i = end;
  }
  return out;
}

}  // namespace detail

/// Whether `a` and `b` are the same text but for the case of their ASCII letters.
constexpr bool same_ignoring_case(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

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
      if (choices[i].name == word || (arg.ignores_case() && same_ignoring_case(choices[i].name, word))) {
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
    case ValueStorage::Path: {
      if (arg.path_check() == PathCheck::None || std::is_constant_evaluated()) return ValueFault::None;
      std::string refusal = detail::path_refusal(arg, word);
      if (refusal.empty()) return ValueFault::None;
      if (why != nullptr) *why = std::move(refusal);
      return ValueFault::PathRefused;
    }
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

namespace cli_parse::cmdline::detail {

/// Checks `arg`'s default as the values it gives: each of its pieces, for an argument with a delimiter;
/// a path is not looked up.
/// In a constant expression, an escaped piece is left `Unchecked` (its value is made at run time).
constexpr ValueFault check_default(const Arg& declared) {
  // A default is the program's own word: its path is not looked up (a file the program makes, or "-").
  const Arg arg = declared.path_check(PathCheck::None);
  const auto check_one = [&](std::string_view word) {
    ParsedValue parsed;
    const ValueFault fault = check_value(arg, word, parsed);
    if (!std::is_constant_evaluated() && parsed.object != nullptr) arg.value_type().destroy(parsed.object);
    return fault;
  };
  if (arg.value_delimiter() == 0) return check_one(arg.default_value());
  Pieces pieces(arg.default_value(), arg.value_delimiter());
  Piece piece;
  bool unchecked = false;
  while (pieces.next(piece)) {
    ValueFault fault = ValueFault::Unchecked;
    if (!piece.escaped) {
      fault = check_one(piece.raw);
    } else if (!std::is_constant_evaluated()) {
      fault = check_one(unescape(piece, arg.value_delimiter()));
    }
    if (fault == ValueFault::Unchecked) {
      unchecked = true;
    } else if (fault != ValueFault::None) {
      return fault;
    }
  }
  return unchecked ? ValueFault::Unchecked : ValueFault::None;
}

}  // namespace cli_parse::cmdline::detail
