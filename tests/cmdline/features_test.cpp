// The parser's features that vesk's grammar leaves unused, each on a small declaration of its own.
// Another program links the parser alone (cli_parse::cmdline), so each feature is pinned here through
// the public API: a table of command lines and what each gives (the matches, with every value taken
// out exactly once, or the error; feature_lines.hpp), then help at width 0, which a table cannot show.
// Commands with more than 64 arguments and suggestions against long names are in limits_test.cpp;
// global options and the value types beyond vesk's in globals_test.cpp and values_test.cpp.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "feature_lines.hpp"

namespace feature_lines {

bool cli_parse_value(std::string_view text, Size& size, std::string& error) {
  std::uint64_t scale = 1;
  if (text.ends_with('k')) scale = 1024;
  if (text.ends_with('M')) scale = 1024 * 1024;
  const std::string_view digits = scale == 1 ? text : text.substr(0, text.size() - 1);
  const auto n = cli_parse::cmdline::parse_unsigned(digits, UINT64_MAX / scale);
  if (!n) {
    error = "expected a size such as 512, 10k or 3M";
    return false;
  }
  size.bytes = *n * scale;
  return true;
}

}  // namespace feature_lines

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary

// --- the declarations ---

// A root with positionals of its own and no subcommands: the first word after the program name is
// its first positional.
constexpr Arg kCopyArgs[] = {
    Arg("from").value_name("FROM").required(true),
    Arg("to").value_name("TO").required(false),
};
constexpr Command kCopy = Command("copy").args(kCopyArgs);

// A root with an optional positional beside subcommands: a word names a subcommand until a positional
// has been given.
constexpr Arg kOpenArgs[] = {Arg("target").value_name("TARGET")};
constexpr Command kOpenSubs[] = {Command("now")};
constexpr Command kOpen = Command("open").args(kOpenArgs).subcommands(kOpenSubs);

// Truth values given as values rather than as flags: only "true" and "false" are such values.
constexpr Arg kSwitchArgs[] = {
    Arg("on").value_name("ON").value_type<bool>().long_name("on"),
    Arg("auto").value_name("AUTO").value_type<bool>().long_name("auto").default_value("true"),
    Arg("bits").value_name("BITS").value_type<bool>().one_or_more(),
};
constexpr Command kSwitch = Command("switch").args(kSwitchArgs);

// A default of every value type, and a default on an appending option.
constexpr Arg kDefaultArgs[] = {
    Arg("text").value_name("TEXT").long_name("text").default_value("fast"),
    Arg("big").value_name("BIG").value_type<std::uint64_t>().long_name("big").default_value(
        "18446744073709551615"),
    Arg("small").value_name("SMALL").value_type<std::uint32_t>().long_name("small").default_value(
        "4294967295"),
    Arg("file").value_name("FILE").value_type<std::filesystem::path>().long_name("file").default_value(
        "dir/\xff"),
    Arg("yes").value_name("YES").value_type<bool>().long_name("yes").default_value("false"),
    Arg("tags").value_name("TAG").action(Action::Append).long_name("tag").default_value("none"),
};
constexpr Command kDefaults = Command("defaults").args(kDefaultArgs);

// Appending options of every value type: all of their values are taken out at once.
constexpr Arg kManyArgs[] = {
    Arg("text").value_name("TEXT").action(Action::Append).long_name("text").short_name('t'),
    Arg("path")
        .value_name("PATH")
        .value_type<std::filesystem::path>()
        .action(Action::Append)
        .long_name("path"),
    Arg("big")
        .value_name("BIG")
        .value_type<std::uint64_t>()
        .action(Action::Append)
        .long_name("big")
        .short_name('b'),
    Arg("small").value_name("SMALL").value_type<std::uint32_t>().action(Action::Append).long_name("small"),
    Arg("truth").value_name("TRUTH").value_type<bool>().action(Action::Append).long_name("truth"),
};
constexpr Command kMany = Command("many").args(kManyArgs);

// Paths keep their bytes while text must be UTF-8; a required one-or-more positional that does not take
// the rest of the line, so options may stand between its values.
constexpr Arg kFilesArgs[] = {
    Arg("name").value_name("NAME").long_name("name"),
    Arg("files").value_name("FILES").value_type<std::filesystem::path>().required(true).one_or_more(),
};
constexpr Command kFiles = Command("files").args(kFilesArgs);

