// The values real tools take, beyond vesk's: signed and floating numbers (negative ones where an option
// could stand), choices, ranges, counting flags, repeated options and lists with a minimum count,
// environment fallbacks, aliases, several conflicts, hidden arguments, and a type of the program's own.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/value_parser.hpp"
#include "feature_lines.hpp"

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary
using cli_parse::cmdline::Choice;

// Three constexpr commands are run through one parameterised table, whose Line entries pair a
// command and its words with the exact text expected, and four separate tests then look at help,
// error tips, completion and typed reads. In the expected text a trailing `*` marks a value from a
// default, `$` one from the environment, and no mark one given on the command line. Arguments
// without a value are left out and the others follow the order of the Arg table. Reordering a
// table, or adding an argument with a default, therefore changes many expected strings.
constexpr Choice kLevels[] = {"low", "medium", "high"};
// All spellings lead to the one argument `depth`, so `--dp 3 --depth 4` counts as giving it twice,
// and the error names `--depth` whichever alias was typed.
constexpr std::string_view kDepthAliases[] = {"deep", "dp"};

// Numbers of every type, a choice, a range, a counting flag and the program's own type.
constexpr Arg kNumbersArgs[] = {
    Arg("offset").long_name("offset").short_name('o').value_name("N").value_type<std::int32_t>(),
    Arg("shift").long_name("shift").value_name("N").value_type<std::int64_t>(),
    Arg("ratio").long_name("ratio").value_name("R").value_type<double>().default_value("0.5"),
    Arg("level").long_name("level").value_name("LEVEL").choices(kLevels),
    Arg("jobs").long_name("jobs").short_name('j').value_name("N").value_type<std::uint32_t>().range(1, 64),
    Arg("delta").long_name("delta").value_name("D").value_type<std::int32_t>().range(-10, 10),
    Arg("verbose").short_name('v').long_name("verbose").action(Action::Count),
    Arg("limit").long_name("limit").value_name("SIZE").value_type<Size>(),
    Arg("depth")
        .long_name("depth")
        .value_name("N")
        .value_type<std::uint32_t>()
        .aliases(kDepthAliases)
        .short_aliases("D"),
};
// With no words at all this command still has two values, `ratio=0.5*` and `verbose=0*`, since a
// counting flag starts from zero; that is why they appear in nearly all its results. A word that
// begins with a dash is taken as a value only if it reads as a number: `--delta -11` gets as far
// as the range check and fails there, while `--offset -5x` is reported as a missing value.
constexpr Command kNumbers = Command("num").args(kNumbersArgs);

// A signed positional, and a list of them; an option named by a digit.
constexpr Arg kMoveArgs[] = {
    Arg("by").value_name("BY").value_type<std::int64_t>().required(true),
    Arg("then").value_name("THEN").value_type<double>().one_or_more(),
    Arg("fast").short_name('f').action(Action::SetTrue),
    Arg("once").short_name('1').action(Action::SetTrue),
    Arg("step").long_name("step").value_name("N").value_type<std::int32_t>(),
};
// The flag `-1` makes one negative number ambiguous, and the option wins: `-1 -3` sets `once` and
// gives -3 to `by`, and `--step -1 0` fails because `-1` is not taken as the value of `--step`.
// Other negative numbers are unaffected. The first positional goes to `by` and the rest collect in
// `then`, so `-3 -0.5 2e3` gives by=-3 and then=-0.5,2000. `then` may be absent altogether; its
// minimum of one applies only once it is given.
constexpr Command kMove = Command("move").args(kMoveArgs);

// Repeated options, a list that needs two values, the environment, several conflicts and a hidden
// argument.
constexpr std::string_view kPlainConflicts[] = {"json", "yaml"};
constexpr Arg kListArgs[] = {
    Arg("tag").long_name("tag").short_name('t').value_name("TAG").action(Action::Append),
    Arg("pair").long_name("pair").value_name("P").action(Action::Append).min_values(2).env("LIST_PAIR"),
    Arg("user").long_name("user").value_name("USER").env("LIST_USER").required(true),
    Arg("count")
        .long_name("count")
        .value_name("N")
        .value_type<std::uint64_t>()
        .env("LIST_COUNT")
        .default_value("7"),
    Arg("fast").long_name("fast").action(Action::SetTrue).env("LIST_FAST"),
    Arg("plain").long_name("plain").action(Action::SetTrue).conflicts_with_all(kPlainConflicts),
    Arg("json").long_name("json").action(Action::SetTrue).env("LIST_JSON"),
    Arg("yaml").long_name("yaml").action(Action::SetTrue),
    Arg("debug").long_name("debug").action(Action::SetTrue).hidden(),
    Arg("names").value_name("NAME").min_values(2),
};
// A value is looked for on the command line, then in the environment, then in the default: `count`
// is 12$ with LIST_COUNT=12 and 7* without it. A variable also satisfies a required argument, but
// an empty one counts as unset, so LIST_USER="" still leaves `--user` missing. Text from a
// variable is checked like typed text, and the error then names the variable. Flags accept true,
// false, 1 or 0 there.
constexpr Command kList = Command("ls").args(kListArgs);

