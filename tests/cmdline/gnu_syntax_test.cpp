// Spellings that tools ported from getopt_long have: flags that `--no-` turns off (the last given
// wins), in the builder, typed handles and record fields alike, shown in help and completion, with the
// rules of their declaration.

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

}  // namespace

namespace negatable {

// A struct's initialiser is the flag's default: `pager` on, `cache` off, `color` on by its table.
struct Options {
  bool pager = true;
  bool cache = false;
  bool color = false;
  static constexpr auto cli_parse_record = cli_parse::record::describe(
      "tool", "A tool", CLI_PARSE_OPTION(pager).negatable(), CLI_PARSE_OPTION(cache).negatable(),
      CLI_PARSE_OPTION(color).negatable().default_value("true"));
};

}  // namespace negatable

namespace {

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
  EXPECT_NE(help.find("--[no-]pager  [default: true]\n"), std::string::npos) << help;
  EXPECT_NE(help.find("--[no-]cache\n"), std::string::npos) << help;
}

// What a negatable declaration may not be.
constexpr Arg kNegatedOption[] = {Arg("a").long_name("a").negatable()};
constexpr Arg kNegatedCounter[] = {Arg("a").long_name("a").action(Action::Count).negatable()};
constexpr Arg kNegatedLetter[] = {Arg("a").short_name('a').action(Action::SetTrue).negatable()};
constexpr Arg kNegatedOddDefault[] = {
    Arg("a").long_name("a").action(Action::SetTrue).negatable().default_value("yes")};
constexpr Arg kNegatedFalseDefault[] = {
    Arg("a").long_name("a").action(Action::SetTrue).negatable().default_value("false")};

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
