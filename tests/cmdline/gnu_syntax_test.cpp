// Spellings that tools ported from getopt_long have: flags that `--no-` turns off (the last given
// wins) and options whose value may be left out (`--color`, `--color=never`), in the builder, typed
// handles and record fields alike, shown in help and completion, with the rules of their declaration.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/handle.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cli_parse/record/parse.hpp"
#include "feature_lines.hpp"

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary

// A pager on unless turned off (global), a cache off unless turned on, and a plain flag.
constexpr Arg kRunArgs[] = {Arg("dry").long_name("dry").action(Action::SetTrue)};
constexpr Command kRunSubs[] = {Command("run").args(kRunArgs)};
constexpr Arg kToolArgs[] = {
    Arg("pager")
        .long_name("pager")
        .action(Action::SetTrue)
        .negatable()
        .default_value("true")
        .global()
        .help("Page the output"),
    Arg("cache").long_name("cache").short_name('c').action(Action::SetTrue).negatable(),
    Arg("quiet").long_name("quiet").action(Action::SetTrue),
};
constexpr Command kTool = Command("tool").args(kToolArgs).subcommands(kRunSubs);

INSTANTIATE_TEST_SUITE_P(
    Negatable, Features,
    testing::Values(
        Line{"absent_reads_its_default", &kTool, {}, "tool{pager=true* cache=false* quiet=false*}"},
        Line{"turned_off", &kTool, {"--no-pager"}, "tool{pager=false cache=false* quiet=false*}"},
        Line{"turned_on", &kTool, {"--cache"}, "tool{pager=true* cache=true quiet=false*}"},
        // the last given wins, in either order, however often each is given
        Line{"on_then_off", &kTool, {"--pager", "--no-pager"}, "tool{pager=false cache=false* quiet=false*}"},
        Line{"off_then_on", &kTool, {"--no-pager", "--pager"}, "tool{pager=true cache=false* quiet=false*}"},
        Line{"short_then_off_then_short",
             &kTool,
             {"-c", "--no-cache", "-c"},
             "tool{pager=true* cache=true quiet=false*}"},
        Line{"off_twice", &kTool, {"--no-cache", "--no-cache"}, "tool{pager=true* cache=false quiet=false*}"},
        // a global one, turned off below the command that declares it
        Line{"global_below",
             &kTool,
             {"run", "--no-pager", "--dry"},
             "tool{pager=false cache=false* quiet=false*} > run{dry=true}"},
        // the negation is a flag: it takes no value
        Line{"negation_with_a_value",
             &kTool,
             {"--no-pager=yes"},
             "UnexpectedValue: unexpected value 'yes' for '--no-pager' found; no more were expected"},
        // only a negatable flag has a negation, and a plain flag stays given once
        Line{"plain_flag_has_no_negation",
             &kTool,
             {"--no-quiet"},
             "UnknownArgument: unexpected argument '--no-quiet' for 'tool'"},
        Line{"plain_flag_repeated",
             &kTool,
             {"--quiet", "--quiet"},
             "ArgumentRepeated: the argument '--quiet' cannot be used multiple times"}),
    [](const testing::TestParamInfo<Line>& row) { return std::string(row.param.name); });

TEST(NegatableHelp, ShowsBothSpellingsAndADefaultThatIsOn) {
  const Command* path[] = {&kTool};
  const std::string help = cli_parse::cmdline::render_help(path, {.width = 0, .color = false});
  EXPECT_NE(help.find("      --[no-]pager  Page the output [default: true]\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  -c, --[no-]cache\n"), std::string::npos) << help;
  EXPECT_NE(help.find("      --quiet\n"), std::string::npos) << help;
}

TEST(NegatableCompletion, OffersTheNegationBesideTheName) {
  std::vector<std::string> values;
  const std::vector<std::string_view> words = {"tool", "--no-"};
  for (const auto& c : cli_parse::cmdline::complete(kTool, words).candidates) values.push_back(c.value);
  EXPECT_EQ(values, (std::vector<std::string>{"--no-pager", "--no-cache"}));
}