using Env = std::vector<cli_parse::cmdline::Environment::Variable>;
// Supplies the required `user`, so that a case about something else does not fail on it first; it
// shows up as `user=ann$`. Cases that leave it out either test the requirement itself, give
// `--user` in the words or set their own variables.
const Env kUser = {{"LIST_USER", "ann"}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Values, Features,
    testing::Values(
        // signed numbers, negative ones included wherever a value is expected
        Line{"signed_option", &kNumbers, {"--offset", "-5"}, "num{offset=-5 ratio=0.5* verbose=0*}"},
        Line{"signed_inline", &kNumbers, {"--offset=-5", "-o", "7"}, "ArgumentRepeated: the argument '--offset <N>' cannot be used multiple times"},
        Line{"signed_short_cluster", &kNumbers, {"-o-5"}, "num{offset=-5 ratio=0.5* verbose=0*}"},
        Line{"signed_limits", &kNumbers, {"--offset", "-2147483648", "--shift", "9223372036854775807"},
             "num{offset=-2147483648 shift=9223372036854775807 ratio=0.5* verbose=0*}"},
        Line{"signed_over", &kNumbers, {"--offset", "2147483648"},
             "InvalidValue: invalid value '2147483648' for '--offset <N>': expected a whole number from "
             "-2147483648 to 2147483647"},
        Line{"signed_under", &kNumbers, {"--shift=-9223372036854775809"},
             "InvalidValue: invalid value '-9223372036854775809' for '--shift <N>': expected a whole number "
             "from -9223372036854775808 to 9223372036854775807"},
        Line{"signed_not_a_number", &kNumbers, {"--offset", "-5x"},
             "MissingValue: a value is required for '--offset <N>' but none was supplied: the next word, "
             "'-5x', begins with a dash"},
        // an option whose name is a digit keeps its word
        Line{"digit_option_wins", &kMove, {"-1", "-3"}, "move{by=-3 fast=false* once=true}"},
        Line{"negative_positional", &kMove, {"-3"}, "move{by=-3 fast=false* once=false*}"},
        Line{"negative_positionals", &kMove, {"-3", "-0.5", "2e3", "-f"},
             "move{by=-3 then=-0.5,2000 fast=true once=false*}"},
        Line{"negative_after_flag", &kMove, {"-f", "-3"}, "move{by=-3 fast=true once=false*}"},
        Line{"negative_option_value", &kMove, {"--step", "-2", "0"}, "move{by=0 fast=false* once=false* step=-2}"},
        Line{"negative_not_for_option_name", &kMove, {"--step", "-1", "0"},
             "MissingValue: a value is required for '--step <N>' but none was supplied: the next word, "
             "'-1', begins with a dash"},
        // floating numbers: finite, written in decimal
        Line{"float", &kNumbers, {"--ratio", "-2.25"}, "num{ratio=-2.25 verbose=0*}"},
        Line{"float_exponent", &kNumbers, {"--ratio=1e-3"}, "num{ratio=0.001 verbose=0*}"},
        Line{"float_infinite", &kNumbers, {"--ratio", "inf"},
             "InvalidValue: invalid value 'inf' for '--ratio <R>': expected a finite number"},
        Line{"float_nan", &kNumbers, {"--ratio", "nan"},
             "InvalidValue: invalid value 'nan' for '--ratio <R>': expected a finite number"},
        // below the smallest double: the nearest there is (a subnormal, or zero), as strtod reads it
        Line{"float_smallest_subnormal", &kNumbers, {"--ratio", "4.9406564584124654e-324"}, "num{ratio=5e-324 verbose=0*}"},
        Line{"float_underflow", &kNumbers, {"--ratio", "1e-400"}, "num{ratio=0 verbose=0*}"},
        Line{"float_underflow_negative", &kNumbers, {"--ratio=-1e-400"}, "num{ratio=-0 verbose=0*}"},
        Line{"float_too_large", &kNumbers, {"--ratio", "1e999"},
             "InvalidValue: invalid value '1e999' for '--ratio <R>': expected a finite number"},
        Line{"float_hex", &kNumbers, {"--ratio", "0x10"},
             "InvalidValue: invalid value '0x10' for '--ratio <R>': expected a finite number"},
        // choices: one of the names, or an error that lists them (with a near miss as a tip)
        Line{"choice", &kNumbers, {"--level", "high"}, "num{ratio=0.5* level=high verbose=0*}"},
        Line{"choice_unknown", &kNumbers, {"--level", "hihg"},
             "InvalidValue: invalid value 'hihg' for '--level <LEVEL>': expected one of low, medium, high"},
        Line{"choice_case_matters", &kNumbers, {"--level=Low"},
             "InvalidValue: invalid value 'Low' for '--level <LEVEL>': expected one of low, medium, high"},
        // ranges, with the range in the message
        Line{"range_edges", &kNumbers, {"--jobs", "1", "--delta", "-10"},
             "num{ratio=0.5* jobs=1 delta=-10 verbose=0*}"},
        Line{"range_top", &kNumbers, {"-j64", "--delta=10"}, "num{ratio=0.5* jobs=64 delta=10 verbose=0*}"},
        Line{"range_below", &kNumbers, {"--jobs", "0"},
             "InvalidValue: invalid value '0' for '--jobs <N>': expected a whole number from 1 to 64"},
        Line{"range_above", &kNumbers, {"--jobs", "65"},
             "InvalidValue: invalid value '65' for '--jobs <N>': expected a whole number from 1 to 64"},
        Line{"range_negative", &kNumbers, {"--delta", "-11"},
             "InvalidValue: invalid value '-11' for '--delta <D>': expected a whole number from -10 to 10"},
        // counting flags
        Line{"count_cluster", &kNumbers, {"-vvv"}, "num{ratio=0.5* verbose=3}"},
        Line{"count_long_and_short", &kNumbers, {"--verbose", "-v", "--verbose"}, "num{ratio=0.5* verbose=3}"},
        Line{"count_value", &kNumbers, {"--verbose=2"},
             "UnexpectedValue: unexpected value '2' for '--verbose' found; no more were expected"},
        // the program's own type, checked as it is read
        Line{"user_type", &kNumbers, {"--limit", "10k"}, "num{ratio=0.5* verbose=0* limit=10240B}"},
        Line{"user_type_refused", &kNumbers, {"--limit", "3X"},
             "InvalidValue: invalid value '3X' for '--limit <SIZE>': expected a size such as 512, 10k or 3M"},
        // aliases, long and short
        Line{"alias_long", &kNumbers, {"--deep", "3"}, "num{ratio=0.5* verbose=0* depth=3}"},
        Line{"alias_short", &kNumbers, {"-D4"}, "num{ratio=0.5* verbose=0* depth=4}"},
        Line{"alias_and_name", &kNumbers, {"--dp", "3", "--depth", "4"},
             "ArgumentRepeated: the argument '--depth <N>' cannot be used multiple times"},
        // repeated options, between positionals too
        Line{"repeated_option", &kList, {"--tag", "a", "-tb", "--tag=c", "x", "y"},
             "ls{tag=a,b,c user=ann$ count=7* fast=false* plain=false* json=false* yaml=false* debug=false* "
             "names=x,y}",
             kUser},
        Line{"repeated_option_between_positionals", &kList, {"x", "--tag", "a", "y"},
             "ls{tag=a user=ann$ count=7* fast=false* plain=false* json=false* yaml=false* debug=false* "
             "names=x,y}",
             kUser},
        // at least two values, when given at all
        Line{"too_few_option_values", &kList, {"--pair", "a"},
             "TooFewValues: the argument '--pair <P>' needs at least 2 values, but 1 was given", kUser},
        Line{"enough_option_values", &kList, {"--pair", "a", "--pair", "b"},
             "ls{pair=a,b user=ann$ count=7* fast=false* plain=false* json=false* yaml=false* debug=false*}",
             kUser},
        // a value from the environment counts as one value, held to the same count
        Line{"too_few_values_from_the_environment", &kList, {},
             "TooFewValues: the argument '--pair <P>' needs at least 2 values, but the environment variable "
             "LIST_PAIR gives 1",
             {{"LIST_USER", "ann"}, {"LIST_PAIR", "a"}}},
        Line{"enough_values_on_the_line_beside_the_environment", &kList, {"--pair", "a", "--pair", "b"},
             "ls{pair=a,b user=ann$ count=7* fast=false* plain=false* json=false* yaml=false* debug=false*}",
             {{"LIST_USER", "ann"}, {"LIST_PAIR", "c"}}},
        Line{"too_few_positional_values", &kList, {"x"},
             "TooFewValues: the argument '[NAME]...' needs at least 2 values, but 1 was given", kUser},
        // the environment: when the command line does not give the value, before the default
        Line{"environment_required", &kList, {},
             "MissingRequiredArgument: the following required argument was not provided: --user <USER>"},
        Line{"environment_empty_is_unset", &kList, {},
             "MissingRequiredArgument: the following required argument was not provided: --user <USER>",
             {{"LIST_USER", ""}}},
        Line{"environment_values", &kList, {},
             "ls{user=bo$ count=12$ fast=true$ plain=false* json=false* yaml=false* debug=false*}",
             {{"LIST_USER", "bo"}, {"LIST_COUNT", "12"}, {"LIST_FAST", "1"}}},
        Line{"environment_flag_off", &kList, {"--user", "x"},
             "ls{user=x count=7* fast=false$ plain=false* json=false* yaml=false* debug=false*}",
             {{"LIST_FAST", "false"}}},
        Line{"environment_bad_number", &kList, {"--user", "x"},
             "InvalidValue: invalid value 'many' for '--count <N>' from the environment variable LIST_COUNT: "
             "expected a whole number from 0 to 18446744073709551615",
             {{"LIST_COUNT", "many"}}},
        Line{"environment_bad_flag", &kList, {"--user", "x"},
             "InvalidValue: invalid value 'yes' for '--fast' from the environment variable LIST_FAST: "
             "expected true, false, 1 or 0",
             {{"LIST_FAST", "yes"}}},
        // several conflicts, each in both orders
        Line{"conflicts_first", &kList, {"--plain", "--json"},
             "ArgumentConflict: the argument '--json' cannot be used with '--plain'", kUser},
        Line{"conflicts_second_before", &kList, {"--yaml", "--plain"},
             "ArgumentConflict: the argument '--plain' cannot be used with '--yaml'", kUser},
        // the first pair in the order the arguments were first given, however often each is repeated
        Line{"conflicts_first_pair_among_repeats", &kList,
             {"--tag", "a", "--yaml", "--tag", "b", "--json", "--tag", "c", "--plain", "--tag", "d"},
             "ArgumentConflict: the argument '--plain' cannot be used with '--yaml'", kUser},
        // a value from the environment or a default gives no conflict: only what the line gives does
        Line{"conflicts_not_with_the_environment", &kList, {"--plain"},
             "ls{user=ann$ count=7* fast=false* plain=true json=true$ yaml=false* debug=false*}",
             {{"LIST_USER", "ann"}, {"LIST_JSON", "1"}}},
        Line{"conflicts_none_between_others", &kList, {"--json", "--yaml", "--debug"},
             "ls{user=ann$ count=7* fast=false* plain=false* json=true yaml=true debug=true}", kUser}),
    line_name);
