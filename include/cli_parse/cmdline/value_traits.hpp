#pragma once
// One home per value type: `cli_parse::value_traits<T>` says everything the library knows about values
// of `T`, and nothing else in the library looks at a C++ value type.
//
// A specialisation says, for its type:
//   name                  its name in messages ("u32", "text", "duration in s")
//   parse(word, v)        how a word becomes a value (false when it does not); or parse(word, v, why),
//                         which may say why not in `why`. `constexpr` (the first form) where it can
//                         run at compile time, which `constant_parse = true` says, so that declared
//                         defaults are checked there
//   check(word)           (optional) a `constexpr` check of a word, for a type whose `parse` cannot run at
//                         compile time but whose words can be checked there
//   expected              (optional) what a word must be, as a message ends: a text
//                         ("expected a finite number"), or `expected(out, range)` writing it
//   candidates            (optional) the words completion offers ("true", "false"); `completes_paths`:
//                         completion leaves the word to the shell's file names
//   write(out, v)         (optional) the value in a record's debug text
//   choices               (enums) the names of the values
//   is_signed             (optional) a word may begin with '-' (a negative number)
//   storage, min, max     (the library's own types) how the parser reads and keeps a value itself:
//                         text and paths as their words, whole numbers in 64 bits, enums as the
//                         place of their name; any other type is kept in 64 bits when it fits there
//                         and may be copied as bytes, else on the heap
//
// The library specialises it for text (`std::string`; `std::string_view` reads text borrowed from the
// words), `std::filesystem::path`, every integer type (`std::int8_t` ... `std::uint64_t`), `float`,
// `double`, `bool`, `char`, enums (named by a `cli_parse_choices(std::type_identity<E>)` table beside
// them, or by the choices an argument is given), and `std::chrono::duration`s ("90s", "2m", "1h30m",
// "250ms"). A program specialises it for a type of its own, or a standard or third-party one, in its own
// file, as fmt's `formatter<T>` is specialised:
//
//   template <>
//   struct cli_parse::value_traits<money::Cents> {
//     static constexpr std::string_view name = "amount";
//     static constexpr std::string_view expected = "expected an amount such as 12.50";
//     static bool parse(std::string_view word, money::Cents& value);
//     static void write(std::string& out, const money::Cents& value);
//   };
//
// A type of the program's own may instead declare beside itself the hook
// `bool cli_parse_value(std::string_view text, T& value, std::string& error)` (and, for debug text,
// `void write(std::string& out, const T& value)`), found by argument-dependent lookup: the
// specialisation that the library makes for such a type calls it (value_parser.hpp).
//
// From the trait the library makes one constant descriptor per type, `value_type_of<T>()` (a
// `ValueType`: the name, how the parser keeps a value, and function pointers), which an argument points
// to: an `Arg` stays a literal value and the parser a plain function, whatever the type. A word is
// parsed once, as it is read; what it parses into is kept in the matches until it is read (in 64 bits
// for a value that fits there, on the heap for any other), and the reason a parse gives for refusing a
// word is kept in the error.

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "cli_parse/cmdline/value.hpp"
#include "cli_parse/support/path.hpp"
#include "cli_parse/support/utf8.hpp"

namespace cli_parse {

/// What the library knows about values of `T` (see above). Empty, and `T` no value type, unless
/// specialised.
template <class T>
struct value_traits {};

}  // namespace cli_parse

namespace cli_parse::cmdline {

/// One of the values an argument may take: its name on the command line, and the enumerator it stands
/// for when the value is read as an `enum` (given with the name, or else the choice's place in its table),
/// and what it means: completion shows it beside the name, and help where the choice is a flag of its
/// own (a flag choice: record fields' `CLI_PARSE_FLAG_CHOICE`, handles' `flag_choice`).
struct Choice {
  std::string_view name;
  std::int64_t value = 0;
  bool has_value = false;
  std::string_view help{};

