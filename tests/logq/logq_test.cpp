// examples/logq as a user runs it, in a directory that holds a.log and b.log: the record a command line
// becomes, its errors, its help screens (reviewed golden texts under tests/golden/logq/), which stream
// and which exit status.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logq_run.hpp"
#include "test_support/golden.hpp"
#include "test_support/param_names.hpp"
#include "test_support/process.hpp"

namespace {

using logq_test::run_logq;
using logq_test::setup_with;
using test_support::ProcessRun;

// A command line and what it gives: the record's debug text on standard output with status 0, or an
// error whose first line is `expected` on standard error with status 2.
struct Line {
  std::vector<std::string> words;
  std::string expected;
  std::vector<std::pair<std::string, std::optional<std::string>>> environment{};
};
void PrintTo(const Line& row, std::ostream* out) {
  const std::vector<std::string_view> words(row.words.begin(), row.words.end());
  test_support::print_words(words, *out);
}

class CommandLine : public testing::TestWithParam<Line> {};

TEST_P(CommandLine, GivesThisRecordOrError) {
  const Line& row = GetParam();
  const ProcessRun run = run_logq(row.words, setup_with(row.environment));
  if (row.expected.starts_with("error: ")) {
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), row.expected) << run.err;
    EXPECT_NE(run.err.find("\nUsage: logq"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 2);
  } else {
    EXPECT_EQ(run.out, row.expected + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

const auto row_name = [](const auto& info) {
  const std::vector<std::string_view> words(info.param.words.begin(), info.param.words.end());
  return test_support::row_name(info.index, words);
};

// The record's text, from the root's fields (each at its value when not given, unless named) and
// the subcommand's.
struct Root {
  std::string verbose = "0";
  std::string quiet = "false";
  std::string color = "auto";
  std::string pager = "true";
};
std::string options(const Root& r, const std::string& command) {
  return "Options { verbose: " + r.verbose + ", quiet: " + r.quiet + ", color: " + r.color +
         ", pager: " + r.pager + ", config: None, command: " + command + " }";
}
std::string options(const std::string& command) { return options(Root{}, command); }
// Query's fields as its debug text writes them.
struct QueryText {
  std::string files;
  std::string fields = "[]";
  std::string since = "None";
  std::string until = "None";
  std::string between = "[]";
  std::string level = "None";
  std::string grep = "None";
  std::string format = "table";
  std::string output = "None";
  std::string limit = "100";
};
std::string query(const QueryText& q) {
  return "Query { files: [" + q.files + "], fields: " + q.fields + ", since: " + q.since +
         ", until: " + q.until + ", between: " + q.between + ", level: " + q.level + ", grep: " + q.grep +
         ", format: " + q.format + ", output: " + q.output + ", limit: " + q.limit + " }";
}
struct TailText {
  std::string lines = "10";
  std::string follow = "true";
  std::string retry = "false";
  std::string retry_delay = "None";
};
std::string tail(const TailText& t) {
  return R"(Tail { file: "a.log", lines: )" + t.lines + ", follow: " + t.follow + ", retry: " + t.retry +
         ", retry_delay: " + t.retry_delay + " }";
}
const std::string kA = R"("a.log")";

INSTANTIATE_TEST_SUITE_P(
    Records, CommandLine,
    testing::Values(
        Line{{"query", "a.log"}, options(query({kA}))},
        // query, the default subcommand: the root's own options stay the root's, before and after
        Line{{"a.log"}, options(query({kA}))},
        Line{{"-v", "--no-pager", "a.log", "-v", "--json"},
             options({.verbose = "2", .pager = "false"}, query({.files = kA, .format = "json"}))},
        // the alias, and several files
        Line{{"q", "a.log", "b.log"}, options(query({R"("a.log", "b.log")"}))},
        Line{{"query", "-"}, options(query({R"("-")"}))},
        // a counted -v, before and after the subcommand
        Line{{"-v", "query", "a.log", "-vv", "--verbose"}, options({.verbose = "4"}, query({kA}))},
        Line{{"tail", "a.log", "-q"}, options({.quiet = "true"}, tail({}))},
        // the colour: bare, attached, from the environment, and the command line over it
        Line{{"--color", "query", "a.log"}, options({.color = "always"}, query({kA}))},
        Line{{"query", "a.log", "--color=never"}, options({.color = "never"}, query({kA}))},
        Line{{"query", "a.log"}, options({.color = "never"}, query({kA})), {{"LOGQ_COLOR", "never"}}},
        Line{{"query", "a.log", "--color"},
             options({.color = "always"}, query({kA})),
             {{"LOGQ_COLOR", "never"}}},
        // a negatable flag: the last given wins, in either order; its default is on
        Line{{"--no-pager", "query", "a.log", "--pager"}, options(query({kA}))},
        Line{{"--pager", "stats", "a.log", "--total", "--no-pager"},
             options({.pager = "false"}, R"(Stats { files: ["a.log"], by: None, total: true, top: None })")},
        Line{{"q", "a.log", "-f", "ts", "--fields", "msg", "--since", "09:00", "--until=10:00", "--grep",
              "disk full", "-l", "warn", "-o", "out.csv", "-n", "5"},
             options(query({.files = kA,
                            .fields = R"(["ts", "msg"])",
                            .since = R"(Some("09:00"))",
                            .until = R"(Some("10:00"))",
                            .level = "Some(warn)",
                            .grep = R"(Some("disk full"))",
                            .output = R"(Some("out.csv"))",
                            .limit = "5"}))},
        // the output flags, read as one value: none gives the struct's, table
        Line{{"query", "a.log", "--json"}, options(query({.files = kA, .format = "json"}))},
        Line{{"query", "--csv", "a.log", "-o", "out.csv"},
             options(query({.files = kA, .format = "csv", .output = R"(Some("out.csv"))"}))},
        Line{{"query", "a.log", "--table"}, options(query({kA}))},
        // two values an occurrence; a level in any case; the last limit wins
        Line{{"query", "a.log", "--between", "09:00", "10:00"},
             options(query({.files = kA, .between = R"(["09:00", "10:00"])"}))},
        Line{{"query", "a.log", "--level", "INFO"}, options(query({.files = kA, .level = "Some(info)"}))},
        Line{{"query", "a.log", "-n", "5", "--limit", "1000000"},
             options(query({.files = kA, .limit = "1000000"}))},
        // fields split at commas, a comma kept after a backslash, and given again
        Line{{"query", "a.log", "-f", "ts,level", "--fields", "msg"},
             options(query({.files = kA, .fields = R"(["ts", "level", "msg"])"}))},
        Line{{"query", "a.log", "--fields=a\\,b,c"},
             options(query({.files = kA, .fields = R"(["a,b", "c"])"}))},
        // a duration that needs --retry, in either order; written in its own unit
        Line{{"tail", "a.log", "-n", "0", "--no-follow", "--retry", "--retry-delay", "500ms"},
             options(tail({.lines = "0", .follow = "false", .retry = "true", .retry_delay = "Some(500ms)"}))},
        Line{{"tail", "--retry-delay", "2s", "--retry", "a.log"},
             options(tail({.retry = "true", .retry_delay = "Some(2000ms)"}))},
        // --by unless --total, --top with --by
        Line{{"stats", "a.log", "b.log", "--by", "host", "--top", "3"},
             options(R"(Stats { files: ["a.log", "b.log"], by: Some("host"), total: false, top: Some(3) })")},
        // the sink's own requirement, and a file that must not exist yet
        Line{
            {"export", "a.log", "--sink", "file", "--path", "new.json"},
            options(
                R"(Export { files: ["a.log"], sink: file, path: Some("new.json"), url: None, quiet_errors: false })")},
        Line{{"export", "a.log", "--sink", "http", "--url", "http://localhost/x", "--quiet-errors", "-q"},
             options({.quiet = "true"},
                     R"(Export { files: ["a.log"], sink: http, path: None, url: Some("http://localhost/x"), )"
                     R"(quiet_errors: true })")}),
    row_name);

INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLine,
    testing::Values(
        // -q against -v, in both orders and across the subcommand
        Line{{"-q", "-v", "query", "a.log"}, "error: the argument '--verbose' cannot be used with '--quiet'"},
        Line{{"query", "a.log", "-v", "--quiet"},
             "error: the argument '--quiet' cannot be used with '--verbose'"},
        Line{{"-v", "tail", "a.log", "-q"}, "error: the argument '--quiet' cannot be used with '--verbose'"},
        Line{{"query", "a.log", "--color=loud"},
             "error: invalid value 'loud' for '--color[=<WHEN>]': expected one of auto, always, never"},
        Line{{"query", "a.log"},
             "error: invalid value 'loud' for '--color[=<WHEN>]' from the environment variable LOGQ_COLOR: "
             "expected "
             "one of auto, always, never",
             {{"LOGQ_COLOR", "loud"}}},
        Line{{"query"}, "error: the following required argument was not provided: <FILE>..."},
        Line{{"query", "a.log", "--level", "loud"},
             "error: invalid value 'loud' for '--level <LEVEL>': expected one of trace, debug, info, warn, "
             "error"},
        Line{{"query", "a.log", "-n", "0"},
             "error: invalid value '0' for '--limit <N>': expected a whole number from 1 to 1000000"},
        Line{{"query", "a.log", "--limit", "1000001"},
             "error: invalid value '1000001' for '--limit <N>': expected a whole number from 1 to 1000000"},
        Line{{"tail", "a.log", "--retry", "--retry-delay", "2"},
             "error: invalid value '2' for '--retry-delay <DELAY>': expected a duration such as 90s, 2m, "
             "1h30m or "
             "250ms, in whole milliseconds"},
        Line{{"tail", "a.log", "b.log"}, "error: unexpected argument 'b.log' for 'logq tail'"},
        // paths checked once read: files that must be there, and one that must not
        Line{{"query", "a.log", "missing.log"},
             "error: invalid value 'missing.log' for '<FILE>...': no such file or directory"},
        Line{{"tail", "missing.log"},
             "error: invalid value 'missing.log' for '<FILE>': no such file or directory"},
        Line{{"tail", "."}, "error: invalid value '.' for '<FILE>': a directory, not a file"},
        Line{{"export", "a.log", "--sink", "file", "--path", "b.log"},
             "error: invalid value 'b.log' for '--path <FILE>': a file of that name exists"},
        Line{{"tail"}, "error: the following required argument was not provided: <FILE>"},
        Line{{"export", "a.log"}, "error: the following required argument was not provided: --sink <SINK>"},
        Line{{"export", "a.log", "--sink", "ftp"},
             "error: invalid value 'ftp' for '--sink <SINK>': expected one of file, http"},
        // the word after a bare --color is never its value; a flag takes none
        Line{{"query", "a.log", "--color", "never"},
             "error: invalid value 'never' for '<FILE>...': no such file or directory"},
        Line{{"--pager=false", "query", "a.log"},
             "error: unexpected value 'false' for '--pager' found; no more were expected"},
        // one output flag at most, in either order; a flag takes no value
        Line{{"query", "a.log", "--json", "--csv"},
             "error: the argument '--csv' cannot be used with '--json'"},
        Line{{"query", "--csv", "a.log", "--json"},
             "error: the argument '--json' cannot be used with '--csv'"},
        Line{{"query", "a.log", "--json=csv"},
             "error: unexpected value 'csv' for '--json' found; no more were expected"},
        // two values each time, and --between against --since and --until, in both orders
        Line{{"query", "a.log", "--between", "09:00"},
             "error: the argument '--between <FROM> <TO>' takes 2 values each time, but 1 was given"},
        Line{{"query", "a.log", "--between", "09:00", "10:00", "--since", "08:00"},
             "error: the argument '--since <TIME>' cannot be used with '--between <FROM> <TO>'"},
        Line{{"query", "a.log", "--until", "11:00", "--between", "09:00", "10:00"},
             "error: the argument '--between <FROM> <TO>' cannot be used with '--until <TIME>'"},
        // what the other arguments ask for, whatever the order
        Line{{"tail", "a.log", "--retry-delay", "2s"},
             "error: the argument '--retry-delay <DELAY>' cannot be used without '--retry'"},
        Line{{"stats", "a.log"}, "error: the argument '--by <FIELD>' is required unless '--total' is given"},
        Line{{"stats", "--top", "3", "a.log", "--total"},
             "error: the argument '--top <N>' cannot be used without '--by <FIELD>'"},
        Line{{"export", "a.log", "--sink", "file"},
             "error: the argument '--path <FILE>' is required when '--sink <SINK>' is 'file'"},
        Line{{"export", "--url", "http://x", "--sink", "http", "a.log", "--sink", "file"},
             "error: the argument '--sink <SINK>' cannot be used multiple times"},
        Line{{"export", "a.log", "--sink", "http"},
             "error: the argument '--url <URL>' is required when '--sink <SINK>' is 'http'"},
        // a line that names no subcommand is query's: an unknown name is a file
        Line{{"-v"}, "error: the following required argument was not provided: <FILE>..."},
        Line{{"stat", "a.log"}, "error: invalid value 'stat' for '<FILE>...': no such file or directory"},
        // export's --quiet-errors against the root's -v, on either side of the subcommand
        Line{{"-v", "export", "a.log", "--sink", "http", "--url", "x", "--quiet-errors"},
             "error: the argument '--quiet-errors' cannot be used with '--verbose'"},
        Line{{"export", "a.log", "--sink", "http", "--url", "x", "--quiet-errors", "-v"},
             "error: the argument '--verbose' cannot be used with '--quiet-errors'"}),
    row_name);

TEST(Logq, VersionAndHelpAreAnswersOnStandardOutput) {
  const ProcessRun version = run_logq({"--version"});
  EXPECT_EQ(version.out, "logq 0.1.0\n");
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.status, 0);
  for (const std::vector<std::string>& words : {std::vector<std::string>{"--help"}, {"help"}, {"-h"}}) {
    const ProcessRun help = run_logq(words);
    EXPECT_TRUE(help.out.starts_with("Query structured log files\n\nUsage: logq [OPTIONS] ")) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);
  }
  // the help subcommand gives a subcommand's help as its --help does
  EXPECT_EQ(run_logq({"help", "tail"}).out, run_logq({"tail", "--help"}).out);
  // query's examples come with the long help alone, by its name or its alias
  EXPECT_NE(run_logq({"query", "--help"}).out.find("\nExamples:\n  logq "), std::string::npos);
  EXPECT_EQ(run_logq({"q", "--help"}).out, run_logq({"query", "--help"}).out);
  EXPECT_EQ(run_logq({"help", "query"}).out, run_logq({"query", "--help"}).out);
  EXPECT_EQ(run_logq({"query", "-h"}).out.find("Examples:"), std::string::npos);
}

// The help of every command, and of the tooling commands that logq adds.
TEST(Logq, HelpScreens) {
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{}, {"query"}, {"tail"}, {"stats"}, {"export"}, {"__generate"}}) {
    std::vector<std::string> words = command;
    words.emplace_back("--help");
    const ProcessRun run = run_logq(words);
    EXPECT_EQ(run.status, 0);
    std::string name = "logq";
    for (const std::string& word : command) name += "_" + word;
    EXPECT_TRUE(test_support::matches_golden(run.out, "logq/" + name + ".txt"));
  }
  // -h: the short help, which leaves out what only the long one has
  EXPECT_TRUE(test_support::matches_golden(run_logq({"query", "-h"}).out, "logq/logq_query_short.txt"));
}

}  // namespace
