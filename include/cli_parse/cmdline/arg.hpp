#pragma once
// Declaration of one command-line argument.
//
// An `Arg` is a literal value: a grammar declares its arguments as constant tables, and every setting is
// a borrowed `std::string_view` into static storage, so declaring costs nothing at run time.
//
//   constexpr cli_parse::cmdline::Arg kTimeout = cli_parse::cmdline::Arg("timeout")
//       .value_name("TIMEOUT").value_type(cli_parse::cmdline::ValueType::U64)
//       .long_name("timeout").default_value("500");
//
// An argument with neither a long nor a short name is positional: it takes its place from its order
// among the command's positionals.

#include <cstdint>
#include <string_view>

namespace cli_parse::cmdline {

/// The type a value is parsed into; reading it back as another type is a programming error.
enum class ValueType : std::uint8_t {
  Text,  ///< valid UTF-8 text
  U64,   ///< a decimal number from 0 to 2^64-1
  U32,   ///< a decimal number from 0 to 2^32-1
  Path,  ///< a filesystem path: any bytes, kept unchanged
  Bool,  ///< true or false; what a flag stores
};

/// What the parser does with an argument's occurrences.
enum class Action : std::uint8_t {
  Set,      ///< store one value; giving it twice is an error
  Append,   ///< store every value, in command-line order
  SetTrue,  ///< a flag: takes no value, stores true when present and false when absent
};

/// Whether an argument was declared required, declared not required, or left undeclared.
enum class Required : std::uint8_t { Unset, Yes, No };

/// Human-readable name of a value type ("u64", "text", ...), as used in messages.
std::string_view type_name(ValueType type) noexcept;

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
  constexpr Arg value_type(ValueType type) const noexcept { return with(&Arg::type_, type); }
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
  /// One value at least, no upper bound.
  constexpr Arg one_or_more() const noexcept { return with(&Arg::many_, true); }
  /// After this positional's first value, every later word is one of its values, dashes included.
  constexpr Arg takes_rest_of_line() const noexcept { return with(&Arg::rest_of_line_, true); }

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
  constexpr bool is_one_or_more() const noexcept { return many_; }
  constexpr bool is_rest_of_line() const noexcept { return rest_of_line_; }

  constexpr bool is_positional() const noexcept { return long_name_.empty() && short_name_ == 0; }
  constexpr bool is_flag() const noexcept { return action_ == Action::SetTrue; }
  constexpr bool takes_value() const noexcept { return action_ != Action::SetTrue; }
  /// Several values may be stored (appended, one or more, or the rest of the line).
  constexpr bool is_multiple() const noexcept { return action_ == Action::Append || many_ || rest_of_line_; }
  /// The type values are stored as: a flag always stores a boolean.
  constexpr ValueType stored_type() const noexcept { return is_flag() ? ValueType::Bool : type_; }

 private:
  std::string_view id_;
  std::string_view value_name_;
  std::string_view long_name_;
  std::string_view help_;
  std::string_view default_;
  std::string_view conflicts_with_;
  char short_name_ = 0;
  Required required_ = Required::Unset;
  ValueType type_ = ValueType::Text;
  Action action_ = Action::Set;
  bool has_default_ = false;
  bool many_ = false;
  bool rest_of_line_ = false;
};

}  // namespace cli_parse::cmdline
