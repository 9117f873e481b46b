// Requirements between arguments, checked once a command's words are all read, whatever their order:
// an argument that needs another (`requires_arg`), one required unless another is given
// (`required_unless`, `required_unless_any`) or where another has a value (`required_if`), and groups
// of which one member, or at least one, must be given. Each error names both sides.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/handle.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cli_parse/record/parse.hpp"
#include "feature_lines.hpp"

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary

constexpr std::string_view kRetryNeeds[] = {"retry", "follow"};
constexpr Arg kTailArgs[] = {
    Arg("retry").long_name("retry").action(Action::SetTrue),
    Arg("follow").long_name("follow").action(Action::SetTrue),
    Arg("delay").long_name("retry-delay").value_name("DELAY").requires_arg("retry").env("TAIL_DELAY"),
    Arg("backoff").long_name("backoff").value_name("N").requires_all(kRetryNeeds),
};
constexpr std::string_view kInstead[] = {"all"};
constexpr Arg kStatsArgs[] = {
    Arg("by").long_name("by").value_name("FIELD").required_unless("total").required_unless_any(kInstead),
    Arg("total").long_name("total").action(Action::SetTrue),
    Arg("all").long_name("all").action(Action::SetTrue),
    Arg("top").long_name("top").value_name("N").requires_arg("by"),
};
constexpr Arg kExportArgs[] = {
    Arg("sink").long_name("sink").value_name("SINK").env("EXPORT_SINK"),
    Arg("path").long_name("path").value_name("FILE").required_if("sink", "file"),
    Arg("url").long_name("url").value_name("URL").required_if("sink", "http"),
};
constexpr std::string_view kFormats[] = {"table", "json", "csv"};
constexpr std::string_view kKeeps[] = {"keep_daily", "keep_weekly"};
constexpr Arg kPruneArgs[] = {
    Arg("table").long_name("table").action(Action::SetTrue),
    Arg("json").long_name("json").action(Action::SetTrue),
    Arg("csv").long_name("csv").action(Action::SetTrue),
    Arg("keep_daily").long_name("keep-daily").value_name("N"),
    Arg("keep_weekly").long_name("keep-weekly").value_name("N"),
};
constexpr ArgGroup kPruneGroups[] = {{"format", kFormats, false, true}, {"keep", kKeeps, true, true}};
constexpr Command kSubs[] = {
    Command("tail").args(kTailArgs),
    Command("stats").args(kStatsArgs),
    Command("export").args(kExportArgs),
    Command("prune").args(kPruneArgs).groups(kPruneGroups),
};
constexpr Command kLog = Command("log").subcommands(kSubs);

const std::vector<cli_parse::cmdline::Environment::Variable> kDelay = {{"TAIL_DELAY", "2s"}};
const std::vector<cli_parse::cmdline::Environment::Variable> kFileSink = {{"EXPORT_SINK", "file"}};

