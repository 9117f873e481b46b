// Flag choices: an enum field read from flags, one per choice (`--table | --json | --csv`), at most
// one given, the struct's value when none is; their help, completion and debug text.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/manual.hpp"
#include "cli_parse/record/parse.hpp"
#include "test_support/param_names.hpp"

namespace output_flags {

namespace cl = cli_parse::cmdline;
using cli_parse::record::describe;

enum class Format { Table, Json, Csv };
constexpr auto cli_parse_choices(std::type_identity<Format>) {
  return std::to_array<cl::Choice>({{"table", Format::Table, "Aligned columns"},
                                    {"json", Format::Json, "One JSON object per line"},
                                    {"csv", Format::Csv, "Comma-separated values"}});
}

// An enum without a table of its own: the field names its flags.
enum class Order { Oldest, Newest };
inline constexpr cl::Choice kOrders[] = {{"oldest-first", Order::Oldest, "Oldest entries first"},
                                         {"newest-first", Order::Newest}};

struct Query {
  std::vector<std::string> files;
  Format format = Format::Json;  // not the first flag: the default is the struct's, not the table's
  std::optional<Order> order;
  bool follow = false;
};
constexpr auto cli_parse_record(std::type_identity<Query>) {
  return describe("query", "Query log files")
      .fields(CLI_PARSE_POSITIONAL(files).value_name("FILE"),
              CLI_PARSE_FLAG_CHOICE(format).help_heading("Output"),
              CLI_PARSE_FLAG_CHOICE(order).choices(kOrders),
              CLI_PARSE_OPTION(follow).short_name('f').help("Keep reading"));
}

struct Count {};
constexpr auto cli_parse_record(std::type_identity<Count>) { return describe("count"); }

// One of the flags must be given: the struct's value is never read.
struct Export {
  Format format = Format::Json;
  static constexpr auto cli_parse_record = describe("export", CLI_PARSE_FLAG_CHOICE(format).required());
};

// A flag choice of the root after its set of subcommands, which declares no argument.
enum class Level { Quiet, Loud };
constexpr auto cli_parse_choices(std::type_identity<Level>) {
  return std::to_array<cl::Choice>({{"quiet", Level::Quiet}, {"loud", Level::Loud}});
}

struct Logs {
  std::variant<Query, Count, Export> command;
  std::optional<Level> level;
};
constexpr auto cli_parse_record(std::type_identity<Logs>) {
  return describe("logs").fields(CLI_PARSE_SUBCOMMANDS(command), CLI_PARSE_FLAG_CHOICE(level));
}

}  // namespace output_flags

