#pragma once
// A record's command, from its table (fields.hpp): one argument per field that is not a set of
// subcommands, in field order; one group named after the record, of those arguments; the subcommands
// of its set, each declared from its own record, in the order of the set.
//
//   constexpr cli_parse::cmdline::Command kRoot = cli_parse::record::command<app::Options>();
//
// Everything here is constexpr and worked out where it is used, once per record: a program declares its
// root in one place and asks that place for it.
//
// A table is checked as it is worked out, and a table that breaks a rule stops the build: the
// compiler's message names the rule (a function of `rules` below) and the field's member. A root's
// whole command is checked by the parser's own rules too (`cmdline::validate`).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cli_parse/record/fields.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::record {

/// The rules a table keeps beyond the parser's. Each is a function that is called only when the rule
/// is broken, while a table is worked out at compile time; it cannot be called there, so the build
/// stops and the compiler names it, with the field's member (`&app::Install::dry_run`) as its template
/// argument.
namespace rules {

template <auto Field>
void two_fields_share_an_id() noexcept {}
template <auto Field>
void two_fields_share_a_long_option() noexcept {}
template <auto Field>
void two_fields_share_a_short_option() noexcept {}
template <auto Field>
void a_conflict_names_an_unknown_field() noexcept {}
}  // namespace rules

namespace detail {

template <class F>
constexpr auto arg_of(const F& f) {
  if constexpr (kIsSubcommandsField<F>) {
    return std::tuple<>{};
  } else {
    return std::tuple<cmdline::Arg>{f.arg()};
  }
}

// Whether `id` is that of one of `args`.
template <std::size_t N>
constexpr bool has_id(const std::array<cmdline::Arg, N>& args, std::string_view id) {
  for (const cmdline::Arg& a : args)
    if (a.id() == id) return true;
  return false;
}

/// The first rule of `rules` a record's arguments break, and the argument that breaks it: the second
/// of a pair, or the one whose conflict names no field.
enum class Broken : std::uint8_t { None, Id, LongOption, ShortOption, Conflict };
struct Violation {
  Broken rule = Broken::None;
  std::size_t arg = 0;
};

template <std::size_t N>
constexpr Violation find_violation(const std::array<cmdline::Arg, N>& args) {
  for (std::size_t i = 0; i < N; ++i) {
    const cmdline::Arg& a = args[i];
    for (std::size_t j = 0; j < i; ++j) {
      const cmdline::Arg& b = args[j];
      if (a.id() == b.id()) return {Broken::Id, i};
      if (!a.long_name().empty() && a.long_name() == b.long_name()) return {Broken::LongOption, i};
      if (a.short_name() != 0 && a.short_name() == b.short_name()) return {Broken::ShortOption, i};
    }
    if (!a.conflicts_with().empty() && !has_id(args, a.conflicts_with())) return {Broken::Conflict, i};
    for (std::string_view other : a.conflicts_with_all())
      if (!has_id(args, other)) return {Broken::Conflict, i};
  }
  return {};
}

/// The place in `Record`'s table of the field that declares its argument at `arg`.
template <class Record>
constexpr std::size_t field_of_arg(std::size_t arg) {
  using Table = std::remove_cvref_t<decltype(kRecord<Record>.table)>;
  constexpr auto kIsSet = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<bool, sizeof...(I)>{kIsSubcommandsField<std::tuple_element_t<I, Table>>...};
  }(std::make_index_sequence<std::tuple_size_v<Table>>{});
  for (std::size_t i = 0; i < kIsSet.size(); ++i) {
    if (kIsSet[i]) continue;
    if (arg == 0) return i;
    --arg;
  }
  return 0;
}

/// The arguments a record declares, in field order, before they are checked.
template <class Record>
inline constexpr auto kUncheckedArgs = std::apply(
    [](const auto&... all) { return std::array<cmdline::Arg, sizeof...(all)>{all...}; },
    std::apply([](const auto&... f) { return std::tuple_cat(arg_of(f)...); }, kRecord<Record>.table));

template <class Record>
inline constexpr Violation kViolation = find_violation(kUncheckedArgs<Record>);

/// The arguments a record declares, in field order, once they are checked: a broken rule calls its
/// function, with the record and the field, which stops the build. (The function of a rule is
/// instantiated only when a table breaks it.)
template <class Record>
inline constexpr auto kArgs = [] {
  constexpr Violation kBroken = kViolation<Record>;
  if constexpr (kBroken.rule != Broken::None) {
    constexpr auto kField = std::get<field_of_arg<Record>(kBroken.arg)>(kRecord<Record>.table).member;
    if constexpr (kBroken.rule == Broken::Id) rules::two_fields_share_an_id<kField>();
    if constexpr (kBroken.rule == Broken::LongOption) rules::two_fields_share_a_long_option<kField>();
    if constexpr (kBroken.rule == Broken::ShortOption) rules::two_fields_share_a_short_option<kField>();
    if constexpr (kBroken.rule == Broken::Conflict) rules::a_conflict_names_an_unknown_field<kField>();
  }
  return kUncheckedArgs<Record>;
}();