// A colour that a bare `--color` (or `-C`) turns to "always", a number that a bare `--limit` sets to 10.
constexpr cli_parse::cmdline::Choice kWhenChoices[] = {"auto", "always", "never"};
constexpr Arg kLsArgs[] = {
    Arg("color")
        .long_name("color")
        .short_name('C')
        .value_name("WHEN")
        .choices(kWhenChoices)
        .implicit_value("always")
        .default_value("auto")
        .help("When to colour"),
    Arg("limit").long_name("limit").value_name("N").value_type<std::uint32_t>().implicit_value("10"),
    Arg("files").value_name("FILE").one_or_more(),
    // given again, the last value wins; a flag given again stays given
    Arg("jobs").long_name("jobs").short_name('j').value_name("N").value_type<std::uint32_t>().last_wins(),
    Arg("all").long_name("all").short_name('a').action(Action::SetTrue).last_wins(),
};
constexpr Command kLs = Command("ls").args(kLsArgs);

INSTANTIATE_TEST_SUITE_P(
    ImplicitValues, Features,
    testing::Values(
        Line{"absent_reads_the_default", &kLs, {}, "ls{color=auto* all=false*}"},
        Line{"bare_takes_the_implicit_value", &kLs, {"--color"}, "ls{color=always all=false*}"},
        Line{"attached_value", &kLs, {"--color=never"}, "ls{color=never all=false*}"},
        // the next word is never a bare option's value, in either order
        Line{"next_word_is_not_its_value",
             &kLs,
             {"--color", "never"},
             "ls{color=always files=never all=false*}"},
        Line{"word_before_then_bare", &kLs, {"never", "--color"}, "ls{color=always files=never all=false*}"},
        Line{"short_bare", &kLs, {"-C", "x"}, "ls{color=always files=x all=false*}"},
        Line{"short_attached", &kLs, {"-Cnever", "x"}, "ls{color=never files=x all=false*}"},
        Line{"short_attached_after_equals", &kLs, {"-C=auto"}, "ls{color=auto all=false*}"},
        Line{"bare_number", &kLs, {"--limit", "5"}, "ls{color=auto* limit=10 files=5 all=false*}"},
        Line{"attached_number", &kLs, {"--limit=5"}, "ls{color=auto* limit=5 all=false*}"},
        // an attached value is checked as any value is; an empty one is a value too
        Line{
            "attached_not_a_choice",
            &kLs,
            {"--color=blue"},
            "InvalidValue: invalid value 'blue' for '--color[=<WHEN>]': expected one of auto, always, never"},
        Line{"attached_empty",
             &kLs,
             {"--limit="},
             "InvalidValue: invalid value '' for '--limit[=<N>]': expected a whole number from 0 to "
             "4294967295"},
        // given once, as any single value
        Line{"bare_then_attached",
             &kLs,
             {"--color", "--color=never"},
             "ArgumentRepeated: the argument '--color[=<WHEN>]' cannot be used multiple times"}),
    [](const testing::TestParamInfo<Line>& row) { return std::string(row.param.name); });

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    LastWins, Features,
    testing::Values(
        Line{"once", &kLs, {"--jobs", "4"}, "ls{color=auto* jobs=4 all=false*}"},
        Line{"the_last_of_three", &kLs, {"--jobs", "4", "-j8", "--jobs=2"}, "ls{color=auto* jobs=2 all=false*}"},
        Line{"between_positionals", &kLs, {"-j", "1", "x", "-j", "3", "y"},
             "ls{color=auto* files=x,y jobs=3 all=false*}"},
        // each value is checked as it is given, the replaced ones too
        Line{"a_replaced_value_still_checked", &kLs, {"--jobs", "x", "--jobs", "2"},
             "InvalidValue: invalid value 'x' for '--jobs <N>': expected a whole number from 0 to 4294967295"},
        Line{"flag_again", &kLs, {"-a", "--all", "-aa"}, "ls{color=auto* all=true}"}),
    [](const testing::TestParamInfo<Line>& row) { return std::string(row.param.name); });
// clang-format on

TEST(ImplicitValueHelp, ShowsTheValueAsOptional) {
  const Command* path[] = {&kLs};
  const std::string help = cli_parse::cmdline::render_help(path, {.width = 0, .color = false});
  EXPECT_NE(
      help.find("  -C, --color[=<WHEN>]  When to colour [default: auto] [possible values: auto, always, "
                "never]\n"),
      std::string::npos)
      << help;
  EXPECT_NE(help.find("      --limit[=<N>]\n"), std::string::npos) << help;
}

// After a bare option, the next word is not its value: its choices are not offered there; attached,
// they are.
TEST(ImplicitValueCompletion, OffersChoicesOnlyAfterTheEqualsSign) {
  const auto values = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "ls");
    std::vector<std::string> out;
    for (const auto& c : cli_parse::cmdline::complete(kLs, words).candidates) out.push_back(c.value);
    return out;
  };
  EXPECT_EQ(values({"--color", "al"}), std::vector<std::string>{});
  EXPECT_EQ(values({"--color=al"}), std::vector<std::string>{"--color=always"});
}

