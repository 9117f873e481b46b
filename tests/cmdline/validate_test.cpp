// Declaration checks, on both sides of each rule: a declaration that breaks it is named (the problem,
// the command and the argument or name concerned), and one that comes close without breaking it passes.
// Both are worked out in constant expressions, as a grammar's own check is.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "cli_parse/cmdline/validate.hpp"
#include "test_grammar.hpp"

namespace {

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::ArgGroup;
using cli_parse::cmdline::Command;
using cli_parse::cmdline::Diagnostic;
using cli_parse::cmdline::ValueType;

static_assert(cli_parse::cmdline::validate(test_grammar::kTool).ok());

// --- the arguments of each pair ---

constexpr Arg kNoId[] = {Arg("").long_name("x")};
constexpr Arg kShortId[] = {Arg("_").long_name("x")};

constexpr Arg kSameId[] = {Arg("a").long_name("a"), Arg("a").long_name("b")};
constexpr Arg kPrefixId[] = {Arg("a").long_name("a"), Arg("ab").long_name("b")};

constexpr Arg kSameLong[] = {Arg("a").long_name("x"), Arg("b").long_name("x")};
// positionals have no long option, so none of them shares one
constexpr Arg kLongNearly[] = {Arg("a").long_name("x"), Arg("b").long_name("x-y"), Arg("c"), Arg("d")};

constexpr Arg kSameShort[] = {Arg("a").short_name('x'), Arg("b").short_name('x')};
// options without a short letter share none
constexpr Arg kShortNearly[] = {Arg("a").short_name('x'), Arg("b").short_name('X'), Arg("c").long_name("c"),
                                Arg("d").long_name("d")};

constexpr Arg kHelpLong[] = {Arg("a").long_name("help")};
constexpr Arg kHelpShort[] = {Arg("a").short_name('h')};
constexpr Arg kHelpNearly[] = {Arg("help").long_name("helper").short_name('H')};

constexpr Arg kVersionLong[] = {Arg("a").long_name("version")};
constexpr Arg kVersionShort[] = {Arg("a").short_name('V')};
constexpr Arg kVerbose[] = {Arg("verbose").action(Action::SetTrue).long_name("verbose").short_name('v'),
                            Arg("level").value_type(ValueType::U32).long_name("level").short_name('l')};
constexpr Arg kOwnVersion[] = {Arg("version").action(Action::SetTrue).long_name("version").short_name('V')};

constexpr Arg kPositionalFlag[] = {Arg("a").action(Action::SetTrue)};
// a flag with a short option only, and a positional truth value that is not a flag
constexpr Arg kFlagNearly[] = {Arg("a").action(Action::SetTrue).short_name('a'),
                               Arg("b").value_type(ValueType::Bool)};

constexpr Arg kAfterMultiple[] = {Arg("a").one_or_more(), Arg("b")};
constexpr Arg kAfterAppend[] = {Arg("a").action(Action::Append), Arg("b")};
constexpr Arg kOptionAfterMultiple[] = {Arg("a").one_or_more(), Arg("b").long_name("b")};

constexpr Arg kRequiredAfterOptional[] = {Arg("a").required(false), Arg("b").required(true)};
// left unset is not required
constexpr Arg kRequiredAfterUnset[] = {Arg("a"), Arg("b").required(true)};
constexpr Arg kRequiredNearly[] = {Arg("a").required(true), Arg("b").required(false),
                                   Arg("c").long_name("c").required(true)};

constexpr Arg kRestOption[] = {Arg("a").long_name("a").takes_rest_of_line()};
constexpr Arg kRestNearly[] = {Arg("b").long_name("b").one_or_more(), Arg("a").takes_rest_of_line()};

constexpr Arg kBadU32Default[] = {Arg("a").value_type(ValueType::U32).default_value("4294967296")};
constexpr Arg kBadBoolDefault[] = {
    Arg("a").value_type(ValueType::Bool).long_name("a").default_value("maybe")};
constexpr Arg kBadTextDefault[] = {Arg("a").default_value("\xff")};
constexpr Arg kDefaultsNearly[] = {
    Arg("a").value_type(ValueType::U32).long_name("a").default_value("4294967295"),
    Arg("b").value_type(ValueType::U64).long_name("b").default_value("18446744073709551615"),
    Arg("c").value_type(ValueType::Bool).long_name("c").default_value("true"),
    Arg("d").long_name("d").default_value("caf\xc3\xa9"),
    Arg("e").value_type(ValueType::Path).long_name("e").default_value("\xff"),
};

constexpr Arg kRequiredDefault[] = {Arg("a").required(true).default_value("x")};
constexpr Arg kOptionalDefault[] = {Arg("a").required(false).default_value("x")};

constexpr Arg kSelfConflict[] = {Arg("a").long_name("a").conflicts_with("a")};
constexpr Arg kConflictBefore[] = {Arg("b").long_name("b"), Arg("a").long_name("a").conflicts_with("b")};

constexpr Arg kConflictUnknown[] = {Arg("a").long_name("a").conflicts_with("zz")};
// the other argument may come later in the table
constexpr Arg kConflictAfter[] = {Arg("a").long_name("a").conflicts_with("b"), Arg("b").long_name("b")};

constexpr Arg kGroupArgs[] = {Arg("a").long_name("a"), Arg("b").long_name("b")};
constexpr std::string_view kUnknownMember[] = {"zz"};
constexpr ArgGroup kBadGroup[] = {{"g", kUnknownMember, true}};
constexpr std::string_view kBothMembers[] = {"b", "a"};
// a group may be named like no argument, and may be empty
constexpr ArgGroup kGroupsNearly[] = {{"zz", kBothMembers, false}, {"empty", {}, true}};

// --- the subcommands of each pair ---

constexpr Command kHelpSub[] = {Command("help")};
constexpr Arg kArgNamedHelp[] = {Arg("help")};
constexpr Command kHelperSub[] = {Command("helper")};

constexpr Command kTwins[] = {Command("x"), Command("x")};
constexpr Command kInnerX[] = {Command("x")};
constexpr Command kNestedX[] = {Command("x").subcommands(kInnerX)};

constexpr std::string_view kAliasX[] = {"x"};
constexpr std::string_view kAliasY[] = {"y"};
constexpr std::string_view kAliasXx[] = {"xx"};
constexpr std::string_view kAliasYy[] = {"yy"};
constexpr Command kNameIsAlias[] = {Command("x").aliases(kAliasY), Command("y")};
constexpr Command kInnerY[] = {Command("y")};
// the alias of one level is free as a name below it
constexpr Command kAliasAboveName[] = {Command("x").aliases(kAliasY).subcommands(kInnerY)};

constexpr Command kAliasTaken[] = {Command("x"), Command("y").aliases(kAliasX)};
constexpr Command kSameAlias[] = {Command("a").aliases(kAliasX), Command("b").aliases(kAliasX)};
constexpr Command kAliasesApart[] = {Command("x").aliases(kAliasXx), Command("y").aliases(kAliasYy)};

// a rule broken two levels down is found there
constexpr Command kDeepHelp[] = {Command("e").args(kHelpLong)};
constexpr Command kDeep[] = {Command("d").subcommands(kDeepHelp)};
constexpr Command kDeepHelper[] = {Command("e").args(kHelpNearly)};
constexpr Command kDeepNearly[] = {Command("d").subcommands(kDeepHelper)};

// --- the table ---

struct Rule {
  std::string_view name;
  Command breaking;
  Diagnostic named;
  Command close;
};

// The command "c" with `args`, or with `subs` below it.
constexpr Command c(std::span<const Arg> args) { return Command("c").args(args); }
constexpr Command with_subs(std::span<const Command> subs) { return Command("c").subcommands(subs); }

constexpr Rule kRules[] = {
    {"no_id", c(kNoId), {"an argument has no id", "c", ""}, c(kShortId)},
    {"same_id", c(kSameId), {"two arguments share an id", "c", "a"}, c(kPrefixId)},
    {"same_long_option", c(kSameLong), {"two arguments share a long option", "c", "b"}, c(kLongNearly)},
    {"same_short_option", c(kSameShort), {"two arguments share a short option", "c", "b"}, c(kShortNearly)},
    {"help_long", c(kHelpLong), {"the help option is built in", "c", "a"}, c(kHelpNearly)},
    {"help_short", c(kHelpShort), {"the help option is built in", "c", "a"}, c(kHelpNearly)},
    {"version_long",
     c(kVersionLong).version("1.0"),
     {"the version option is built in", "c", "a"},
     c(kVerbose).version("1.0")},
    {"version_short",
     c(kVersionShort).version("1.0"),
     {"the version option is built in", "c", "a"},
     c(kOwnVersion)},
    {"positional_flag",
     c(kPositionalFlag),
     {"a flag needs a long or short option", "c", "a"},
     c(kFlagNearly)},
    {"after_one_or_more",
     c(kAfterMultiple),
     {"a positional follows a multi-valued positional", "c", "b"},
     c(kOptionAfterMultiple)},
    {"after_append",
     c(kAfterAppend),
     {"a positional follows a multi-valued positional", "c", "b"},
     c(kOptionAfterMultiple)},
    {"required_after_optional",
     c(kRequiredAfterOptional),
     {"a required positional follows an optional one", "c", "b"},
     c(kRequiredNearly)},
    {"required_after_unset",
     c(kRequiredAfterUnset),
     {"a required positional follows an optional one", "c", "b"},
     c(kRequiredNearly)},
    {"rest_of_line_option",
     c(kRestOption),
     {"only a positional can take the rest of the line", "c", "a"},
     c(kRestNearly)},
    {"default_u32",
     c(kBadU32Default),
     {"the default value does not parse as the value type", "c", "a"},
     c(kDefaultsNearly)},
    {"default_bool",
     c(kBadBoolDefault),
     {"the default value does not parse as the value type", "c", "a"},
     c(kDefaultsNearly)},
    {"default_text",
     c(kBadTextDefault),
     {"the default value does not parse as the value type", "c", "a"},
     c(kDefaultsNearly)},
    {"required_with_default",
     c(kRequiredDefault),
     {"a required argument has a default value", "c", "a"},
     c(kOptionalDefault)},
    {"self_conflict", c(kSelfConflict), {"an argument conflicts with itself", "c", "a"}, c(kConflictBefore)},
    {"conflict_undeclared",
     c(kConflictUnknown),
     {"a conflict names an undeclared argument", "c", "a"},
     c(kConflictAfter)},
    {"group_undeclared",
     c(kGroupArgs).groups(kBadGroup),
     {"a group names an undeclared argument", "c", "zz"},
     c(kGroupArgs).groups(kGroupsNearly)},
    {"help_subcommand",
     with_subs(kHelpSub),
     {"the help subcommand is built in", "c", "help"},
     c(kArgNamedHelp).subcommands(kHelperSub)},
    {"same_subcommand", with_subs(kTwins), {"two subcommands share a name", "c", "x"}, with_subs(kNestedX)},
    {"name_is_alias",
     with_subs(kNameIsAlias),
     {"a subcommand name is another's alias", "c", "y"},
     with_subs(kAliasAboveName)},
    {"alias_is_name",
     with_subs(kAliasTaken),
     {"an alias is already taken", "c", "x"},
     with_subs(kAliasesApart)},
    {"same_alias", with_subs(kSameAlias), {"an alias is already taken", "c", "x"}, with_subs(kAliasesApart)},
    {"deep_below", with_subs(kDeep), {"the help option is built in", "e", "a"}, with_subs(kDeepNearly)},
};
constexpr std::size_t kRuleCount = std::size(kRules);

// What the checks find for each pair, in a constant expression: {breaking, close}.
constexpr auto kFound = [] {
  std::array<std::array<Diagnostic, 2>, kRuleCount> found{};
  for (std::size_t i = 0; i < kRuleCount; ++i) {
    found[i] = {cli_parse::cmdline::validate(kRules[i].breaking),
                cli_parse::cmdline::validate(kRules[i].close)};
  }
  return found;
}();

std::string text(const Diagnostic& d) {
  if (d.ok()) return "ok";
  return std::string(d.problem) + " (in '" + std::string(d.command) + "', about '" + std::string(d.subject) +
         "')";
}

class Rules : public testing::TestWithParam<std::size_t> {};

TEST_P(Rules, NameWhatBreaksThemAndPassWhatComesClose) {
  const Rule& rule = kRules[GetParam()];
  EXPECT_EQ(text(kFound[GetParam()][0]), text(rule.named)) << "compile time, breaking";
  EXPECT_EQ(text(kFound[GetParam()][1]), "ok") << "compile time, close";
  // the same at run time
  EXPECT_EQ(text(cli_parse::cmdline::validate(rule.breaking)), text(rule.named)) << "run time, breaking";
  EXPECT_EQ(text(cli_parse::cmdline::validate(rule.close)), "ok") << "run time, close";
}

INSTANTIATE_TEST_SUITE_P(Declarations, Rules, testing::Range<std::size_t>(0, kRuleCount),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                           return std::string(kRules[row.param].name);
                         });

}  // namespace