// clang-format on

TEST(ValueHelp, ListsChoicesEnvironmentAndVisibleAliasesButNoHiddenArgument) {
  // The width is fixed and colour is off because whole rows, padding and line end included, are
  // searched for as plain text.
  const std::string help = outcome(kList, {"--help"}, {.width = 100, .color = false});
  // Both rows begin their notes in the same column: `--user <USER>` has 13 characters and gets two
  // spaces, `--count <N>` has 11 and gets four. A longer option added to kList would shift the
  // column and break both expectations.
  EXPECT_NE(help.find("      --user <USER>  [env: LIST_USER=]\n"), std::string::npos) << help;
  EXPECT_NE(help.find("      --count <N>    [default: 7] [env: LIST_COUNT=]\n"), std::string::npos) << help;
  // `--debug` is still accepted when typed, as the case conflicts_none_between_others shows;
  // hiding affects only what is listed.
  EXPECT_EQ(help.find("--debug"), std::string::npos) << help;
  const std::string numbers = outcome(kNumbers, {"--help"}, {.width = 100, .color = false});
  // `--level <LEVEL>` is the widest entry of this command, so just two spaces precede its note.
  // The choices keep the order of kLevels.
  EXPECT_NE(numbers.find("      --level <LEVEL>  [possible values: low, medium, high]\n"), std::string::npos)
      << numbers;
  // hidden aliases stay hidden
  EXPECT_EQ(numbers.find("deep"), std::string::npos) << numbers;
}