namespace cl = cli_parse::cmdline;

constexpr auto kPager = cl::flag<"pager">().negatable().default_value("true");
constexpr auto kCache = cl::flag<"cache">().negatable();
constexpr cl::Args kHandleArgs{kPager, kCache};
constexpr auto kHandleTool = cl::Command("tool").args(kHandleArgs.table());

TEST(NegatableHandles, ReadTheLastGivenOrTheDefault) {
  const auto read = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "tool");
    auto parsed = kHandleTool.try_parse(words, cl::Environment::of({}));
    EXPECT_TRUE(parsed.has_value());
    const auto args = kHandleArgs.read(*parsed);
    return std::pair{args.get(kPager), args.get(kCache)};
  };
  EXPECT_EQ(read({}), std::pair(true, false));
  EXPECT_EQ(read({"--no-pager", "--cache"}), std::pair(false, true));
  EXPECT_EQ(read({"--no-pager", "--pager", "--cache", "--no-cache"}), std::pair(true, false));
}

enum class When { Auto, Always, Never };
constexpr cl::Choice kWhens[] = {{"auto", When::Auto}, {"always", When::Always}, {"never", When::Never}};
constexpr auto kColor = cl::option<"color", When>(kWhens).implicit_value("always").default_value("auto");
constexpr cl::Args kColorArgs{kColor};
constexpr auto kColorTool = cl::Command("tool").args(kColorArgs.table());

constexpr auto kLimit = cl::option<"limit", std::uint32_t>().last_wins();
constexpr cl::Args kLimitArgs{kLimit};
constexpr auto kLimitTool = cl::Command("tool").args(kLimitArgs.table());

TEST(LastWinsHandles, ReadTheLastValue) {
  const std::vector<std::string_view> words = {"tool", "--limit", "5", "--limit", "7"};
  auto parsed = kLimitTool.try_parse(words, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(kLimitArgs.read(*parsed).get(kLimit), 7u);
}

TEST(ImplicitValueHandles, ReadTheBareValueAsTheType) {
  const auto read = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "tool");
    auto parsed = kColorTool.try_parse(words, cl::Environment::of({}));
    EXPECT_TRUE(parsed.has_value());
    return kColorArgs.read(*parsed).get(kColor);
  };
  EXPECT_EQ(read({}), When::Auto);
  EXPECT_EQ(read({"--color"}), When::Always);
  EXPECT_EQ(read({"--color=never"}), When::Never);
}

}  // namespace

namespace negatable {

// A struct's initialiser is the flag's default: `pager` on, `cache` off, `color` on by its table.
struct Options {
  bool pager = true;
  bool cache = false;
  bool color = false;
  std::string jobs = "1";  // a bare --jobs is "auto"; the last given wins
  static constexpr auto cli_parse_record = cli_parse::record::describe(
      "tool", "A tool", CLI_PARSE_OPTION(pager).negatable(), CLI_PARSE_OPTION(cache).negatable(),
      CLI_PARSE_OPTION(color).negatable().default_value("true"),
      CLI_PARSE_OPTION(jobs).implicit_value("auto").required(false).last_wins());
};

}  // namespace negatable

namespace {

TEST(ImplicitValueRecords, TakeTheBareValueOrKeepTheStructs) {
  const auto jobs = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "tool");
    const auto options = cli_parse::record::parse<negatable::Options>(words);
    EXPECT_TRUE(options);
    return options->jobs;
  };
  EXPECT_EQ(jobs({}), "1");
  EXPECT_EQ(jobs({"--jobs"}), "auto");
  EXPECT_EQ(jobs({"--jobs=4"}), "4");
  EXPECT_EQ(jobs({"--jobs=4", "--jobs"}), "auto");
}