// A one-or-more positional of numbers.
constexpr Arg kSumArgs[] = {Arg("terms").value_name("TERMS").value_type<std::uint32_t>().one_or_more()};
constexpr Command kSum = Command("sum").args(kSumArgs);

// Short options alone and in clusters: three flags (one with a long name too) and a number.
constexpr Arg kShortArgs[] = {
    Arg("all").action(Action::SetTrue).short_name('a'),
    Arg("brief").action(Action::SetTrue).short_name('b'),
    Arg("color").action(Action::SetTrue).short_name('c').long_name("color"),
    Arg("level").value_name("LEVEL").value_type<std::uint32_t>().short_name('l'),
};
constexpr Command kShort = Command("short").args(kShortArgs);

// An exclusive group of three members, one of them taking a value, beside a group that lets its
// members stand together; `quiet` belongs only to the second.
constexpr Arg kFormatArgs[] = {
    Arg("json").action(Action::SetTrue).long_name("json"),
    Arg("yaml").action(Action::SetTrue).long_name("yaml"),
    Arg("out").value_name("OUT").long_name("out"),
    Arg("quiet").action(Action::SetTrue).long_name("quiet"),
};
constexpr std::string_view kFormatMembers[] = {"json", "yaml", "out"};
constexpr std::string_view kLooseMembers[] = {"quiet", "json"};
constexpr ArgGroup kFormatGroups[] = {{"format", kFormatMembers, false}, {"loose", kLooseMembers, true}};
constexpr Command kFormat = Command("format").args(kFormatArgs).groups(kFormatGroups);

// A version on a subcommand only, and aliases at two levels.
constexpr std::string_view kPushAliases[] = {"p", "up"};
constexpr Command kRemoteSubs[] = {Command("push").aliases(kPushAliases)};
constexpr std::string_view kRemoteAliases[] = {"r"};
constexpr Command kToolSubs[] = {
    Command("build").version("3.1"),
    Command("remote").aliases(kRemoteAliases).subcommands(kRemoteSubs),
};
constexpr Command kTool = Command("tool").subcommands(kToolSubs);

// Subcommands that are all hidden: the command shows and reads as one without (no `help`, a word that
// names none of them is its positional), and a hidden one is reached by its name.
constexpr Arg kQuietArgs[] = {Arg("file").value_name("FILE")};
constexpr Command kQuietSubs[] = {Command("debug").hidden()};
constexpr Command kQuiet = Command("quiet").args(kQuietArgs).subcommands(kQuietSubs);

// A root whose arguments ask something of every command line (a required option, a value from the
// environment, a minimum count), and two subcommands: one that stands alone, one that does not.
constexpr Arg kStoreArgs[] = {
    Arg("store").value_name("STORE").long_name("store").required(true),
    Arg("level")
        .value_name("LEVEL")
        .value_type<std::uint32_t>()
        .long_name("level")
        .env("STORE_LEVEL")
        .default_value("1"),
    Arg("tag").value_name("TAG").long_name("tag").action(Action::Append).min_values(2),
};
constexpr Arg kInitArgs[] = {Arg("name").value_name("NAME").required(true)};
constexpr Command kStoreSubs[] = {Command("use"), Command("init").args(kInitArgs).standalone()};
constexpr Command kStore = Command("store").args(kStoreArgs).subcommands(kStoreSubs);

