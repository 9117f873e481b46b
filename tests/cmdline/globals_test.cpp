// Global options: declared on a command, accepted there and at every command below it, before or after
// the subcommands' names, and read from the matches of the command that declares them. Their
// conflicts, defaults and requirements hold across levels, and conflicts and requirements in general
// are a matter of the whole command line, not of the order of its words.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "feature_lines.hpp"

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary
using cli_parse::cmdline::Choice;

constexpr Choice kWhen[] = {"auto", "always", "never"};
constexpr std::string_view kColorAliases[] = {"colour"};

// pkg [--verbose] [--quiet] [--color WHEN] (install | config (get | set))
constexpr Arg kPkgArgs[] = {
    Arg("verbose").short_name('v').long_name("verbose").action(Action::SetTrue).global().help("Say more"),
    Arg("quiet")
        .short_name('q')
        .long_name("quiet")
        .action(Action::SetTrue)
        .global()
        .conflicts_with("verbose"),
    Arg("color")
        .long_name("color")
        .value_name("WHEN")
        .choices(kWhen)
        .default_value("auto")
        .env("PKG_COLOR")
        .visible_aliases(kColorAliases)
        .global()
        .help("When to use colour"),
};
constexpr Arg kInstallArgs[] = {
    Arg("packages").value_name("PACKAGE").required(true).one_or_more(),
    Arg("json").long_name("json").action(Action::SetTrue),
    Arg("tag").long_name("tag").value_name("TAG").action(Action::Append),
};
constexpr Arg kConfigArgs[] = {
    Arg("file").long_name("file").value_name("FILE").value_type<std::filesystem::path>().global(),
};
constexpr Arg kGetArgs[] = {Arg("key").value_name("KEY").required(true)};
constexpr Arg kSetArgs[] = {Arg("key").value_name("KEY").required(true),
                            Arg("value").value_name("VALUE").required(true)};
constexpr Command kConfigSubs[] = {Command("get").args(kGetArgs).about("Print a setting"),
                                   Command("set").args(kSetArgs).about("Change a setting")};
constexpr Command kPkgSubs[] = {
    Command("install").args(kInstallArgs).about("Install packages"),
    Command("config").args(kConfigArgs).subcommands(kConfigSubs).subcommand_required().about("Settings"),
};
constexpr Command kPkg = Command("pkg").args(kPkgArgs).subcommands(kPkgSubs).about("A package tool");

// A global option that is required, given at whichever level.
constexpr Arg kAuthArgs[] = {Arg("token").long_name("token").value_name("TOKEN").required(true).global()};
constexpr Command kAuthSubs[] = {Command("list")};
constexpr Command kAuth = Command("auth").args(kAuthArgs).subcommands(kAuthSubs);