TEST(NegatableRecords, KeepTheStructsValueUnlessGiven) {
  const auto read = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "tool");
    const auto options = cli_parse::record::parse<negatable::Options>(words);
    EXPECT_TRUE(options);
    return std::vector<bool>{options->pager, options->cache, options->color};
  };
  EXPECT_EQ(read({}), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(read({"--no-pager", "--cache", "--no-color"}), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(read({"--no-pager", "--pager", "--no-cache"}), (std::vector<bool>{true, false, true}));
  const cl::Command* path[] = {&cli_parse::record::command<negatable::Options>()};
  const std::string help = cl::render_help(path, {.width = 0, .color = false});
  EXPECT_NE(help.find("      --[no-]pager     [default: true]\n"
                      "      --[no-]cache\n"
                      "      --[no-]color     [default: true]\n"
                      "      --jobs[=<JOBS>]  [default: 1]\n"),
            std::string::npos)
      << help;
}

// What a negatable declaration may not be.
constexpr Arg kNegatedOption[] = {Arg("a").long_name("a").negatable()};
constexpr Arg kNegatedCounter[] = {Arg("a").long_name("a").action(Action::Count).negatable()};
constexpr Arg kNegatedLetter[] = {Arg("a").short_name('a').action(Action::SetTrue).negatable()};
constexpr Arg kNegatedOddDefault[] = {
    Arg("a").long_name("a").action(Action::SetTrue).negatable().default_value("yes")};
constexpr Arg kNegatedFalseDefault[] = {
    Arg("a").long_name("a").action(Action::SetTrue).negatable().default_value("false")};

constexpr Arg kImplicitOnFlag[] = {Arg("a").long_name("a").action(Action::SetTrue).implicit_value("x")};
constexpr Arg kImplicitOnPositional[] = {Arg("a").implicit_value("x")};
constexpr Arg kImplicitNotANumber[] = {
    Arg("a").long_name("a").value_type<std::uint32_t>().implicit_value("x")};
constexpr Arg kImplicitNotAChoice[] = {Arg("a").long_name("a").choices(kWhenChoices).implicit_value("x")};
constexpr Arg kImplicitEmptyText[] = {Arg("a").long_name("a").implicit_value("")};

TEST(ImplicitValueRules, NameWhatIsRefused) {
  const auto rule = [](std::span<const Arg> args) {
    return std::string(cl::validate(Command("c").args(args)).problem);
  };
  EXPECT_EQ(rule(kImplicitOnFlag), "only_an_option_that_takes_a_value_has_an_implicit_value");
  EXPECT_EQ(rule(kImplicitOnPositional), "only_an_option_that_takes_a_value_has_an_implicit_value");
  EXPECT_EQ(rule(kImplicitNotANumber), "the_implicit_value_does_not_parse_as_the_value_type");
  EXPECT_EQ(rule(kImplicitNotAChoice), "the_implicit_value_does_not_parse_as_the_value_type");
  EXPECT_EQ(rule(kImplicitEmptyText), "");
}

constexpr Arg kLastOfAList[] = {Arg("a").long_name("a").action(Action::Append).last_wins()};
constexpr Arg kLastOfAPositional[] = {Arg("a").last_wins()};
constexpr Arg kLastOfACount[] = {Arg("a").long_name("a").action(Action::Count).last_wins()};

TEST(LastWinsRules, NameWhatIsRefused) {
  const auto rule = [](std::span<const Arg> args) {
    return std::string(cl::validate(Command("c").args(args)).problem);
  };
  EXPECT_EQ(rule(kLastOfAList), "only_a_single_valued_option_takes_its_last_value");
  EXPECT_EQ(rule(kLastOfAPositional), "only_a_single_valued_option_takes_its_last_value");
  EXPECT_EQ(rule(kLastOfACount), "only_a_single_valued_option_takes_its_last_value");
}

TEST(NegatableRules, NameWhatIsRefused) {
  const auto rule = [](std::span<const Arg> args) {
    return std::string(cl::validate(Command("c").args(args)).problem);
  };
  EXPECT_EQ(rule(kNegatedOption), "only_a_flag_with_a_long_option_can_be_negated");
  EXPECT_EQ(rule(kNegatedCounter), "only_a_flag_with_a_long_option_can_be_negated");
  EXPECT_EQ(rule(kNegatedLetter), "only_a_flag_with_a_long_option_can_be_negated");
  EXPECT_EQ(rule(kNegatedOddDefault), "a_negatable_flag_has_a_default_other_than_true_or_false");
  EXPECT_EQ(rule(kNegatedFalseDefault), "");
}

}  // namespace

