// Declaration checks, on both sides of each rule: a declaration that breaks it is named (the rule, the
// command and the argument or name concerned), and one that comes close without breaking it passes.
// The close declarations are constants, so the checks their setters run at compile time pass them too;
// the breaking ones are built at run time, since built in a constant expression they would not
// compile (the compile-time side of that is tests/cmdline/declaration_errors/). Then the run-time check
// that a first parse runs in builds without NDEBUG.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "test_grammar.hpp"

namespace {

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::ArgGroup;
using cli_parse::cmdline::Command;
using cli_parse::cmdline::DeclarationError;
using cli_parse::cmdline::Diagnostic;

// --- the arguments of each pair ---

constexpr Arg kNoId[] = {Arg("").long_name("x")};
// One character is enough for an id: only the empty one breaks the rule, which is why the expected
// diagnostic for that case has an empty subject.
constexpr Arg kShortId[] = {Arg("_").long_name("x")};

// The long names differ, so the repeated id is the only thing that can clash here.
constexpr Arg kSameId[] = {Arg("a").long_name("a"), Arg("a").long_name("b")};
// Ids are compared whole: "a" being the start of "ab" is no clash.
constexpr Arg kPrefixId[] = {Arg("a").long_name("a"), Arg("ab").long_name("b")};

// The expected subject is "b", the later of the two in the table, since "a" had the name first.
constexpr Arg kSameLong[] = {Arg("a").long_name("x"), Arg("b").long_name("x")};
// positionals have no long option, so none of them shares one
constexpr Arg kLongNearly[] = {Arg("a").long_name("x"), Arg("b").long_name("x-y"), Arg("c"), Arg("d")};

// As with long names, the later argument "b" is the one to be named. The close table shows that
// case counts: 'x' and 'X' are two different letters.
constexpr Arg kSameShort[] = {Arg("a").short_name('x'), Arg("b").short_name('x')};
// options without a short letter share none
constexpr Arg kShortNearly[] = {Arg("a").short_name('x'), Arg("b").short_name('X'), Arg("c").long_name("c"),
                                Arg("d").long_name("d")};

// No version or other setting is needed for this to break: the row builds a plain command from it,
// and --help is already taken there.
constexpr Arg kHelpLong[] = {Arg("a").long_name("help")};
constexpr Arg kHelpShort[] = {Arg("a").short_name('h')};
// Only the option spellings are reserved. The id "help" is free, "helper" merely starts with the
// reserved word, and 'H' differs from 'h' by case.
constexpr Arg kHelpNearly[] = {Arg("help").long_name("helper").short_name('H')};

constexpr Arg kVersionLong[] = {Arg("a").long_name("version")};
constexpr Arg kVersionShort[] = {Arg("a").short_name('V')};
constexpr Arg kVerbose[] = {Arg("verbose").action(Action::SetTrue).long_name("verbose").short_name('v'),
                            Arg("level").value_type<std::uint32_t>().long_name("level").short_name('l')};
constexpr Arg kOwnVersion[] = {Arg("version").action(Action::SetTrue).long_name("version").short_name('V')};

constexpr Arg kPositionalFlag[] = {Arg("a").action(Action::SetTrue)};
// a flag with a short option only, and a positional truth value that is not a flag
constexpr Arg kFlagNearly[] = {Arg("a").action(Action::SetTrue).short_name('a'), Arg("b").value_type<bool>()};

// "a" would take every word that follows, leaving none that could be told apart as "b".
constexpr Arg kAfterMultiple[] = {Arg("a").one_or_more(), Arg("b")};
// Append on a positional collects several values just as one_or_more does, so the same rule has to
// catch it.
constexpr Arg kAfterAppend[] = {Arg("a").action(Action::Append), Arg("b")};
// "b" is found by its name and not by its place, so it may come after the multi-valued positional.
// This one table is the close side of both rows above.
constexpr Arg kOptionAfterMultiple[] = {Arg("a").one_or_more(), Arg("b").long_name("b")};

// Words fill positionals in order, so a single word would go to "a" and the required "b" could not
// be given without it.
constexpr Arg kRequiredAfterOptional[] = {Arg("a").required(false), Arg("b").required(true)};
// left unset is not required
constexpr Arg kRequiredAfterUnset[] = {Arg("a"), Arg("b").required(true)};
// Required first, then optional, is the allowed order. "c" is required and comes after the
// optional "b", but as an option it has no place in that order.
constexpr Arg kRequiredNearly[] = {Arg("a").required(true), Arg("b").required(false),
                                   Arg("c").long_name("c").required(true)};

constexpr Arg kRestOption[] = {Arg("a").long_name("a").rest_of_line()};
constexpr Arg kRestNearly[] = {Arg("b").long_name("b").one_or_more(), Arg("a").rest_of_line()};

constexpr Arg kBadU32Default[] = {Arg("a").value_type<std::uint32_t>().default_value("4294967296")};
constexpr Arg kBadBoolDefault[] = {Arg("a").value_type<bool>().long_name("a").default_value("maybe")};
constexpr Arg kBadTextDefault[] = {Arg("a").default_value("\xff")};
constexpr Arg kDefaultsNearly[] = {
    Arg("a").value_type<std::uint32_t>().long_name("a").default_value("4294967295"),
    Arg("b").value_type<std::uint64_t>().long_name("b").default_value("18446744073709551615"),
    Arg("c").value_type<bool>().long_name("c").default_value("true"),
    Arg("d").long_name("d").default_value("caf\xc3\xa9"),
    Arg("e").value_type<std::filesystem::path>().long_name("e").default_value("\xff"),
};

// A default would mean the argument is never missing, which contradicts requiring it. The close
// table differs in the required flag alone.
constexpr Arg kRequiredDefault[] = {Arg("a").required(true).default_value("x")};
constexpr Arg kOptionalDefault[] = {Arg("a").required(false).default_value("x")};

constexpr Arg kSelfConflict[] = {Arg("a").long_name("a").conflicts_with("a")};
constexpr Arg kConflictBefore[] = {Arg("b").long_name("b"), Arg("a").long_name("a").conflicts_with("b")};

// The expected subject is "a", the argument that declares the conflict, and not the unknown "zz".
// For groups it is the other way round: there the unknown member itself is named.
constexpr Arg kConflictUnknown[] = {Arg("a").long_name("a").conflicts_with("zz")};
// the other argument may come later in the table
constexpr Arg kConflictAfter[] = {Arg("a").long_name("a").conflicts_with("b"), Arg("b").long_name("b")};

constexpr Arg kGroupArgs[] = {Arg("a").long_name("a"), Arg("b").long_name("b")};
constexpr std::string_view kUnknownMember[] = {"zz"};
constexpr ArgGroup kBadGroup[] = {{"g", kUnknownMember, true}};
// Members are listed in the reverse of the argument table's order, which a group may do.
constexpr std::string_view kBothMembers[] = {"b", "a"};
// a group may be named like no argument, and may be empty
constexpr ArgGroup kGroupsNearly[] = {{"zz", kBothMembers, false}, {"empty", {}, true}};

// the other spellings of an option: aliases, short aliases
constexpr std::string_view kAliasA[] = {"a"};
// Starts with the long name "a" without being equal to it, so it stays free.
constexpr std::string_view kAliasAb[] = {"ab"};
constexpr std::string_view kAliasHelp[] = {"help"};
constexpr std::string_view kAliasHelper[] = {"helper"};
constexpr Arg kAliasIsLong[] = {Arg("a").long_name("a"), Arg("b").long_name("b").aliases(kAliasA)};
constexpr Arg kAliasNearly[] = {Arg("a").long_name("a"), Arg("b").long_name("b").visible_aliases(kAliasAb)};
// Each letter of the string is an alias of its own. The clash is on the second, 'x', so a check
// that stopped at 'y' would miss it.
constexpr Arg kShortAliasTaken[] = {Arg("a").short_name('x'), Arg("b").long_name("b").short_aliases("yx")};
constexpr Arg kShortAliasNearly[] = {Arg("a").short_name('x'), Arg("b").long_name("b").short_aliases("yX")};
constexpr Arg kHelpAlias[] = {Arg("a").long_name("a").aliases(kAliasHelp)};
constexpr Arg kHelperAlias[] = {Arg("a").long_name("a").aliases(kAliasHelper)};

// the new kinds of values
constexpr cli_parse::cmdline::Choice kXY[] = {"x", "y"};
constexpr cli_parse::cmdline::Choice kXX[] = {"x", "x"};
constexpr cli_parse::cmdline::Choice kXCapitalX[] = {"x", "X"};
constexpr Arg kGlobalPositional[] = {Arg("a").global()};
constexpr Arg kGlobalOption[] = {Arg("a").long_name("a").global()};
constexpr Arg kRangeOnText[] = {Arg("a").long_name("a").range(1, 2)};
constexpr Arg kRangeOnSigned[] = {Arg("a").long_name("a").value_type<std::int32_t>().range(-1, 1)};
constexpr Arg kEmptyRange[] = {Arg("a").long_name("a").value_type<std::uint32_t>().range(5, 1)};
constexpr Arg kOneValueRange[] = {Arg("a").long_name("a").value_type<std::uint32_t>().range(1, 1)};
constexpr Arg kChoicesOnNumber[] = {Arg("a").long_name("a").value_type<std::uint32_t>().choices(kXY)};
constexpr Arg kChoicesOnText[] = {Arg("a").long_name("a").choices(kXY)};
constexpr Arg kSameChoice[] = {Arg("a").long_name("a").choices(kXX)};
constexpr Arg kChoicesByCase[] = {Arg("a").long_name("a").choices(kXCapitalX)};
constexpr Arg kDefaultNotAChoice[] = {Arg("a").long_name("a").choices(kXY).default_value("z")};
constexpr Arg kDefaultAChoice[] = {Arg("a").long_name("a").choices(kXY).default_value("y")};
constexpr Arg kDefaultOutOfRange[] = {
    Arg("a").long_name("a").value_type<std::uint32_t>().range(1, 5).default_value("9")};
constexpr Arg kDefaultInRange[] = {
    Arg("a").long_name("a").value_type<std::uint32_t>().range(1, 5).default_value("5")};
constexpr Arg kMinimumOnSingle[] = {Arg("a").long_name("a").min_values(2)};
constexpr Arg kMinimumOnAppend[] = {Arg("a").long_name("a").action(Action::Append).min_values(2)};
constexpr std::string_view kBZz[] = {"b", "zz"};
constexpr std::string_view kJustB[] = {"b"};
constexpr Arg kConflictsUnknown[] = {Arg("a").long_name("a").conflicts_with_all(kBZz),
                                     Arg("b").long_name("b")};
constexpr Arg kConflictsKnown[] = {Arg("a").long_name("a").conflicts_with_all(kJustB),
                                   Arg("b").long_name("b")};

// defaults a flag can never undo, ranges wider than their type, floating and the program's own defaults
constexpr Arg kFlagDefault[] = {Arg("a").long_name("a").action(Action::SetTrue).default_value("true")};
constexpr Arg kCounterDefault[] = {Arg("a").long_name("a").action(Action::Count).default_value("2")};
constexpr Arg kTruthDefault[] = {Arg("a").long_name("a").value_type<bool>().default_value("true"),
                                 Arg("b").long_name("b").value_type<std::uint32_t>().default_value("2")};
constexpr Arg kRangeTooWide[] = {Arg("a").long_name("a").value_type<std::uint32_t>().range(0, 5000000000)};
constexpr Arg kRangeBelowZero[] = {Arg("a").long_name("a").value_type<std::uint8_t>().range(-1, 5)};
constexpr Arg kRangeAtTheBounds[] = {Arg("a").long_name("a").value_type<std::uint32_t>().range(0, UINT32_MAX),
                                     Arg("b").long_name("b").value_type<std::int8_t>().range(-128, 127)};
constexpr Arg kInfiniteDefault[] = {Arg("a").long_name("a").value_type<double>().default_value("1e999")};
constexpr Arg kLargeDefault[] = {Arg("a").long_name("a").value_type<double>().default_value("1e308")};
enum class Unnamed { A, B };
constexpr Arg kEnumNoNames[] = {Arg("a").long_name("a").value_type<Unnamed>()};
constexpr Arg kEnumNamed[] = {Arg("a").long_name("a").choices(kXY).value_type<Unnamed>()};
struct Odd {
  int n = 0;
};
bool cli_parse_value(std::string_view text, Odd& odd, std::string& error) {
  odd.n = text.size() % 2 == 1 ? static_cast<int>(text.size()) : 0;
  if (odd.n == 0) error = "expected a word of an odd length";
  return odd.n != 0;
}
constexpr Arg kOddDefault[] = {Arg("a").long_name("a").value_type<Odd>().default_value("ab")};
constexpr Arg kOddDefaultKept[] = {Arg("a").long_name("a").value_type<Odd>().default_value("abc")};

// a global option's names, taken again below it, at any depth
constexpr Arg kGlobalVerbose[] = {Arg("verbose").long_name("verbose").short_name('v').global()};
// Its id and long name are its own: the letter 'v' alone clashes with the global option above.
constexpr Arg kOwnLetterV[] = {Arg("loud").long_name("loud").short_name('v')};
// Shares its id with the global option but none of its spellings: the long name is longer and the
// letter is a capital. Only spellings are taken from the commands below, so this passes.
constexpr Arg kVerboseAll[] = {Arg("verbose").long_name("verbose-all").short_name('V')};
// Puts the clash two levels under the command it is given to: "d" is clean and "e" takes the
// letter. The arrays are static because commands refer to their tables instead of copying them, so
// the tables must outlive the returned span.
std::span<const Command> clash_below() {
  static const Command deepest[] = {Command("e").args(kOwnLetterV)};
  static const Command below[] = {Command("d").subcommands(deepest)};
  return below;
}
// Stands on the close side of both global rows: once below the global option, and once below a
// command whose "verbose" is local.
constexpr Command kVerboseBelow[] = {Command("d").args(kVerboseAll)};
// a name used beside a global option, by a command that is not below it, is free
constexpr Arg kLocalOnly[] = {Arg("verbose").long_name("verbose")};

// --- the subcommands of each pair ---

constexpr Command kHelpSub[] = {Command("help")};
// An argument's id does not compete with subcommand names, so "help" is free here even on a
// command that has subcommands.
constexpr Arg kArgNamedHelp[] = {Arg("help")};
constexpr Command kHelperSub[] = {Command("helper")};

constexpr Command kTwins[] = {Command("x"), Command("x")};
constexpr Command kInnerX[] = {Command("x")};
// The two commands named "x" are parent and child, not siblings, and names need to differ only
// within one level.
constexpr Command kNestedX[] = {Command("x").subcommands(kInnerX)};

constexpr std::string_view kAliasX[] = {"x"};
constexpr std::string_view kAliasY[] = {"y"};
constexpr std::string_view kAliasXx[] = {"xx"};
constexpr std::string_view kAliasYy[] = {"yy"};
// The alias "y" comes before the command named "y". The diagnostic blames the name in this case,
// under a rule of its own.
constexpr Command kNameIsAlias[] = {Command("x").aliases(kAliasY), Command("y")};
constexpr Command kInnerY[] = {Command("y")};
// the alias of one level is free as a name below it
constexpr Command kAliasAboveName[] = {Command("x").aliases(kAliasY).subcommands(kInnerY)};

// The reverse of the case above: here the name "x" stands first and a later alias repeats it, so
// the alias is reported as taken.
constexpr Command kAliasTaken[] = {Command("x"), Command("y").aliases(kAliasX)};
// Neither command is named "x"; the two aliases clash with each other. The rule and subject are
// the same as when an alias meets a name.
constexpr Command kSameAlias[] = {Command("a").aliases(kAliasX), Command("b").aliases(kAliasX)};
constexpr Command kAliasesApart[] = {Command("x").aliases(kAliasXx), Command("y").aliases(kAliasYy)};

// a rule broken two levels down is found there
// (made at run time, when first asked for: a constant would not compile)
std::span<const Command> deep() {
  // Static for the same reason as in clash_below: the span returned, and the command "d", point
  // into these arrays after the function has ended.
  static const Command help[] = {Command("e").args(kHelpLong)};
  static const Command below[] = {Command("d").subcommands(help)};
  return below;
}
constexpr Command kDeepHelper[] = {Command("e").args(kHelpNearly)};
constexpr Command kDeepNearly[] = {Command("d").subcommands(kDeepHelper)};

// --- the table ---

struct Rule {
  // Also becomes the last part of the test's name, so it must be unique and made of letters,
  // digits and underscores, as googletest requires.
  std::string_view name;
  Command (*breaking)();  // built when called, at run time
  // What validate must return for the breaking command: the rule, the command at fault, which may
  // lie below the root, and the subject.
  Diagnostic named;
  Command close;
};

// The command "c" with `args`, or with `subs` below it.
constexpr Command c(std::span<const Arg> args) { return Command("c").args(args); }
constexpr Command with_subs(std::span<const Command> subs) { return Command("c").subcommands(subs); }

constexpr Rule kRules[] = {
    {"no_id", [] { return c(kNoId); }, {"an_argument_has_no_id", "c", ""}, c(kShortId)},
    {"same_id", [] { return c(kSameId); }, {"two_arguments_share_an_id", "c", "a"}, c(kPrefixId)},
    {"same_long_option",
     [] { return c(kSameLong); },
     {"two_arguments_share_a_long_option", "c", "b"},
     c(kLongNearly)},
    {"same_short_option",
     [] { return c(kSameShort); },
     {"two_arguments_share_a_short_option", "c", "b"},
     c(kShortNearly)},
    {"help_long", [] { return c(kHelpLong); }, {"the_help_option_is_built_in", "c", "a"}, c(kHelpNearly)},
    {"help_short", [] { return c(kHelpShort); }, {"the_help_option_is_built_in", "c", "a"}, c(kHelpNearly)},
    {"version_long",
     [] { return c(kVersionLong).version("1.0"); },
     {"the_version_option_is_built_in", "c", "a"},
     c(kVerbose).version("1.0")},
    {"version_short",
     [] { return c(kVersionShort).version("1.0"); },
     {"the_version_option_is_built_in", "c", "a"},
     c(kOwnVersion)},
    {"positional_flag",
     [] { return c(kPositionalFlag); },
     {"a_flag_needs_a_long_or_short_option", "c", "a"},
     c(kFlagNearly)},
    {"after_one_or_more",
     [] { return c(kAfterMultiple); },
     {"a_positional_follows_a_multi_valued_positional", "c", "b"},
     c(kOptionAfterMultiple)},
    {"after_append",
     [] { return c(kAfterAppend); },
     {"a_positional_follows_a_multi_valued_positional", "c", "b"},
     c(kOptionAfterMultiple)},
    {"required_after_optional",
     [] { return c(kRequiredAfterOptional); },
     {"a_required_positional_follows_an_optional_one", "c", "b"},
     c(kRequiredNearly)},
    {"required_after_unset",
     [] { return c(kRequiredAfterUnset); },
     {"a_required_positional_follows_an_optional_one", "c", "b"},
     c(kRequiredNearly)},
    {"rest_of_line_option",
     [] { return c(kRestOption); },
     {"only_a_positional_can_take_the_rest_of_the_line", "c", "a"},
     c(kRestNearly)},
    {"default_u32",
     [] { return c(kBadU32Default); },
     {"the_default_value_does_not_parse_as_the_value_type", "c", "a"},
     c(kDefaultsNearly)},
    {"default_bool",
     [] { return c(kBadBoolDefault); },
     {"the_default_value_does_not_parse_as_the_value_type", "c", "a"},
     c(kDefaultsNearly)},
    {"default_text",
     [] { return c(kBadTextDefault); },
     {"the_default_value_does_not_parse_as_the_value_type", "c", "a"},
     c(kDefaultsNearly)},
    {"required_with_default",
     [] { return c(kRequiredDefault); },
     {"a_required_argument_has_a_default_value", "c", "a"},
     c(kOptionalDefault)},
    {"self_conflict",
     [] { return c(kSelfConflict); },
     {"an_argument_conflicts_with_itself", "c", "a"},
     c(kConflictBefore)},
    {"conflict_undeclared",
     [] { return c(kConflictUnknown); },
     {"a_conflict_names_an_undeclared_argument", "c", "a"},
     c(kConflictAfter)},
    {"group_undeclared",
     [] { return c(kGroupArgs).groups(kBadGroup); },
     {"a_group_names_an_undeclared_argument", "c", "zz"},
     c(kGroupArgs).groups(kGroupsNearly)},
    {"help_subcommand",
     [] { return with_subs(kHelpSub); },
     {"the_help_subcommand_is_built_in", "c", "help"},
     c(kArgNamedHelp).subcommands(kHelperSub)},
    {"same_subcommand",
     [] { return with_subs(kTwins); },
     {"two_subcommands_share_a_name", "c", "x"},
     with_subs(kNestedX)},
    {"name_is_alias",
     [] { return with_subs(kNameIsAlias); },
     {"a_subcommand_name_is_an_alias_of_another", "c", "y"},
     with_subs(kAliasAboveName)},
    {"alias_is_name",
     [] { return with_subs(kAliasTaken); },
     {"an_alias_is_already_taken", "c", "x"},
     with_subs(kAliasesApart)},
    {"same_alias",
     [] { return with_subs(kSameAlias); },
     {"an_alias_is_already_taken", "c", "x"},
     with_subs(kAliasesApart)},
    {"deep_below",
     [] { return with_subs(deep()); },
     {"the_help_option_is_built_in", "e", "a"},
     with_subs(kDeepNearly)},
    {"alias_takes_a_long_option",
     [] { return c(kAliasIsLong); },
     {"two_arguments_share_a_long_option", "c", "b"},
     c(kAliasNearly)},
    {"short_alias_taken",
     [] { return c(kShortAliasTaken); },
     {"two_arguments_share_a_short_option", "c", "b"},
     c(kShortAliasNearly)},
    {"help_alias", [] { return c(kHelpAlias); }, {"the_help_option_is_built_in", "c", "a"}, c(kHelperAlias)},
    {"global_positional",
     [] { return c(kGlobalPositional); },
     {"a_global_argument_must_be_an_option", "c", "a"},
     c(kGlobalOption)},
    {"range_on_text",
     [] { return c(kRangeOnText); },
     {"a_range_needs_whole_numbers", "c", "a"},
     c(kRangeOnSigned)},
    {"empty_range", [] { return c(kEmptyRange); }, {"a_range_is_empty", "c", "a"}, c(kOneValueRange)},
    {"choices_on_number",
     [] { return c(kChoicesOnNumber); },
     {"choices_need_a_text_value", "c", "a"},
     c(kChoicesOnText)},
    {"same_choice", [] { return c(kSameChoice); }, {"two_choices_share_a_name", "c", "a"}, c(kChoicesByCase)},
    {"default_not_a_choice",
     [] { return c(kDefaultNotAChoice); },
     {"the_default_value_does_not_parse_as_the_value_type", "c", "a"},
     c(kDefaultAChoice)},
    {"default_out_of_range",
     [] { return c(kDefaultOutOfRange); },
     {"the_default_value_does_not_parse_as_the_value_type", "c", "a"},
     c(kDefaultInRange)},
    {"flag_default",
     [] { return c(kFlagDefault); },
     {"a_flag_that_cannot_be_negated_has_a_default_value", "c", "a"},
     c(kTruthDefault)},
    {"counter_default",
     [] { return c(kCounterDefault); },
     {"a_flag_that_cannot_be_negated_has_a_default_value", "c", "a"},
     c(kTruthDefault)},
    {"range_wider_than_type",
     [] { return c(kRangeTooWide); },
     {"a_range_is_wider_than_its_type", "c", "a"},
     c(kRangeAtTheBounds)},
    {"range_below_unsigned",
     [] { return c(kRangeBelowZero); },
     {"a_range_is_wider_than_its_type", "c", "a"},
     c(kRangeAtTheBounds)},
    {"default_not_finite",
     [] { return c(kInfiniteDefault); },
     {"the_default_value_does_not_parse_as_the_value_type", "c", "a"},
     c(kLargeDefault)},
    {"enum_without_names",
     [] { return c(kEnumNoNames); },
     {"an_enum_value_needs_its_names", "c", "a"},
     c(kEnumNamed)},
    // the program's own parse runs at run time only
    {"default_refused_by_its_type",
     [] { return c(kOddDefault); },
     {"the_default_value_does_not_parse_as_the_value_type", "c", "a"},
     c(kOddDefaultKept)},
    {"minimum_on_single",
     [] { return c(kMinimumOnSingle); },
     {"a_minimum_count_needs_several_values", "c", "a"},
     c(kMinimumOnAppend)},
    {"conflicts_undeclared",
     [] { return c(kConflictsUnknown); },
     {"a_conflict_names_an_undeclared_argument", "c", "a"},
     c(kConflictsKnown)},
    {"global_name_below",
     [] { return c(kGlobalVerbose).subcommands(clash_below()); },
     {"a_name_is_taken_by_a_global_option_above", "e", "loud"},
     c(kGlobalVerbose).subcommands(kVerboseBelow)},
    {"global_name_below_set_after",
     [] { return with_subs(clash_below()).args(kGlobalVerbose); },
     {"a_name_is_taken_by_a_global_option_above", "e", "loud"},
     c(kLocalOnly).subcommands(kVerboseBelow)},
};
constexpr std::size_t kRuleCount = std::size(kRules);

// Turns a diagnostic into one string, so that a failed comparison prints both sides readably and
// covers all three parts at once. For the row "same_id" it gives: two_arguments_share_an_id (in
// 'c', about 'a').
std::string text(const Diagnostic& d) {
  if (d.ok()) return "ok";
  return std::string(d.problem) + " (in '" + std::string(d.command) + "', about '" + std::string(d.subject) +
         "')";
}

// The parameter is an index into kRules, so each row runs and is reported as a separate test.
class Rules : public testing::TestWithParam<std::size_t> {};

TEST_P(Rules, NameWhatBreaksThemAndPassWhatComesClose) {
  const Rule& rule = kRules[GetParam()];
  const Command breaking = rule.breaking();
  const Diagnostic found = cli_parse::cmdline::validate(breaking);
  EXPECT_EQ(text(found), text(rule.named));
  // A rule about an argument says where it stands among its command's (the record layer names the
  // field from it).
  if (found.index != Diagnostic::kNoPlace && found.command == breaking.name()) {
    ASSERT_LT(found.index, breaking.args().size());
    EXPECT_EQ(breaking.args()[found.index].id(), found.subject);
  }
  EXPECT_EQ(text(cli_parse::cmdline::validate(rule.close)), "ok");
}

// The range excludes its end, so the indices run from 0 to kRuleCount - 1 and stay inside the
// table.
INSTANTIATE_TEST_SUITE_P(Declarations, Rules, testing::Range<std::size_t>(0, kRuleCount),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                           return std::string(kRules[row.param].name);
                         });

