// examples/pkgtool as a user runs it: the record a command line becomes, its errors, its help screens
// (reviewed golden texts under tests/golden/pkgtool/), which stream and which exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "test_support/golden.hpp"
#include "test_support/param_names.hpp"
#include "test_support/process.hpp"

namespace {

using test_support::ProcessRun;
using test_support::ProcessSetup;

// The variables the style rule reads, unset whatever the test runner has.
ProcessSetup plain_environment() {
  ProcessSetup setup;
  // An entry with nullopt removes the variable from the child's environment, which differs from
  // setting it to an empty value.
  for (const char* name : {"NO_COLOR", "CLICOLOR_FORCE", "TERM", "COLUMNS"})
    setup.environment.emplace_back(name, std::nullopt);
  return setup;
}

// Takes the words without the program name and puts the binary's path in front. The vector is a
// copy, so a caller can go on using its own words, as the help tests do.
ProcessRun run_pkgtool(std::vector<std::string> args) {
  args.insert(args.begin(), PKGTOOL_PATH);
  return test_support::run_process(args, plain_environment());
}

// A command line and what it gives: the record's debug text on standard output with status 0, or an
// error whose first line is `expected` on standard error with status 2.
struct Line {
  std::vector<std::string> words;
  // Text without the final newline. Its beginning also decides what the test checks: "error: "
  // selects the checks for a failure, anything else those for a record.
  std::string expected;
};
// GoogleTest finds this overload by the type of the row and prints the command line when a row
// fails. The views point into the row's own strings, which outlive the call.
void PrintTo(const Line& row, std::ostream* out) {
  const std::vector<std::string_view> words(row.words.begin(), row.words.end());
  test_support::print_words(words, *out);
}

// Shared by the Records and Errors suites below, so both kinds of row go through the same test
// body.
class CommandLine : public testing::TestWithParam<Line> {};

// Checks both streams and the status for each row, so output on the wrong stream fails even when
// its text is right.
TEST_P(CommandLine, GivesThisRecordOrError) {
  const Line& row = GetParam();
  const ProcessRun run = run_pkgtool(row.words);
  if (row.expected.starts_with("error: ")) {
    EXPECT_EQ(run.out, "");
    // Only the first line is compared with the row; the usage and the help hint that follow are
    // checked by shape. If there is no newline, find gives npos and the whole text is compared.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), row.expected) << run.err;
    // the usage of the command concerned and where its help is
    EXPECT_NE(run.err.find("\nUsage: pkgtool"), std::string::npos) << run.err;
    // The help hint has to be the very last thing printed, whichever command it names.
    EXPECT_TRUE(run.err.ends_with(" --help'.\n")) << run.err;
    EXPECT_EQ(run.status, 2);
  } else {
    // The program adds exactly one newline to the record's text.
    EXPECT_EQ(run.out, row.expected + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

// GoogleTest needs a distinct name for each row of a suite, so the row's index goes into the name
// along with its words.
const auto row_name = [](const auto& info) {
  const std::vector<std::string_view> words(info.param.words.begin(), info.param.words.end());
  return test_support::row_name(info.index, words);
};

// Fields that were not given show their defaults: color auto, jobs 4, limit None, an empty tags
// list. A global option sets the same top-level field wherever it stands, so "-v" before search
// and "-v" after it both give verbose: true. The two large numbers are the greatest values that
// --jobs and --limit accept; the Errors suite tries one more than each.
INSTANTIATE_TEST_SUITE_P(
    Records, CommandLine,
    testing::Values(
        Line{{"search", "vim"},
             R"(Options { verbose: false, color: auto, command: Search { term: "vim", limit: None } })"},
        // global options before the subcommand, after it, and two levels down
        Line{{"-v", "--color", "never", "search", "vim"},
             R"(Options { verbose: true, color: never, command: Search { term: "vim", limit: None } })"},
        Line{{"search", "vim", "--color=always", "-v"},
             R"(Options { verbose: true, color: always, command: Search { term: "vim", limit: None } })"},
        Line{
            {"config", "set", "editor", "vim", "-v", "--color", "never"},
            R"(Options { verbose: true, color: never, command: Config { command: Set { key: "editor", value: "vim" } } })"},
        Line{{"--verbose", "config", "get", "editor"},
             R"(Options { verbose: true, color: auto, command: Config { command: Get { key: "editor" } } })"},
        // --tag between the packages, given again
        Line{{"install", "vim", "--tag", "editor", "emacs", "--tag", "big", "--prefix", "/opt/x y",
              "--dry-run"},
             R"(Options { verbose: false, color: auto, command: Install { packages: ["vim", "emacs"], )"
             R"(prefix: Some("/opt/x y"), dry_run: true, jobs: 4, tags: ["editor", "big"] } })"},
        Line{{"install", "vim", "--jobs", "4294967295"},
             R"(Options { verbose: false, color: auto, command: Install { packages: ["vim"], prefix: None, )"
             R"(dry_run: false, jobs: 4294967295, tags: [] } })"},
        Line{
            {"search", "vim", "--limit", "18446744073709551615"},
            R"(Options { verbose: false, color: auto, command: Search { term: "vim", limit: Some(18446744073709551615) } })"},
        // after "--", words that look like options are values
        Line{{"install", "--", "-weird", "--jobs"},
             R"(Options { verbose: false, color: auto, command: Install { packages: ["-weird", "--jobs"], )"
             R"(prefix: None, dry_run: false, jobs: 4, tags: [] } })"},
        Line{{"search", "-v", "--", "--help"},
             R"(Options { verbose: true, color: auto, command: Search { term: "--help", limit: None } })"},
        Line{
            {"remove", "vim", "--keep-config"},
            R"(Options { verbose: false, color: auto, command: Remove { package: "vim", purge: false, keep_config: true } })"},
        // the hidden subcommand is there, though no help lists it
        Line{{"debug-dump"}, "Options { verbose: false, color: auto, command: DebugDump }"}),
    row_name);

// In a conflict, the option given last is named first, so swapping the two words swaps the
// message. A dash after a separate --limit counts as the next option, so "--limit -1" lacks a
// value, while "--limit=-1" passes "-1" on and fails the number check. The numbers 4294967296 and
// 18446744073709551616 are each one past the largest accepted value. After "--", search is no
// longer a subcommand but an unexpected argument.
INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLine,
    testing::Values(
        // the conflict, in both orders
        Line{{"remove", "vim", "--purge", "--keep-config"},
             "error: the argument '--keep-config' cannot be used with '--purge'"},
        Line{{"remove", "vim", "--keep-config", "--purge"},
             "error: the argument '--purge' cannot be used with '--keep-config'"},
        Line{{"--color", "loud", "search", "vim"},
             "error: invalid value 'loud' for '--color <COLOR>': expected one of auto, always, never"},
        // the range, 1 to the largest u32, and the largest u64
        Line{{"install", "vim", "--jobs", "0"},
             "error: invalid value '0' for '--jobs <JOBS>': expected a whole number from 1 to 4294967295"},
        Line{{"install", "vim", "--jobs", "4294967296"},
             "error: invalid value '4294967296' for '--jobs <JOBS>': expected a whole number from 1 to "
             "4294967295"},
        Line{{"install", "vim", "--jobs=-1"},
             "error: invalid value '-1' for '--jobs <JOBS>': expected a whole number from 1 to 4294967295"},
        Line{{"search", "vim", "--limit", "18446744073709551616"},
             "error: invalid value '18446744073709551616' for '--limit <LIMIT>': expected a whole number "
             "from 0 to "
             "18446744073709551615"},
        Line{{"search", "vim", "--limit=-1"},
             "error: invalid value '-1' for '--limit <LIMIT>': expected a whole number from 0 to "
             "18446744073709551615"},
        Line{{"search", "vim", "--limit", "-1"},
             "error: a value is required for '--limit <LIMIT>' but none was supplied: the next word, '-1', "
             "begins with "
             "a dash"},
        Line{{"install"}, "error: the following required argument was not provided: <PACKAGE>..."},
        Line{{"remove"}, "error: the following required argument was not provided: <PACKAGE>"},
        Line{{"config", "set", "editor"}, "error: the following required argument was not provided: <VALUE>"},
        Line{{"config", "unset", "x"}, "error: unrecognized subcommand 'unset' for 'pkgtool config'"},
        Line{{"search", "vim", "emacs"}, "error: unexpected argument 'emacs' for 'pkgtool search'"},
        Line{{"--", "search", "vim"}, "error: unexpected argument 'search' for 'pkgtool'"}),
    row_name);

// Help and version that were asked for are normal results: status 0, with nothing on standard
// error.
TEST(Pkgtool, VersionAndHelpAreAnswersOnStandardOutput) {
  const ProcessRun version = run_pkgtool({"--version"});
  EXPECT_EQ(version.out, "pkgtool 0.1.0\n");
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.status, 0);
  // The first element spells out its type because the loop cannot deduce one from the bare inner
  // braces.
  for (const std::vector<std::string>& words : {std::vector<std::string>{"--help"}, {"help"}, {"-h"}}) {
    const ProcessRun help = run_pkgtool(words);
    // Only the start is compared here; the full root screen is held against its golden text in
    // HelpScreens.
    EXPECT_TRUE(help.out.starts_with("A small package manager\n\nUsage: pkgtool [OPTIONS] <COMMAND>\n"))
        << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);
  }
}

// A command line that stops before a needed subcommand gets the help screen of the level it
// reached, but as an error: on standard error with status 2.
TEST(Pkgtool, NothingToDoShowsHelpOnStandardErrorWithStatusTwo) {
  for (const std::vector<std::string>& words : {std::vector<std::string>{}, {"config"}, {"-v", "config"}}) {
    const ProcessRun run = run_pkgtool(words);
    EXPECT_EQ(run.out, "");
    // The expected text comes from a second run of the same words with --help added. For "-v
    // config", standard error must equal the standard output of "pkgtool -v config --help". The
    // lambda builds a new list because words is const.
    EXPECT_EQ(run.err, run_pkgtool([&] {
                         std::vector<std::string> help(words.begin(), words.end());
                         help.emplace_back("--help");
                         return help;
                       }())
                           .out);
    EXPECT_EQ(run.status, 2);
  }
}

// Its own --color decides how both streams look, over NO_COLOR and CLICOLOR_FORCE, read from the
// words up to the first that does not parse (with report.hpp's color_choice).
TEST(Pkgtool, ItsColourOptionDecidesForBothStreams) {
  const struct {
    const char* variable;  // set to "1"
    std::vector<std::string> words;
    bool on_standard_output;  // help; else an error on standard error
    bool coloured;
  } table[] = {
      {"CLICOLOR_FORCE", {"instal", "vim"}, false, true},
      {"CLICOLOR_FORCE", {"--color=never", "instal", "vim"}, false, false},
      {"CLICOLOR_FORCE", {"--color", "never", "--help"}, true, false},
      {"CLICOLOR_FORCE", {"--help"}, true, true},
      {"CLICOLOR_FORCE", {"config", "--color=never", "unset"}, false, false},  // a global option below
      {"CLICOLOR_FORCE", {"search", "vim", "--color", "never", "--limit", "x"}, false, false},
      {"CLICOLOR_FORCE", {"--color=never", "--color=auto", "instal"}, false, true},  // the last one
      {"NO_COLOR", {"--color=always", "instal", "vim"}, false, true},
      {"NO_COLOR", {"-v", "config", "get", "--color", "always", "--help"}, true, true},
      {"NO_COLOR", {"instal", "vim"}, false, false},
      // Not the option: a value after "--", and a word after the first that does not parse.
      {"CLICOLOR_FORCE", {"search", "--", "--color=never", "vim"}, false, true},
      {"CLICOLOR_FORCE", {"instal", "--color=never"}, false, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.variable) + " " + testing::PrintToString(row.words));
    ProcessSetup setup = plain_environment();
    setup.environment.emplace_back(row.variable, "1");
    std::vector<std::string> argv = row.words;
    argv.insert(argv.begin(), PKGTOOL_PATH);
    const ProcessRun run = test_support::run_process(argv, setup);
    const std::string& shown = row.on_standard_output ? run.out : run.err;
    EXPECT_EQ(run.status, row.on_standard_output ? 0 : 2) << run.err;
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.find('\x1b') != std::string::npos, row.coloured) << shown;
  }
}

// The help of every command, hidden ones left out of the listings.
TEST(Pkgtool, HelpScreens) {
  const std::vector<std::vector<std::string>> commands = {
      {},         {"install"},       {"remove"},        {"search"},
      {"config"}, {"config", "get"}, {"config", "set"}, {"debug-dump"}};
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> words = command;
    words.emplace_back("--help");
    const ProcessRun run = run_pkgtool(words);
    EXPECT_EQ(run.status, 0);
    std::string name = "pkgtool";
    for (const std::string& word : command) name += "_" + word;
    EXPECT_TRUE(test_support::matches_golden(run.out, "pkgtool/" + name + ".txt"));
  }
  EXPECT_EQ(run_pkgtool({"--help"}).out.find("debug-dump"), std::string::npos);
  // The tooling commands' own help (hidden from pkgtool's): a command per shell, man and reference.
  const ProcessRun generate = run_pkgtool({"__generate", "--help"});
  EXPECT_EQ(generate.status, 0);
  EXPECT_TRUE(test_support::matches_golden(generate.out, "pkgtool/pkgtool___generate.txt"));
}

}  // namespace
