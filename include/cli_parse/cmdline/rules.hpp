#pragma once
// The rules a declaration keeps, one function each, and the checks that apply them to a command.
//
// A declaration that breaks a rule is a fault of the program, not of its input. It is found:
//   - as it is built, when it is built in a constant expression (a `constexpr` command or table): the
//     setters of `Command` that complete a part of it (`args`, `groups`, `version`, `subcommands`)
//     check that part, and a broken rule stops the build. The compiler names the rule and shows the
//     command and the argument or name concerned (see "What the compiler shows" below);
//   - in a build without NDEBUG, before the first parse of a command built at run time
//     (`Command::try_parse` throws `DeclarationError`, validate.hpp);
//   - by `validate` (validate.hpp), which runs the same checks over a command and everything below it
//     and returns the first rule broken as a `Diagnostic`, at compile time or at run time.
//
// Adding a rule is two lines here: a function in `rules` named after what it forbids, in words joined
// by underscores, whose body is `return detail::broken(__func__, command, subject);`, and the condition
// that calls it, in the check of the part of the declaration it is about (`check_args` for anything
// about an argument, its settings or its neighbours; `check_groups`; `check_subcommands`). The setters
// that complete that part (`check_set` lists which setter runs which check), `validate`, the record
// layer's table checks and the run-time check then all know it. A rule that reads a part no check reads
// yet, such as a rule between a command's arguments and those of its subcommands, goes in the check of
// one of the parts, and `check_set` runs that check for the setters of both. Then a row in
// tests/cmdline/validate_test.cpp. The rules about how an argument's values are split, checked and
// completed are in value_rules.hpp, with their check, which `check_args` runs.
//
// What a check costs. A constant is checked within the compiler's budget of constant evaluation (clang
// 16: 2^20 steps for each constant, `-fconstexpr-steps`; GCC 12: 2^25 operations,
// `-fconstexpr-ops-limit`), so no check compares every pair of arguments or subcommands: each name is
// looked up in a table of the names before it (declared_names.hpp), and the first pair that breaks a
// rule is the one a comparison of every pair in order would find. A check that is not about one
// argument alone uses the tables, or makes one; one about a single argument costs what it reads.
//
// What the compiler shows. A constant expression cannot print a message, but compilers name the calls
// that led to where it failed: clang shows each with the values of its arguments, a name as
// `{4, &"tool"[0]}` (its length and text), the command as `{{4, &"tool"[0]}, 1, true}` (its name, the
// place of the argument checked, and whether a broken rule stops the build); GCC shows each call as it
// is written, and prints the values of a pointer difference it cannot work out. So each rule is a call
// of its own, given the names, and `broken` fails there: under GCC on the difference of the two names'
// pointers, otherwise on a call to a function that is not constexpr. For `Command("tool").args(kArgs)`
// where two arguments of `kArgs` have one long option, clang 16 shows:
//
//   error: constexpr variable 'kRoot' must be initialized by a constant expression
//   note: non-constexpr function 'declaration_breaks_a_rule' cannot be used in a constant expression
//   note: in call to 'broken({33, &__func__[0]}, {{4, &"tool"[0]}, 1, true}, {4, &"beta"[0]})'
//   note: in call to 'two_arguments_share_a_long_option({{4, &"tool"[0]}, 1, true}, {4, &"beta"[0]})'
//   note: in call to 'check_shared_name({{4, &"tool"[0]}, 1, true}, kArgs[1], kArgs[0])'
//   note: in call to 'check_args(copy, true)'
//   ... down to: note: in call to '&Command("tool")->args({&kArgs[0], {2}})'
//
// and GCC 12:
//
//   in 'constexpr' expansion of 'cli_parse::cmdline::Command::args(...)(std::span<...>(kArgs))'
//   ...
//   in 'constexpr' expansion of 'cli_parse::cmdline::rules::two_arguments_share_a_long_option(command,
//     (& a)->...id())'
//   in 'constexpr' expansion of 'cli_parse::cmdline::detail::broken(...)'
//   error: '(((const char*)"tool") - ((const char*)"beta"))' is not a constant expression
//
// The record layer runs `check_args` on a record's arguments without stopping the build
// (`RuleSite::stop`), and names the rule broken and the field's member itself, in one error
// (record/declaration.hpp).
//
// A name kept in an array of characters rather than a string literal is shown by the array's name; two
// names in one array make a difference GCC can work out, and GCC then names `declaration_breaks_a_rule`
// instead of the names (the rule is still in the calls above it).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "cli_parse/cmdline/builtin_flags.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/declared_names.hpp"
#include "cli_parse/cmdline/rule_site.hpp"
#include "cli_parse/cmdline/value_check.hpp"
#include "cli_parse/cmdline/value_rules.hpp"