// --- the run-time check ---

// The message of the error the run-time check throws, or "no error".
std::string error_of(const Command& cmd) {
  // A sound declaration returns from the check normally and falls through to "no error". The
  // message is copied into the returned string while the exception still exists.
  try {
    cli_parse::cmdline::check_declaration(cmd);
  } catch (const DeclarationError& e) {
    return e.what();
  }
  return "no error";
}

TEST(DeclarationError, NamesTheRuleTheCommandAndTheSubjectShownSafely) {
  EXPECT_EQ(error_of(test_grammar::kTool), "no error");
  // The command named is "e", where the rule is broken, although the check was started on "c". The
  // rule's underscores appear as spaces in the message.
  EXPECT_EQ(error_of(with_subs(deep())),
            "command 'e' breaks a declaration rule: the help option is built in ('a')");
  EXPECT_EQ(error_of(c(kSameLong)),
            "command 'c' breaks a declaration rule: two arguments share a long option ('b')");
  // names are the program's own, but may have been made at run time
  constexpr Arg kOddArgs[] = {Arg("a\x1b[2J").long_name("x"), Arg("a\x1b[2J").long_name("y")};
  // The quote, the newline and the escape character are each written out as visible text, so a
  // name cannot end its own quotes, break the line or send a control sequence to the terminal. The
  // printable "[2J" after the escape character stays as it is.
  EXPECT_EQ(error_of(Command("c'\n").args(kOddArgs)),
            "command 'c\\'\\n' breaks a declaration rule: two arguments share an id ('a\\u{1b}[2J')");
}

