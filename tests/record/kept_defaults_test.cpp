// What a struct says of its fields: a table written in the struct itself, a field that is not given
// keeping the struct's value (its member initialiser), help showing that value as the default, and a
// default of another text (`.default_value`) winning over it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/record/parse.hpp"

namespace kept {

using cli_parse::record::describe;

enum class Level { Low, Medium, High };
constexpr auto cli_parse_choices(std::type_identity<Level>) {
  return std::to_array<cli_parse::cmdline::Choice>({"low", "medium", "high"});
}
// An enum without a table of its own, given names by its field.
enum class Shape { Round, Square };
inline constexpr cli_parse::cmdline::Choice kShapes[] = {{"square", Shape::Square}, {"round", Shape::Round}};

struct Build {
  std::string target;
  std::uint32_t jobs = 4;
  std::int64_t offset = -2;
  Level level = Level::High;
  Shape shape = Shape::Square;
  double ratio = 2.5;
  char separator = ',';
  std::chrono::seconds timeout{90};
  std::uint32_t retries = 3;  // a default of another text wins
  std::uint64_t seed = 7;     // must be given all the same
  std::string mode = "fast";  // text keeps its struct's value once it need not be given
  std::string empty;          // ... and shows none when that is empty
  std::optional<std::string> branch = "main";
  std::optional<std::uint32_t> limit;  // empty: nothing to show
  std::vector<std::string> tags = {"a", "b"};
  bool force = false;
  std::uint8_t verbose = 0;
  static constexpr auto cli_parse_record =
      describe("build", "Build a target", CLI_PARSE_POSITIONAL(target), CLI_PARSE_OPTION(jobs),
               CLI_PARSE_OPTION(offset), CLI_PARSE_OPTION(level), CLI_PARSE_OPTION(shape).choices(kShapes),
               CLI_PARSE_OPTION(ratio), CLI_PARSE_OPTION(separator), CLI_PARSE_OPTION(timeout),
               CLI_PARSE_OPTION(retries).default_value("5"), CLI_PARSE_OPTION(seed).required(),
               CLI_PARSE_OPTION(mode).required(false), CLI_PARSE_OPTION(empty).required(false),
               CLI_PARSE_OPTION(branch), CLI_PARSE_OPTION(limit), CLI_PARSE_OPTION(tags).long_name("tag"),
               CLI_PARSE_OPTION(force), CLI_PARSE_OPTION(verbose).short_name('v').count())
          .version("1.0");
};

}  // namespace kept

namespace {

namespace cmdline = cli_parse::cmdline;
namespace record = cli_parse::record;

record::Result<kept::Build> parse(std::vector<std::string_view> words) {
  words.insert(words.begin(), "build");
  return record::parse<kept::Build>(words);
}

// The help line of the option `--name`.
std::string help_line(std::string_view name) {
  const cmdline::Command* path[] = {&record::command<kept::Build>()};
  const std::string help = cmdline::render_help(path, {.width = 200});
  const std::string option = "--" + std::string(name);
  // the option's own line, after the usage line (which names the required options)
  std::size_t at = help.find(option, help.find("\n\n", help.find("Usage:")));
  while (at != std::string::npos && help[at + option.size()] != ' ' && help[at + option.size()] != '\n')
    at = help.find(option, at + 1);
  if (at == std::string::npos) return "";
  const std::size_t begin = help.rfind('\n', at) + 1;
  return help.substr(begin, help.find('\n', at) - begin);
}

TEST(KeptDefaults, AFieldNotGivenKeepsItsStructsValue) {
  const auto build = parse({"app", "--seed", "1"});
  ASSERT_TRUE(build) << build.error().message();
  EXPECT_EQ(
      record::debug_text(*build),
      "Build { target: \"app\", jobs: 4, offset: -2, level: high, shape: 1, ratio: 2.5, separator: ',', "
      "timeout: 90s, retries: 5, seed: 1, mode: \"fast\", empty: \"\", branch: Some(\"main\"), limit: None, "
      "tags: [\"a\", \"b\"], force: false, verbose: 0 }");
}

TEST(KeptDefaults, AFieldGivenReplacesItsStructsValue) {
  const auto build =
      parse({"app",       "--seed", "1",       "--jobs", "8",           "--offset=-9", "--level",   "low",
             "--shape",   "round",  "--ratio", "0.5",    "--separator", ";",           "--timeout", "2m",
             "--retries", "6",      "--mode",  "slow",   "--empty",     "e",           "--branch",  "dev",
             "--limit",   "3",      "--tag",   "c",      "--force",     "-vv"});
  ASSERT_TRUE(build) << build.error().message();
  EXPECT_EQ(record::debug_text(*build),
            "Build { target: \"app\", jobs: 8, offset: -9, level: low, shape: 0, ratio: 0.5, separator: ';', "
            "timeout: 120s, retries: 6, seed: 1, mode: \"slow\", empty: \"e\", branch: Some(\"dev\"), limit: "
            "Some(3), "
            "tags: [\"c\"], force: true, verbose: 2 }");
}

TEST(KeptDefaults, HelpShowsTheStructsValueAsTheDefault) {
  struct Row {
    std::string_view option;
    std::string_view shown;  // what the line ends with
  };
  const Row rows[] = {
      {"jobs", "[default: 4]"},
      {"offset", "[default: -2]"},
      {"level", "[default: high] [possible values: low, medium, high]"},
      {"shape", "[default: square] [possible values: square, round]"},
      {"ratio", "[default: 2.5]"},
      {"separator", "[default: ,]"},
      {"timeout", "[default: 90s]"},
      {"retries", "[default: 5]"},
      {"seed", "<SEED>"},
      {"mode", "[default: fast]"},
      {"empty", "<EMPTY>"},
      {"branch", "[default: main]"},
      {"limit", "<LIMIT>"},
      {"tag", "[default: a, b]"},
      {"force", "--force"},
      {"verbose", "--verbose"},
  };
  for (const Row& row : rows)
    EXPECT_TRUE(help_line(row.option).ends_with(row.shown)) << row.option << ": " << help_line(row.option);
}

TEST(KeptDefaults, WhatMustBeGivenIsStillRequired) {
  // a number declared `.required()`, and text that has no default
  const auto no_seed = parse({"app"});
  ASSERT_FALSE(no_seed);
  EXPECT_EQ(no_seed.error().kind(), cmdline::ErrorKind::MissingRequiredArgument);
  EXPECT_NE(no_seed.error().message().find("--seed <SEED>"), std::string::npos) << no_seed.error().message();
  const auto no_target = parse({"--seed", "1"});
  ASSERT_FALSE(no_target);
  EXPECT_NE(no_target.error().message().find("<TARGET>"), std::string::npos) << no_target.error().message();
  // the parser stores nothing for a kept default: the matches hold what the line gave
  const std::vector<std::string_view> words = {"build", "app", "--seed", "1"};
  auto matches = record::command<kept::Build>().try_parse(words);
  ASSERT_TRUE(matches);
  EXPECT_FALSE(matches->contains("jobs"));
  EXPECT_TRUE(matches->contains("retries"));
}

}  // namespace