// The tip needs its own test because the text compared in the table does not include it: the case
// choice_unknown expects just the list of choices.
TEST(ValueErrors, SuggestTheNearestChoice) {
  // The first word is the program's name here, unlike in the Line entries, whose words start with
  // the first argument.
  std::vector<std::string_view> words = {"num", "--level", "meduim"};
  // An explicit empty environment keeps the result independent of the variables set where the
  // tests run.
  const auto parsed = kNumbers.try_parse(words, cli_parse::cmdline::Environment::of({}));
  ASSERT_FALSE(parsed.has_value());
  // The whole list is compared, so a missing tip and an additional one both fail. `meduim` is
  // `medium` with two neighbouring letters swapped.
  EXPECT_EQ(parsed.error().context().tips, std::vector<std::string>{"a similar value exists: 'medium'"});
}

TEST(ValueCompletion, OffersChoicesAndNoHiddenOption) {
  // Puts the program's name in front, as a shell would, and keeps just the candidates' values in
  // the order offered. The last word is the one being completed; those before it are treated as
  // already typed. The vector is taken by value because it is changed.
  const auto complete = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "ls");
    std::vector<std::string> values;
    for (const auto& c : cli_parse::cmdline::complete(kList, words).candidates) values.push_back(c.value);
    return values;
  };
  // The hidden `--debug` is the only option of kList that begins with `--d`, so nothing is left to
  // offer.
  EXPECT_EQ(complete({"--d"}), std::vector<std::string>{});
  // a repeated option may be offered again; one given once may not
  EXPECT_EQ(complete({"--tag", "a", "--json", "--t"}), std::vector<std::string>{"--tag"});
  // `--json` is missing because it was already given and does not repeat, `--plain` because it
  // conflicts with `--json`, and `--debug` because it is hidden. `--yaml` stays, since its
  // conflict is with `--plain` alone. The others come in table order, with `--help` last.
  EXPECT_EQ(complete({"--json", "--"}),
            (std::vector<std::string>{"--tag", "--pair", "--user", "--count", "--fast", "--yaml", "--help"}));
  const auto numbers = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "num");
    std::vector<std::string> values;
    for (const auto& c : cli_parse::cmdline::complete(kNumbers, words).candidates) values.push_back(c.value);
    return values;
  };
  // `--level` is waiting for its value and the empty last word rules nothing out, so all three
  // choices are offered.
  EXPECT_EQ(numbers({"--level", ""}), (std::vector<std::string>{"low", "medium", "high"}));
}

