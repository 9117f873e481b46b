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
// A table is checked as it is worked out, by the parser's own rules (cmdline/rules.hpp) run over the
// record's arguments, and a table that breaks one stops the build with one error whose first line
// names the rule and the field's member (`rules::a_field_breaks_a_rule` below). A root's whole command
// is then checked by the parser's rules (`cmdline::validate`), which name the command and the argument.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cli_parse/record/fields.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::record {

namespace rules {

/// Whether a table keeps the rule `Rule` `RuleEnd` in its field `Field`: never, where it is asked.
template <auto Field, support::FixedString Rule, support::FixedString RuleEnd>
inline constexpr bool the_field_keeps_the_rule = false;

/// Where a table that breaks one of the parser's rules (cmdline::rules) stops the build: in a field,
/// its member, of the rule named (the name of its function in cmdline::rules, `Rule` then `RuleEnd`:
/// clang shows no more than 34 characters of a text). The compiler's first line names both: GCC's as
/// the function and its template arguments, clang's in the condition.
template <auto Field, support::FixedString Rule, support::FixedString RuleEnd>
constexpr void a_field_breaks_a_rule() noexcept {
  static_assert(the_field_keeps_the_rule<Field, Rule, RuleEnd>,
                "a field of a record's table breaks the declaration rule named (cli_parse::cmdline::rules), "
                "in the member named");
}

}  // namespace rules

namespace detail {

/// The place among `Record`'s arguments of the first argument of each field, and past the last: a set
/// of subcommands declares none, a flag choice one per flag, any other field one.
template <class Record>
inline constexpr auto kArgPlaces = [] {
  using Def = std::remove_cvref_t<decltype(kRecord<Record>)>;
  std::array<std::size_t, Def::kFieldCount + 1> places{};
  if constexpr (Def::kFlagChoiceCount == 0) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      places[i] = next;
      if (i != Def::kSetIndex) ++next;
    }
  } else {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      std::size_t next = 0;
      ((places[I] = next, next += kArgsOf<FieldAt<Record, I>>), ...);
      places[Def::kFieldCount] = next;
    }
    (std::make_index_sequence<Def::kFieldCount>{});
  }
  return places;
}();

/// The place in `Record`'s table of the field that declares its argument at `arg`.
template <class Record>
constexpr std::size_t field_of_arg(std::size_t arg) {
  using Def = std::remove_cvref_t<decltype(kRecord<Record>)>;
  if constexpr (Def::kFlagChoiceCount == 0) {
    // The one set of subcommands, if any, declares no argument: the fields past it are one place on.
    return arg < Def::kSetIndex ? arg : arg + 1;
  } else {
    std::size_t field = 0;
    while (kArgPlaces<Record>[field + 1] <= arg) ++field;
    return field;
  }
}

/// The argument at `arg` of those `Record` declares: its field's, or one of its flag choice's flags.
template <class Record, std::size_t Arg>
constexpr cmdline::Arg arg_at() {
  constexpr std::size_t kField = field_of_arg<Record>(Arg);
  if constexpr (kIsFlagChoiceField<FieldAt<Record, kField>>) {
    return item<kField>(kRecord<Record>.table).flags[Arg - kArgPlaces<Record>[kField]];
  } else {
    return item<kField>(kRecord<Record>.table).arg();
  }
}

/// The arguments a record declares, in field order, before they are checked.
template <class Record>
inline constexpr auto kUncheckedArgs = []<std::size_t... I>(std::index_sequence<I...>) {
  if constexpr (std::remove_cvref_t<decltype(kRecord<Record>)>::kFlagChoiceCount == 0) {
    return std::array<cmdline::Arg, sizeof...(I)>{
        item<field_of_arg<Record>(I)>(kRecord<Record>.table).arg()...};
  } else {
    return std::array<cmdline::Arg, sizeof...(I)>{arg_at<Record, I>()...};
  }
}
(std::make_index_sequence<std::remove_cvref_t<decltype(kRecord<Record>)>::kArgCount>{});

/// `command` with the record's name and version, whose arguments' rules are the table's to check.
template <class Record>
constexpr cmdline::Command named_command() {
  constexpr const auto& def = kRecord<Record>;
  cmdline::Command c = cmdline::Command(def.name)
                           .help_flag(def.help_long, def.help_letter)
                           .version_flag(def.version_long, def.version_letter);
  if (!def.version_text.empty()) c = c.version(def.version_text);
  return c;
}

/// The first of the parser's rules about a command's arguments (cmdline::detail::check_args) that the
/// record's arguments break, asked without stopping the build, with the place of the argument.
template <class Record>
inline constexpr cmdline::Diagnostic kDiagnostic = cmdline::detail::check_args(
    cmdline::detail::unchecked_args(named_command<Record>(), kUncheckedArgs<Record>), false);

/// The name of the rule broken, as template arguments: its words up to the 34th character
/// (`Part` 0), and the rest (1).
template <class Record, int Part>
inline constexpr auto kBrokenRule = [] {
  constexpr std::string_view kName = kDiagnostic<Record>.problem;
  static_assert(kName.size() <= 68, "a rule's name is two parts of 34 characters at most");
  constexpr std::size_t kSplit = kName.size() <= 34 ? kName.size() : kName.substr(0, 34).rfind('_');
  constexpr std::string_view kPart = Part == 0 ? kName.substr(0, kSplit) : kName.substr(kSplit);
  char chars[kPart.size() + 1]{};
  for (std::size_t i = 0; i < kPart.size(); ++i) chars[i] = kPart[i];
  return support::FixedString<kPart.size() + 1>(chars);
}();

