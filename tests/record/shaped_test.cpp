// What records declare beyond their fields' types: help shaped by headings, long texts and visible
// aliases, and values checked as paths. The settings are the builder's (tests/cmdline has their
// tables); here, that a record's table reaches them.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli_parse/record/parse.hpp"

namespace logs {

using cli_parse::cmdline::PathCheck;
using cli_parse::record::describe;

struct Query {
  std::vector<std::filesystem::path> files;
  std::optional<std::string> since;
};
inline constexpr std::string_view kQueryAliases[] = {"q"};
constexpr auto cli_parse_record(std::type_identity<Query>) {
  return describe("query")
      .about("Query log files")
      .long_about("Query log files, in the order given")
      .visible_aliases(kQueryAliases)
      .after_long_help("Examples:\n  logs q -")
      .fields(CLI_PARSE_POSITIONAL(files).value_name("FILE").path_check(PathCheck::Exists).allow_dash(),
              CLI_PARSE_OPTION(since)
                  .value_name("TIME")
                  .help_heading("Filters")
                  .help("Entries from TIME on")
                  .long_help("Entries from TIME on (12:00)"));
}

struct Top {};
constexpr auto cli_parse_record(std::type_identity<Top>) {
  return describe("top").about("The busiest hosts").help_heading("Reports");
}

struct Logs {
  std::variant<Query, Top> command;
};
constexpr auto cli_parse_record(std::type_identity<Logs>) {
  return describe("logs").fields(CLI_PARSE_SUBCOMMANDS(command));
}

}  // namespace logs

namespace {

std::string outcome(std::vector<std::string_view> words) {
  words.insert(words.begin(), "logs");
  const auto parsed = cli_parse::record::parse<logs::Logs>(words);
  return parsed ? cli_parse::record::debug_text(*parsed) : parsed.error().message();
}

TEST(ShapedRecords, HelpHasTheHeadingsAliasesAndLongTextsOfTheTables) {
  EXPECT_EQ(outcome({"-h"}),
            "Usage: logs <COMMAND>\n"
            "\n"
            "Commands:\n"
            "  query  Query log files [aliases: q]\n"
            "  help   Print this message or the help of the given subcommand(s)\n"
            "\n"
            "Reports:\n"
            "  top  The busiest hosts\n"
            "\n"
            "Options:\n"
            "  -h, --help  Print help\n");
  EXPECT_EQ(outcome({"q", "--help"}),
            "Query log files, in the order given\n"
            "\n"
            "Usage: logs query [OPTIONS] [FILE]...\n"
            "\n"
            "Arguments:\n"
            "  [FILE]...\n"
            "\n"
            "Options:\n"
            "  -h, --help  Print help (see a summary with '-h')\n"
            "\n"
            "Filters:\n"
            "      --since <TIME>  Entries from TIME on (12:00)\n"
            "\n"
            "Examples:\n"
            "  logs q -\n");
}

TEST(ShapedRecords, AVisibleAliasAndAPathCheckReachTheRecord) {
  EXPECT_EQ(outcome({"q", "-", "--since", "12:00"}),
            R"(Logs { command: Query { files: ["-"], since: Some("12:00") } })");
  const std::string refused = outcome({"query", "no-such-dir/a.log"});
  EXPECT_EQ(refused.substr(0, refused.find('\n')),
            "invalid value 'no-such-dir/a.log' for '[FILE]...': no such file or directory");
}

}  // namespace