INSTANTIATE_TEST_SUITE_P(
    Requirements, Features,
    testing::Values(
        // requires_arg: in either order; the error names both
        Line{"requires_met",
             &kLog,
             {"tail", "--retry-delay", "1s", "--retry"},
             "log{} > tail{retry=true follow=false* delay=1s}"},
        Line{"requires_met_before",
             &kLog,
             {"tail", "--retry", "--retry-delay", "1s"},
             "log{} > tail{retry=true follow=false* delay=1s}"},
        Line{
            "requires_unmet",
            &kLog,
            {"tail", "--retry-delay", "1s", "--follow"},
            "MissingRequiredArgument: the argument '--retry-delay <DELAY>' cannot be used without '--retry'"},
        Line{"requires_all_unmet",
             &kLog,
             {"tail", "--backoff", "2", "--follow"},
             "MissingRequiredArgument: the argument '--backoff <N>' cannot be used without '--retry'"},
        Line{"requires_all_none",
             &kLog,
             {"tail", "--backoff", "2"},
             "MissingRequiredArgument: the argument '--backoff <N>' cannot be used without '--retry', "
             "'--follow'"},
        // a value from the environment asks for nothing: only what the line gives does
        Line{"requires_not_from_the_environment",
             &kLog,
             {"tail"},
             "log{} > tail{retry=false* follow=false* delay=2s$}",
             kDelay},
        // required_unless: one of several excuses it
        Line{"unless_given",
             &kLog,
             {"stats", "--by", "host"},
             "log{} > stats{by=host total=false* all=false*}"},
        Line{"unless_excused", &kLog, {"stats", "--total"}, "log{} > stats{total=true all=false*}"},
        Line{"unless_excused_by_another", &kLog, {"stats", "--all"}, "log{} > stats{total=false* all=true}"},
        Line{"unless_unmet",
             &kLog,
             {"stats"},
             "MissingRequiredArgument: the argument '--by <FIELD>' is required unless one of '--total', "
             "'--all' is given"},
        Line{"requires_of_an_excused_one",
             &kLog,
             {"stats", "--top", "3", "--total"},
             "MissingRequiredArgument: the argument '--top <N>' cannot be used without '--by <FIELD>'"},
        // required_if: the other's value as typed, from the line or the environment
        Line{"if_met",
             &kLog,
             {"export", "--path", "out.json", "--sink", "file"},
             "log{} > export{sink=file path=out.json}"},
        Line{"if_unmet",
             &kLog,
             {"export", "--sink", "file", "--url", "http://x"},
             "MissingRequiredArgument: the argument '--path <FILE>' is required when '--sink <SINK>' is "
             "'file'"},
        Line{
            "if_the_other_value",
            &kLog,
            {"export", "--sink", "http"},
            "MissingRequiredArgument: the argument '--url <URL>' is required when '--sink <SINK>' is 'http'"},
        Line{"if_from_the_environment",
             &kLog,
             {"export"},
             "MissingRequiredArgument: the argument '--path <FILE>' is required when '--sink <SINK>' is "
             "'file'",
             kFileSink},
        Line{"if_not_given", &kLog, {"export"}, "log{} > export{}"},
        // groups: exactly one of the formats, at least one of the keeps
        Line{"groups_met",
             &kLog,
             {"prune", "--keep-weekly", "4", "--json", "--keep-daily", "7"},
             "log{} > prune{table=false* json=true csv=false* keep_daily=7 keep_weekly=4}"},
        Line{"group_of_one_missing",
             &kLog,
             {"prune", "--keep-daily", "7"},
             "MissingRequiredArgument: one of the arguments '--table', '--json', '--csv' is required"},
        Line{"group_of_one_twice",
             &kLog,
             {"prune", "--csv", "--keep-daily", "7", "--json"},
             "ArgumentConflict: the argument '--json' cannot be used with '--csv'"},
        Line{"group_of_any_missing",
             &kLog,
             {"prune", "--table"},
             "MissingRequiredArgument: at least one of the arguments '--keep-daily <N>', '--keep-weekly <N>' "
             "is required"}),
    [](const testing::TestParamInfo<Line>& row) { return std::string(row.param.name); });

namespace cl = cli_parse::cmdline;

// The same settings on typed handles.
constexpr auto kRetry = cl::flag<"retry">();
constexpr auto kDelayHandle = cl::option<"retry_delay", std::string>().requires_arg("retry");
constexpr cl::Args kHandleArgs{kRetry, kDelayHandle};
constexpr auto kHandleTail = cl::Command("tail").args(kHandleArgs.table());

TEST(RequirementHandles, HoldAsInTheBuilder) {
  const std::vector<std::string_view> ok = {"tail", "--retry-delay", "1s", "--retry"};
  EXPECT_TRUE(kHandleTail.try_parse(ok, cl::Environment::of({})).has_value());
  const std::vector<std::string_view> unmet = {"tail", "--retry-delay", "1s"};
  const auto parsed = kHandleTail.try_parse(unmet, cl::Environment::of({}));
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error().message(),
            "the argument '--retry-delay <RETRY_DELAY>' cannot be used without '--retry'");
}