TEST_P(Features, GiveTheseMatchesOrThisError) {
  const Line& line = GetParam();
  EXPECT_EQ(outcome(*line.command, line.words, {}, cli_parse::cmdline::Environment::of(line.environment)),
            line.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Features,
    testing::Values(
        // subcommands that are all hidden
        Line{"hidden_only_word_is_positional", &kQuiet, {"x"}, "quiet{file=x}"},
        Line{"hidden_only_help_is_positional", &kQuiet, {"help"}, "quiet{file=help}"},
        Line{"hidden_only_second_word",
             &kQuiet,
             {"x", "y"},
             "UnexpectedPositional: unexpected argument 'y' for 'quiet'"},
        Line{"hidden_only_named", &kQuiet, {"debug"}, "quiet{} > debug{}"},
        Line{"hidden_only_help_screen",
             &kQuiet,
             {"--help"},
             "DisplayHelp: Usage: quiet [FILE]\n\nArguments:\n  [FILE]\n\nOptions:\n  -h, --help  Print "
             "help\n"},
        // a standalone subcommand: the root's level is left as it is, the subcommand's is finished
        Line{"standalone_root_unfinished", &kStore, {"init", "x"}, "store{} > init{name=x}"},
        Line{"standalone_environment_not_read",
             &kStore,
             {"init", "x"},
             "store{} > init{name=x}",
             {{"STORE_LEVEL", "abc"}}},
        Line{"standalone_count_not_checked",
             &kStore,
             {"--tag", "a", "init", "x"},
             "store{tag=a} > init{name=x}"},
        Line{"standalone_own_requirement",
             &kStore,
             {"init"},
             "MissingRequiredArgument: the following required argument was not provided: <NAME>"},
        Line{"beside_standalone_root_finished",
             &kStore,
             {"--store", "s", "use"},
             "store{store=s level=1*} > use{}"},
        Line{"beside_standalone_requirement",
             &kStore,
             {"use"},
             "MissingRequiredArgument: the following required argument was not provided: --store <STORE>"},
        Line{"beside_standalone_environment",
             &kStore,
             {"--store", "s", "use"},
             "InvalidValue: invalid value 'abc' for '--level <LEVEL>' from the environment variable "
             "STORE_LEVEL: expected a whole number from 0 to 4294967295",
             {{"STORE_LEVEL", "abc"}}},
        // the root's own positionals, from the first word on
        Line{"root_positionals", &kCopy, {"a", "b"}, "copy{from=a to=b}"},
        Line{"root_first_positional_only", &kCopy, {"a"}, "copy{from=a}"},
        Line{"root_positional_missing",
             &kCopy,
             {},
             "MissingRequiredArgument: the following required argument was not provided: <FROM>"},
        Line{"root_positional_too_many",
             &kCopy,
             {"a", "b", "c"},
             "UnexpectedPositional: unexpected argument 'c' for 'copy'"},
        Line{"root_positional_after_escape", &kCopy, {"--", "-a"}, "copy{from=-a}"},
        // beside subcommands: a subcommand's name is one until a positional is given
        Line{"root_positional_beside_subcommands", &kOpen, {"x"}, "open{target=x}"},
        Line{"root_subcommand_beside_positional", &kOpen, {"now"}, "open{} > now{}"},
        Line{"root_subcommand_name_after_positional",
             &kOpen,
             {"x", "now"},
             "UnexpectedPositional: unexpected argument 'now' for 'open'"},
        // truth values: "true" and "false", nothing else
        Line{"bool_true", &kSwitch, {"--on", "true"}, "switch{on=true auto=true*}"},
        Line{"bool_false_inline", &kSwitch, {"--on=false", "--auto", "false"}, "switch{on=false auto=false}"},
        Line{"bool_maybe",
             &kSwitch,
             {"--on", "maybe"},
             "InvalidValue: invalid value 'maybe' for '--on <ON>': expected true or false"},
        Line{"bool_capitalised",
             &kSwitch,
             {"--auto", "True"},
             "InvalidValue: invalid value 'True' for '--auto <AUTO>': expected true or false"},
        Line{"bool_digit",
             &kSwitch,
             {"--on", "1"},
             "InvalidValue: invalid value '1' for '--on <ON>': expected true or false"},
        Line{"bool_empty",
             &kSwitch,
             {"--on="},
             "InvalidValue: invalid value '' for '--on <ON>': expected true or false"},
        Line{"bool_positionals",
             &kSwitch,
             {"true", "false", "true"},
             "switch{auto=true* bits=true,false,true}"},
        Line{"bool_positional_yes",
             &kSwitch,
             {"true", "yes"},
             "InvalidValue: invalid value 'yes' for '[BITS]...': expected true or false"},
        // defaults of every type, parsed with it, and each given value replacing its default
        Line{"defaults_all",
             &kDefaults,
             {},
             "defaults{text=fast* big=18446744073709551615* small=4294967295* file=dir/\\xFF* yes=false* "
             "tags=none*}"},
        Line{"defaults_replaced",
             &kDefaults,
             {"--big", "0", "--yes", "true", "--file", "f", "--tag", "x", "--tag", "y", "--text", "slow",
              "--small", "7"},
             "defaults{text=slow big=0 small=7 file=f yes=true tags=x,y}"},
        // appending options of every type keep every value, in command-line order
        Line{"append_every_type",
             &kMany,
             {"--big", "1", "-t", "x", "--path", "p\xfe", "--small", "4294967295", "-b2", "--truth", "false",
              "--text=y", "--truth", "true", "--big=18446744073709551615", "--path", "q"},
             "many{text=x,y path=p\\xFE,q big=1,2,18446744073709551615 small=4294967295 truth=false,true}"},
        Line{"append_nothing_given", &kMany, {}, "many{}"},
        Line{"append_bad_number",
             &kMany,
             {"-b", "1", "-b", "x"},
             "InvalidValue: invalid value 'x' for '--big <BIG>': expected a whole number from 0 to "
             "18446744073709551615"},
        Line{"append_bad_utf8",
             &kMany,
             {"--text", "a\xc3"},
             "InvalidUtf8: invalid UTF-8 in the value of '--text <TEXT>': 'a\\xC3'"},
        // paths keep any bytes; text does not
        Line{"path_invalid_utf8",
             &kFiles,
             {"\xff\xfe", "caf\xc3\xa9", "\x80"},
             "files{files=\\xFF\\xFE,caf\\xC3\\xA9,\\x80}"},
        Line{"text_invalid_utf8",
             &kFiles,
             {"--name", "\xff", "f"},
             "InvalidUtf8: invalid UTF-8 in the value of '--name <NAME>': '\\xFF'"},
        // one or more values without the rest of the line: options may stand between them, "--" ends them
        Line{"one_or_more_options_between",
             &kFiles,
             {"a", "--name", "n", "b", "--", "--c"},
             "files{name=n files=a,b,--c}"},
        Line{"one_or_more_none",
             &kFiles,
             {"--name", "n"},
             "MissingRequiredArgument: the following required argument was not provided: <FILES>..."},
        Line{"one_or_more_numbers", &kSum, {"1", "4294967295", "0"}, "sum{terms=1,4294967295,0}"},
        Line{"one_or_more_number_too_big",
             &kSum,
             {"1", "4294967296"},
             "InvalidValue: invalid value '4294967296' for '[TERMS]...': expected a whole number from 0 to "
             "4294967295"},
        Line{"one_or_more_option_word",
             &kSum,
             {"1", "--x"},
             "UnknownArgument: unexpected argument '--x' for 'sum'"},
        // short options alone and in clusters
        Line{"short_cluster_of_flags", &kShort, {"-abc"}, "short{all=true brief=true color=true}"},
        Line{"short_cluster_then_value",
             &kShort,
             {"-cal7"},
             "short{all=true brief=false* color=true level=7}"},
        Line{"short_value_next_word",
             &kShort,
             {"-b", "-l", "9"},
             "short{all=false* brief=true color=false* level=9}"},
        Line{"short_value_takes_rest_of_word",
             &kShort,
             {"-l4294967296"},
             "InvalidValue: invalid value '4294967296' for '-l <LEVEL>': expected a whole number from 0 to "
             "4294967295"},
        Line{"short_flag_twice_in_cluster",
             &kShort,
             {"-aba"},
             "ArgumentRepeated: the argument '-a' cannot be used multiple times"},
        Line{"short_flag_twice_by_both_names",
             &kShort,
             {"-c", "--color"},
             "ArgumentRepeated: the argument '--color' cannot be used multiple times"},
        Line{"short_unknown_in_cluster",
             &kShort,
             {"-abx"},
             "UnknownArgument: unexpected argument '-x' for 'short'"},
        // an exclusive group: one member at most, whichever comes first; other groups add nothing
        Line{"exclusive_one_member",
             &kFormat,
             {"--out", "f", "--quiet"},
             "format{json=false* yaml=false* out=f quiet=true}"},
        Line{"exclusive_two_flags",
             &kFormat,
             {"--json", "--yaml"},
             "ArgumentConflict: the argument '--yaml' cannot be used with '--json'"},
        Line{"exclusive_value_then_flag",
             &kFormat,
             {"--out", "f", "--yaml"},
             "ArgumentConflict: the argument '--yaml' cannot be used with '--out <OUT>'"},
        Line{"exclusive_flag_then_value",
             &kFormat,
             {"--quiet", "--json", "--out=f"},
             "ArgumentConflict: the argument '--out <OUT>' cannot be used with '--json'"},
        Line{"several_allowed_group",
             &kFormat,
             {"--quiet", "--json"},
             "format{json=true yaml=false* quiet=true}"},
        // a version declared on a subcommand answers there, and only there
        Line{"version_on_subcommand", &kTool, {"build", "--version"}, "DisplayVersion: build 3.1\n"},
        Line{"version_short_on_subcommand", &kTool, {"build", "-V"}, "DisplayVersion: build 3.1\n"},
        Line{"version_not_on_root",
             &kTool,
             {"--version"},
             "UnknownArgument: unexpected argument '--version' for 'tool'"},
        Line{"version_not_beside",
             &kTool,
             {"remote", "push", "-V"},
             "UnknownArgument: unexpected argument '-V' for 'tool remote push'"},
        // hidden aliases at every level record the names
        Line{"aliases_at_two_levels", &kTool, {"r", "up"}, "tool{} > remote{} > push{}"},
        Line{"alias_below_name", &kTool, {"remote", "p"}, "tool{} > remote{} > push{}"},
        Line{"alias_is_not_a_prefix",
             &kTool,
             {"remote", "pu"},
             "InvalidSubcommand: unrecognized subcommand 'pu' for 'tool remote'"}),
    line_name);

// --- help that never breaks ---

constexpr Arg kWideHelpArgs[] = {
    Arg("input").value_name("INPUT").required(true).help(
        "The file to read, which may be given as a path relative to the directory the tool was started "
        "in"),
    Arg("a_rather_long_option")
        .value_name("SOME_VALUE")
        .long_name("a-rather-long-option")
        .default_value("a default")
        .help("An option whose name alone would push its description past the middle of any screen, "
              "described at length"),
    Arg("quiet").action(Action::SetTrue).short_name('q').help("Say less"),
};
constexpr Command kWideHelpSubs[] = {
    Command("sync").about(
        "Bring the copy up to date with the original, however far apart the two have drifted "
        "since the last time"),
};
constexpr Command kWideHelp = Command("wide")
                                  .about(
                                      "A tool whose texts are longer than any screen is wide, to be shown "
                                      "without a single line break inside them")
                                  .version("1.0")
                                  .args(kWideHelpArgs)
                                  .subcommands(kWideHelpSubs);

// At width 0 nothing breaks: each row is one line, its description beside its name however long either
// is, in one column for the section.
TEST(HelpAtWidthZero, KeepsEveryRowOnOneLine) {
  const Command* path[] = {&kWideHelp};
  EXPECT_EQ(
      cli_parse::cmdline::render_help(path, {.width = 0, .color = false}),
      "A tool whose texts are longer than any screen is wide, to be shown without a single line break "
      "inside them\n"
      "\n"
      "Usage: wide [OPTIONS] <INPUT> [COMMAND]\n"
      "\n"
      "Commands:\n"
      "  sync  Bring the copy up to date with the original, however far apart the two have drifted since "
      "the last time\n"
      "  help  Print this message or the help of the given subcommand(s)\n"
      "\n"
      "Arguments:\n"
      "  <INPUT>  The file to read, which may be given as a path relative to the directory the tool was "
      "started in\n"
      "\n"
      "Options:\n"
      "      --a-rather-long-option <SOME_VALUE>  An option whose name alone would push its description "
      "past the middle of any screen, described at length [default: a default]\n"
      "  -q                                       Say less\n"
      "  -h, --help                               Print help\n"
      "  -V, --version                            Print version\n");
  // the same screen through a parse asked for at width 0
  EXPECT_EQ(outcome(kWideHelp, {"--help"}, {.width = 0, .color = false}),
            "DisplayHelp: " + cli_parse::cmdline::render_help(path, {.width = 0, .color = false}));
}

}  // namespace
