// Command lines parsed into records by their tables, shown as debug text: every kind of field, the
// errors of the parser and of the conversion, sets of subcommands (a variant and a Subcommands,
// optional and required, nested), equality, and a set updated in place.

#include "cli_parse/record/parse.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/environment.hpp"
#include "record/sample_records.hpp"
#include "test_support/param_names.hpp"

// Records in the global namespace and in an unnamed one: their tables are found all the same.
struct Global {
  bool on = false;
};
constexpr auto cli_parse_record(std::type_identity<Global>) {
  return cli_parse::record::describe("global").fields(CLI_PARSE_OPTION(on));
}

namespace {

struct Hidden {
  std::optional<std::string> name;
};
constexpr auto cli_parse_record(std::type_identity<Hidden>) {
  return cli_parse::record::describe("hidden").fields(CLI_PARSE_POSITIONAL(name));
}

namespace cmdline = cli_parse::cmdline;
namespace record = cli_parse::record;
using sample::tool::Tool;

// What a command line gives: the record's debug text, or the error's kind and message.
struct Line {
  std::vector<std::string_view> words;  // after the program's name
  std::string_view expected;            // the debug text, or "Kind: message"
  std::vector<cmdline::Environment::Variable> environment{};
};
void PrintTo(const Line& row, std::ostream* out) { test_support::print_words(row.words, *out); }

// The record's debug text, or the error's kind and the first line of its message.
std::string outcome(const Line& row) {
  std::vector<std::string_view> words{"tool"};
  words.insert(words.end(), row.words.begin(), row.words.end());
  const auto parsed = record::parse<Tool>(words, cmdline::Environment::of(row.environment));
  if (parsed) return record::debug_text(*parsed);
  const std::string message = parsed.error().message();
  return std::string(cmdline::kind_name(parsed.error().kind())) + ": " +
         message.substr(0, message.find('\n'));
}

class Parses : public testing::TestWithParam<Line> {};

TEST_P(Parses, IntoThisRecordOrError) { EXPECT_EQ(outcome(GetParam()), GetParam().expected); }

const auto row_name = [](const auto& info) { return test_support::row_name(info.index, info.param.words); };

INSTANTIATE_TEST_SUITE_P(
    GlobalsAndSets, Parses,
    testing::Values(
        // the root's set is optional: nothing at all is a record without a command
        Line{{}, "Tool { verbose: 0, config: None, command: None }"},
        // globals before, after and two levels down; a counting flag counts at every level
        Line{
            {"-vv", "add", "n", "a", "b"},
            R"(Tool { verbose: 2, config: None, command: Some(Add { name: "n", files: ["a", "b"], tags: [], )"
            R"(force: false, keep: false }) })"},
        Line{
            {"add", "n", "a", "--config", "c.toml", "-v", "b"},
            R"(Tool { verbose: 1, config: Some("c.toml"), command: Some(Add { name: "n", files: ["a", "b"], )"
            R"(tags: [], force: false, keep: false }) })"},
        Line{
            {"-v", "remote", "-v", "push", "main", "--config=x", "-v"},
            R"(Tool { verbose: 3, config: Some("x"), command: Some(Remote { dry_run: false, command: Push { )"
            R"(branch: Some("main") } }) })"},
        // a global from the environment, and the command line winning over it
        Line{
            {"remote", "prune"},
            R"(Tool { verbose: 0, config: Some("env.toml"), command: Some(Remote { dry_run: false, command: )"
            R"(PruneAll }) })",
            {{"TOOL_CONFIG", "env.toml"}}},
        Line{
            {"remote", "prune", "--config", "line.toml"},
            R"(Tool { verbose: 0, config: Some("line.toml"), command: Some(Remote { dry_run: false, command: )"
            R"(PruneAll }) })",
            {{"TOOL_CONFIG", "env.toml"}}},
        // a record with fields and a required set
        Line{{"remote", "--dry-run", "push"},
             "Tool { verbose: 0, config: None, command: Some(Remote { dry_run: true, command: Push { branch: "
             "None "
             "} }) }"},
        Line{{"remote", "--dry-run"},
             "MissingSubcommand: 'tool remote' requires a subcommand but one was not provided"},
        Line{{"remote"}, "DisplayHelpOnMissingArgumentOrSubcommand: Manage remotes"},
        // the hidden subcommand is parsed, and shown by the name its table gives
        Line{
            {"remote", "prune"},
            "Tool { verbose: 0, config: None, command: Some(Remote { dry_run: false, command: PruneAll }) }"},
        Line{{"--version"}, "DisplayVersion: tool 3.1"},
        Line{{"fetch"}, "InvalidSubcommand: unrecognized subcommand 'fetch' for 'tool'"}),
    row_name);

INSTANTIATE_TEST_SUITE_P(
    Lists, Parses,
    testing::Values(
        // a repeatable option between the words of a positional list, given the two values it needs
        Line{{"add", "n", "a", "--tag", "x", "b", "-t", "y"},
             R"(Tool { verbose: 0, config: None, command: Some(Add { name: "n", files: ["a", "b"], )"
             R"(tags: ["x", "y"], force: false, keep: false }) })"},
        Line{{"add", "n", "a", "-t", "x"},
             "TooFewValues: the argument '--tag <TAG>' needs at least 2 values, but 1 was given"},
        // a required list
        Line{{"add", "n"},
             "MissingRequiredArgument: the following required argument was not provided: <FILES>..."},
        // the rest of the line after its first word, dashes and all (a global flag among them); and none of
        // it
        Line{
            {"run", "prog", "x", "-y", "--", "-v"},
            R"(Tool { verbose: 0, config: None, command: Some(Run { program: "prog", args: ["x", "-y", "--", )"
            R"("-v"] }) })"},
        Line{{"run", "prog", "-x"}, "UnknownArgument: unexpected argument '-x' for 'tool run'"},
        Line{{"run", "prog"},
             R"(Tool { verbose: 0, config: None, command: Some(Run { program: "prog", args: [] }) })"},
        // "--" ends the options: a word after it is positional, whatever its dashes
        Line{
            {"add", "--", "-n", "--tag"},
            R"(Tool { verbose: 0, config: None, command: Some(Add { name: "-n", files: ["--tag"], tags: [], )"
            R"(force: false, keep: false }) })"}),
    row_name);

INSTANTIATE_TEST_SUITE_P(
    AliasesAndConflicts, Parses,
    testing::Values(
        Line{
            {"put", "n", "a", "b", "--overwrite"},
            R"(Tool { verbose: 0, config: None, command: Some(Add { name: "n", files: ["a", "b"], tags: [], )"
            R"(force: true, keep: false }) })"},
        Line{
            {"add", "n", "a", "b", "-F"},
            R"(Tool { verbose: 0, config: None, command: Some(Add { name: "n", files: ["a", "b"], tags: [], )"
            R"(force: true, keep: false }) })"},
        Line{{"add", "n", "a", "--keep", "--force"},
             "ArgumentConflict: the argument '--force' cannot be used with '--keep'"},
        Line{{"add", "n", "a", "--force", "--keep"},
             "ArgumentConflict: the argument '--keep' cannot be used with '--force'"}),
    row_name);

INSTANTIATE_TEST_SUITE_P(
    Values, Parses,
    testing::Values(
        Line{{"tune"},
             "Tool { verbose: 0, config: None, command: Some(Tune { level: medium, mode: None, offset: 0, "
             "ratio: "
             "1.5, size: None, shift: None, also: [] }) }"},
        Line{{"tune", "--level", "high", "--mode", "safe", "--offset", "-7", "--scale", "2.5e3", "--size",
              "3k", "--shift", "-9223372036854775808", "--also", "low", "--also", "high"},
             "Tool { verbose: 0, config: None, command: Some(Tune { level: high, mode: Some(safe), offset: "
             "-7, "
             "ratio: 2500, size: Some(3072 B), shift: Some(-9223372036854775808), also: [low, high] }) }"},
        // a value of the program's own type from the environment
        Line{{"tune", "--mode=fast"},
             "Tool { verbose: 0, config: None, command: Some(Tune { level: medium, mode: Some(fast), offset: "
             "0, "
             "ratio: 1.5, size: Some(2097152 B), shift: None, also: [] }) }",
             {{"TOOL_SIZE", "2M"}}},
        Line{{"tune", "--offset", "-101"},
             "InvalidValue: invalid value '-101' for '--offset <OFFSET>': expected a whole number from -100 "
             "to 100"},
        Line{{"tune", "--offset", "100"},
             "Tool { verbose: 0, config: None, command: Some(Tune { level: medium, mode: None, offset: 100, "
             "ratio: "
             "1.5, size: None, shift: None, also: [] }) }"},
        Line{{"tune", "--level", "loud"},
             "InvalidValue: invalid value 'loud' for '--level <LEVEL>': expected one of low, medium, high"},
        Line{{"tune", "--ratio", "inf"},
             "InvalidValue: invalid value 'inf' for '--ratio <RATIO>': expected a finite number"},
        Line{{"tune", "--size", "3X"},
             "InvalidValue: invalid value '3X' for '--size <SIZE>': a size is a number of bytes, or of "
             "kibibytes (k) "
             "or mebibytes (M)"},
        Line{{"tune", "--shift", "9223372036854775808"},
             "InvalidValue: invalid value '9223372036854775808' for '--shift <SHIFT>': expected a whole "
             "number from "
             "-9223372036854775808 to 9223372036854775807"}),
    row_name);

TEST(Tables, AreFoundFromAnyNamespace) {
  const std::vector<std::string_view> on{"global", "--on"};
  const auto global = cli_parse::record::parse<Global>(on);
  ASSERT_TRUE(global.has_value());
  EXPECT_EQ(cli_parse::record::debug_text(*global), "Global { on: true }");
  const std::vector<std::string_view> named{"hidden", "x"};
  const auto hidden = cli_parse::record::parse<Hidden>(named);
  ASSERT_TRUE(hidden.has_value());
  EXPECT_EQ(cli_parse::record::debug_text(*hidden), R"(Hidden { name: Some("x") })");
}

// --- equality ---

Tool parsed(std::vector<std::string_view> words) {
  words.insert(words.begin(), "tool");
  auto tool = record::parse<Tool>(words);
  EXPECT_TRUE(tool.has_value()) << tool.error().message();
  return std::move(*tool);
}

TEST(Equality, RecordsAreEqualFieldByFieldAndSetsByTheRecordTheyHold) {
  EXPECT_TRUE(record::equal(parsed({"add", "n", "a", "b"}), parsed({"put", "n", "a", "b"})));
  EXPECT_TRUE(record::equal(parsed({"tune", "--level=low"}), parsed({"tune", "--level", "low"})));
  EXPECT_TRUE(record::equal(parsed({}), parsed({})));
  const std::vector<std::vector<std::string_view>> differing = {
      {"add", "n", "a", "b"},
      {"add", "n", "a", "c"},
      {"add", "n", "a", "b", "-f"},
      {"add", "n", "a", "b", "-v"},
      {"tune"},
      {"tune", "--ratio", "1.25"},
      {"tune", "--also", "low"},
      {"tune", "--size", "1"},
      {"remote", "push"},
      {"remote", "push", "main"},
      {"remote", "prune"},
      {},
  };
  for (std::size_t i = 0; i < differing.size(); ++i)
    for (std::size_t j = 0; j < differing.size(); ++j)
      EXPECT_EQ(record::equal(parsed(differing[i]), parsed(differing[j])), i == j) << i << " " << j;
  // a Subcommands compares the same way, with ==
  using Remotes = decltype(sample::tool::Remote::command);
  EXPECT_TRUE(Remotes(sample::tool::Push{"x"}) == Remotes(sample::tool::Push{"x"}));
  EXPECT_FALSE(Remotes(sample::tool::Push{"x"}) == Remotes(sample::tool::Push{"y"}));
  EXPECT_FALSE(Remotes(sample::tool::Push{}) == Remotes(sample::tool::Prune{}));
}

// --- the conversion on matches of another declaration ---

using cmdline::Arg;
using cmdline::Command;

// The tool's arguments with nothing required, and a subcommand the records do not know. (Matches that
// lack an argument a record has are a defect of the program, not an error: cmdline::AccessError.)
constexpr Arg kLaxTool[] = {Arg("verbose").long_name("verbose").action(cmdline::Action::Count),
                            Arg("config").long_name("config")};
constexpr Arg kLaxAdd[] = {Arg("name"),
                           Arg("files").action(cmdline::Action::Append).value_type<std::filesystem::path>(),
                           Arg("tags").long_name("tag").action(cmdline::Action::Append),
                           Arg("force").long_name("force").action(cmdline::Action::SetTrue),
                           Arg("keep").long_name("keep").action(cmdline::Action::SetTrue)};
constexpr Arg kLaxRemote[] = {Arg("dry_run").long_name("dry-run").action(cmdline::Action::SetTrue)};
constexpr Arg kLaxPush[] = {Arg("branch")};
constexpr Command kLaxRemotes[] = {Command("push").args(kLaxPush), Command("fetch")};
constexpr Command kLaxSubs[] = {Command("add").args(kLaxAdd),
                                Command("remote").args(kLaxRemote).subcommands(kLaxRemotes),
                                Command("other")};
constexpr auto kLaxRoot = Command("tool").args(kLaxTool).subcommands(kLaxSubs);

TEST(Conversion, ErrorsOfMatchesOfAnotherDeclaration) {
  struct Row {
    std::vector<std::string_view> words;
    std::string_view expected;
  };
  const Row rows[] = {
      {{"tool", "add"}, "MissingRequiredArgument: the following required argument was not provided: name"},
      {{"tool", "remote", "fetch"}, "InvalidSubcommand: the subcommand 'fetch' wasn't recognized"},
      {{"tool", "remote"}, "MissingSubcommand: a subcommand is required but one was not provided"},
      // the root's set is optional: a subcommand that is none of its records leaves it empty
      {{"tool", "other"}, "Tool { verbose: 0, config: None, command: None }"},
  };
  for (const Row& row : rows) {
    auto matches = kLaxRoot.try_parse(row.words);
    ASSERT_TRUE(matches.has_value()) << matches.error().message();
    const auto tool = record::from_matches<Tool>(*matches);
    const std::string got =
        tool ? record::debug_text(*tool)
             : std::string(cmdline::kind_name(tool.error().kind())) + ": " + tool.error().message();
    EXPECT_EQ(got, row.expected);
    if (!tool) {
      EXPECT_FALSE(tool.error().is_formatted());
    }
  }
}

// A set that already holds a record, updated from other matches, holds what a fresh conversion of them
// gives; one asked for a subcommand that is not there says so.
TEST(Conversion, ASetIsUpdatedInPlace) {
  using Remotes = decltype(sample::tool::Remote::command);
  const Command& root = record::command<Tool>();
  std::vector<std::string_view> words{"tool", "remote", "push", "main"};
  auto matches = root.try_parse(words);
  ASSERT_TRUE(matches.has_value());
  auto remote = matches->take_subcommand();
  ASSERT_TRUE(remote.has_value());
  Remotes set(sample::tool::Prune{});
  ASSERT_TRUE(set.update_from_matches(remote->matches));
  EXPECT_EQ(record::debug_text(set), R"(Push { branch: Some("main") })");
  const auto again = Remotes::from_matches(remote->matches);  // the subcommand was taken out
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().kind(), cmdline::ErrorKind::MissingSubcommand);
  EXPECT_TRUE(Remotes::is_subcommand_name("prune"));
  EXPECT_FALSE(Remotes::is_subcommand_name("prun"));
  EXPECT_FALSE(record::is_subcommand_name<std::variant<sample::tool::Push>>("prune"));
}

}  // namespace