// These tests see NDEBUG as the library was built: one build type for the whole project.
const std::vector<std::string_view> kWords{"c"};

// The only word is the program's name, so nothing on the command line touches the clashing
// options. Whatever differs between the two builds comes from the declaration check.
TEST(FirstParse, ChecksARootBuiltAtRunTimeInDebugBuildsOnly) {
  const Command breaking = c(kSameLong);
#ifdef NDEBUG
  // nothing on the way of a parse: it runs as declared
  EXPECT_TRUE(breaking.try_parse(kWords).has_value());
#else
  try {
    (void)breaking.try_parse(kWords);
    // Reached only if the parse returned without throwing. Without this line the test would then
    // pass silently.
    ADD_FAILURE() << "the first parse did not check the declaration";
  } catch (const DeclarationError& e) {
    // The exception carries the diagnostic itself beside its message, so a caller can read the
    // rule, command and subject separately.
    EXPECT_EQ(text(e.diagnostic()), "two_arguments_share_a_long_option (in 'c', about 'b')");
  }
#endif
}

TEST(DeclarationError, NamesThePlaceOfTheArgument) {
  EXPECT_EQ(cli_parse::cmdline::validate(c(kSameLong)).index, 1u);
  EXPECT_EQ(cli_parse::cmdline::validate(c(kConflictsUnknown)).index, 0u);
  EXPECT_EQ(cli_parse::cmdline::validate(Command("c").args(kGroupArgs).groups(kBadGroup)).index,
            Diagnostic::kNoPlace);
}