  constexpr Choice(std::string_view n) noexcept : name(n) {}  // NOLINT(google-explicit-constructor)
  constexpr Choice(const char* n) noexcept : name(n) {}       // NOLINT(google-explicit-constructor)
  template <class E>
  requires std::is_enum_v<E>
  constexpr Choice(std::string_view n, E e) noexcept
      : name(n), value(static_cast<std::int64_t>(e)), has_value(true) {}
  template <class E>
  requires std::is_enum_v<E>
  constexpr Choice(std::string_view n, E e, std::string_view about) noexcept
      : name(n), value(static_cast<std::int64_t>(e)), has_value(true), help(about) {}
};

/// Bounds a whole number is checked against (both included).
struct Range {
  std::int64_t min = 0;
  std::int64_t max = 0;
};

/// How the matches keep a value from the parse to the read (and how the parser reads its words).
enum class ValueStorage : std::uint8_t {
  Text,      ///< the word itself, valid UTF-8
  Path,      ///< the word itself, any bytes
  Unsigned,  ///< a whole number without a sign, as its 64-bit value
  Signed,    ///< a whole number with a sign, as its 64-bit value (two's complement)
  Choice,    ///< one of the argument's choices, as its place among them
  Bits,      ///< another value that fits in 64 bits and is copied as bytes
  Object,    ///< any other value, made on the heap by the parse and owned by the matches
};

/// Whether values kept as `storage` are whole numbers.
constexpr bool is_whole(ValueStorage storage) noexcept {
  return storage == ValueStorage::Unsigned || storage == ValueStorage::Signed;
}

/// What a word was parsed into: `number` (a value kept in 64 bits), or `object` (a new value on the heap,
/// owned by whoever receives it).
struct ParsedValue {
  std::uint64_t number = 0;
  void* object = nullptr;
};

/// The descriptor of a value type, made from its `value_traits` (`value_type_of<T>()`): one constant per
/// type, which arguments point to.
struct ValueType {
  std::string_view name;
  ValueStorage storage = ValueStorage::Text;
  bool is_signed = false;  ///< a word may begin with '-' (a negative number)
  std::int64_t min = 0;    ///< for whole numbers, the type's bounds
  std::uint64_t max = 0;
  /// Parses a word (Bits and Object; for the others, the library reads the word itself).
  bool (*parse)(std::string_view word, ParsedValue& out, std::string& why) = nullptr;
  /// Checks a word in a constant expression; null when a word cannot be checked there, which
  /// `checked_at_compile_time` says (GCC cannot compare the pointer in a constant expression that the
  /// undefined-behaviour sanitizer instruments).
  bool (*check_constant)(std::string_view word) = nullptr;
  bool checked_at_compile_time = true;
  /// What a word must be ("expected ..."): written by `expected`, else `expected_text`; neither when the
  /// parse's reason says it.
  void (*expected)(const ValueType& type, std::string& out, const Range* range) = nullptr;
  std::string_view expected_text;
  std::span<const Choice> choices{};                 ///< an enum's names
  std::span<const std::string_view> candidates{};    ///< what completion offers
  bool completes_paths = false;                      ///< completion offers the shell's file names
  void (*destroy)(void* object) noexcept = nullptr;  ///< frees an Object value
};

namespace detail {

/// Whether `T` is a whole number type (not a truth value or a character).
template <class T>
concept WholeNumber = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                      !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                      !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

/// The name of `T` as the compiler spells it ("app::Size").
template <class T>
constexpr std::string_view type_name_of() noexcept {
  const std::string_view signature = __PRETTY_FUNCTION__;
  const std::size_t start = signature.find("T = ");
  if (start == std::string_view::npos) return "a type of the program's own";
  const std::size_t end = signature.find_first_of(";]", start);
  return signature.substr(start + 4, end - start - 4);
}

/// "expected a whole number from <low> to <high>", the range's bounds or else the type's.
void write_expected_whole(std::string& out, std::int64_t min, std::uint64_t max, const Range* range);

// The erased parts of the built-in types, compiled once (src/cmdline/value_traits.cpp) rather than in
// every unit that declares an argument of them.
void expected_whole(const ValueType& type, std::string& out, const Range* range);
bool parse_f32(std::string_view word, ParsedValue& out, std::string& why);
bool parse_f64(std::string_view word, ParsedValue& out, std::string& why);
bool parse_truth(std::string_view word, ParsedValue& out, std::string& why);
bool parse_character(std::string_view word, ParsedValue& out, std::string& why);
/// A number as `std::to_chars` writes it (the shortest form that reads back, for floating ones).
void write_number(std::string& out, std::int64_t value);
void write_number(std::string& out, std::uint64_t value);
void write_number(std::string& out, double value);
/// Text as a double-quoted literal (support/escape.hpp), a character as a single-quoted one.
void write_quoted(std::string& out, std::string_view text, char quote);

}  // namespace detail
}  // namespace cli_parse::cmdline