/// Arguments that keep every rule, one per field, for a table that breaks one: the build stops at the
/// rule broken, and nothing else fails after it. Their ids are of different lengths.
template <std::size_t N>
inline constexpr std::array<char, N + 1> kPlaceholderIds = [] {
  std::array<char, N + 1> ids{};
  for (char& c : ids) c = 'x';
  return ids;
}();
template <std::size_t N>
constexpr std::array<cmdline::Arg, N> placeholder_args() {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<cmdline::Arg, N>{cmdline::Arg(std::string_view(kPlaceholderIds<N>.data(), I + 1))...};
  }
  (std::make_index_sequence<N>{});
}

/// The arguments a record declares, in field order, once they are checked: a broken rule stops the
/// build at `rules::a_field_breaks_a_rule`, with the rule and the field.
template <class Record>
inline constexpr auto kPlaceholderArgs = placeholder_args<kUncheckedArgs<Record>.size()>();
template <class Record>
constexpr const auto& checked_args() noexcept {
  constexpr cmdline::Diagnostic kBroken = kDiagnostic<Record>;
  if constexpr (!kBroken.ok()) {
    rules::a_field_breaks_a_rule<item<field_of_arg<Record>(kBroken.index)>(kRecord<Record>.table).member,
                                 kBrokenRule<Record, 0>, kBrokenRule<Record, 1>>();
    return kPlaceholderArgs<Record>;
  } else {
    return kUncheckedArgs<Record>;
  }
}
/// (The unchecked arguments themselves, when they keep every rule: not a copy.)
template <class Record>
inline constexpr const auto& kArgs = checked_args<Record>();

template <class Record>
inline constexpr auto kGroupMembers = [] {
  std::array<std::string_view, kArgs<Record>.size()> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kArgs<Record>[i].id();
  return ids;
}();

/// The ids of the flags of the flag choice at `I` of `Record`'s table.
template <class Record, std::size_t I>
inline constexpr auto kFlagIds = [] {
  const auto& flags = item<I>(kRecord<Record>.table).flags;
  std::array<std::string_view, flags.size()> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = flags[i].id();
  return ids;
}();

/// The group of the record's arguments, named after it, then a group of each flag choice, named after
/// its field, which admits one of its flags (none when the table breaks a rule: its arguments are then
/// placeholders).
template <class Record>
inline constexpr auto kGroups = [] {
  using Def = std::remove_cvref_t<decltype(kRecord<Record>)>;
  std::array<cmdline::ArgGroup, 1 + Def::kFlagChoiceCount> groups{
      cmdline::ArgGroup{kRecord<Record>.debug_name, kGroupMembers<Record>, true}};
  if constexpr (Def::kFlagChoiceCount > 0) {
    std::size_t next = 1;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (
          [&] {
            if constexpr (kIsFlagChoiceField<FieldAt<Record, I>>) {
              if (kDiagnostic<Record>.ok())
                groups[next++] = {kFieldName<Record, I>, kFlagIds<Record, I>, false,
                                  item<I>(kRecord<Record>.table).required};
            }
          }(),
          ...);
    }
    (std::make_index_sequence<Def::kFieldCount>{});
  }
  return groups;
}();

/// The subcommands field of `Record` (of a record that has one).
template <class Record>
using SetFieldOf = FieldAt<Record, std::remove_cvref_t<decltype(kRecord<Record>)>::kSetIndex>;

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
  // A record with fields declares a group named after it, even when its only field is a set. Its
  // arguments were checked as a table (detail::kArgs), with its name and version: they are not checked
  // again as the command's.
  c = c.help_flag(def.help_long, def.help_letter).version_flag(def.version_long, def.version_letter);
  if (!def.version_text.empty()) c = c.version(def.version_text);
  if constexpr (Def::kFieldCount > 0) c = c.groups(detail::kGroups<Record>);
  if constexpr (Def::kArgCount > 0) c = cmdline::detail::unchecked_args(c, detail::kArgs<Record>);
  if constexpr (Def::kSetCount > 0) {
    using F = detail::SetFieldOf<Record>;
    c = declare_subcommands<typename F::set_type>(c);
    if constexpr (!F::kOptional) c = c.subcommand_required().help_if_empty();
  }
  if (!def.default_subcommand.empty()) c = c.default_subcommand(def.default_subcommand);
  if (def.help_when_empty) c = c.help_if_empty();
  if (!def.about_text.empty()) c = c.about(def.about_text);
  if (!def.alias_name.empty()) c = c.aliases({&def.alias_name, 1});
  if (!def.alias_names.empty()) c = c.aliases(def.alias_names);
  if (!def.visible_aliases.empty()) c = c.visible_aliases(def.visible_aliases);
  if (!def.long_about.empty()) c = c.long_about(def.long_about);
  if (!def.after_help.empty()) c = c.after_help(def.after_help);
  if (!def.after_long_help.empty()) c = c.after_long_help(def.after_long_help);
  if (!def.help_heading.empty()) c = c.help_heading(def.help_heading);
  if (def.is_hidden) c = c.hidden();
  if (!def.env_prefix_text.empty()) c = c.env_prefix(def.env_prefix_text);
  if (def.reads_response_files) c = c.response_files();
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
