// The parser against a small grammar of its own: each word form, action, value type and error kind.

#include <gtest/gtest.h>

#include "test_grammar.hpp"

namespace {

using cli_parse::cmdline::ErrorKind;
using test_grammar::dump;
using test_grammar::kTool;
using test_grammar::parse;

struct Accepted {
  std::vector<std::string_view> words;
  std::string_view matches;
};
void PrintTo(const Accepted& row, std::ostream* out) { test_support::print_words(row.words, *out); }

class AcceptedLines : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLines, GiveTheseMatches) {
  auto parsed = parse(GetParam().words);
  ASSERT_TRUE(parsed.result->has_value()) << parsed.result->error().text();
  EXPECT_EQ(dump(**parsed.result, kTool), GetParam().matches);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WordForms, AcceptedLines,
    testing::Values(
        Accepted{{"add", "a"}, "tool{} > add{path=a mode=fast* level=3*}"},
        Accepted{{"add", "a", "b"}, "tool{} > add{path=a mode=b level=3*}"},
        // options before, between and after positionals; "--name value" and "--name=value"
        Accepted{{"add", "--count", "5", "a", "--small=7", "b"},
                 "tool{} > add{path=a mode=b count=5 small=7 level=3*}"},
        // "-m value", "-mvalue", "-m=value", and a flag clustered before an option
        Accepted{{"add", "a", "-m", "hi"}, "tool{} > add{path=a mode=fast* message=hi level=3*}"},
        Accepted{{"add", "a", "-mhi"}, "tool{} > add{path=a mode=fast* message=hi level=3*}"},
        Accepted{{"add", "a", "-m=hi"}, "tool{} > add{path=a mode=fast* message=hi level=3*}"},
        Accepted{{"add", "a", "-fm", "hi"}, "tool{} > add{path=a mode=fast* force=true message=hi level=3*}"},
        // a value that begins with a dash, given the way the missing-value tip says
        Accepted{{"add", "a", "-fm=-x"}, "tool{} > add{path=a mode=fast* force=true message=-x level=3*}"},
        Accepted{{"add", "a", "--message=--x"}, "tool{} > add{path=a mode=fast* message=--x level=3*}"},
        // an explicitly empty value is a value, not an absence
        Accepted{{"add", "a", "--message="}, "tool{} > add{path=a mode=fast* message= level=3*}"},
        // "--" makes later words positional; a lone "-" is a value
        Accepted{{"add", "--", "-a", "--force"}, "tool{} > add{path=-a mode=--force level=3*}"},
        Accepted{{"add", "-"}, "tool{} > add{path=- mode=fast* level=3*}"},
        // append keeps every occurrence in order; a given default-carrying option overrides it
        Accepted{{"add", "a", "--tag", "x", "-t", "y", "--tag=z", "--level", "9"},
                 "tool{} > add{path=a mode=fast* tag=x,y,z level=9}"},
        // numbers: leading zeros, and the bounds of both widths
        Accepted{{"add", "a", "--count", "007"}, "tool{} > add{path=a mode=fast* count=7 level=3*}"},
        Accepted{{"add", "a", "--count", "18446744073709551615", "--small", "4294967295"},
                 "tool{} > add{path=a mode=fast* count=18446744073709551615 small=4294967295 level=3*}"},
        // hidden aliases parse and record the command's own name
        Accepted{{"a", "x"}, "tool{} > add{path=x mode=fast* level=3*}"},
        Accepted{{"put", "x"}, "tool{} > add{path=x mode=fast* level=3*}"},
        // a hidden subcommand parses like any other
        Accepted{{"secret"}, "tool{} > secret{}"},
        Accepted{{"remote", "push", "main"}, "tool{} > remote{} > push{branch=main}"},
        Accepted{{"remote", "prune"}, "tool{} > remote{} > prune{}"}),
    test_grammar::row_name);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RestOfLine, AcceptedLines,
    testing::Values(
        Accepted{{"run", "n"}, "tool{} > run{name=n}"},
        // after its first value, every word belongs to the rest-of-line positional, dashes included
        Accepted{{"run", "n", "x", "--y", "-z", "--", "-", "--help"},
                 "tool{} > run{name=n rest=x,--y,-z,--,-,--help}"},
        // a multi-valued positional that does not take the rest of the line still lets options in
        Accepted{{"list", "a", "--all", "b", "c"}, "tool{} > list{all=true files=a,b,c}"}),
    test_grammar::row_name);
