#pragma once
// Declaration of one command-line argument.
//
// An `Arg` is a literal value: a grammar declares its arguments as constant tables, and every setting is
// a borrowed `std::string_view` or `std::span` into static storage, so declaring costs nothing at run
// time.
//
//   constexpr cli_parse::cmdline::Arg kTimeout = cli_parse::cmdline::Arg("timeout")
//       .value_name("TIMEOUT").value_type(cli_parse::cmdline::ValueType::U64)
//       .long_name("timeout").default_value("500");
//
// An argument with neither a long nor a short name is positional: it takes its place from its order
// among the command's positionals. (Typed handles, cmdline/handle.hpp, declare arguments whose values
// are read back under their own C++ type.)

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace cli_parse::cmdline {

/// The type a value is parsed into; reading it back as another type is a programming error.
enum class ValueType : std::uint8_t {
  Text,    ///< valid UTF-8 text (or one of the argument's choices, when it has them)
  U64,     ///< a decimal number from 0 to 2^64-1
  U32,     ///< a decimal number from 0 to 2^32-1
  Path,    ///< a filesystem path: any bytes, kept unchanged
  Bool,    ///< true or false; what a flag stores
  I64,     ///< a decimal number from -2^63 to 2^63-1
  I32,     ///< a decimal number from -2^31 to 2^31-1
  F64,     ///< a finite decimal number ("2.5", "-1e3")
  Custom,  ///< a type of the program's own, parsed by its `cli_parse_value` (see `ValueParser`)
};

/// What the parser does with an argument's occurrences.
enum class Action : std::uint8_t {
  Set,      ///< store one value; giving it twice is an error
  Append,   ///< store every value, in command-line order
  SetTrue,  ///< a flag: takes no value, stores true when present and false when absent
  Count,    ///< a counting flag: takes no value, stores how often it was given ("-vvv": 3), 0 when absent
};

/// Whether an argument was declared required, declared not required, or left undeclared.
enum class Required : std::uint8_t { Unset, Yes, No };

/// Human-readable name of a value type ("u64", "text", ...), as used in messages.
std::string_view type_name(ValueType type) noexcept;

/// One of the values an argument may take: its name on the command line, and the enumerator it stands
/// for when the value is read as an `enum` (given with the name, or else the choice's place in its table).
struct Choice {
  std::string_view name;
  std::int64_t value = 0;
  bool has_value = false;

  constexpr Choice(std::string_view n) noexcept : name(n) {}  // NOLINT(google-explicit-constructor)
  constexpr Choice(const char* n) noexcept : name(n) {}       // NOLINT(google-explicit-constructor)
  template <class E>
    requires std::is_enum_v<E>
  constexpr Choice(std::string_view n, E e) noexcept
      : name(n), value(static_cast<std::int64_t>(e)), has_value(true) {}
};

/// How values of a type are checked that the parser does not read by itself: a type of the program's
/// own, whose parsing (`check`) fills `error` with why a word is not a value (made for a type `T` by
/// `value_parser<T>()`, value_parser.hpp, from the function the program declares beside the type, found
/// by argument-dependent lookup: `bool cli_parse_value(std::string_view text, T& value, std::string&
/// error)`); or a floating number, kept as its bits (`to_number`). Reached through the argument, so
/// that a program that declares no such value links none of their code.
struct ValueParser {
  std::string_view type_name;
  bool (*check)(std::string_view text, std::string& error) = nullptr;
  bool (*to_number)(std::string_view text, std::uint64_t& number) = nullptr;
};

/// A finite decimal number (see value.hpp, `is_decimal_number`), as the bits of a double; false for
/// any other word.
bool double_bits(std::string_view text, std::uint64_t& bits) noexcept;

/// How floating numbers are read.
inline constexpr ValueParser kDoubleValues{"f64", nullptr, &double_bits};

/// Bounds a number is checked against (both included).
struct Range {
  std::int64_t min = 0;
  std::int64_t max = 0;
};

class Arg {
 private:
  // Defined before the setters that call it: clang 14 cannot evaluate a member template in a constant
  // expression that it reaches before the template's definition.
  template <class M, class V>
  constexpr Arg with(M Arg::*member, V value) const noexcept {
    Arg copy = *this;
    copy.*member = value;
    return copy;
  }

 public:
  constexpr explicit Arg(std::string_view id) noexcept : id_(id) {}

  // Builder: each setter returns a modified copy, so declarations chain in constant expressions.
  constexpr Arg value_name(std::string_view name) const noexcept { return with(&Arg::value_name_, name); }
  /// The long option, without its two dashes.
  constexpr Arg long_name(std::string_view name) const noexcept { return with(&Arg::long_name_, name); }
  constexpr Arg short_name(char name) const noexcept { return with(&Arg::short_name_, name); }
  constexpr Arg required(bool yes) const noexcept {
    return with(&Arg::required_, yes ? Required::Yes : Required::No);
  }
  constexpr Arg value_type(ValueType type) const noexcept {
    Arg a = with(&Arg::type_, type);
    if (type == ValueType::F64) a.parser_ = &kDoubleValues;
    return a;
  }
  constexpr Arg action(Action action) const noexcept { return with(&Arg::action_, action); }
  constexpr Arg help(std::string_view text) const noexcept { return with(&Arg::help_, text); }
  /// Text parsed with the value type when the argument is absent from the command line.
  constexpr Arg default_value(std::string_view text) const noexcept {
    Arg a = with(&Arg::default_, text);
    a.has_default_ = true;
    return a;
  }
  /// The argument may not be given together with `other_id`; the parser checks both directions.
  constexpr Arg conflicts_with(std::string_view other_id) const noexcept {
    return with(&Arg::conflicts_with_, other_id);
  }
  /// The argument may not be given together with any of `ids` (besides the one of `conflicts_with`).
  constexpr Arg conflicts_with_all(std::span<const std::string_view> ids) const noexcept {
    return with(&Arg::more_conflicts_, ids);
  }
  /// One value at least, no upper bound.
  constexpr Arg one_or_more() const noexcept { return with(&Arg::many_, true); }
  /// When given, at least `count` values in all (an appending option given that often, or that many
  /// words of a multi-valued positional).
  constexpr Arg min_values(std::uint32_t count) const noexcept {
    Arg a = with(&Arg::min_values_, count);
    a.many_ = a.many_ || count > 1;
    return a;
  }
  /// After this positional's first value, every later word is one of its values, dashes included.
  constexpr Arg takes_rest_of_line() const noexcept { return with(&Arg::rest_of_line_, true); }
  /// Accepted at its command and at every command below it, before or after their names; its value
  /// is read from the matches of the command that declares it. Only an option can be global.
  constexpr Arg global(bool yes = true) const noexcept { return with(&Arg::global_, yes); }
  /// Parsed as usual, left out of help, manuals and completion.
  constexpr Arg hidden(bool yes = true) const noexcept { return with(&Arg::hidden_, yes); }
  /// The values the argument may take: a word must be one of the names (help lists them, completion
  /// offers them).
  constexpr Arg choices(std::span<const Choice> table) const noexcept { return with(&Arg::choices_, table); }
  /// Numbers outside `min..=max` are refused, with a message that gives the range.
  constexpr Arg range(std::int64_t min, std::int64_t max) const noexcept {
    Arg a = with(&Arg::range_, Range{min, max});
    a.has_range_ = true;
    return a;
  }
  /// When the argument is not on the command line, the environment variable `name` gives its value,
  /// if it is set and not empty (before any default). No other variable is read.
  constexpr Arg env(std::string_view name) const noexcept { return with(&Arg::env_, name); }
  /// Long options that are accepted in place of the long name and never shown.
  constexpr Arg aliases(std::span<const std::string_view> names) const noexcept {
    return with(&Arg::aliases_, names);
  }
  /// Long options that are accepted in place of the long name and listed in help ("[aliases: ...]").
  constexpr Arg visible_aliases(std::span<const std::string_view> names) const noexcept {
    return with(&Arg::visible_aliases_, names);
  }
  /// Short options accepted in place of the short name, one letter each ("xX"), never shown.
  constexpr Arg short_aliases(std::string_view letters) const noexcept {
    return with(&Arg::short_aliases_, letters);
  }
  /// Values of a type of the program's own (`ValueType::Custom`), checked by `parser`.
  constexpr Arg value_parser(const ValueParser& parser) const noexcept {
    Arg a = with(&Arg::parser_, &parser);
    a.type_ = ValueType::Custom;
    return a;
  }

  constexpr std::string_view id() const noexcept { return id_; }
  constexpr std::string_view value_name() const noexcept { return value_name_.empty() ? id_ : value_name_; }
  constexpr std::string_view long_name() const noexcept { return long_name_; }
  constexpr char short_name() const noexcept { return short_name_; }
  constexpr Required required_setting() const noexcept { return required_; }
  constexpr bool is_required() const noexcept { return required_ == Required::Yes; }
  constexpr ValueType value_type() const noexcept { return type_; }
  constexpr Action action() const noexcept { return action_; }
  constexpr std::string_view help() const noexcept { return help_; }
  constexpr bool has_default() const noexcept { return has_default_; }
  constexpr std::string_view default_value() const noexcept { return default_; }
  constexpr std::string_view conflicts_with() const noexcept { return conflicts_with_; }
  constexpr std::span<const std::string_view> conflicts_with_all() const noexcept { return more_conflicts_; }
  /// Whether the argument names `other_id` among its conflicts.
  constexpr bool names_conflict(std::string_view other_id) const noexcept {
    if (!conflicts_with_.empty() && conflicts_with_ == other_id) return true;
    for (std::string_view id : more_conflicts_)
      if (id == other_id) return true;
    return false;
  }
  constexpr bool has_conflicts() const noexcept {
    return !conflicts_with_.empty() || !more_conflicts_.empty();
  }
  constexpr bool is_one_or_more() const noexcept { return many_; }
  constexpr std::uint32_t min_values() const noexcept { return min_values_; }
  constexpr bool is_rest_of_line() const noexcept { return rest_of_line_; }
  constexpr bool is_global() const noexcept { return global_; }
  constexpr bool is_hidden() const noexcept { return hidden_; }
  constexpr std::span<const Choice> choices() const noexcept { return choices_; }
  constexpr bool has_range() const noexcept { return has_range_; }
  constexpr Range range() const noexcept { return range_; }
  constexpr std::string_view env() const noexcept { return env_; }
  constexpr std::span<const std::string_view> aliases() const noexcept { return aliases_; }
  constexpr std::span<const std::string_view> visible_aliases() const noexcept { return visible_aliases_; }
  constexpr std::string_view short_aliases() const noexcept { return short_aliases_; }
  constexpr const ValueParser* value_parser() const noexcept { return parser_; }

  constexpr bool is_positional() const noexcept { return long_name_.empty() && short_name_ == 0; }
  /// Takes no value: a flag, or a counting flag.
  constexpr bool is_flag() const noexcept { return action_ == Action::SetTrue || action_ == Action::Count; }
  constexpr bool is_count() const noexcept { return action_ == Action::Count; }
  constexpr bool takes_value() const noexcept { return !is_flag(); }
  /// Several values may be stored (appended, one or more, or the rest of the line).
  constexpr bool is_multiple() const noexcept { return action_ == Action::Append || many_ || rest_of_line_; }
  /// May be given again: its values are appended, or its occurrences counted.
  constexpr bool is_repeatable() const noexcept {
    return action_ == Action::Append || action_ == Action::Count;
  }
  /// The type values are stored as: a flag always stores a boolean, a counting flag a count (u32).
  constexpr ValueType stored_type() const noexcept {
    return action_ == Action::SetTrue ? ValueType::Bool : action_ == Action::Count ? ValueType::U32 : type_;
  }
  /// Whether `name` is the long option or one of its aliases.
  constexpr bool answers_to(std::string_view name) const noexcept {
    if (!long_name_.empty() && long_name_ == name) return true;
    for (std::string_view alias : aliases_)
      if (alias == name) return true;
    for (std::string_view alias : visible_aliases_)
      if (alias == name) return true;
    return false;
  }
  /// Whether `letter` is the short option or one of its aliases.
  constexpr bool answers_to(char letter) const noexcept {
    return (short_name_ != 0 && short_name_ == letter) ||
           short_aliases_.find(letter) != std::string_view::npos;
  }
  /// Whether the argument has other spellings than its long and short name.
  constexpr bool has_aliases() const noexcept {
    return !aliases_.empty() || !visible_aliases_.empty() || !short_aliases_.empty();
  }

 private:
  // The settings every parse reads come first.
  std::string_view id_;
  std::string_view long_name_;
  char short_name_ = 0;
  Required required_ = Required::Unset;
  ValueType type_ = ValueType::Text;
  Action action_ = Action::Set;
  bool has_default_ = false;
  bool many_ = false;
  bool rest_of_line_ = false;
  bool global_ = false;
  std::string_view default_;
  std::string_view value_name_;
  std::string_view help_;
  std::string_view conflicts_with_;
  std::span<const std::string_view> more_conflicts_;
  std::span<const Choice> choices_;
  std::string_view env_;
  std::span<const std::string_view> aliases_;
  std::span<const std::string_view> visible_aliases_;
  std::string_view short_aliases_;
  const ValueParser* parser_ = nullptr;
  Range range_;
  std::uint32_t min_values_ = 0;
  bool has_range_ = false;
  bool hidden_ = false;
};

}  // namespace cli_parse::cmdline
