// Declaration checks: a consistent grammar passes at compile time; each inconsistency is named.

#include <gtest/gtest.h>

#include "cli_parse/cmdline/validate.hpp"
#include "test_grammar.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::ValueType;

static_assert(cmdline::validate(test_grammar::kTool).ok());

struct Bad {
  std::string_view problem;
  Command command;
};
void PrintTo(const Bad& row, std::ostream* out) { *out << row.problem; }

constexpr Arg kSameId[] = {Arg("a").long_name("a"), Arg("a").long_name("b")};
constexpr Arg kSameLong[] = {Arg("a").long_name("x"), Arg("b").long_name("x")};
constexpr Arg kSameShort[] = {Arg("a").short_name('x'), Arg("b").short_name('x')};
constexpr Arg kHelp[] = {Arg("a").long_name("help")};
constexpr Arg kPositionalFlag[] = {Arg("a").action(Action::SetTrue)};
constexpr Arg kAfterMultiple[] = {Arg("a").one_or_more(), Arg("b")};
constexpr Arg kRequiredAfterOptional[] = {Arg("a").required(false), Arg("b").required(true)};
constexpr Arg kRestOption[] = {Arg("a").long_name("a").takes_rest_of_line()};
constexpr Arg kBadDefault[] = {Arg("a").value_type(ValueType::U32).default_value("4294967296")};
constexpr Arg kConflictUnknown[] = {Arg("a").long_name("a").conflicts_with("zz")};
constexpr std::string_view kUnknownMember[] = {"zz"};
constexpr cmdline::ArgGroup kBadGroup[] = {{"g", kUnknownMember, true}};
constexpr Command kTwins[] = {Command("x"), Command("x")};
constexpr std::string_view kAliasX[] = {"x"};
constexpr std::string_view kAliasY[] = {"y"};
constexpr Command kAliasTaken[] = {Command("x"), Command("y").aliases(kAliasX)};
constexpr Command kSameAlias[] = {Command("a").aliases(kAliasX), Command("b").aliases(kAliasX)};
constexpr Command kNameIsAlias[] = {Command("x").aliases(kAliasY), Command("y")};
constexpr Command kHelpSub[] = {Command("help")};

class Inconsistent : public testing::TestWithParam<Bad> {};

TEST_P(Inconsistent, DeclarationsAreNamed) {
  const cmdline::Diagnostic d = cmdline::validate(GetParam().command);
  EXPECT_EQ(d.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, Inconsistent,
    testing::Values(Bad{"two arguments share an id", Command("c").args(kSameId)},
                    Bad{"two arguments share a long option", Command("c").args(kSameLong)},
                    Bad{"two arguments share a short option", Command("c").args(kSameShort)},
                    Bad{"the help option is built in", Command("c").args(kHelp)},
                    Bad{"a flag needs a long or short option", Command("c").args(kPositionalFlag)},
                    Bad{"a positional follows a multi-valued positional", Command("c").args(kAfterMultiple)},
                    Bad{"a required positional follows an optional one",
                        Command("c").args(kRequiredAfterOptional)},
                    Bad{"only a positional can take the rest of the line", Command("c").args(kRestOption)},
                    Bad{"the default value does not parse as the value type", Command("c").args(kBadDefault)},
                    Bad{"a conflict names an undeclared argument", Command("c").args(kConflictUnknown)},
                    Bad{"a group names an undeclared argument", Command("c").groups(kBadGroup)},
                    Bad{"two subcommands share a name", Command("c").subcommands(kTwins)},
                    Bad{"an alias is already taken", Command("c").subcommands(kAliasTaken)},
                    Bad{"an alias is already taken", Command("c").subcommands(kSameAlias)},
                    Bad{"a subcommand name is another's alias", Command("c").subcommands(kNameIsAlias)},
                    Bad{"the help subcommand is built in", Command("c").subcommands(kHelpSub)}),
    test_grammar::row_name);

}  // namespace
