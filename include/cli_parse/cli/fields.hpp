#pragma once
// The machinery behind the field tables: one table per record names each field, says how it is given
// on the command line, and carries its help, default, conflict and short option. From that table come
//   - the record's subcommand declaration (one argument per field, one group per record),
//   - the conversion of matches into the record, field by field,
//   - the record's debug text, and its equality.
//
// Everything about a field that the naming scheme fixes is derived, not written: the argument id is the
// field name, the value name its upper case, the long option its kebab case; whether it is required,
// its value type and its action follow from the field's C++ type.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli_parse/cli/debug_text.hpp"
#include "cli_parse/cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"

namespace cli::fields {

/// A string literal usable as a template argument, so that derived names get static storage.
template <std::size_t N>
struct FixedString {
  char chars[N]{};
  constexpr FixedString(const char (&text)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

/// "session_id" → "SESSION_ID".
template <FixedString Name>
inline constexpr auto kUpperCase = [] {
  auto s = Name;
  for (char& c : s.chars)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}();

/// "session_id" → "session-id".
template <FixedString Name>
inline constexpr auto kKebabCase = [] {
  auto s = Name;
  for (char& c : s.chars)
    if (c == '_') c = '-';
  return s;
}();

// --- what a field's C++ type says about its argument ---

template <class T>
struct Kind;  // value type, action and requirement of each field type

template <>
struct Kind<std::string> {
  static constexpr auto type = cmdline::ValueType::Text;
  static constexpr auto action = cmdline::Action::Set;
  static constexpr bool required = true;
};
template <>
struct Kind<std::uint64_t> : Kind<std::string> {
  static constexpr auto type = cmdline::ValueType::U64;
};
template <>
struct Kind<std::uint32_t> : Kind<std::string> {
  static constexpr auto type = cmdline::ValueType::U32;
};
template <>
struct Kind<std::filesystem::path> : Kind<std::string> {
  static constexpr auto type = cmdline::ValueType::Path;
};
template <>
struct Kind<bool> {
  static constexpr auto type = cmdline::ValueType::Bool;
  static constexpr auto action = cmdline::Action::SetTrue;
  static constexpr bool required = false;
};
template <class T>
struct Kind<std::optional<T>> {
  static constexpr auto type = Kind<T>::type;
  static constexpr auto action = cmdline::Action::Set;
};
template <>
struct Kind<std::vector<std::string>> {
  static constexpr auto type = cmdline::ValueType::Text;
  static constexpr auto action = cmdline::Action::Append;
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
  constexpr cmdline::Arg arg() const {
    using K = Kind<Member>;
    cmdline::Arg a = cmdline::Arg(name()).value_name(kUpperCase<Name>.view());
    if constexpr (kDeclaresRequired<Member>) a = a.required(K::required && !has_default);
    a = a.value_type(K::type).action(K::action);
    if constexpr (K::action == cmdline::Action::Append) a = a.one_or_more().takes_rest_of_line();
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

// --- declaration ---

template <class F>
constexpr auto arg_of(const F& f) {
  if constexpr (kIsSubcommands<F>) {
    return std::tuple<>{};
  } else {
    return std::tuple<cmdline::Arg>{f.arg()};
  }
}

/// The arguments a record declares, one per field that is not a union, in field order.
template <class Record>
inline constexpr auto kArgs = std::apply(
    [](const auto&... args) { return std::array<cmdline::Arg, sizeof...(args)>{args...}; },
    std::apply([](const auto&... f) { return std::tuple_cat(arg_of(f)...); }, kRecord<Record>.fields));

template <class Record>
inline constexpr auto kGroupMembers = [] {
  std::array<std::string_view, kArgs<Record>.size()> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kArgs<Record>[i].id();
  return ids;
}();

template <class Record>
inline constexpr cmdline::ArgGroup kGroups[] = {{kRecord<Record>.name, kGroupMembers<Record>, true}};

/// The subcommand a record declares; `Union::declare_subcommands` fills a nested union.
template <class Record, auto DeclareNested>
constexpr cmdline::Command declare(cmdline::Command c) {
  constexpr const auto& def = kRecord<Record>;
  using Def = std::remove_cvref_t<decltype(def)>;
  // A record with fields declares a group named after it, even when its only field is a union.
  if constexpr (Def::kFieldCount > 0) c = c.groups(kGroups<Record>);
  if constexpr (Def::kArgCount > 0) c = c.args(kArgs<Record>);
  if constexpr (Def::kHasSubcommands) c = DeclareNested(c).subcommand_required().arg_required_else_help();
  c = c.about(def.about_text);
  if (!def.alias_name.empty()) c = c.aliases({&def.alias_name, 1});
  if (def.hidden) c = c.hidden();
  return c;
}

/// One subcommand per alternative of a union's variant, in order.
template <class Variant, auto DeclareNested, std::size_t... I>
constexpr std::array<cmdline::Command, sizeof...(I)> declare_all(std::index_sequence<I...>) {
  return {declare<std::variant_alternative_t<I, Variant>, DeclareNested>(
      cmdline::Command(kRecord<std::variant_alternative_t<I, Variant>>.subcommand))...};
}

// --- conversion ---

/// Whether two names are equal. The parser records a subcommand by the very name the declaration
/// holds, so equal names are usually the same characters, found without comparing them.
constexpr bool same_name(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

/// Says in `error` that the required field `id` has no value; false, which ends the conversion. Kept
/// out of line, so that reading a field that is there costs no more than the read.
[[gnu::cold, gnu::noinline]] inline bool missing(std::string_view id, std::optional<cmdline::Error>& error) {
  error.emplace(cmdline::Error::raw(cmdline::ErrorKind::MissingRequiredArgument,
                                    "the following required argument was not provided: " + std::string(id)));
  return false;
}

/// Reads one field out of `matches` into `out`. On failure, says why in `error` and returns false,
/// which ends the conversion.
///
/// Text is taken as a view and copied once, straight into the field: no temporary string is made and
/// moved.
template <class Member>
bool read(cmdline::Matches& matches, std::string_view id, Member& out, std::optional<cmdline::Error>& error) {
  if constexpr (std::is_same_v<Member, std::vector<std::string>>) {
    if (auto values = matches.take_many<std::string>(id)) out = std::move(*values);
  } else if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
    if (const auto value = matches.take_one<std::string_view>(id)) {
      out.emplace(*value);
    } else {
      out.reset();
    }
  } else if constexpr (kIsOptional<Member>) {
    out = matches.take_one<typename Member::value_type>(id);
  } else {
    using Taken = std::conditional_t<std::is_same_v<Member, std::string>, std::string_view, Member>;
    auto value = matches.take_one<Taken>(id);
    if (!value) return missing(id, error);
    if constexpr (std::is_same_v<Member, std::string>) {
      out.assign(*value);
    } else {
      out = std::move(*value);
    }
  }
  return true;
}

template <class Union, class Nested>
bool dispatch_into(cmdline::Matches& matches, Union& out, std::optional<cmdline::Error>& error);

/// Reads a record's fields from `matches` into `record`, in field order; the first failure ends the
/// conversion (the caller then drops the record: nothing partial is kept). A nested union is converted
/// from the same matches, as a `Nested`.
template <class Record, class Nested>
bool convert_into(cmdline::Matches& matches, Record& record, std::optional<cmdline::Error>& error) {
  return std::apply(
      [&](const auto&... f) {
        return (... && [&] {
          if constexpr (kIsSubcommands<std::remove_cvref_t<decltype(f)>>) {
            return dispatch_into<Nested, Nested>(matches, record.*f.member, error);
          } else {
            return read(matches, f.name(), record.*f.member, error);
          }
        }());
      },
      kRecord<Record>.fields);
}

/// The subcommand names of `Variant`'s alternatives, with an open-addressing index over them: a name
/// is found in a probe or two wherever its alternative stands, and compared in full once.
template <class Variant>
class NameIndex {
 public:
  static constexpr std::size_t kCount = std::variant_size_v<Variant>;

  consteval NameIndex() {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((names_[I] = kRecord<std::variant_alternative_t<I, Variant>>.subcommand), ...);
    }
    (std::make_index_sequence<kCount>{});
    for (std::size_t i = 0; i < kCount; ++i) {
      std::size_t s = hash(names_[i]);
      while (slots_[s] != 0) s = (s + 1) % kSlots;
      slots_[s] = static_cast<std::uint8_t>(i + 1);
    }
  }

  /// The alternative whose subcommand is `name`, or kCount.
  constexpr std::size_t find(std::string_view name) const noexcept {
    for (std::size_t s = hash(name);; s = (s + 1) % kSlots) {
      const std::size_t slot = slots_[s];
      if (slot == 0) return kCount;
      if (same_name(name, names_[slot - 1])) return slot - 1;
    }
  }

 private:
  static_assert(kCount < 255, "slots hold an alternative's index plus one in a byte");
  static constexpr std::size_t kSlots = std::bit_ceil(kCount * 2);  // at most half full

  // Length and three of the characters: cheap, and tells vesk's names apart.
  static constexpr std::size_t hash(std::string_view name) noexcept {
    if (name.empty()) return 0;
    const auto at = [&](std::size_t i) {
      return static_cast<std::size_t>(static_cast<unsigned char>(name[i]));
    };
    return (name.size() * 31 + at(0) * 7 + at(name.size() / 2) * 3 + at(name.size() - 1)) % kSlots;
  }

  std::array<std::string_view, kCount> names_{};
  std::array<std::uint8_t, kSlots> slots_{};  // an alternative's index plus one; 0 when empty
};

template <class Variant>
inline constexpr NameIndex<Variant> kNameIndex{};

/// Converts `matches` into a fresh `Alt`, value-initialised as the alternative `out` holds.
template <class Alt, class Nested, class Union>
bool convert_alternative(cmdline::Matches& matches, Union& out, std::optional<cmdline::Error>& error) {
  return convert_into<Alt, Nested>(matches, out.value.template emplace<Alt>(), error);
}

/// Takes the chosen subcommand out of `matches` and converts it into alternative `index` of `Union`,
/// built in place in `out`. The caller has found `index` by the subcommand's name.
template <class Union, class Nested>
bool convert_subcommand(cmdline::Matches& matches, std::size_t index, Union& out,
                        std::optional<cmdline::Error>& error) {
  using Variant = typename Union::Variant;
  using Convert = bool (*)(cmdline::Matches&, Union&, std::optional<cmdline::Error>&);
  static constexpr auto kConvert = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Convert, sizeof...(I)>{
        &convert_alternative<std::variant_alternative_t<I, Variant>, Nested, Union>...};
  }
  (std::make_index_sequence<std::variant_size_v<Variant>>{});
  auto sub = matches.take_subcommand();
  return kConvert[index](sub->matches, out, error);
}

/// Converts the chosen subcommand of `matches` into the alternative of `Union` of the same name, built
/// in place in `out`.
template <class Union, class Nested>
bool dispatch_into(cmdline::Matches& matches, Union& out, std::optional<cmdline::Error>& error) {
  const auto name = matches.subcommand_name();
  if (!name) {
    error.emplace(cmdline::Error::raw(cmdline::ErrorKind::MissingSubcommand,
                                      "a subcommand is required but one was not provided"));
    return false;
  }
  const std::size_t index = kNameIndex<typename Union::Variant>.find(*name);
  if (index == NameIndex<typename Union::Variant>::kCount) {
    (void)matches.take_subcommand();  // taken out all the same, as when it converts
    error.emplace(cmdline::Error::raw(cmdline::ErrorKind::InvalidSubcommand,
                                      "the subcommand '" + std::string(*name) + "' wasn't recognized"));
    return false;
  }
  return convert_subcommand<Union, Nested>(matches, index, out, error);
}

/// `dispatch_into` for a fresh value of `Union`.
template <class Union, class Nested>
support::Expected<Union, cmdline::Error> dispatch(cmdline::Matches& matches) {
  Union out;
  std::optional<cmdline::Error> error;
  if (!dispatch_into<Union, Nested>(matches, out, error)) return support::unexpected(std::move(*error));
  return out;
}

/// Whether `name` is the subcommand name of an alternative of `Variant`.
template <class Variant>
bool is_subcommand_name(std::string_view name) noexcept {
  return kNameIndex<Variant>.find(name) != NameIndex<Variant>::kCount;
}

// --- debug text and equality ---

template <Described Record>
void write_record(std::string& out, const Record& record) {
  debug::StructWriter writer(out, kRecord<Record>.name);
  std::apply([&](const auto&... f) { (writer.field(f.name(), record.*f.member), ...); },
             kRecord<Record>.fields);
  writer.finish();
}

template <Described Record>
bool equal(const Record& a, const Record& b) {
  return std::apply([&](const auto&... f) { return (... && (a.*f.member == b.*f.member)); },
                    kRecord<Record>.fields);
}

}  // namespace cli::fields