TEST(FirstParse, ChecksTheDefaultsNoConstantCouldCheckInEveryBuild) {
  // Both constants compiled: the program's parse cannot run at compile time.
  static constexpr Command kRefused = c(kOddDefault);
  static constexpr Command kKept = c(kOddDefaultKept);
  static_assert(kRefused.has_defaults_to_check() && !c(kLargeDefault).has_defaults_to_check());
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      (void)kRefused.try_parse(kWords);
      ADD_FAILURE() << "a default that does not parse became a value";
    } catch (const DeclarationError& e) {
      EXPECT_STREQ(e.what(),
                   "command 'c' breaks a declaration rule: the default value does not parse as the value "
                   "type ('a')");
    }
  }
  auto kept = kKept.try_parse(kWords);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->take_one<Odd>("a")->n, 3);
}

// The order of steps matters: the table must be sound at the first parse and broken only
// afterwards, so that a later success shows that no second check took place.
TEST(FirstParse, ChecksOnceAndAgainAfterARunTimeSetter) {
  // A table changed after the first parse breaks a rule that later parses, which do not check, miss.
  std::array<Arg, 2> args{Arg("a").long_name("x"), Arg("b").long_name("y")};
  // The command refers to this array and does not copy it, which is what lets the later change
  // reach root, copy and changed alike.
  const Command root = Command("c").args(args);
  EXPECT_TRUE(root.try_parse(kWords).has_value());
  // Copied after root has been checked. The copy's own parse below must succeed on the broken
  // table, so it has to take over the fact that the check is done.
  const Command copy = root;
  // The setter returns a changed argument and leaves the old one alone, so the result is assigned
  // back. From here on "a" and "b" both have the long name "x".
  args[1] = args[1].long_name("x");
  EXPECT_TRUE(root.try_parse(kWords).has_value());
  EXPECT_TRUE(copy.try_parse(kWords).has_value());
  // a setter called at run time gives a command that is checked before its own first parse
  const Command changed = root.about("changed");
#ifdef NDEBUG
  // Without the check the broken table goes unnoticed, since the parse is given no option to look
  // up.
  EXPECT_TRUE(changed.try_parse(kWords).has_value());
#else
  // about() has nothing to do with the arguments, yet its result does not inherit root's finished
  // check. Its first parse looks at the table again and finds the shared long name.
  EXPECT_THROW((void)changed.try_parse(kWords), DeclarationError);
#endif
}

}  // namespace