// clang-format on

struct Rejected {
  std::vector<std::string_view> words;
  ErrorKind kind;
  std::string_view message;  // empty: only the kind is checked
};
void PrintTo(const Rejected& row, std::ostream* out) { test_support::print_words(row.words, *out); }

class RejectedLines : public testing::TestWithParam<Rejected> {};

TEST_P(RejectedLines, FailWithThisError) {
  auto parsed = parse(GetParam().words);
  ASSERT_FALSE(parsed.result->has_value()) << dump(**parsed.result, kTool);
  const cli_parse::cmdline::Error& e = parsed.result->error();
  EXPECT_EQ(cli_parse::cmdline::kind_name(e.kind()), cli_parse::cmdline::kind_name(GetParam().kind))
      << e.message();
  if (!GetParam().message.empty()) {
    EXPECT_EQ(e.message(), GetParam().message);
  }
  EXPECT_TRUE(e.is_formatted());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Errors, RejectedLines,
    testing::Values(
        Rejected{{"nope"}, ErrorKind::InvalidSubcommand, "unrecognized subcommand 'nope' for 'tool'"},
        Rejected{{"add"},
                 ErrorKind::MissingRequiredArgument,
                 "the following required argument was not provided: <PATH>"},
        Rejected{{"add", "a", "b", "c"},
                 ErrorKind::UnexpectedPositional,
                 "unexpected argument 'c' for 'tool add'"},
        Rejected{
            {"secret", "x"}, ErrorKind::UnexpectedPositional, "unexpected argument 'x' for 'tool secret'"},
        Rejected{{"add", "a", "--bogus"},
                 ErrorKind::UnknownArgument,
                 "unexpected argument '--bogus' for 'tool add'"},
        Rejected{{"add", "a", "-x"}, ErrorKind::UnknownArgument, "unexpected argument '-x' for 'tool add'"},
        // inside a cluster, the unknown letter is named with its own dash
        Rejected{{"add", "a", "-fy"}, ErrorKind::UnknownArgument, "unexpected argument '-y' for 'tool add'"},
        Rejected{{"add", "a", "-fzm", "x"}, ErrorKind::UnknownArgument, "unexpected argument '-z' for 'tool add'"},
        Rejected{{"add", "a", "-="}, ErrorKind::UnknownArgument, "unexpected argument '-=' for 'tool add'"},
        Rejected{
            {"add", "a", "---x"}, ErrorKind::UnknownArgument, "unexpected argument '---x' for 'tool add'"},
        Rejected{
            {"add", "a", "--=x"}, ErrorKind::UnknownArgument, "unexpected argument '--=x' for 'tool add'"},
        Rejected{{"add", "a", "--count"},
                 ErrorKind::MissingValue,
                 "a value is required for '--count <COUNT>' but none was supplied"},
        // a word that begins with a dash is never silently taken as an option's value
        Rejected{{"add", "a", "--message", "--force"}, ErrorKind::MissingValue, ""},
        Rejected{{"add", "a", "--count", "-1"},
                 ErrorKind::MissingValue,
                 "a value is required for '--count <COUNT>' but none was supplied: the next word, '-1', begins "
                 "with a dash"},
        Rejected{{"add", "a", "--count=-1"},
                 ErrorKind::InvalidValue,
                 "invalid value '-1' for '--count <COUNT>': expected a whole number from 0 to "
                 "18446744073709551615"},
        Rejected{{"add", "a", "--count", "18446744073709551616"}, ErrorKind::InvalidValue, ""},
        Rejected{
            {"add", "a", "--small", "4294967296"},
            ErrorKind::InvalidValue,
            "invalid value '4294967296' for '--small <SMALL>': expected a whole number from 0 to 4294967295"},
        Rejected{{"add", "a", "--count", "+5"}, ErrorKind::InvalidValue, ""},
        Rejected{{"add", "a", "--count", " 5"}, ErrorKind::InvalidValue, ""},
        Rejected{{"add", "a", "--count", "0x10"}, ErrorKind::InvalidValue, ""},
        Rejected{{"add", "a", "--count", "1e3"}, ErrorKind::InvalidValue, ""},
        Rejected{{"add", "a", "--count="}, ErrorKind::InvalidValue, ""},
        Rejected{{"add", "a", "--force", "--dry-run"},
                 ErrorKind::ArgumentConflict,
                 "the argument '--dry-run' cannot be used with '--force'"},
        Rejected{{"add", "a", "--dry-run", "--force"},
                 ErrorKind::ArgumentConflict,
                 "the argument '--force' cannot be used with '--dry-run'"},
        Rejected{{"list", "--one", "--all"},
                 ErrorKind::ArgumentConflict,
                 "the argument '--all' cannot be used with '--one'"},
        Rejected{{"add", "a", "--count", "1", "--count", "2"},
                 ErrorKind::ArgumentRepeated,
                 "the argument '--count <COUNT>' cannot be used multiple times"},
        Rejected{{"add", "a", "-f", "--force"}, ErrorKind::ArgumentRepeated, ""},
        Rejected{{"add", "a", "--force=yes"},
                 ErrorKind::UnexpectedValue,
                 "unexpected value 'yes' for '--force' found; no more were expected"},
        // every flag takes no value, the built-in ones included, however it is spelled
        Rejected{{"add", "a", "-f=yes"},
                 ErrorKind::UnexpectedValue,
                 "unexpected value 'yes' for '-f' found; no more were expected"},
        Rejected{{"add", "a", "-mx", "-df=1"}, ErrorKind::UnknownArgument, ""},
        Rejected{{"--help=1"}, ErrorKind::UnexpectedValue, "unexpected value '1' for '--help' found; no more were expected"},
        Rejected{{"add", "--help="}, ErrorKind::UnexpectedValue, "unexpected value '' for '--help' found; no more were expected"},
        Rejected{{"-h=1"}, ErrorKind::UnexpectedValue, "unexpected value '1' for '-h' found; no more were expected"},
        Rejected{{"--version=1"},
                 ErrorKind::UnexpectedValue,
                 "unexpected value '1' for '--version' found; no more were expected"},
        Rejected{{"-V=x"}, ErrorKind::UnexpectedValue, "unexpected value 'x' for '-V' found; no more were expected"},
        Rejected{{"add", "a", "--message", "\xff"},
                 ErrorKind::InvalidUtf8,
                 "invalid UTF-8 in the value of '--message <MESSAGE>': '\\xFF'"},
        Rejected{{"run"}, ErrorKind::MissingRequiredArgument, ""},
        Rejected{{"remote", "--force"}, ErrorKind::UnknownArgument, ""},
        // after "--" a subcommand name is just a word
        Rejected{{"--", "add"}, ErrorKind::UnexpectedPositional, ""},
        Rejected{{"help", "nope"}, ErrorKind::InvalidSubcommand, "unrecognized subcommand 'nope' for 'tool'"},
        Rejected{{"help", "remote", "nope"},
                 ErrorKind::InvalidSubcommand,
                 "unrecognized subcommand 'nope' for 'tool remote'"},
        // `help` names itself only where it is offered
        Rejected{{"help", "add", "help"}, ErrorKind::InvalidSubcommand, "unrecognized subcommand 'help' for 'tool add'"},
        Rejected{{"help", "help", "add"}, ErrorKind::InvalidSubcommand, "unrecognized subcommand 'add' for 'tool help'"},
        Rejected{{"help", "--bogus"}, ErrorKind::UnknownArgument, "unexpected argument '--bogus' for 'tool help'"},
        // only the root declares a version
        Rejected{{"add", "a", "-V"}, ErrorKind::UnknownArgument, ""}),
    test_grammar::row_name);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    HelpAndVersion, RejectedLines,
    testing::Values(Rejected{{}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, ""},
                    // showing help on an empty command line wins over requiring a subcommand
                    Rejected{{"remote"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, ""},
                    // a "--" with nothing after it gives nothing
                    Rejected{{"--"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, ""},
                    Rejected{{"remote", "--"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, ""},
                    Rejected{{"--help"}, ErrorKind::DisplayHelp, ""},
                    Rejected{{"-h"}, ErrorKind::DisplayHelp, ""},
                    Rejected{{"add", "--help"}, ErrorKind::DisplayHelp, ""},
                    // help is answered where it stands, before requirements are checked
                    Rejected{{"add", "-fh"}, ErrorKind::DisplayHelp, ""},
                    Rejected{{"help"}, ErrorKind::DisplayHelp, ""},
                    Rejected{{"help", "put"}, ErrorKind::DisplayHelp, ""},
                    Rejected{{"help", "remote", "push"}, ErrorKind::DisplayHelp, ""},
                    Rejected{{"--version"}, ErrorKind::DisplayVersion, "tool 2.0\n"},
                    Rejected{{"-V"}, ErrorKind::DisplayVersion, "tool 2.0\n"}),
    test_grammar::row_name);
// clang-format on

TEST(HelpRequests, ShowTheHelpOfTheCommandTheyName) {
  const auto help_of = [](std::vector<std::string_view> words) {
    auto parsed = parse(words);
    return parsed.result->error().message();
  };
  const std::string add_help = help_of({"add", "--help"});
  EXPECT_EQ(add_help.rfind("Add a file\n\nUsage: tool add [OPTIONS] <PATH> [MODE]\n", 0), 0u) << add_help;
  EXPECT_EQ(help_of({"help", "add"}), add_help);
  EXPECT_EQ(help_of({"help", "a"}), add_help);  // through a hidden alias
  EXPECT_EQ(
      help_of({"help", "remote", "push"}).rfind("Push a branch\n\nUsage: tool remote push [BRANCH]\n", 0),
      0u);
  // a hidden subcommand still has its help
  EXPECT_EQ(help_of({"help", "secret"}).rfind("Not for everyone\n\nUsage: tool secret\n", 0), 0u);
  EXPECT_EQ(help_of({"help"}), help_of({"--help"}));
  EXPECT_EQ(help_of({"--"}), help_of({"--help"}));
}

// The built-in `help` is listed among the commands, so it has a help of its own, however it is asked for.
TEST(HelpRequests, TheHelpSubcommandHasItsOwnHelp) {
  const auto help_of = [](std::vector<std::string_view> words) {
    auto parsed = parse(words);
    EXPECT_EQ(parsed.result->error().kind(), ErrorKind::DisplayHelp) << parsed.result->error().message();
    return parsed.result->error().message();
  };
  EXPECT_EQ(help_of({"help", "help"}),
            "Print this message or the help of the given subcommand(s)\n"
            "\n"
            "Usage: tool help [COMMAND]...\n"
            "\n"
            "Arguments:\n"
            "  [COMMAND]...  Print help for the subcommand(s)\n"
            "\n"
            "Options:\n"
            "  -h, --help  Print help\n");
  EXPECT_EQ(help_of({"help", "--help"}), help_of({"help", "help"}));
  EXPECT_EQ(help_of({"help", "-h"}), help_of({"help", "help"}));
  const std::string under_remote = help_of({"remote", "help", "help"});
  EXPECT_EQ(under_remote.rfind(
                "Print this message or the help of the given subcommand(s)\n\nUsage: tool remote help "
                "[COMMAND]...\n",
                0),
            0u)
      << under_remote;
  EXPECT_EQ(help_of({"help", "remote", "help"}), under_remote);
}

TEST(HelpRequests, AreAnswersWithExitStatusZero) {
  auto help = parse({"-h"});
  EXPECT_TRUE(help.result->error().is_success());
  EXPECT_EQ(help.result->error().exit_code(), 0);
  auto empty = parse({});
  EXPECT_FALSE(empty.result->error().is_success());
  EXPECT_EQ(empty.result->error().exit_code(), 2);
  EXPECT_EQ(empty.result->error().text(), help.result->error().text());
}

TEST(ErrorText, NamesTheWordTheCommandItsUsageAndItsHelp) {
  auto parsed = parse({"remote", "push", "--forse"});
  EXPECT_EQ(parsed.result->error().text(),
            "error: unexpected argument '--forse' for 'tool remote push'\n"
            "\n"
            "  tip: to pass '--forse' as a value, use '-- --forse'\n"
            "\n"
            "Usage: tool remote push [BRANCH]\n"
            "\n"
            "For more information, try 'tool remote push --help'.\n");
}

// The tips under an error: each says why the word was not read as the user may have meant it, or how
// to give it.
struct Tipped {
  std::vector<std::string_view> words;
  std::vector<std::string_view> tips;
};
void PrintTo(const Tipped& row, std::ostream* out) { test_support::print_words(row.words, *out); }

class Tips : public testing::TestWithParam<Tipped> {};

TEST_P(Tips, SayWhatHappenedAndWhatToDo) {
  auto parsed = parse(GetParam().words);
  ASSERT_FALSE(parsed.result->has_value());
  const std::string& text = parsed.result->error().text();
  std::vector<std::string_view> tips;
  for (std::size_t at = text.find("  tip: "); at != std::string::npos; at = text.find("  tip: ", at + 1)) {
    const std::size_t from = at + 7;
    tips.push_back(std::string_view(text).substr(from, text.find('\n', from) - from));
  }
  EXPECT_EQ(tips, GetParam().tips) << text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tipped, Tips,
    testing::Values(
        // a word beginning with a dash where a value was expected: how to give it as the value
        Tipped{{"add", "a", "--count", "-1"}, {"to pass '-1' as the value, use '--count=-1'"}},
        Tipped{{"add", "a", "-m", "--force"}, {"to pass '--force' as the value, use '-m=--force'"}},
        Tipped{{"add", "a", "-fm", "-x"}, {"to pass '-x' as the value, use '-m=-x'"}},
        Tipped{{"add", "a", "--message", "-\x1b"}, {"to pass '-\\u{1b}' as the value, use '--message=-\\u{1b}'"}},
        Tipped{{"add", "a", "--count"}, {}},
        // after "--" every word is an argument, a subcommand's name included
        Tipped{{"--", "add", "x"},
               {"'add' is taken as an argument because it comes after '--'",
                "to use the subcommand 'add', leave out the '--'"}},
        Tipped{{"--", "put"},
               {"'put' is taken as an argument because it comes after '--'",
                "to use the subcommand 'put', leave out the '--'"}},
        Tipped{{"add", "a", "b", "--", "--force"}, {"'--force' is taken as an argument because it comes after '--'"}},
        // suggestions follow one rule wherever a subcommand name is looked up
        Tipped{{"remote", "psuh"}, {"a similar subcommand exists: 'push'"}},
        Tipped{{"help", "remote", "psuh"}, {"a similar subcommand exists: 'push'"}},
        Tipped{{"help", "ad"}, {"a similar subcommand exists: 'add'"}},
        Tipped{{"help", "hlep"}, {"a similar subcommand exists: 'help'"}},
        Tipped{{"help", "secrit"}, {}}),
    test_grammar::row_name);
// clang-format on

struct Suggested {
  std::vector<std::string_view> words;
  std::string_view tip;  // empty: no suggestion expected
};
void PrintTo(const Suggested& row, std::ostream* out) { test_support::print_words(row.words, *out); }

class Suggestions : public testing::TestWithParam<Suggested> {};

TEST_P(Suggestions, NameTheClosestVisibleName) {
  auto parsed = parse(GetParam().words);
  ASSERT_FALSE(parsed.result->has_value());
  const std::string& text = parsed.result->error().text();
  if (GetParam().tip.empty()) {
    EXPECT_EQ(text.find("similar"), std::string::npos) << text;
  } else {
    EXPECT_NE(text.find(GetParam().tip), std::string::npos) << text;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Mistypes, Suggestions,
    testing::Values(Suggested{{"ad", "x"}, "tip: a similar subcommand exists: 'add'"},
                    Suggested{{"rnu"}, "tip: a similar subcommand exists: 'run'"},
                    // the closest is the hidden alias "put": the tip names the command itself
                    Suggested{{"putt", "x"}, "tip: a similar subcommand exists: 'add'"},
                    // hidden subcommands are never suggested
                    Suggested{{"secrit"}, ""},
                    Suggested{{"remote", "psuh"}, "tip: a similar subcommand exists: 'push'"},
                    Suggested{{"add", "a", "--focre"}, "tip: a similar argument exists: '--force'"},
                    Suggested{{"add", "a", "--hlep"}, "tip: a similar argument exists: '--help'"},
                    Suggested{{"zzzzzz"}, ""}),
    test_grammar::row_name);
// clang-format on

// Matches borrow the words they were parsed from, so a container of words that would be gone before
// the matches are read is refused at compile time; a view of words that live on is fine.
template <class Words>
concept Parsable = requires(Words&& words) { kTool.try_parse(std::forward<Words>(words)); };
static_assert(Parsable<std::vector<std::string_view>&>);
static_assert(Parsable<const std::vector<std::string_view>&>);
static_assert(Parsable<std::span<const std::string_view>>);
static_assert(!Parsable<std::vector<std::string_view>>);
static_assert(!Parsable<std::array<std::string_view, 2>>);
}  // namespace
