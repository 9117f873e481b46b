// Help that a program shapes: headings for arguments and for subcommands, visible aliases of
// subcommands, long help beside the short one, text after the help, and usage that names the required
// options. Each through a parse (what a user types), then in the man pages and the reference, which
// follow the same declaration.

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/manual.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/validate.hpp"

namespace {

namespace cl = cli_parse::cmdline;
using cl::Action;
using cl::Arg;
using cl::Command;

constexpr Arg kRootArgs[] = {
    Arg("verbose").long_name("verbose").short_name('v').action(Action::Count).global().help("Say more"),
};
constexpr cl::Choice kSinks[] = {"file", "http"};
constexpr Arg kQueryArgs[] = {
    Arg("files").value_name("FILE").value_type<std::filesystem::path>().required(true).one_or_more().help(
        "The files to read"),
    Arg("fields")
        .value_name("FIELD")
        .long_name("fields")
        .short_name('f')
        .action(Action::Append)
        .value_delimiter(',')
        .help("The fields to show"),
    Arg("since")
        .value_name("TIME")
        .long_name("since")
        .help_heading("Filters")
        .help("Entries from TIME on")
        .long_help(
            "Entries from TIME on: a date, a time of day, or both\n(2024-05-01, 12:00, 2024-05-01T12:00)"),
    Arg("grep").value_name("PATTERN").long_name("grep").help_heading("Filters").help("Entries that match"),
    Arg("output").value_name("FILE").long_name("output").short_name('o').help_heading("Output").help(
        "Where to write"),
    Arg("context").value_name("N").long_name("context").help_heading("Filters").hidden(),
};
constexpr Arg kExportArgs[] = {
    Arg("files").value_name("FILE").required(true).one_or_more(),
    Arg("sink").value_name("SINK").long_name("sink").required(true).choices(kSinks).help("Where to"),
    Arg("url").value_name("URL").long_name("url").required(true),
    Arg("path").value_name("PATH").long_name("path"),
};
constexpr Arg kOnlyRequired[] = {Arg("name").value_name("NAME").long_name("name").required(true)};
constexpr std::string_view kQueryAliases[] = {"q"};
constexpr std::string_view kStatsAliases[] = {"st", "sum"};
constexpr std::string_view kHiddenAliases[] = {"find"};
constexpr Command kLogsSubs[] = {
    Command("query")
        .about("Query log files")
        .long_about("Query log files: every entry of each file, filtered, in the order of the files.\n\n"
                    "A file of '-' is standard input.")
        .visible_aliases(kQueryAliases)
        .aliases(kHiddenAliases)
        .after_help("See 'logs help query' for examples.")
        .after_long_help("Examples:\n  logs query app.log\n  logs q --since 12:00 -f ts,msg a.log b.log")
        .args(kQueryArgs),
    Command("export").about("Export entries").args(kExportArgs),
    Command("stats").about("Count entries").help_heading("Reports").visible_aliases(kStatsAliases),
    Command("tag").about("Name a query").args(kOnlyRequired),
    Command("top").about("The busiest hosts").help_heading("Reports"),
};
constexpr Command kLogs = Command("logs")
                              .about("Query structured log files")
                              .version("0.1.0")
                              .args(kRootArgs)
                              .subcommands(kLogsSubs);

// What a parse of `words` (after the program's name) shows, at 100 columns.
std::string shown(std::vector<std::string_view> words) {
  words.insert(words.begin(), "logs");
  auto result = kLogs.try_parse(words);
  return result ? "parsed" : result.error().text();
}

TEST(ShapedHelp, HeadingsOfSubcommandsAndVisibleAliases) {
  EXPECT_EQ(shown({"-h"}),
            "Query structured log files\n"
            "\n"
            "Usage: logs [OPTIONS] [COMMAND]\n"
            "\n"
            "Commands:\n"
            "  query   Query log files [aliases: q]\n"
            "  export  Export entries\n"
            "  tag     Name a query\n"
            "  help    Print this message or the help of the given subcommand(s)\n"
            "\n"
            "Reports:\n"
            "  stats  Count entries [aliases: st, sum]\n"
            "  top    The busiest hosts\n"
            "\n"
            "Options:\n"
            "  -v, --verbose  Say more\n"
            "  -h, --help     Print help\n"
            "  -V, --version  Print version\n");
}

TEST(ShapedHelp, ShortHelpHasTheShortTextsAndSaysWhereMoreIs) {
  const std::string short_help =
      "Query log files\n"
      "\n"
      "Usage: logs query [OPTIONS] <FILE>...\n"
      "\n"
      "Arguments:\n"
      "  <FILE>...  The files to read\n"
      "\n"
      "Options:\n"
      "  -f, --fields <FIELD>  The fields to show [separated by ',']\n"
      "  -v, --verbose         Say more\n"
      "  -h, --help            Print help (see more with '--help')\n"
      "\n"
      "Filters:\n"
      "      --since <TIME>    Entries from TIME on\n"
      "      --grep <PATTERN>  Entries that match\n"
      "\n"
      "Output:\n"
      "  -o, --output <FILE>  Where to write\n"
      "\n"
      "See 'logs help query' for examples.\n";
  EXPECT_EQ(shown({"query", "-h"}), short_help);
  // by a visible alias, a hidden one, and with the flag before the subcommand's name
  EXPECT_EQ(shown({"q", "-h"}), short_help);
  EXPECT_EQ(shown({"find", "-h"}), short_help);
}

TEST(ShapedHelp, LongHelpHasTheLongTextsWhereThereAreAny) {
  const std::string long_help =
      "Query log files: every entry of each file, filtered, in the order of the files.\n"
      "\n"
      "A file of '-' is standard input.\n"
      "\n"
      "Usage: logs query [OPTIONS] <FILE>...\n"
      "\n"
      "Arguments:\n"
      "  <FILE>...  The files to read\n"
      "\n"
      "Options:\n"
      "  -f, --fields <FIELD>  The fields to show [separated by ',']\n"
      "  -v, --verbose         Say more\n"
      "  -h, --help            Print help (see a summary with '-h')\n"
      "\n"
      "Filters:\n"
      "      --since <TIME>    Entries from TIME on: a date, a time of day, or both\n"
      "                        (2024-05-01, 12:00, 2024-05-01T12:00)\n"
      "      --grep <PATTERN>  Entries that match\n"
      "\n"
      "Output:\n"
      "  -o, --output <FILE>  Where to write\n"
      "\n"
      "Examples:\n"
      "  logs query app.log\n"
      "  logs q --since 12:00 -f ts,msg a.log b.log\n";
  EXPECT_EQ(shown({"query", "--help"}), long_help);
  EXPECT_EQ(shown({"help", "query"}), long_help);
  EXPECT_EQ(shown({"help", "q"}), long_help);
  // a command without long texts shows one help, whichever is asked for
  EXPECT_EQ(shown({"stats", "--help"}), shown({"stats", "-h"}));
  EXPECT_EQ(shown({"stats", "-h"}).find("see more"), std::string::npos);
}

TEST(ShapedHelp, UsageNamesTheRequiredOptions) {
  EXPECT_EQ(shown({"export", "-h"}),
            "Export entries\n"
            "\n"
            "Usage: logs export [OPTIONS] --sink <SINK> --url <URL> <FILE>...\n"
            "\n"
            "Arguments:\n"
            "  <FILE>...\n"
            "\n"
            "Options:\n"
            "      --sink <SINK>  Where to [possible values: file, http]\n"
            "      --url <URL>\n"
            "      --path <PATH>\n"
            "  -v, --verbose      Say more\n"
            "  -h, --help         Print help\n");
  // and so do the errors' usage lines
  EXPECT_EQ(shown({"export", "a", "--url", "u"}),
            "error: the following required argument was not provided: --sink <SINK>\n"
            "\n"
            "Usage: logs export [OPTIONS] --sink <SINK> --url <URL> <FILE>...\n"
            "\n"
            "For more information, try 'logs export --help'.\n");
  // "[OPTIONS]" stays for the global option; a command whose options are all required has none
  constexpr Command kAlone = Command("alone").args(kOnlyRequired);
  const Command* alone[] = {&kAlone};
  EXPECT_EQ(cl::render_usage(alone), "alone --name <NAME>");
  const Command* tag[] = {&kLogs, &kLogsSubs[3]};
  EXPECT_EQ(cl::render_usage(tag), "logs tag [OPTIONS] --name <NAME>");
}

TEST(ShapedHelp, VisibleAliasesParseAsTheirSubcommand) {
  for (const std::string_view name : {"query", "q", "find"}) {
    std::vector<std::string_view> words{"logs", name, "a.log"};
    auto parsed = kLogs.try_parse(words);
    ASSERT_TRUE(parsed.has_value()) << name;
    EXPECT_EQ(parsed->subcommand_name(), "query");
  }
  // a near miss of a visible alias suggests it
  EXPECT_EQ(shown({"summ"}),
            "error: unrecognized subcommand 'summ' for 'logs'\n"
            "\n"
            "  tip: a similar subcommand exists: 'sum'\n"
            "\n"
            "Usage: logs [OPTIONS] [COMMAND]\n"
            "\n"
            "For more information, try 'logs --help'.\n");
}

TEST(ShapedHelp, CompletionOffersVisibleAliases) {
  const std::string_view words[] = {"logs", "s"};
  EXPECT_EQ(cl::render_completion(cl::complete(kLogs, words), true),
            "stats\tCount entries\nst\tCount entries\nsum\tCount entries\n:36\n");
}

TEST(ShapedHelp, ManPagesAndTheReferenceFollowTheHelp) {
  const std::vector<cl::ManPage> pages = cl::man_pages(kLogs);
  const auto page = [&](std::string_view name) {
    for (const cl::ManPage& p : pages)
      if (p.file_name == name) return p.text;
    return std::string("no page");
  };
  const std::string query = page("logs-query.1");
  EXPECT_NE(
      query.find(".SH DESCRIPTION\nQuery log files: every entry of each file, filtered, in the order of "
                 "the files.\n.PP\nA file of '\\-' is standard input.\n"),
      std::string::npos)
      << query;
  EXPECT_NE(
      query.find(".SH FILTERS\n.TP\n\\fB\\-\\-since\\fR \\fI<TIME>\\fR\nEntries from TIME on: a date, a "
                 "time of day, or both (2024\\-05\\-01, 12:00, 2024\\-05\\-01T12:00)\n"),
      std::string::npos)
      << query;
  EXPECT_NE(query.find(".SH OUTPUT\n"), std::string::npos);
  EXPECT_NE(
      query.find(".PP\n.nf\nExamples:\n  logs query app.log\n  logs q \\-\\-since 12:00 \\-f ts,msg a.log "
                 "b.log\n.fi\n"),
      std::string::npos)
      << query;
  const std::string root = page("logs.1");
  EXPECT_NE(root.find(".SH REPORTS\n.TP\n\\fBstats\\fR\nCount entries [aliases: st, sum]\n"),
            std::string::npos)
      << root;
  EXPECT_NE(
      page("logs-export.1").find(".B logs export\n[OPTIONS] \\-\\-sink <SINK> \\-\\-url <URL> <FILE>...\n"),
      std::string::npos);

  const std::string reference = cl::markdown_reference(kLogs);
  EXPECT_NE(reference.find("Reports:\n\n| | |\n|---|---|\n| `stats` ([below](#logs-stats)) | Count entries "
                           "\\[aliases: st, sum\\] |\n"),
            std::string::npos)
      << reference;
  EXPECT_NE(reference.find("Filters:\n\n| | |\n|---|---|\n| `--since <TIME>` | Entries from TIME on: a date"),
            std::string::npos);
  EXPECT_NE(reference.find("```text\nExamples:\n  logs query app.log\n"), std::string::npos);
}

// Visible aliases are names of their command as the hidden ones are: no two subcommands share one.
TEST(ShapedHelp, VisibleAliasesKeepTheRulesOfNames) {
  static constexpr std::string_view kX[] = {"x"};
  static constexpr std::string_view kZ[] = {"z"};
  const auto problem = [](std::span<const Command> subs) {
    return std::string(cl::validate(Command("c").subcommands(subs)).problem);
  };
  const Command name_taken[] = {Command("x"), Command("y").visible_aliases(kX)};
  const Command visible_and_hidden[] = {Command("y").aliases(kZ), Command("w").visible_aliases(kZ)};
  const Command alias_named[] = {Command("y").visible_aliases(kX), Command("x")};
  const Command apart[] = {Command("y").visible_aliases(kX).aliases(kZ), Command("w")};
  EXPECT_EQ(problem(name_taken), "an_alias_is_already_taken");
  EXPECT_EQ(problem(visible_and_hidden), "an_alias_is_already_taken");
  EXPECT_EQ(problem(alias_named), "a_subcommand_name_is_an_alias_of_another");
  EXPECT_EQ(problem(apart), "");
}

}  // namespace
