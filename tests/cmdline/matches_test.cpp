// Taking values out of matches: by id and type, once, with defaults and the defect of a wrong type.

#include <gtest/gtest.h>

#include "test_grammar.hpp"

namespace {

using test_grammar::parse;

// The tests parse a command line, take the subcommand's matches out of the root's, then take
// values from those by id and type. Taking changes the matches, so the order of calls matters: a
// second take of the same id gives nullopt, and a value's source is asked before the value is
// taken. This helper does the first step for lines that begin with "add"; it moves the nested
// matches out, after which the root in `parsed` has no subcommand left to take.
cli_parse::cmdline::Matches add_matches(test_grammar::Parsed& parsed) {
  auto sub = (*parsed.result)->take_subcommand();
  EXPECT_TRUE(sub.has_value());
  EXPECT_EQ(sub->name, "add");
  return std::move(sub->matches);
}

TEST(Matches, TakeOneRemovesTheValue) {
  auto parsed = parse({"add", "a", "--count", "12"});
  auto m = add_matches(parsed);
  EXPECT_EQ(m.take_one<std::uint64_t>("count"), 12u);
  EXPECT_EQ(m.take_one<std::uint64_t>("count"), std::nullopt);
  EXPECT_EQ(m.take_one<std::filesystem::path>("path"), std::filesystem::path("a"));
}

// An absent argument reads as nullopt from take_many as well, not as an empty vector.
TEST(Matches, AbsentWhenNeitherGivenNorDefaulted) {
  auto parsed = parse({"add", "a"});
  auto m = add_matches(parsed);
  EXPECT_EQ(m.take_one<std::string>("message"), std::nullopt);
  EXPECT_EQ(m.take_many<std::string>("tag"), std::nullopt);
  EXPECT_FALSE(m.contains("message"));
}

TEST(Matches, DefaultsAreParsedWithTheValueType) {
  auto parsed = parse({"add", "a"});
  auto m = add_matches(parsed);
  EXPECT_EQ(m.value_source("level"), cli_parse::cmdline::ValueSource::Default);
  EXPECT_EQ(m.take_one<std::uint64_t>("level"), 3u);
  EXPECT_EQ(m.take_one<std::string>("mode"), "fast");
}

TEST(Matches, FlagsAlwaysStoreATruthValue) {
  auto parsed = parse({"add", "a", "-f"});
  auto m = add_matches(parsed);
  EXPECT_EQ(m.take_one<bool>("force"), true);
  // A flag left off the line still holds a value, false, and its source tells it from one that was
  // given.
  EXPECT_EQ(m.value_source("dry_run"), cli_parse::cmdline::ValueSource::Default);
  EXPECT_EQ(m.take_one<bool>("dry_run"), false);
}

TEST(Matches, TakeManyKeepsCommandLineOrderAcrossOccurrences) {
  auto parsed = parse({"list", "x", "--all", "y", "z"});
  auto sub = (*parsed.result)->take_subcommand();
  ASSERT_TRUE(sub);
  // The flag between "x" and "y" splits the positionals into two runs, yet one take returns all
  // three.
  EXPECT_EQ(sub->matches.take_many<std::string_view>("files"),
            (std::vector<std::string_view>{"x", "y", "z"}));
  EXPECT_EQ(sub->matches.take_many<std::string_view>("files"), std::nullopt);
}

TEST(Matches, TakeSubcommandOnce) {
  auto parsed = parse({"remote", "push"});
  cli_parse::cmdline::Matches& root = **parsed.result;
  EXPECT_EQ(root.subcommand_name(), "remote");
  auto remote = root.take_subcommand();
  ASSERT_TRUE(remote);
  EXPECT_EQ(root.subcommand_name(), std::nullopt);
  EXPECT_FALSE(root.take_subcommand());
  auto push = remote->matches.take_subcommand();
  ASSERT_TRUE(push);
  EXPECT_EQ(push->name, "push");
  EXPECT_EQ(push->matches.take_one<std::string>("branch"), std::nullopt);
}

TEST(Matches, AccessUnderAnotherTypeIsADefect) {
  auto parsed = parse({"add", "a", "--count", "1"});
  auto m = add_matches(parsed);
  // The declared type is compared, not the value: 1 would fit in 32 bits, but `count` is declared
  // as u64.
  try {
    (void)m.take_one<std::uint32_t>("count");
    FAIL() << "expected an AccessError";
  } catch (const cli_parse::cmdline::AccessError& e) {
    EXPECT_STREQ(e.what(),
                 "Mismatch between definition and access of `count`. Could not downcast to u32, need to "
                 "downcast to u64");
  }
  // Nothing is converted to text on request, neither a flag's bool nor a path.
  EXPECT_THROW((void)m.take_one<std::string>("force"), cli_parse::cmdline::AccessError);
  EXPECT_THROW((void)m.take_many<std::string>("path"), cli_parse::cmdline::AccessError);
  // the failed access took nothing out
  EXPECT_EQ(m.take_one<std::uint64_t>("count"), 1u);
}

// An unknown id throws, unlike a declared argument that was not given, which is nullopt.
TEST(Matches, AccessByAnUndeclaredIdIsADefect) {
  auto parsed = parse({"add", "a"});
  auto m = add_matches(parsed);
  try {
    (void)m.take_one<std::string>("nope");
    FAIL() << "expected an AccessError";
  } catch (const cli_parse::cmdline::AccessError& e) {
    EXPECT_STREQ(e.what(), "`nope` is not the id of an argument of `add`");
  }
}

TEST(Matches, TheRestOfALongLineIsStoredWithoutCopies) {
  std::vector<std::string_view> words{"tool", "run", "n"};
  const std::vector<std::string> values(100000, "w");
  // The views point into `values`, which is const and outlives the matches, so the addresses
  // compared at the end stay valid.
  for (const std::string& v : values) words.emplace_back(v);
  auto result = test_grammar::kTool.try_parse(words);
  ASSERT_TRUE(result.has_value());
  auto sub = result->take_subcommand();
  const auto rest = sub->matches.take_many<std::string_view>("rest");
  ASSERT_TRUE(rest);
  ASSERT_EQ(rest->size(), values.size());
  // Equal text would not show this, as every value is "w"; equal addresses do.
  EXPECT_EQ(rest->back().data(), values.back().data());  // borrowed from the words
}

}  // namespace