namespace cli_parse {

template <>
struct value_traits<std::string> {
  static constexpr std::string_view name = "text";
  static constexpr cmdline::ValueStorage storage = cmdline::ValueStorage::Text;
  static bool parse(std::string_view word, std::string& value) {
    if (!support::utf8::is_valid(word)) return false;
    value.assign(word);
    return true;
  }
  static void write(std::string& out, std::string_view value) {
    cmdline::detail::write_quoted(out, value, '"');
  }
};

/// Text borrowed from the words (which must outlive what is read): declared as text.
template <>
struct value_traits<std::string_view> {
  using declared_as = std::string;
  static constexpr std::string_view name = "text";
  static constexpr cmdline::ValueStorage storage = cmdline::ValueStorage::Text;
  static constexpr bool parse(std::string_view word, std::string_view& value) {
    value = word;
    return support::utf8::is_valid(word);
  }
  static void write(std::string& out, std::string_view value) {
    cmdline::detail::write_quoted(out, value, '"');
  }
};

template <>
struct value_traits<std::filesystem::path> {
  static constexpr std::string_view name = "path";
  static constexpr cmdline::ValueStorage storage = cmdline::ValueStorage::Path;
  static constexpr bool completes_paths = true;
  /// The path a word names, without loss on any system (support/path.hpp).
  static std::filesystem::path from_word(std::string_view word) { return support::path_from_word(word); }
  static bool parse(std::string_view word, std::filesystem::path& value) {
    value = from_word(word);
    return true;
  }
  /// As the word it was given as: on POSIX its bytes.
  static void write(std::string& out, const std::filesystem::path& value) {
    cmdline::detail::write_quoted(out, support::word_from_path(value), '"');
  }
};

template <cmdline::detail::WholeNumber T>
struct value_traits<T> {
  static constexpr std::string_view name = [] {
    constexpr std::string_view kNames[] = {"i8", "i16", "i32", "i64", "u8", "u16", "u32", "u64"};
    const std::size_t width = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3;
    return kNames[(std::is_signed_v<T> ? 0 : 4) + width];
  }();
  static constexpr cmdline::ValueStorage storage =
      std::is_signed_v<T> ? cmdline::ValueStorage::Signed : cmdline::ValueStorage::Unsigned;
  static constexpr bool constant_parse = true;
  static constexpr std::int64_t min = std::numeric_limits<T>::min();
  static constexpr std::uint64_t max = std::numeric_limits<T>::max();
  /// A decimal number within the type's bounds, with a '-' in front for a negative one.
  static constexpr bool parse(std::string_view word, T& value) {
    if constexpr (std::is_signed_v<T>) {
      const auto n = cmdline::parse_signed(word, min, static_cast<std::int64_t>(max));
      if (n) value = static_cast<T>(*n);
      return n.has_value();
    } else {
      const auto n = cmdline::parse_unsigned(word, max);
      if (n) value = static_cast<T>(*n);
      return n.has_value();
    }
  }
  static void expected(std::string& out, const cmdline::Range* range) {
    cmdline::detail::write_expected_whole(out, min, max, range);
  }
  static constexpr auto erased_expected = &cmdline::detail::expected_whole;
  static void write(std::string& out, T value) {
    if constexpr (std::is_signed_v<T>) {
      cmdline::detail::write_number(out, static_cast<std::int64_t>(value));
    } else {
      cmdline::detail::write_number(out, static_cast<std::uint64_t>(value));
    }
  }
};

/// Finite decimal numbers ("2.5", "-1e3"; not "inf", "nan" or "0x10"), read as the nearest value (one
/// too small for the type as the nearest there is, a subnormal or zero); refused when too large.
template <class T>
requires std::is_same_v<T, double> || std::is_same_v<T, float>
struct value_traits<T> {
  static constexpr std::string_view name = std::is_same_v<T, double> ? "f64" : "f32";
  static constexpr std::string_view expected = "expected a finite number";
  static constexpr bool is_signed = true;
  static constexpr auto erased_parse =
      std::is_same_v<T, double> ? &cmdline::detail::parse_f64 : &cmdline::detail::parse_f32;
  static bool parse(std::string_view word, T& value) {
    const auto d = cmdline::parse_double(word);
    if (!d || !fits(*d)) return false;
    value = static_cast<T>(*d);
    return true;
  }
  /// What `parse` accepts, in a constant expression (where infinity may be compared, not subtracted).
  static constexpr bool check(std::string_view word) {
    return cmdline::is_decimal_number(word) && fits(support::nearest_double(word));
  }
  static void write(std::string& out, T value) {
    cmdline::detail::write_number(out, static_cast<double>(value));
  }

 private:
  // Below the smallest magnitude that is infinite in `T` (for a float, 2^128 - 2^103, which a double holds).
  static constexpr bool fits(double d) {
    constexpr double kTooLarge = std::is_same_v<T, double> ? std::numeric_limits<double>::infinity()
                                                           : 340282356779733661637539395458142568448.0;
    return d < kTooLarge && d > -kTooLarge;
  }
};

template <>
struct value_traits<bool> {
  static constexpr std::string_view name = "bool";
  static constexpr std::string_view expected = "expected true or false";
  static constexpr bool constant_parse = true;
  static constexpr std::array<std::string_view, 2> candidates = {"true", "false"};
  static constexpr auto erased_parse = &cmdline::detail::parse_truth;
  static constexpr bool parse(std::string_view word, bool& value) {
    const auto b = cmdline::parse_bool(word);
    value = b.value_or(false);
    return b.has_value();
  }
  static void write(std::string& out, bool value) { out += value ? "true" : "false"; }
};

/// One ASCII character ("," or "x").
template <>
struct value_traits<char> {
  static constexpr std::string_view name = "char";
  static constexpr std::string_view expected = "expected a single ASCII character";
  static constexpr bool constant_parse = true;
  static constexpr auto erased_parse = &cmdline::detail::parse_character;
  static constexpr bool parse(std::string_view word, char& value) {
    if (word.size() != 1 || static_cast<unsigned char>(word[0]) >= 0x80) return false;
    value = word[0];
    return true;
  }
  static void write(std::string& out, char value) { cmdline::detail::write_quoted(out, {&value, 1}, '\''); }
};

}  // namespace cli_parse

// The other built-in value types, and the descriptors made from the traits.
#include "cli_parse/cmdline/duration_value.hpp"
#include "cli_parse/cmdline/enum_value.hpp"
#include "cli_parse/cmdline/value_parser.hpp"
#include "cli_parse/cmdline/value_type.hpp"
