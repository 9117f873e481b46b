// Commands read as getopt_long reads its words (Command::gnu_style): the same declarations read the
// library's way and getopt's, side by side, so that each row shows where the two differ.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/gnu_style.hpp"
#include "feature_lines.hpp"

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary
using cli_parse::cmdline::GnuStyle;

// grep-like: -q/--quiet/--silent, -o/--output FILE, -n/--count N (a number), FILE...
constexpr std::string_view kSilent[] = {"silent"};
constexpr Arg kGrepArgs[] = {
    Arg("quiet").short_name('q').long_name("quiet").aliases(kSilent).action(Action::SetTrue),
    Arg("output").short_name('o').long_name("output").value_name("FILE"),
    Arg("count").short_name('n').long_name("count").value_name("N").value_type<std::int64_t>(),
    Arg("files").value_name("FILE").one_or_more(),
};
constexpr Command kPlain = Command("grep").args(kGrepArgs);
constexpr Command kGnu = Command("grep").args(kGrepArgs).gnu_style();
constexpr Command kStop = Command("grep").args(kGrepArgs).gnu_style(GnuStyle::StopAtFirstOperand);
// Set on the root, it holds below.
constexpr Command kSubs[] = {Command("search").args(kGrepArgs)};
constexpr Command kTool = Command("tool").subcommands(kSubs).gnu_style();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    GnuStyle, Features,
    testing::Values(
        // a repeated flag: harmless, under any of its names
        Line{"plain_flag_twice", &kPlain, {"-q", "--silent"},
             "ArgumentRepeated: the argument '--quiet' cannot be used multiple times"},
        Line{"gnu_flag_twice", &kGnu, {"-q", "--silent"}, "grep{quiet=true}"},
        // a repeated single-valued option: the last value
        Line{"plain_option_twice", &kPlain, {"-o", "a", "--output=b"},
             "ArgumentRepeated: the argument '--output <FILE>' cannot be used multiple times"},
        Line{"gnu_option_twice", &kGnu, {"-o", "a", "--output=b", "-ob"}, "grep{quiet=false* output=b}"},
        Line{"gnu_number_twice", &kGnu, {"-n", "1", "-n2"}, "grep{quiet=false* count=2}"},
        // "-o=x": the '=' is dropped by the library, kept by getopt; "--output=x" is "x" in both
        Line{"plain_short_equals", &kPlain, {"-o=x"}, "grep{quiet=false* output=x}"},
        Line{"gnu_short_equals", &kGnu, {"-o=x"}, "grep{quiet=false* output==x}"},
        Line{"gnu_short_equals_in_a_cluster", &kGnu, {"-qo=x"}, "grep{quiet=true output==x}"},
        Line{"gnu_long_equals", &kGnu, {"--output=x"}, "grep{quiet=false* output=x}"},
        Line{"gnu_short_equals_number", &kGnu, {"-n=2"},
             "InvalidValue: invalid value '=2' for '--count <N>': expected a whole number from "
             "-9223372036854775808 to 9223372036854775807"},
        // the tip for a value that begins with a dash: joined to the letter, as getopt reads it
        Line{"plain_tip", &kPlain, {"-o", "-x"},
             "MissingValue: a value is required for '--output <FILE>' but none was supplied: the next word, "
             "'-x', begins with a dash"},
        // options after operands: read as options, unless the options stop at the first operand
        Line{"gnu_options_after_operands", &kGnu, {"a", "-q", "b"}, "grep{quiet=true files=a,b}"},
        Line{"stop_at_first_operand", &kStop, {"a", "-q", "--output", "b"}, "grep{quiet=false* files=a,-q,--output,b}"},
        Line{"stop_options_before", &kStop, {"-q", "a", "-n", "1"}, "grep{quiet=true files=a,-n,1}"},
        Line{"stop_keeps_an_escape", &kStop, {"a", "--", "b"}, "grep{quiet=false* files=a,--,b}"},
        // below the command that sets it
        Line{"gnu_below", &kTool, {"search", "-q", "-q", "-o=x"}, "tool{} > search{quiet=true output==x}"}),
    line_name);
// clang-format on

TEST(GnuStyleErrors, TheTipJoinsAShortOptionsValue) {
  const auto tip = [](const Command& cmd, std::vector<std::string_view> words) {
    words.insert(words.begin(), "grep");
    auto result = cmd.try_parse(words);
    return result ? std::string("parsed") : result.error().render({.width = 100, .color = false});
  };
  EXPECT_NE(tip(kPlain, {"-o", "-x"}).find("use '-o=-x'"), std::string::npos);
  EXPECT_NE(tip(kGnu, {"-o", "-x"}).find("use '-o-x'"), std::string::npos);
  EXPECT_NE(tip(kGnu, {"--output", "-x"}).find("use '--output=-x'"), std::string::npos);
  // what the tip says reads as it says
  EXPECT_EQ(outcome(kGnu, {"-o-x"}), "grep{quiet=false* output=-x}");
}

}  // namespace