namespace {

namespace cl = cli_parse::cmdline;
namespace record = cli_parse::record;

struct Line {
  std::vector<std::string_view> words;  // after the program's name
  std::string_view expected;            // the debug text, or "Kind: message"
};
void PrintTo(const Line& row, std::ostream* out) { test_support::print_words(row.words, *out); }

std::string outcome(std::vector<std::string_view> words) {
  words.insert(words.begin(), "logs");
  const auto parsed = record::parse<output_flags::Logs>(words);
  if (parsed) return record::debug_text(*parsed);
  const std::string message = parsed.error().message();
  return std::string(cl::kind_name(parsed.error().kind())) + ": " + message.substr(0, message.find('\n'));
}

class FlagChoices : public testing::TestWithParam<Line> {};

const auto row_name = [](const auto& row) { return test_support::row_name(row.index, row.param.words); };

TEST_P(FlagChoices, GiveThisRecordOrError) { EXPECT_EQ(outcome(GetParam().words), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Lines, FlagChoices,
    testing::Values(
        // none given: the struct's value (json, not the first flag), and an optional stays empty
        Line{
            {"query", "a.log"},
            R"(Logs { command: Query { files: ["a.log"], format: json, order: None, follow: false }, level: None })"},
        // each flag gives its choice, wherever it stands among the other words
        Line{
            {"query", "--table", "a.log"},
            R"(Logs { command: Query { files: ["a.log"], format: table, order: None, follow: false }, level: None })"},
        Line{
            {"query", "a.log", "--csv", "-f"},
            R"(Logs { command: Query { files: ["a.log"], format: csv, order: None, follow: true }, level: None })"},
        Line{
            {"query", "--json"},
            R"(Logs { command: Query { files: [], format: json, order: None, follow: false }, level: None })"},
        Line{
            {"query", "--newest-first", "--table"},
            R"(Logs { command: Query { files: [], format: table, order: Some(1), follow: false }, level: None })"},
        // two of one choice, in both orders: the error names both flags, the later first
        Line{{"query", "--table", "--json"},
             "ArgumentConflict: the argument '--json' cannot be used with '--table'"},
        Line{{"query", "--json", "--table"},
             "ArgumentConflict: the argument '--table' cannot be used with '--json'"},
        Line{{"query", "--csv", "a.log", "--oldest-first", "--table"},
             "ArgumentConflict: the argument '--table' cannot be used with '--csv'"},
        // flags of two choices stand together; one flag given twice is the usual error
        Line{
            {"query", "--csv", "--oldest-first"},
            R"(Logs { command: Query { files: [], format: csv, order: Some(0), follow: false }, level: None })"},
        Line{{"query", "--csv", "--csv"},
             "ArgumentRepeated: the argument '--csv' cannot be used multiple times"},
        // the root's flags before its subcommand, and the root's group apart from the subcommand's
        Line{{"--loud", "count"}, "Logs { command: Count, level: Some(loud) }"},
        Line{{"--quiet", "--loud", "count"},
             "ArgumentConflict: the argument '--loud' cannot be used with '--quiet'"},
        Line{
            {"--quiet", "query", "--csv"},
            R"(Logs { command: Query { files: [], format: csv, order: None, follow: false }, level: Some(quiet) })"},
        // a required flag choice: exactly one
        Line{{"export", "--csv"}, "Logs { command: Export { format: csv }, level: None }"},
        Line{{"export"},
             "MissingRequiredArgument: one of the arguments '--table', '--json', '--csv' is required"},
        Line{{"export", "--json", "--table"},
             "ArgumentConflict: the argument '--table' cannot be used with '--json'"},
        // a flag takes no value, and the field's own name is no flag
        Line{{"query", "--json=yes"},
             "UnexpectedValue: unexpected value 'yes' for '--json' found; no more were expected"},
        Line{{"query", "--format", "json"},
             "UnknownArgument: unexpected argument '--format' for 'logs query'"}),
    row_name);

TEST(FlagChoiceHelp, ListsEachFlagWithItsChoicesHelpAndMarksTheStructsValue) {
  const auto parsed = record::parse<output_flags::Logs>(std::vector<std::string_view>{"logs", "query", "-h"});
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().message(),
            "Query log files\n"
            "\n"
            "Usage: logs query [OPTIONS] [FILE]...\n"
            "\n"
            "Arguments:\n"
            "  [FILE]...\n"
            "\n"
            "Options:\n"
            "      --oldest-first  Oldest entries first\n"
            "      --newest-first\n"
            "  -f, --follow        Keep reading\n"
            "  -h, --help          Print help\n"
            "\n"
            "Output:\n"
            "      --table  Aligned columns\n"
            "      --json   One JSON object per line [default]\n"
            "      --csv    Comma-separated values\n");
}

TEST(FlagChoiceHelp, MarksNoDefaultWhereOneFlagMustBeGiven) {
  const auto parsed =
      record::parse<output_flags::Logs>(std::vector<std::string_view>{"logs", "export", "-h"});
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().message(),
            "Usage: logs export [OPTIONS]\n"
            "\n"
            "Options:\n"
            "      --table  Aligned columns\n"
            "      --json   One JSON object per line\n"
            "      --csv    Comma-separated values\n"
            "  -h, --help   Print help\n");
}