namespace {

// Tools whose `-h` and `-V` are their own: the built-in flags keep their long names only; another
// gives its help a letter of its own, and one has no help flag at all.
constexpr Arg kDfArgs[] = {
    Arg("human").long_name("human-readable").short_name('h').action(Action::SetTrue),
    Arg("verify").long_name("verify").short_name('V').action(Action::SetTrue),
};
constexpr Command kDf = Command("df").version("1.0").help_flag("help").version_flag("version").args(kDfArgs);
constexpr Command kAide = Command("aide").help_flag("aide", '?').version("2.0").version_flag({}, 'v');
constexpr Arg kBareArgs[] = {Arg("name").value_name("NAME")};
constexpr Command kBare = Command("bare").help_flag({}).args(kBareArgs);

INSTANTIATE_TEST_SUITE_P(
    BuiltinFlags, Features,
    testing::Values(
        Line{"own_letters", &kDf, {"-hV"}, "df{human=true verify=true}"},
        Line{"long_help_still",
             &kDf,
             {"-h", "--help"},
             "DisplayHelp: Usage: df [OPTIONS]\n\nOptions:\n  -h, --human-readable\n  -V, --verify\n"
             "      --help            Print help\n      --version         Print version\n"},
        Line{"long_version_still", &kDf, {"--version"}, "DisplayVersion: df 1.0\n"},
        Line{"renamed_help",
             &kAide,
             {"-?"},
             "DisplayHelp: Usage: aide\n\nOptions:\n  -?, --aide  Print help\n  -v          Print version\n"},
        Line{"renamed_help_long",
             &kAide,
             {"--aide"},
             "DisplayHelp: Usage: aide\n\nOptions:\n  -?, --aide  Print help\n  -v          Print version\n"},
        Line{"old_help_unknown",
             &kAide,
             {"--help"},
             "UnknownArgument: unexpected argument '--help' for 'aide'"},
        Line{"version_by_letter_only", &kAide, {"-v"}, "DisplayVersion: aide 2.0\n"},
        Line{"version_long_off",
             &kAide,
             {"--version"},
             "UnknownArgument: unexpected argument '--version' for 'aide'"},
        Line{"no_help_flag", &kBare, {"--help"}, "UnknownArgument: unexpected argument '--help' for 'bare'"}),
    [](const testing::TestParamInfo<Line>& row) { return std::string(row.param.name); });

TEST(BuiltinFlagHelp, ShowsTheFlagsAsTheCommandNamesThem) {
  const auto help = [](const Command& command) {
    const Command* path[] = {&command};
    return cli_parse::cmdline::render_help(path, {.width = 0, .color = false});
  };
  EXPECT_NE(help(kDf).find("  -h, --human-readable\n  -V, --verify\n      --help            Print help\n"
                           "      --version         Print version\n"),
            std::string::npos)
      << help(kDf);
  EXPECT_NE(help(kAide).find("  -?, --aide  Print help\n  -v          Print version\n"), std::string::npos)
      << help(kAide);
  EXPECT_EQ(help(kBare).find("Print help"), std::string::npos) << help(kBare);
}

TEST(BuiltinFlagErrors, PointToTheHelpAsItIsSpelled) {
  const auto error = [](const Command& command, std::string_view word) {
    const std::vector<std::string_view> words = {command.name(), word};
    return command.try_parse(words, cli_parse::cmdline::Environment::of({}))
        .error()
        .render(cli_parse::cmdline::TextStyle{.width = 0, .color = false});
  };
  EXPECT_NE(error(kAide, "--x").find("For more information, try 'aide --aide'."), std::string::npos);
  EXPECT_EQ(error(kBare, "--x").find("For more information"), std::string::npos) << error(kBare, "--x");
}

TEST(BuiltinFlagCompletion, OffersTheFlagsAsTheCommandNamesThem) {
  std::vector<std::string> values;
  const std::vector<std::string_view> words = {"aide", "-"};
  for (const auto& c : cli_parse::cmdline::complete(kAide, words).candidates) values.push_back(c.value);
  EXPECT_EQ(values, (std::vector<std::string>{"--aide", "-?", "-v"}));
}

}  // namespace

namespace builtin_records {

// A record whose `-h` is its own.
struct Df {
  bool human = false;
  static constexpr auto cli_parse_record =
      cli_parse::record::describe("df", "Disk free", CLI_PARSE_OPTION(human).short_name('h'))
          .help_flag("help");
};

}  // namespace builtin_records

namespace {

TEST(BuiltinFlagRecords, FreeTheLetterForAField) {
  const std::vector<std::string_view> words = {"df", "-h"};
  const auto df = cli_parse::record::parse<builtin_records::Df>(words);
  ASSERT_TRUE(df);
  EXPECT_TRUE(df->human);
  const std::vector<std::string_view> help = {"df", "--help"};
  EXPECT_EQ(cli_parse::record::parse<builtin_records::Df>(help).error().kind(),
            cli_parse::cmdline::ErrorKind::DisplayHelp);
}

}  // namespace