// A flag that conflicts with a positional.
constexpr Arg kCatArgs[] = {
    Arg("file").value_name("FILE"),
    Arg("stdin").long_name("stdin").action(Action::SetTrue).conflicts_with("file"),
};
constexpr Command kCat = Command("cat").args(kCatArgs);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Globals, Features,
    testing::Values(
        // before the subcommand, after it, and two levels down: always the declaring command's value
        Line{"global_before", &kPkg, {"-v", "install", "vim"},
             "pkg{verbose=true quiet=false* color=auto*} > install{packages=vim json=false*}"},
        Line{"global_after", &kPkg, {"install", "vim", "-v"},
             "pkg{verbose=true quiet=false* color=auto*} > install{packages=vim json=false*}"},
        Line{"global_between_positionals", &kPkg, {"install", "vim", "--verbose", "emacs"},
             "pkg{verbose=true quiet=false* color=auto*} > install{packages=vim,emacs json=false*}"},
        Line{"global_two_levels_down", &kPkg, {"config", "get", "k", "--color", "never"},
             "pkg{verbose=false* quiet=false* color=never} > config{} > get{key=k}"},
        Line{"global_alias_two_levels_down", &kPkg, {"config", "set", "k", "v", "--colour=always"},
             "pkg{verbose=false* quiet=false* color=always} > config{} > set{key=k value=v}"},
        Line{"global_of_a_subcommand_below_it", &kPkg, {"config", "get", "--file", "f", "k"},
             "pkg{verbose=false* quiet=false* color=auto*} > config{file=f} > get{key=k}"},
        Line{"global_once_only", &kPkg, {"-v", "install", "vim", "-v"},
             "ArgumentRepeated: the argument '--verbose' cannot be used multiple times"},
        // a global option goes down, never up
        Line{"global_not_above_its_command", &kPkg, {"--file", "f", "config", "get", "k"},
             "UnknownArgument: unexpected argument '--file' for 'pkg'"},
        Line{"global_not_beside_its_command", &kPkg, {"install", "vim", "--file", "f"},
             "UnknownArgument: unexpected argument '--file' for 'pkg install'"},
        // defaults and the environment, at the declaring level, wherever the words stop
        Line{"global_from_environment", &kPkg, {"install", "vim"},
             "pkg{verbose=false* quiet=false* color=never$} > install{packages=vim json=false*}",
             {{"PKG_COLOR", "never"}}},
        Line{"global_command_line_beats_environment", &kPkg, {"install", "vim", "--color=always"},
             "pkg{verbose=false* quiet=false* color=always} > install{packages=vim json=false*}",
             {{"PKG_COLOR", "never"}}},
        // conflicts across levels, in both orders
        Line{"global_conflict_before_and_after", &kPkg, {"-q", "install", "vim", "-v"},
             "ArgumentConflict: the argument '--verbose' cannot be used with '--quiet'"},
        Line{"global_conflict_after_and_before", &kPkg, {"-v", "install", "vim", "-q"},
             "ArgumentConflict: the argument '--quiet' cannot be used with '--verbose'"},
        Line{"conflict_of_globals_at_one_level_below", &kPkg, {"install", "-q", "vim", "-v"},
             "ArgumentConflict: the argument '--verbose' cannot be used with '--quiet'"},
        // a required global option, given at either level
        Line{"required_global_above", &kAuth, {"--token", "t", "list"}, "auth{token=t} > list{}"},
        Line{"required_global_below", &kAuth, {"list", "--token", "t"}, "auth{token=t} > list{}"},
        Line{"required_global_missing", &kAuth, {"list"},
             "MissingRequiredArgument: the following required argument was not provided: --token <TOKEN>"},
        // an option and a positional that conflict, whichever comes first
        Line{"conflict_option_after_positional", &kCat, {"x", "--stdin"},
             "ArgumentConflict: the argument '--stdin' cannot be used with '[FILE]'"},
        Line{"conflict_option_before_positional", &kCat, {"--stdin", "x"},
             "ArgumentConflict: the argument '[FILE]' cannot be used with '--stdin'"},
        Line{"no_conflict_alone", &kCat, {"--stdin"}, "cat{stdin=true}"}),
    line_name);
// clang-format on

std::string help_of(std::vector<std::string_view> words) {
  return outcome(kPkg, words, {.width = 100, .color = false});
}

TEST(GlobalHelp, ShowsTheGlobalOptionsOfEveryCommandAbove) {
  EXPECT_EQ(
      help_of({"config", "get", "--help"}),
      "DisplayHelp: Print a setting\n"
      "\n"
      "Usage: pkg config get [OPTIONS] <KEY>\n"
      "\n"
      "Arguments:\n"
      "  <KEY>\n"
      "\n"
      "Options:\n"
      "      --file <FILE>\n"
      "  -v, --verbose       Say more\n"
      "  -q, --quiet\n"
      "      --color <WHEN>  When to use colour [default: auto] [possible values: auto, always, never]\n"
      "                      [env: PKG_COLOR=] [aliases: --colour]\n"
      "  -h, --help          Print help\n");
}

TEST(GlobalCompletion, OffersTheGlobalOptionsNotGivenYet) {
  const auto complete = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "pkg");
    std::vector<std::string> values;
    for (const auto& c : cli_parse::cmdline::complete(kPkg, words).candidates) values.push_back(c.value);
    return values;
  };
  EXPECT_EQ(complete({"config", "get", "k", "--"}),
            (std::vector<std::string>{"--file", "--verbose", "--quiet", "--color", "--colour", "--help"}));
  // given above, or in conflict with one given: not offered again
  EXPECT_EQ(complete({"-v", "config", "get", "k", "--"}),
            (std::vector<std::string>{"--file", "--color", "--colour", "--help"}));
  EXPECT_EQ(complete({"install", "x", "-q", "--"}),
            (std::vector<std::string>{"--json", "--tag", "--color", "--colour", "--help"}));
  // an enumerated value's choices, after the option at any level
  EXPECT_EQ(complete({"install", "x", "--color", "a"}), (std::vector<std::string>{"auto", "always"}));
  EXPECT_EQ(complete({"config", "--colour="}),
            (std::vector<std::string>{"--colour=auto", "--colour=always", "--colour=never"}));
}

}  // namespace
