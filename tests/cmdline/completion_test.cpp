// The completion answer: what may follow the words before the cursor, read by the parser's own walk.
// Each row is a command line whose last word is under completion (empty after a trailing blank).

#include "cli_parse/cmdline/completion.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "test_grammar.hpp"

namespace {

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;
using cli_parse::cmdline::ValueType;

// A second grammar: values of every kind, and a rest-of-line positional of paths.
constexpr Arg kPackArgs[] = {
    Arg("out").long_name("out").short_name('o').value_name("FILE").value_type<std::filesystem::path>().help(
        "Where"),
    Arg("strict").long_name("strict").value_name("BOOL").value_type<bool>(),
    Arg("verbose").long_name("verbose").short_name('v').action(cli_parse::cmdline::Action::SetTrue),
    Arg("level").long_name("level").short_name('l').value_name("N").value_type<std::uint32_t>(),
    Arg("inputs").value_name("INPUTS").value_type<std::filesystem::path>().one_or_more().rest_of_line(),
};
constexpr Arg kCheckArgs[] = {
    Arg("quick").long_name("quick").action(cli_parse::cmdline::Action::SetTrue),
    Arg("first").value_name("FIRST").value_type<bool>().required(true),
    Arg("second").value_name("SECOND").value_type<std::filesystem::path>(),
};
constexpr Command kPackSubs[] = {
    Command("pack").args(kPackArgs).about("Pack\tfiles\ntogether"),
    Command("check").args(kCheckArgs).about("Check"),
};
constexpr Command kPacker = Command("packer").subcommands(kPackSubs);

// The directives an answer comes with: a list of words and nothing else, nothing at all, file names
// (left to the shell), or a command line that does not parse.
constexpr std::uint32_t kWords =
    cli_parse::cmdline::kDirectiveNoFiles | cli_parse::cmdline::kDirectiveKeepOrder;
constexpr std::uint32_t kNone = cli_parse::cmdline::kDirectiveNoFiles;
constexpr std::uint32_t kFiles = 0;
constexpr std::uint32_t kError = cli_parse::cmdline::kDirectiveError;

struct Row {
  std::string line;
  std::vector<std::string> values;
  std::uint32_t directive;
};

// The words of `line`, with the empty word under completion after a trailing blank.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  if (line.empty() || line.back() == ' ') words.emplace_back();
  return words;
}

cli_parse::cmdline::Completion answer(const Command& root, const std::string& line) {
  const std::vector<std::string> words = words_of(line);
  const std::vector<std::string_view> views(words.begin(), words.end());
  return cli_parse::cmdline::complete(root, views);
}

void expect_rows(const Command& root, const std::vector<Row>& table) {
  for (const Row& row : table) {
    const cli_parse::cmdline::Completion got = answer(root, row.line);
    std::vector<std::string> values;
    for (const cli_parse::cmdline::Candidate& c : got.candidates) values.push_back(c.value);
    EXPECT_EQ(values, row.values) << '"' << row.line << '"';
    EXPECT_EQ(got.directive, row.directive) << '"' << row.line << '"';
  }
}

