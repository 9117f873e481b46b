#pragma once
// The machinery behind the field tables: one table per record names each field, says how it is given
// on the command line, and carries its help, default, conflict and short option. From that table come
//   - the record's subcommand declaration (one argument per field, one group per record; declaration.hpp),
//   - the conversion of matches into the record, field by field (src/cli/conversion.cpp),
//   - the record's debug text, and its equality (src/cli/record_text.cpp).
// Each is instantiated in its own file, once: including the tables costs little.
//
// Everything about a field that the naming scheme fixes is derived, not written: the argument id is the
// field name, the value name its upper case, the long option its kebab case; whether it is required,
// its value type and its action follow from the field's C++ type.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli_parse/cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace vesk::fields {

using cli_parse::support::FixedString;
using cli_parse::support::kKebabCase;
using cli_parse::support::kUpperCase;

// --- what a field's C++ type says about its argument ---

template <class T>
struct Kind;  // value type, action and requirement of each field type

template <>
struct Kind<std::string> {
  static constexpr auto type = cli_parse::cmdline::ValueType::Text;
  static constexpr auto action = cli_parse::cmdline::Action::Set;
  static constexpr bool required = true;
};
template <>
struct Kind<std::uint64_t> : Kind<std::string> {
  static constexpr auto type = cli_parse::cmdline::ValueType::U64;
};
template <>
struct Kind<std::uint32_t> : Kind<std::string> {
  static constexpr auto type = cli_parse::cmdline::ValueType::U32;
};
template <>
struct Kind<std::filesystem::path> : Kind<std::string> {
  static constexpr auto type = cli_parse::cmdline::ValueType::Path;
};
template <>
struct Kind<bool> {
  static constexpr auto type = cli_parse::cmdline::ValueType::Bool;
  static constexpr auto action = cli_parse::cmdline::Action::SetTrue;
  static constexpr bool required = false;
};
template <class T>
struct Kind<std::optional<T>> {
  static constexpr auto type = Kind<T>::type;
  static constexpr auto action = cli_parse::cmdline::Action::Set;
};
template <>
struct Kind<std::vector<std::string>> {
  static constexpr auto type = cli_parse::cmdline::ValueType::Text;
  static constexpr auto action = cli_parse::cmdline::Action::Append;
};

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

/// Declares a field's requirement: yes for a value without a default, no for one with a default and
/// for a flag, nothing for optional and list fields.
template <class T>
constexpr bool kDeclaresRequired = requires {
  Kind<T>::required;
};

enum class Given : unsigned char { Positional, LongOption };

/// One field of a record that is an argument.
template <FixedString Name, class Record, class Member>
struct Field {
  using member_type = Member;
  Member Record::*member;
  Given given;
  std::string_view help_text{};
  std::string_view default_text{};
  std::string_view conflict{};
  char short_letter = 0;
  bool has_default = false;

  static constexpr std::string_view name() { return Name.view(); }

  constexpr Field help(std::string_view text) const { return with(&Field::help_text, text); }
  constexpr Field default_value(std::string_view text) const {
    Field f = with(&Field::default_text, text);
    f.has_default = true;
    return f;
  }
  constexpr Field conflicts_with(std::string_view id) const { return with(&Field::conflict, id); }
  constexpr Field short_name(char letter) const { return with(&Field::short_letter, letter); }

  /// The argument this field declares.
  constexpr cli_parse::cmdline::Arg arg() const {
    using K = Kind<Member>;
    cli_parse::cmdline::Arg a = cli_parse::cmdline::Arg(name()).value_name(kUpperCase<Name>.view());
    if constexpr (kDeclaresRequired<Member>) a = a.required(K::required && !has_default);
    a = a.value_type(K::type).action(K::action);
    if constexpr (K::action == cli_parse::cmdline::Action::Append) a = a.one_or_more().takes_rest_of_line();
    if (!help_text.empty()) a = a.help(help_text);
    if (given == Given::LongOption) a = a.long_name(kKebabCase<Name>.view());
    if (short_letter != 0) a = a.short_name(short_letter);
    if (has_default) a = a.default_value(default_text);
    if (!conflict.empty()) a = a.conflicts_with(conflict);
    return a;
  }

 private:
  template <class M, class V>
  constexpr Field with(M Field::*field, V value) const {
    Field f = *this;
    f.*field = value;
    return f;
  }
};

/// A field that holds a nested union of subcommands (only `Live`'s `command`): not an argument.
template <FixedString Name, class Record, class Union>
struct SubcommandsField {
  using member_type = Union;
  Union Record::*member;
  static constexpr std::string_view name() { return Name.view(); }
};

template <FixedString Name, class Record, class Member>
constexpr Field<Name, Record, Member> positional(Member Record::*member) {
  return {member, Given::Positional};
}
template <FixedString Name, class Record, class Member>
constexpr Field<Name, Record, Member> option(Member Record::*member) {
  return {member, Given::LongOption};
}
template <FixedString Name, class Record, class Union>
constexpr SubcommandsField<Name, Record, Union> subcommands(Union Record::*member) {
  return {member};
}

template <class F>
inline constexpr bool kIsSubcommands = false;
template <FixedString N, class R, class U>
inline constexpr bool kIsSubcommands<SubcommandsField<N, R, U>> = true;

/// A record's description: variant name, subcommand name, about text, visibility, alias, fields.
template <class Record, class... Fields>
struct RecordDef {
  std::string_view name;
  std::string_view subcommand;
  std::string_view about_text{};
  std::string_view alias_name{};
  bool hidden = false;
  std::tuple<Fields...> fields{};

  static constexpr std::size_t kFieldCount = sizeof...(Fields);
  static constexpr std::size_t kArgCount = (std::size_t{0} + ... + (kIsSubcommands<Fields> ? 0 : 1));
  static constexpr bool kHasSubcommands = (false || ... || kIsSubcommands<Fields>);

  constexpr RecordDef about(std::string_view text) const {
    RecordDef d = *this;
    d.about_text = text;
    return d;
  }
  constexpr RecordDef alias(std::string_view text) const {
    RecordDef d = *this;
    d.alias_name = text;
    return d;
  }
  constexpr RecordDef hide() const {
    RecordDef d = *this;
    d.hidden = true;
    return d;
  }
  template <class... F>
  constexpr RecordDef<Record, F...> with_fields(F... f) const {
    return {name, subcommand, about_text, alias_name, hidden, std::tuple<F...>{f...}};
  }
};

template <class Record>
constexpr RecordDef<Record> record(std::string_view name, std::string_view subcommand) {
  return {name, subcommand};
}

/// Specialised for every record in grammar.hpp.
struct Undescribed {};
template <class Record>
inline constexpr Undescribed kRecord{};

template <class Record>
concept Described = !std::is_same_v<std::remove_cvref_t<decltype(kRecord<Record>)>, Undescribed>;

/// A record's subcommand name, kept in one object of the program: the declaration and the conversion
/// see the name at the same address, so a name the parser records is confirmed without comparing its
/// characters.
template <class Record>
inline constexpr auto kSubcommandName = [] {
  std::array<char, kRecord<Record>.subcommand.size()> chars{};
  for (std::size_t i = 0; i < chars.size(); ++i) chars[i] = kRecord<Record>.subcommand[i];
  return chars;
}();

template <class Record>
constexpr std::string_view subcommand_name() noexcept {
  return {kSubcommandName<Record>.data(), kSubcommandName<Record>.size()};
}

}  // namespace vesk::fields