template <class Record>
inline constexpr auto kGroupMembers = [] {
  std::array<std::string_view, kArgs<Record>.size()> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kArgs<Record>[i].id();
  return ids;
}();

template <class Record>
inline constexpr cmdline::ArgGroup kGroups[] = {{kRecord<Record>.debug_name, kGroupMembers<Record>, true}};

/// The field of a record that holds its set of subcommands (void when it has none).
template <class... Fields>
struct SetField {
  using type = void;
};
template <class F, class... Rest>
struct SetField<F, Rest...> {
  using type = std::conditional_t<kIsSubcommandsField<F>, F, typename SetField<Rest...>::type>;
};
template <class Record, class... Fields>
constexpr auto set_field(const RecordDef<Record, Fields...>&) -> typename SetField<Fields...>::type;

/// The subcommands field of `Record` (void when it has none).
template <class Record>
using SetFieldOf = decltype(set_field(kRecord<Record>));

/// A record's subcommand name, kept in one object of the program: the declaration and the conversion
/// see the name at the same address, so a name the parser records is confirmed without comparing its
/// characters.
template <class Record>
inline constexpr auto kSubcommandName = [] {
  std::array<char, kRecord<Record>.name.size()> chars{};
  for (std::size_t i = 0; i < chars.size(); ++i) chars[i] = kRecord<Record>.name[i];
  return chars;
}();

}  // namespace detail

/// The name of the subcommand `Record` declares.
template <Described Record>
constexpr std::string_view subcommand_name() noexcept {
  return {detail::kSubcommandName<Record>.data(), detail::kSubcommandName<Record>.size()};
}

template <class Set>
constexpr cmdline::Command declare_subcommands(cmdline::Command command);

/// `command` declared as `Record`'s table says (its name is the caller's).
template <Described Record>
constexpr cmdline::Command declare(cmdline::Command c) {
  constexpr const auto& def = kRecord<Record>;
  using Def = std::remove_cvref_t<decltype(def)>;
  // A record with fields declares a group named after it, even when its only field is a set.
  if constexpr (Def::kFieldCount > 0) c = c.groups(detail::kGroups<Record>);
  if constexpr (Def::kArgCount > 0) c = c.args(detail::kArgs<Record>);
  if constexpr (Def::kSetCount > 0) {
    using F = detail::SetFieldOf<Record>;
    c = declare_subcommands<typename F::set_type>(c);
    if constexpr (!F::kOptional) c = c.subcommand_required().arg_required_else_help();
  }
  if (def.help_when_empty) c = c.arg_required_else_help();
  if (!def.about_text.empty()) c = c.about(def.about_text);
  if (!def.version_text.empty()) c = c.version(def.version_text);
  if (!def.alias_name.empty()) c = c.aliases({&def.alias_name, 1});
  if (!def.alias_names.empty()) c = c.aliases(def.alias_names);
  if (def.is_hidden) c = c.hidden();
  return c;
}

namespace detail {

template <class Variant, std::size_t... I>
constexpr auto declare_all(std::index_sequence<I...>) {
  return std::array<cmdline::Command, sizeof...(I)>{declare<std::variant_alternative_t<I, Variant>>(
      cmdline::Command(subcommand_name<std::variant_alternative_t<I, Variant>>()))...};
}

/// One subcommand per record of a set, in order.
template <class Variant>
inline constexpr auto kSubcommands =
    declare_all<Variant>(std::make_index_sequence<std::variant_size_v<Variant>>{});

/// The root command of `Record`, named as its table says, checked by the parser's rules: worked out at
/// compile time, where a broken rule stops the build at the function named after it, with the command
/// and the argument (cmdline/rules.hpp).
template <class Record>
inline constexpr cmdline::Command kCommand = [] {
  const cmdline::Command c = declare<Record>(cmdline::Command(kRecord<Record>.name));
  (void)cmdline::validate(c);
  return c;
}();

}  // namespace detail

/// `command` with the subcommands of `Set` (a `std::variant` of records or a `Subcommands`) added in
/// the set's order.
template <class Set>
constexpr cmdline::Command declare_subcommands(cmdline::Command command) {
  static_assert(detail::SetOf<Set>::kIsSet,
                "a set of subcommands is a std::variant of records or a Subcommands");
  return command.subcommands(detail::kSubcommands<typename detail::SetOf<Set>::Variant>);
}

/// The command of the root record `Record`, its name the one its table gives: the program's.
template <Described Record>
constexpr const cmdline::Command& command() noexcept {
  return detail::kCommand<Record>;
}

}  // namespace cli_parse::record