TEST(ValueAccess, TypedReadsOfEveryKind) {
  std::vector<std::string_view> words = {"num", "--offset", "-5", "--ratio", "2.5",
                                         "-vv", "--limit",  "3M", "--level", "medium"};
  auto parsed = kNumbers.try_parse(words, cli_parse::cmdline::Environment::of({}));
  ASSERT_TRUE(parsed.has_value()) << parsed.error().text();
  // The type asked for must correspond to the declared one: I32 is read as int32_t, F64 as double,
  // and a counting flag as uint32_t, which is 2 here for `-vv`.
  EXPECT_EQ(parsed->take_one<std::int32_t>("offset"), -5);
  EXPECT_EQ(parsed->take_one<double>("ratio"), 2.5);
  EXPECT_EQ(parsed->take_one<std::uint32_t>("verbose"), 2u);
  // The suffixes are powers of 1024: 3M is 3 * 1024 * 1024 = 3145728 bytes, just as 10k is 10240
  // in the table above.
  EXPECT_EQ(parsed->take_one<Size>("limit")->bytes, 3u * 1024 * 1024);
  // The enumerators must stand in the order of kLevels, because a choice is matched to them by
  // position and not by name: `medium` is at index 1, which is Level::Medium. Reordering one list
  // without the other would silently change the meaning.
  enum class Level { Low, Medium, High };
  EXPECT_EQ(parsed->take_one<Level>("level"), Level::Medium);
  // a type of the program's own is read as itself, not as text
  EXPECT_THROW((void)parsed->take_one<std::string>("limit"), cli_parse::cmdline::AccessError);
  // nor is a number read as another width or sign
  EXPECT_THROW((void)parsed->take_one<std::int64_t>("offset"), cli_parse::cmdline::AccessError);
  // an enum only where the argument has choices
  EXPECT_THROW((void)parsed->take_one<Level>("depth"), cli_parse::cmdline::AccessError);
}

}  // namespace