constexpr Arg kRequiresUnknown[] = {Arg("a").long_name("a").requires_arg("b")};
constexpr Arg kRequiresItself[] = {Arg("a").long_name("a").requires_arg("a")};
constexpr Arg kUnlessUnknown[] = {Arg("a").long_name("a").required_unless("b")};
constexpr Arg kIfUnknown[] = {Arg("a").long_name("a").required_if("b", "x")};
constexpr Arg kRequiresKnown[] = {Arg("a").long_name("a").requires_arg("b"), Arg("b").long_name("b")};

TEST(RequirementRules, NameAnUndeclaredArgument) {
  const auto rule = [](std::span<const Arg> args) {
    return std::string(cl::validate(Command("c").args(args)).problem);
  };
  EXPECT_EQ(rule(kRequiresUnknown), "a_requirement_names_an_undeclared_argument");
  EXPECT_EQ(rule(kRequiresItself), "a_requirement_names_an_undeclared_argument");
  EXPECT_EQ(rule(kUnlessUnknown), "a_requirement_names_an_undeclared_argument");
  EXPECT_EQ(rule(kIfUnknown), "a_requirement_names_an_undeclared_argument");
  EXPECT_EQ(rule(kRequiresKnown), "");
}

}  // namespace

namespace requirement_records {

// In a record: `--by` required unless `--total`.
struct Stats {
  std::optional<std::string> by;
  bool total = false;
  static constexpr auto cli_parse_record = cli_parse::record::describe(
      "stats", "Count", CLI_PARSE_OPTION(by).required_unless("total"), CLI_PARSE_OPTION(total));
};

}  // namespace requirement_records

namespace {

TEST(RequirementRecords, HoldAsInTheBuilder) {
  const std::vector<std::string_view> total = {"stats", "--total"};
  EXPECT_TRUE(cli_parse::record::parse<requirement_records::Stats>(total));
  const std::vector<std::string_view> none = {"stats"};
  const auto unmet = cli_parse::record::parse<requirement_records::Stats>(none);
  ASSERT_FALSE(unmet);
  EXPECT_EQ(unmet.error().message(), "the argument '--by <BY>' is required unless '--total' is given");
}

}  // namespace