TEST(FlagChoiceCompletion, OffersEachFlagWithItsHelp) {
  const std::vector<std::string_view> words{"logs", "query", "--"};
  const cl::Completion answer = cl::complete(record::command<output_flags::Logs>(), words);
  std::vector<std::string> offered;
  for (const cl::Candidate& c : answer.candidates) offered.push_back(c.value + "\t" + c.description);
  EXPECT_EQ(offered,
            (std::vector<std::string>{"--table\tAligned columns", "--json\tOne JSON object per line",
                                      "--csv\tComma-separated values", "--oldest-first\tOldest entries first",
                                      "--newest-first\t", "--follow\tKeep reading", "--help\tPrint help"}));
}

TEST(FlagChoiceDeclaration, DeclaresAFlagPerChoiceAndAGroupThatAdmitsOne) {
  const cl::Command& query = record::command<output_flags::Logs>().subcommands()[0];
  ASSERT_EQ(query.args().size(), 7U);
  EXPECT_EQ(query.args()[1].long_name(), "table");
  EXPECT_TRUE(query.args()[1].is_flag());
  EXPECT_EQ(query.args()[1].help_heading(), "Output");
  ASSERT_EQ(query.groups().size(), 3U);
  EXPECT_EQ(query.groups()[1].name, "format");
  EXPECT_FALSE(query.groups()[1].multiple);
  EXPECT_EQ(std::vector<std::string_view>(query.groups()[1].members.begin(), query.groups()[1].members.end()),
            (std::vector<std::string_view>{"table", "json", "csv"}));
  EXPECT_EQ(query.groups()[2].name, "order");
}

TEST(FlagChoiceConversion, MatchesOfAnotherDeclarationFindTheFlagsByTheirIds) {
  // The flags in another order, after an argument the record does not have.
  static constexpr cl::Arg kArgs[] = {
      cl::Arg("extra").long_name("extra").action(cl::Action::SetTrue),
      cl::Arg("csv").long_name("csv").action(cl::Action::SetTrue),
      cl::Arg("json").long_name("json").action(cl::Action::SetTrue),
      cl::Arg("table").long_name("table").action(cl::Action::SetTrue),
      cl::Arg("oldest-first").long_name("oldest-first").action(cl::Action::SetTrue),
      cl::Arg("newest-first").long_name("newest-first").action(cl::Action::SetTrue),
      cl::Arg("files").action(cl::Action::Append).one_or_more(),
      cl::Arg("follow").long_name("follow").action(cl::Action::SetTrue),
  };
  static constexpr auto kOther = cl::Command("other").args(kArgs);
  const std::vector<std::string_view> words{"other", "--table", "--newest-first"};
  auto matches = kOther.try_parse(words);
  ASSERT_TRUE(matches);
  const auto query = record::from_matches<output_flags::Query>(*matches);
  ASSERT_TRUE(query);
  EXPECT_EQ(record::debug_text(*query), "Query { files: [], format: table, order: Some(1), follow: false }");
}

TEST(FlagChoiceManual, ManPagesAndTheReferenceListTheFlagsUnderTheHeading) {
  const cl::Command& root = record::command<output_flags::Logs>();
  const auto pages = cl::man_pages(root);
  ASSERT_EQ(pages.size(), 4U);
  EXPECT_NE(
      pages[1].text.find(".SH OUTPUT\n.TP\n\\fB\\-\\-table\\fR\nAligned columns\n.TP\n\\fB\\-\\-json\\fR\n"
                         "One JSON object per line [default]\n.TP\n\\fB\\-\\-csv\\fR\n"),
      std::string::npos)
      << pages[1].text;
  const std::string md = cl::markdown_reference(root);
  EXPECT_NE(
      md.find(
          "Output:\n\n| | |\n|---|---|\n| `--table` | Aligned columns |\n"
          "| `--json` | One JSON object per line \\[default\\] |\n| `--csv` | Comma-separated values |\n"),
      std::string::npos)
      << md;
}

}  // namespace