TEST(Completion, FollowsTheWordsAsTheParserReadsThem) {
  const std::vector<Row> table = {
      // visible subcommands and the built-in help, in declaration order; neither hidden ones nor aliases
      {"tool ", {"add", "run", "list", "remote", "help"}, kWords},
      {"tool r", {"run", "remote"}, kWords},
      {"tool s", {}, kNone},
      {"tool remote p", {"push", "prune"}, kWords},
      // an alias or a hidden name is followed like the name
      {"tool put --c", {"--count"}, kWords},
      {"tool a -f", {"-f"}, kWords},
      {"tool secret -", {"--help", "-h"}, kWords},
      {"tool -", {"--help", "-h", "--version", "-V"}, kWords},
      {"tool remote push -", {"--help", "-h"}, kWords},
      // options given are not offered again, unless they append; nor those they conflict with
      {"tool add --count 1 --",
       {"--small", "--force", "--dry-run", "--message", "--tag", "--level", "--help"},
       kWords},
      {"tool add --force -",
       {"--count", "--small", "--message", "-m", "--tag", "-t", "--level", "--help", "-h"},
       kWords},
      {"tool add -t x -ft y --", {"--count", "--small", "--message", "--tag", "--level", "--help"}, kWords},
      {"tool add --dry-run --f", {}, kNone},
      // members of a group that admits one
      {"tool list --all --", {"--help"}, kWords},
      {"tool list --one --a", {}, kNone},
      // help names commands at every level, and only them
      {"tool help ", {"add", "run", "list", "remote"}, kWords},
      {"tool help remote ", {"push", "prune"}, kWords},
      {"tool remote help p", {"push", "prune"}, kWords},
      {"tool help remote push ", {}, kNone},
      {"tool help remote -", {}, kNone},
      {"tool help nothing ", {}, kError},
      // values: files for a path positional, nothing for an option's text or number
      {"tool add ", {}, kFiles},
      {"tool add --count ", {}, kNone},
      {"tool add --count 3 ", {}, kFiles},
      {"tool add --count=3 b", {}, kFiles},
      {"tool add -fm ", {}, kNone},
      {"tool add -fm text b", {}, kFiles},
      {"tool add -mtext ", {}, kFiles},
      {"tool add -- ", {}, kFiles},
      {"tool add -- -", {}, kFiles},
      {"tool add x ", {}, kNone},
      {"tool add x -",
       {"--count", "--small", "--force", "-f", "--dry-run", "--message", "-m", "--tag", "-t", "--level",
        "--help", "-h"},
       kWords},
      // after the first value of a rest-of-line positional every word is a value, dashes too
      {"tool run name -", {"--help", "-h"}, kWords},
      {"tool run name first -", {}, kNone},
      {"tool run name first --help ", {}, kNone},
      // once a positional is taken, subcommands are no longer recognised; an unknown one fails
      {"tool unknown ", {}, kError},
      {"tool add --nope ", {}, kError},
      {"tool add --count x ", {}, kError},
      {"tool --help ", {}, kError},
      // a word beginning with a dash is not an option's value
      {"tool add --message -", {}, kNone},
  };
  expect_rows(test_grammar::kTool, table);
}

TEST(Completion, CompletesValuesByTheirType) {
  const std::vector<Row> table = {
      {"packer pack --out ", {}, kFiles},
      {"packer pack -vo b", {}, kFiles},
      {"packer pack --out=a", {}, kFiles},
      {"packer pack --strict ", {"true", "false"}, kWords},
      {"packer pack --strict t", {"true"}, kWords},
      {"packer pack --strict=", {"--strict=true", "--strict=false"}, kWords},
      {"packer pack --strict=f", {"--strict=false"}, kWords},
      {"packer pack --level=", {}, kNone},
      {"packer pack --verbose=", {}, kNone},
      {"packer pack --nope=", {}, kNone},
      // a rest-of-line positional of paths: files, never options
      {"packer pack ", {}, kFiles},
      {"packer pack a ", {}, kFiles},
      {"packer pack a -", {}, kFiles},
      {"packer pack --strict true a b --", {}, kFiles},
      // given once, an option's "=" form is not offered a value again
      {"packer pack --strict true --strict=", {}, kNone},
      // positionals are counted as the parser counts them: option values are not positionals
      {"packer check ", {"true", "false"}, kWords},
      {"packer check --quick ", {"true", "false"}, kWords},
      {"packer check true ", {}, kFiles},
      {"packer check -- true ", {}, kFiles},
      {"packer check true x ", {}, kNone},
  };
  expect_rows(kPacker, table);
}

TEST(Completion, DescribesCandidatesOnOneLine) {
  const cli_parse::cmdline::Completion subcommands = answer(kPacker, "packer ");
  const cli_parse::cmdline::Completion options = answer(kPacker, "packer pack --o");
  EXPECT_EQ(cli_parse::cmdline::render_completion(subcommands, true),
            "pack\tPack files together\ncheck\tCheck\n"
            "help\tPrint this message or the help of the given subcommand(s)\n:36\n");
  EXPECT_EQ(cli_parse::cmdline::render_completion(options, true), "--out\t<FILE> Where\n:36\n");
  EXPECT_EQ(cli_parse::cmdline::render_completion(options, false), "--out\n:36\n");
  EXPECT_EQ(cli_parse::cmdline::render_completion(answer(kPacker, "packer pack --verbose "), false), ":0\n");
  EXPECT_EQ(cli_parse::cmdline::render_completion(answer(kPacker, "packer pack --verbose --v"), true),
            ":4\n");
}

TEST(Completion, OfTheProgramNameAloneIsEmpty) {
  EXPECT_EQ(cli_parse::cmdline::complete(kPacker, {}), (cli_parse::cmdline::Completion{{}, kNone}));
}

}  // namespace