namespace {

// Options that take several values at once: `--between FROM TO`, and one to three numbers each time.
constexpr std::string_view kBetweenNames[] = {"FROM", "TO"};
constexpr Arg kQueryArgs[] = {
    Arg("between").long_name("between").values_at_once(2).value_names(kBetweenNames),
    Arg("ports")
        .long_name("ports")
        .short_name('p')
        .value_name("PORT")
        .value_type<std::uint32_t>()
        .action(Action::Append)
        .values_at_once(1, 3),
    Arg("files").value_name("FILE").one_or_more(),
};
constexpr Command kQuery = Command("query").args(kQueryArgs);

INSTANTIATE_TEST_SUITE_P(
    ValuesAtOnce, Features,
    testing::Values(
        Line{
            "two", &kQuery, {"--between", "9:00", "10:00", "a.log"}, "query{between=9:00,10:00 files=a.log}"},
        Line{"attached_first",
             &kQuery,
             {"a.log", "--between=9:00", "10:00"},
             "query{between=9:00,10:00 files=a.log}"},
        Line{"too_few",
             &kQuery,
             {"--between", "9:00"},
             "TooFewValues: the argument '--between <FROM> <TO>' takes 2 values each time, but 1 was given"},
        Line{"too_few_before_an_option",
             &kQuery,
             {"--between", "9:00", "-p", "80"},
             "TooFewValues: the argument '--between <FROM> <TO>' takes 2 values each time, but 1 was given"},
        Line{"given_twice",
             &kQuery,
             {"--between", "1", "2", "--between", "3", "4"},
             "ArgumentRepeated: the argument '--between <FROM> <TO>' cannot be used multiple times"},
        // bounded: up to three, until a word that begins with a dash; the rest are positionals
        Line{"bounded_up_to_the_most",
             &kQuery,
             {"-p", "80", "443", "8080", "x.log"},
             "query{ports=80,443,8080 files=x.log}"},
        Line{"bounded_stops_at_a_dash",
             &kQuery,
             {"-p", "80", "--ports", "1", "2", "--", "x.log"},
             "query{ports=80,1,2 files=x.log}"},
        Line{"each_value_checked",
             &kQuery,
             {"-p", "80", "http"},
             "InvalidValue: invalid value 'http' for '--ports <PORT> [<PORT>] [<PORT>]': expected a whole "
             "number from 0 to 4294967295"}),
    [](const testing::TestParamInfo<Line>& row) { return std::string(row.param.name); });

TEST(ValuesAtOnceHelp, NamesEachValue) {
  const Command* path[] = {&kQuery};
  const std::string help = cli_parse::cmdline::render_help(path, {.width = 0, .color = false});
  EXPECT_NE(help.find("      --between <FROM> <TO>\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  -p, --ports <PORT> [<PORT>] [<PORT>]\n"), std::string::npos) << help;
}

constexpr auto kBetween = cl::option<"between", std::vector<std::string>>().values_at_once(2);
constexpr cl::Args kBetweenArgs{kBetween};
constexpr auto kBetweenTool = cl::Command("tool").args(kBetweenArgs.table());

TEST(ValuesAtOnceHandles, ReadAsAList) {
  const std::vector<std::string_view> words = {"tool", "--between", "a", "b"};
  auto parsed = kBetweenTool.try_parse(words, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(kBetweenArgs.read(*parsed).get(kBetween), (std::vector<std::string>{"a", "b"}));
}

constexpr Arg kAtOncePositional[] = {Arg("a").values_at_once(2)};
constexpr Arg kAtOnceFlag[] = {Arg("a").long_name("a").action(Action::SetTrue).values_at_once(2)};
constexpr Arg kAtOnceEmpty[] = {Arg("a").long_name("a").values_at_once(3, 2)};
constexpr std::string_view kOneName[] = {"X"};
constexpr Arg kAtOnceNames[] = {Arg("a").long_name("a").values_at_once(2).value_names(kOneName)};

TEST(ValuesAtOnceRules, NameWhatIsRefused) {
  const auto rule = [](std::span<const Arg> args) {
    return std::string(cl::validate(Command("c").args(args)).problem);
  };
  for (const auto args : {std::span<const Arg>(kAtOncePositional), std::span<const Arg>(kAtOnceFlag),
                          std::span<const Arg>(kAtOnceEmpty), std::span<const Arg>(kAtOnceNames)})
    EXPECT_EQ(rule(args), "values_at_once_need_an_option_and_a_count");
}

}  // namespace

namespace {

// Choices matched whatever the case: text reads as the word given, an enum as the choice matched.
constexpr cli_parse::cmdline::Choice kLevelNames[] = {"trace", "info", "warn"};
constexpr Arg kLevelArgs[] = {
    Arg("level").long_name("level").short_name('l').value_name("LEVEL").choices(kLevelNames).ignore_case(),
    Arg("mode").long_name("mode").value_name("MODE").choices(kLevelNames),
};
constexpr Command kLevel = Command("logs").args(kLevelArgs);

INSTANTIATE_TEST_SUITE_P(
    IgnoreCase, Features,
    testing::Values(
        Line{"upper", &kLevel, {"--level", "INFO"}, "logs{level=INFO}"},
        Line{"mixed", &kLevel, {"-lWaRn"}, "logs{level=WaRn}"},
        Line{"as_declared", &kLevel, {"--level=trace"}, "logs{level=trace}"},
        Line{"still_a_choice",
             &kLevel,
             {"--level", "INFOS"},
             "InvalidValue: invalid value 'INFOS' for '--level <LEVEL>': expected one of trace, "
             "info, warn"},
        // per argument: another keeps its case
        Line{"case_kept_elsewhere",
             &kLevel,
             {"--mode", "INFO"},
             "InvalidValue: invalid value 'INFO' for '--mode <MODE>': expected one of trace, info, "
             "warn"}),
    [](const testing::TestParamInfo<Line>& row) { return std::string(row.param.name); });

enum class Level { Trace, Info, Warn };
constexpr cl::Choice kLevelValues[] = {{"trace", Level::Trace}, {"info", Level::Info}, {"warn", Level::Warn}};
constexpr auto kLevelHandle = cl::option<"level", Level>(kLevelValues).ignore_case();
constexpr cl::Args kLevelHandleArgs{kLevelHandle};
constexpr auto kLevelTool = cl::Command("tool").args(kLevelHandleArgs.table());

TEST(IgnoreCaseHandles, ReadTheEnum) {
  const std::vector<std::string_view> words = {"tool", "--level", "WARN"};
  auto parsed = kLevelTool.try_parse(words, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(kLevelHandleArgs.read(*parsed).get(kLevelHandle), Level::Warn);
}

constexpr Arg kCaseWithoutChoices[] = {Arg("a").long_name("a").ignore_case()};

TEST(IgnoreCaseRules, NeedChoices) {
  EXPECT_EQ(std::string(cl::validate(Command("c").args(kCaseWithoutChoices)).problem),
            "ignoring_case_needs_choices");
}

}  // namespace

namespace {

// Names inferred from their beginnings, where a command turns it on.
constexpr Arg kBuildArgs[] = {Arg("release").long_name("release").action(Action::SetTrue)};
constexpr Arg kInferArgs[] = {
    Arg("verbose").long_name("verbose").action(Action::SetTrue).global(),
    Arg("verify").long_name("verify").action(Action::SetTrue),
    Arg("output").long_name("output").value_name("FILE"),
};
constexpr Command kInferSubs[] = {Command("build").args(kBuildArgs), Command("bench"), Command("check")};
constexpr Command kInfer = Command("cargo")
                               .version("1.0")
                               .infer_long_options()
                               .infer_subcommands()
                               .args(kInferArgs)
                               .subcommands(kInferSubs);
constexpr Command kNoInfer = Command("cargo").args(kInferArgs).subcommands(kInferSubs);

INSTANTIATE_TEST_SUITE_P(
    Inference, Features,
    testing::Values(
        Line{"long_prefix", &kInfer, {"--verb"}, "cargo{verbose=true verify=false*}"},
        Line{"long_prefix_with_value", &kInfer, {"--out=x"}, "cargo{verbose=false* verify=false* output=x}"},
        Line{"long_prefix_next_word", &kInfer, {"--o", "x"}, "cargo{verbose=false* verify=false* output=x}"},
        Line{"long_exact_wins", &kInfer, {"--verify"}, "cargo{verbose=false* verify=true}"},
        Line{
            "long_ambiguous", &kInfer, {"--ver"}, "UnknownArgument: unexpected argument '--ver' for 'cargo'"},
        Line{"builtin_prefix", &kInfer, {"--vers"}, "DisplayVersion: cargo 1.0\n"},
        Line{"subcommand_prefix",
             &kInfer,
             {"bu", "--rel"},
             "cargo{verbose=false* verify=false*} > build{release=true}"},
        Line{"global_prefix_below", &kInfer, {"c", "--verb"}, "cargo{verbose=true verify=false*} > check{}"},
        Line{"subcommand_ambiguous",
             &kInfer,
             {"b"},
             "InvalidSubcommand: unrecognized subcommand 'b' for 'cargo'"},
        // off unless turned on
        Line{"off_long", &kNoInfer, {"--verb"}, "UnknownArgument: unexpected argument '--verb' for 'cargo'"},
        Line{"off_subcommand",
             &kNoInfer,
             {"bu"},
             "InvalidSubcommand: unrecognized subcommand 'bu' for 'cargo'"}),
    [](const testing::TestParamInfo<Line>& row) { return std::string(row.param.name); });

TEST(Inference, AnAmbiguousBeginningListsTheCandidates) {
  const auto tips = [](std::string_view word) {
    const std::vector<std::string_view> words = {"cargo", word};
    return kInfer.try_parse(words, cl::Environment::of({})).error().context().tips;
  };
  EXPECT_EQ(tips("--ver"), (std::vector<std::string>{"it could be '--verbose', '--verify' or '--version'"}));
  EXPECT_EQ(tips("b"), (std::vector<std::string>{"it could be 'build' or 'bench'"}));
}

}  // namespace
