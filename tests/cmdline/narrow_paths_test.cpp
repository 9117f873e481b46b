// Command lines whose outcome one site of the parser decides alone, a row each: a single changed line
// there changes the row's outcome (the matches, or the error's first line) and nothing else that the
// other tests look at.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "test_grammar.hpp"

namespace {

namespace cl = cli_parse::cmdline;

// Commands whose only rule about the whole line is a minimum count: what has the parser check the line
// once it is read is that count alone.
constexpr cl::Arg kPairArgs[] = {
    cl::Arg("files").value_name("FILES").action(cl::Action::Append).min_values(2)};
constexpr cl::Command kPair = cl::Command("pair").args(kPairArgs);
constexpr cl::Arg kTagsArgs[] = {
    cl::Arg("tag").value_name("TAG").long_name("tag").action(cl::Action::Append).min_values(2)};
constexpr cl::Command kTags = cl::Command("tags").args(kTagsArgs);

struct Row {
  const cl::Command* command;
  std::vector<std::string_view> words;  // after the program's name
  std::string outcome;                  // the matches' dump, or the first line of the error shown
};

std::string outcome(const Row& row) {
  std::vector<std::string_view> words = row.words;
  words.insert(words.begin(), row.command->name());
  auto result = row.command->try_parse(words);
  if (result) return test_grammar::dump(*result, *row.command);
  const std::string text = result.error().text();
  return text.substr(0, text.find('\n'));
}

TEST(NarrowPaths, EachLineHasItsOutcome) {
  const Row table[] = {
      // a minimum count that is the command's only rule
      {&kPair, {"a"}, "error: the argument '[FILES]...' needs at least 2 values, but 1 was given"},
      {&kPair, {"a", "b"}, "pair{files=a,b}"},
      {&kTags, {"--tag", "x"}, "error: the argument '--tag <TAG>' needs at least 2 values, but 1 was given"},
      {&kTags, {"--tag", "x", "--tag", "y"}, "tags{tag=x,y}"},
      // `help` takes command names only: an option after them is no request for help
      {&test_grammar::kTool, {"help", "add", "-x"}, "error: unexpected argument '-x' for 'tool help'"},
      {&test_grammar::kTool,
       {"help", "remote", "push", "--bogus"},
       "error: unexpected argument '--bogus' for 'tool help'"},
      {&test_grammar::kTool, {"help", "-x"}, "error: unexpected argument '-x' for 'tool help'"},
      {&test_grammar::kTool, {"help", "add"}, "Add a file"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    EXPECT_EQ(outcome(row), row.outcome);
  }
}

}  // namespace