namespace cli_parse::cmdline {

/// The rules, each named after what it forbids. `command` is the command whose declaration breaks
/// it; the second name is the argument, subcommand or alias concerned.
namespace rules {

// --- about one argument ---

constexpr Diagnostic an_argument_has_no_id(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic the_help_option_is_built_in(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// Only where the command has a version.
constexpr Diagnostic the_version_option_is_built_in(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic a_flag_needs_a_long_or_short_option(detail::RuleSite command,
                                                         std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic only_a_positional_can_take_the_rest_of_the_line(detail::RuleSite command,
                                                                     std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic the_default_value_does_not_parse_as_the_value_type(detail::RuleSite command,
                                                                        std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic a_required_argument_has_a_default_value(detail::RuleSite command,
                                                             std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// A flag is false and a counting flag 0 unless given: a default could never be undone. (A flag that
/// can be negated may have one.)
constexpr Diagnostic a_flag_that_cannot_be_negated_has_a_default_value(detail::RuleSite command,
                                                                       std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic only_a_flag_with_a_long_option_can_be_negated(detail::RuleSite command,
                                                                   std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic only_a_single_valued_option_takes_its_last_value(detail::RuleSite command,
                                                                      std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic values_at_once_need_an_option_and_a_count(detail::RuleSite command,
                                                               std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic a_negatable_flag_has_a_default_other_than_true_or_false(detail::RuleSite command,
                                                                             std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic only_an_option_that_takes_a_value_has_an_implicit_value(detail::RuleSite command,
                                                                             std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic the_implicit_value_does_not_parse_as_the_value_type(detail::RuleSite command,
                                                                         std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic a_requirement_names_an_undeclared_argument(detail::RuleSite command,
                                                                std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic an_argument_conflicts_with_itself(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// The argument named is the one that declares the conflict.
constexpr Diagnostic a_conflict_names_an_undeclared_argument(detail::RuleSite command,
                                                             std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic a_global_argument_must_be_an_option(detail::RuleSite command,
                                                         std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic a_range_needs_whole_numbers(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic a_range_is_empty(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// A bound outside the numbers the value type holds (`std::uint32_t` with a range up to 5000000000).
constexpr Diagnostic a_range_is_wider_than_its_type(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic choices_need_a_text_value(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// An enum's values are names: of its table (`cli_parse_choices`), or of the argument's choices.
constexpr Diagnostic an_enum_value_needs_its_names(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic two_choices_share_a_name(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// An option must append its values to take several of them.
constexpr Diagnostic a_minimum_count_needs_several_values(detail::RuleSite command,
                                                          std::string_view argument) {
  return detail::broken(__func__, command, argument);
}

// --- about an argument and those declared before it (the later of the two is named) ---

constexpr Diagnostic two_arguments_share_an_id(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic two_arguments_share_a_long_option(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic two_arguments_share_a_short_option(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic a_positional_follows_a_multi_valued_positional(detail::RuleSite command,
                                                                    std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic a_required_positional_follows_an_optional_one(detail::RuleSite command,
                                                                   std::string_view argument) {
  return detail::broken(__func__, command, argument);
}

// --- about a command's global options and the commands below it (the argument named is the one
// below, whose name a global option above already takes) ---

constexpr Diagnostic a_name_is_taken_by_a_global_option_above(detail::RuleSite command,
                                                              std::string_view argument) {
  return detail::broken(__func__, command, argument);
}

// --- about groups (the member named is the one not declared) ---

constexpr Diagnostic a_group_names_an_undeclared_argument(detail::RuleSite command, std::string_view member) {
  return detail::broken(__func__, command, member);
}

// --- about the subcommands of a command ---

constexpr Diagnostic the_help_subcommand_is_built_in(detail::RuleSite command, std::string_view subcommand) {
  return detail::broken(__func__, command, subcommand);
}
constexpr Diagnostic two_subcommands_share_a_name(detail::RuleSite command, std::string_view subcommand) {
  return detail::broken(__func__, command, subcommand);
}
constexpr Diagnostic a_subcommand_name_is_an_alias_of_another(detail::RuleSite command,
                                                              std::string_view subcommand) {
  return detail::broken(__func__, command, subcommand);
}
constexpr Diagnostic an_alias_is_already_taken(detail::RuleSite command, std::string_view alias) {
  return detail::broken(__func__, command, alias);
}
/// The argument named is the one that declares the conflict (`Arg::conflicts_with_global`).
constexpr Diagnostic a_conflict_names_no_global_option_above(detail::RuleSite command,
                                                             std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
constexpr Diagnostic the_default_subcommand_is_not_declared(detail::RuleSite command, std::string_view name) {
  return detail::broken(__func__, command, name);
}
constexpr Diagnostic a_command_with_a_default_subcommand_has_a_positional(detail::RuleSite command,
                                                                          std::string_view arg) {
  return detail::broken(__func__, command, arg);
}

}  // namespace rules

namespace detail {

/// Whether `a` and `b` answer to a long option alike (their long names and aliases).
constexpr bool shares_a_long_option(const Arg& a, const Arg& b) {
  if (!a.long_name().empty() && b.answers_to(a.long_name())) return true;
  for (std::string_view alias : a.aliases())
    if (b.answers_to(alias)) return true;
  for (std::string_view alias : a.visible_aliases())
    if (b.answers_to(alias)) return true;
  return false;
}

/// Whether `a` and `b` answer to a short option alike (their short names and short aliases).
constexpr bool shares_a_short_option(const Arg& a, const Arg& b) {
  if (a.short_name() != 0 && b.answers_to(a.short_name())) return true;
  for (const char letter : a.short_aliases())
    if (b.answers_to(letter)) return true;
  return false;
}

/// Whether `flag`'s long or short option is one of `a`'s.
/// Whether `a` takes the long option or the letter of `cmd`'s version flag (`Command::version_flag`).
constexpr bool takes_the_version_option(const Command& cmd, const Arg& a) {
  return a.answers_to(cmd.version_long_name()) || a.answers_to(cmd.version_letter());
}

/// The rule that `a` and `b`, an argument before it, break by sharing a name: of their names, the id is
/// named before a long option, and a long option before a short one.
constexpr Diagnostic check_shared_name(RuleSite command, const Arg& a, const Arg& b) {
  if (a.id() == b.id()) return rules::two_arguments_share_an_id(command, a.id());
  if (shares_a_long_option(a, b)) return rules::two_arguments_share_a_long_option(command, a.id());
  return rules::two_arguments_share_a_short_option(command, a.id());
}

/// The rules about the arguments that `a` conflicts with.
constexpr Diagnostic check_conflicts(RuleSite command, const Arg& a, const ArgNames& names) {
  const auto conflict = [&](std::string_view other) -> Diagnostic {
    if (other == a.id()) return rules::an_argument_conflicts_with_itself(command, a.id());
    if (!names.declares(other)) return rules::a_conflict_names_an_undeclared_argument(command, a.id());
    return {};
  };
  if (!a.conflicts_with().empty())
    if (Diagnostic d = conflict(a.conflicts_with()); !d.ok()) return d;
  for (std::string_view other : a.conflicts_with_all())
    if (Diagnostic d = conflict(other); !d.ok()) return d;
  return {};
}

/// Whether two of `choices` have one name.
constexpr bool repeats_a_choice(std::span<const Choice> choices) {
  NameTable names(choices.size());
  for (std::size_t c = 0; c < choices.size(); ++c)
    if (names.add(choices[c].name, c) != c) return true;
  return false;
}

/// The rules about the arguments of `cmd`: each argument alone, against those before it, and the order
/// of the positionals. With `stop` false, a broken rule is only returned, in a constant expression too.
constexpr Diagnostic check_args(const Command& cmd, bool stop = true) {
  RuleSite command(cmd.name(), stop);
  const auto args = cmd.args();
  ArgNames names(args, cmd.help_long_name(), cmd.help_letter());
  bool optional_positional_seen = false;
  bool multiple_positional_seen = false;
  // The table indexed as a pointer: one step of constant evaluation, where a span's index and size are
  // several each.
  const Arg* const table = args.data();
  for (std::size_t i = 0, count = args.size(); i < count; ++i) {
    const Arg& a = table[i];
    command.index = i;
    if (a.id().empty()) return rules::an_argument_has_no_id(command, a.id());
    // against the arguments before it: the first of them that shares a name with it is named
    if (const std::size_t first = names.first_sharing(i); first != i)
      return check_shared_name(command, a, table[first]);
    if (names.first_taking_help() == i) return rules::the_help_option_is_built_in(command, a.id());
    if (!cmd.version().empty() && takes_the_version_option(cmd, a))
      return rules::the_version_option_is_built_in(command, a.id());
    if (a.is_global() && a.is_positional())
      return rules::a_global_argument_must_be_an_option(command, a.id());
    if (a.has_range()) {
      if (!is_whole(a.storage())) return rules::a_range_needs_whole_numbers(command, a.id());
      if (a.range().min > a.range().max) return rules::a_range_is_empty(command, a.id());
      const ValueType& type = a.value_type();
      if (a.range().min < type.min ||
          (a.range().max > 0 && static_cast<std::uint64_t>(a.range().max) > type.max))
        return rules::a_range_is_wider_than_its_type(command, a.id());
    }
    if (a.storage() == ValueStorage::Choice && a.choices().empty() && a.takes_value())
      return rules::an_enum_value_needs_its_names(command, a.id());
    if (!a.choices().empty()) {
      if (a.storage() != ValueStorage::Text && a.storage() != ValueStorage::Choice)
        return rules::choices_need_a_text_value(command, a.id());
      if (repeats_a_choice(a.choices())) return rules::two_choices_share_a_name(command, a.id());
    }
    if (a.min_values() > 1 && !a.is_positional() && a.action() != Action::Append)
      return rules::a_minimum_count_needs_several_values(command, a.id());
    if (Diagnostic d = check_value_settings(command, a); !d.ok()) return d;
    if (a.is_positional()) {
      if (a.is_flag()) return rules::a_flag_needs_a_long_or_short_option(command, a.id());
      if (multiple_positional_seen)
        return rules::a_positional_follows_a_multi_valued_positional(command, a.id());
      if (a.is_required() && optional_positional_seen)
        return rules::a_required_positional_follows_an_optional_one(command, a.id());
      optional_positional_seen = optional_positional_seen || !a.is_required();
      multiple_positional_seen = a.is_multiple();
    } else if (a.is_rest_of_line()) {
      return rules::only_a_positional_can_take_the_rest_of_the_line(command, a.id());
    }
    if (!a.values_at_once_fit()) return rules::values_at_once_need_an_option_and_a_count(command, a.id());
    if (a.takes_the_last() && (a.is_positional() || a.is_multiple() || a.is_count()))
      return rules::only_a_single_valued_option_takes_its_last_value(command, a.id());
    if (a.is_negatable() && (a.action() != Action::SetTrue || a.long_name().empty()))
      return rules::only_a_flag_with_a_long_option_can_be_negated(command, a.id());
    if (a.has_implicit_value() && (!a.takes_value() || a.is_positional()))
      return rules::only_an_option_that_takes_a_value_has_an_implicit_value(command, a.id());
    if (a.has_implicit_value() && !parses_as_its_type(a, a.implicit_value()))
      return rules::the_implicit_value_does_not_parse_as_the_value_type(command, a.id());
    if (a.has_default() && a.is_negatable()) {
      if (a.default_value() != "true" && a.default_value() != "false")
        return rules::a_negatable_flag_has_a_default_other_than_true_or_false(command, a.id());
    } else if (a.has_default()) {
      if (a.is_flag()) return rules::a_flag_that_cannot_be_negated_has_a_default_value(command, a.id());
      // At compile time where the value type's words can be checked there, else at run time (before
      // the first parse, `Command::has_defaults_to_check`).
      const ValueFault fault = check_default(a);
      if (fault != ValueFault::None && fault != ValueFault::Unchecked)
        return rules::the_default_value_does_not_parse_as_the_value_type(command, a.id());
      if (a.is_required()) return rules::a_required_argument_has_a_default_value(command, a.id());
    }
    if (a.has_conflicts())
      if (Diagnostic d = check_conflicts(command, a, names); !d.ok()) return d;
    if (a.has_requirements() && !names.declares_requirements_of(a))
      return rules::a_requirement_names_an_undeclared_argument(command, a.id());
  }
  return {};
}

constexpr Diagnostic check_names_below(const GlobalNames& globals, std::span<const Command> below) {
  for (const Command& sub : below) {
    for (const Arg& a : sub.args())
      if (globals.take_an_option_of(a))
        return rules::a_name_is_taken_by_a_global_option_above(sub.name(), a.id());
    if (Diagnostic d = check_names_below(globals, sub.subcommands()); !d.ok()) return d;
  }
  return {};
}

/// The rule between the global options of `cmd` and the arguments of every command below it: no name
/// of one of them may be one of a global option's.
constexpr Diagnostic check_globals_below(const Command& cmd, std::span<const Command> below) {
  if (below.empty()) return {};
  bool has_globals = false;
  for (const Arg& a : cmd.args()) has_globals = has_globals || a.is_global();
  if (!has_globals) return {};
  const GlobalNames globals(cmd.args());
  return check_names_below(globals, below);
}

/// The rules about the argument groups of `cmd`, against its arguments.
constexpr Diagnostic check_groups(const Command& cmd) {
  if (cmd.groups().empty()) return {};
  NameTable ids(cmd.args().size());
  const Arg* const table = cmd.args().data();
  for (std::size_t i = 0, count = cmd.args().size(); i < count; ++i) ids.add(table[i].id(), i);
  for (const ArgGroup& g : cmd.groups()) {
    for (std::string_view member : g.members)
      if (!ids.contains(member)) return rules::a_group_names_an_undeclared_argument(cmd.name(), member);
  }
  return {};
}

/// The rules of a default subcommand (`Command::default_subcommand`): it is one of the command's
/// subcommands, by its name, and a word naming none goes to it, not to a positional of the command.
constexpr Diagnostic check_default_subcommand(const Command& cmd) {
  if (cmd.default_place() == 0 || cmd.takes_external_subcommands()) return {};
  if (cmd.default_place() == Command::kUndeclared)
    return rules::the_default_subcommand_is_not_declared(cmd.name(), "(set after the subcommands)");
  for (const Arg& a : cmd.args())
    if (a.is_positional())
      return rules::a_command_with_a_default_subcommand_has_a_positional(cmd.name(), a.id());
  return {};
}

/// The rules about the subcommands of `cmd` as siblings: their names and aliases. (Each subcommand's own
/// declaration is its own check.) Each name and alias is kept with the first subcommand that has it:
/// the first one before a subcommand that shares a name with it is named, and of that pair's names,
/// the name before an alias.
constexpr Diagnostic check_subcommands(const Command& cmd) {
  const std::string_view command = cmd.name();
  const auto subs = cmd.subcommands();
  if (Diagnostic d = check_default_subcommand(cmd); !d.ok()) return d;
  if (subs.empty()) return {};
  NameTable names(subs.size());
  for (std::size_t i = 0; i < subs.size(); ++i) {
    const Command& s = subs[i];
    if (s.name() == builtins::kHelpCommandName)
      return rules::the_help_subcommand_is_built_in(command, s.name());
    std::size_t first = names.add(s.name(), i);
    for (const auto aliases : {s.aliases(), s.visible_aliases()}) {
      for (std::string_view alias : aliases) {
        const std::size_t other = names.add(alias, i);
        if (other < first) first = other;
      }
    }
    if (first == i) continue;
    const Command& t = subs[first];
    if (t.name() == s.name()) return rules::two_subcommands_share_a_name(command, s.name());
    if (t.has_alias(s.name())) return rules::a_subcommand_name_is_an_alias_of_another(command, s.name());
    for (const auto aliases : {s.aliases(), s.visible_aliases()}) {
      for (std::string_view alias : aliases)
        if (alias == t.name() || t.has_alias(alias)) return rules::an_alias_is_already_taken(command, alias);
    }
  }
  return {};
}

/// The rule that giving `cmd` a version adds: no argument may take the version option. (The others
/// were checked when its arguments were set.)
constexpr Diagnostic check_version(const Command& cmd) {
  if (cmd.version().empty()) return {};
  for (const Arg& a : cmd.args())
    if (takes_the_version_option(cmd, a)) return rules::the_version_option_is_built_in(cmd.name(), a.id());
  return {};
}

// Defined here for command.hpp's setters, which see only the declarations.
constexpr void check_default_named(const Command& command, std::string_view name) {
  if (std::is_constant_evaluated()) (void)rules::the_default_subcommand_is_not_declared(command.name(), name);
}
constexpr void check_set(const Command& command, Setting setting) {
  if (!std::is_constant_evaluated()) return;
  switch (setting) {
    case Setting::Args:
      (void)check_args(command);
      if (!command.groups().empty()) (void)check_groups(command);
      if (command.default_place() != 0) (void)check_default_subcommand(command);
      (void)check_globals_below(command, command.subcommands());
      break;
    case Setting::Version:
      (void)check_version(command);
      break;
    case Setting::Groups:
      // The arguments may be set after the groups, and check them then.
      if (!command.args().empty()) (void)check_groups(command);
      break;
    case Setting::Subcommands:
      (void)check_subcommands(command);
      (void)check_globals_below(command, command.subcommands());
      // A subcommand's declaration is complete once it is in its parent's table: its groups are
      // checked even if it declares no arguments.
      for (const Command& sub : command.subcommands()) (void)check_groups(sub);
      break;
  }
}

}  // namespace detail
}  // namespace cli_parse::cmdline
