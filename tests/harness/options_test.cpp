// The runner's command line: what it accepts, what it refuses, and --help.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_parse/harness/console.hpp"
#include "cli_parse/harness/options.hpp"
#include "fixture.hpp"
#include "test_support/golden.hpp"
#include "test_support/pattern.hpp"
#include "test_support/reports.hpp"

namespace {

using harness_test::fixture;
using test_support::run_harness;

// Puts a program name in front, because parse_options expects the full argument list. A refused
// command line is recorded as a test failure and yields default options, so the caller's checks
// still run instead of reading an empty result.
cli_parse::harness::Options parse(std::vector<std::string_view> args) {
  args.insert(args.begin(), "prog");
  auto parsed = cli_parse::harness::parse_options(args);
  EXPECT_TRUE(parsed.has_value()) << (parsed ? "" : parsed.error());
  return parsed ? *parsed : cli_parse::harness::Options{};
}

TEST(Options, ValuesMayBeAttachedOrSeparate) {
  // Both spellings of the same five options go through one set of checks, so they cannot drift
  // apart.
  for (const auto& args : {std::vector<std::string_view>{"--format=json", "--test-threads=3", "--color=never",
                                                         "--skip=slow", "--shuffle-seed=9"},
                           std::vector<std::string_view>{"--format", "json", "--test-threads", "3", "--color",
                                                         "never", "--skip", "slow", "--shuffle-seed", "9"}}) {
    const cli_parse::harness::Options options = parse(args);
    EXPECT_EQ(options.format, cli_parse::harness::Format::Json);
    EXPECT_EQ(options.test_threads, 3u);
    EXPECT_EQ(options.color, cli_parse::harness::ColorMode::Never);
    EXPECT_EQ(options.skips, std::vector<std::string>{"slow"});
    // No --shuffle was given: naming a seed is enough to turn shuffling on.
    EXPECT_TRUE(options.shuffle);
    EXPECT_EQ(options.shuffle_seed, 9u);
  }
}

TEST(Options, FiltersInterleaveWithOptionsAndDoubleDashEndsOptions) {
  const cli_parse::harness::Options options =
      parse({"alpha", "--exact", "beta", "--skip", "--list", "--", "--nocapture", "-q", "-"});
  // Words after the double dash are filters even when they look like options, so --nocapture and
  // -q land here and leave capture and format at their defaults, as checked below.
  EXPECT_EQ(options.filters, (std::vector<std::string>{"alpha", "beta", "--nocapture", "-q", "-"}));
  // A value is taken even when it looks like an option.
  EXPECT_EQ(options.skips, std::vector<std::string>{"--list"});
  EXPECT_TRUE(options.exact);
  // --list was consumed as the value of --skip, so it must not act as a flag too.
  EXPECT_FALSE(options.list);
  EXPECT_TRUE(options.capture);
  EXPECT_EQ(options.format, cli_parse::harness::Format::Pretty);
}

TEST(Options, FlagsAndLastValueWins) {
  const cli_parse::harness::Options options =
      parse({"--test-threads", "2", "--test-threads", "5", "--no-capture", "--show-output", "--report-time",
             "--fail-fast", "--include-ignored", "--shuffle", "-q", "--list", "--skip", "a", "--skip", "b"});
  // A repeated single-valued option keeps its last value, here 5 and not 2, whereas repeated
  // --skip options add up, as the last check of this group shows.
  EXPECT_EQ(options.test_threads, 5u);
  EXPECT_FALSE(options.capture);
  EXPECT_TRUE(options.show_output);
  EXPECT_TRUE(options.report_time);
  EXPECT_TRUE(options.fail_fast);
  EXPECT_EQ(options.ignored, cli_parse::harness::IgnoredMode::Include);
  EXPECT_TRUE(options.shuffle);
  // Shuffling without a seed leaves the seed unset, so later code can tell a requested seed from
  // none.
  EXPECT_FALSE(options.shuffle_seed.has_value());
  EXPECT_EQ(options.format, cli_parse::harness::Format::Terse);
  EXPECT_TRUE(options.list);
  EXPECT_EQ(options.skips, (std::vector<std::string>{"a", "b"}));

  // An empty command line pins the defaults, so that a changed default shows up here.
  const cli_parse::harness::Options defaults = parse({});
  EXPECT_FALSE(defaults.test_threads.has_value());
  EXPECT_TRUE(defaults.capture);
  EXPECT_EQ(defaults.ignored, cli_parse::harness::IgnoredMode::Report);
  EXPECT_EQ(defaults.color, cli_parse::harness::ColorMode::Auto);
  EXPECT_EQ(parse({"--nocapture"}).capture, false);
  EXPECT_EQ(parse({"--ignored"}).ignored, cli_parse::harness::IgnoredMode::Only);
  EXPECT_EQ(parse({"--quiet"}).format, cli_parse::harness::Format::Terse);
}

TEST(Options, BadCommandLinesAreReportedOnTheErrorStream) {
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  // Some rows differ only in a detail that matters. "--format" has no value at all, while
  // "--format=" has an empty one and fails as a bad choice. "--nocapture=" counts as passing an
  // argument even though nothing follows the sign. "-qh" is refused as one unknown option, since
  // short flags cannot be joined. "-1" is taken as the value of --test-threads and then fails as a
  // number. The two ignore options conflict in either order, even with a filter between them.
  const Case cases[] = {
      {{"--foo"}, "Unrecognized option: 'foo'"},
      {{"--foo=bar"}, "Unrecognized option: 'foo'"},
      {{"-x"}, "Unrecognized option: 'x'"},
      {{"-qh"}, "Unrecognized option: 'qh'"},
      {{"--format"}, "Argument to option 'format' missing"},
      {{"--skip"}, "Argument to option 'skip' missing"},
      {{"--list=x"}, "Option 'list' does not take an argument"},
      {{"--nocapture="}, "Option 'nocapture' does not take an argument"},
      {{"--format", "xml"}, "argument for --format must be pretty, terse, json, or junit (was xml)"},
      {{"--format="}, "argument for --format must be pretty, terse, json, or junit (was )"},
      {{"--color", "sometimes"}, "argument for --color must be auto, always, or never (was sometimes)"},
      {{"--test-threads", "0"}, "argument for --test-threads must not be 0"},
      {{"--test-threads", "x"},
       "argument for --test-threads must be a number > 0 (error: invalid digit found in string)"},
      {{"--test-threads", "-1"},
       "argument for --test-threads must be a number > 0 (error: invalid digit found in string)"},
      {{"--test-threads="},
       "argument for --test-threads must be a number > 0 (error: cannot parse integer from empty string)"},
      {{"--test-threads", "99999999999999999999"},
       "argument for --test-threads must be a number > 0 (error: number too large to fit in target type)"},
      {{"--shuffle-seed", "abc"},
       "argument for --shuffle-seed must be a number (error: invalid digit found in string)"},
      {{"--ignored", "--include-ignored"},
       "the options --include-ignored and --ignored are mutually exclusive"},
      {{"--include-ignored", "x", "--ignored"},
       "the options --include-ignored and --ignored are mutually exclusive"},
      {{"--list", "--format", "junit"}, "--list is not supported with the junit format"},
  };
  for (const auto& c : cases) {
    const auto result = run_harness(fixture(), c.args);
    EXPECT_EQ(result.status, 101) << c.error;
    // The table holds the bare message; the prefix and the newline are added here. Comparing the
    // whole stream also proves that nothing else was written to it.
    EXPECT_EQ(result.err, "error: " + c.error + "\n");
    // A refused command line must stop before any case runs or any report text appears.
    EXPECT_EQ(result.out, "") << c.error;
  }
}

TEST(Options, HelpGoesToStandardOutputAndSucceeds) {
  for (const auto& args : {std::vector<std::string_view>{"--help"}, std::vector<std::string_view>{"x", "-h"},
                           std::vector<std::string_view>{"--list", "--help", "--bogus"}}) {
    const auto result = run_harness(fixture(), args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.starts_with("Usage: cli_parse [OPTIONS] [FILTERS...]\n")) << result.out;
    EXPECT_EQ(result.out, cli_parse::harness::help_text("cli_parse"));
  }
  // Every option's line, as reviewed.
  EXPECT_TRUE(test_support::matches_golden(run_harness(fixture(), {"--help"}).out, "cli_parse/help.txt"));
  // Options before --help are still checked.
  EXPECT_EQ(run_harness(fixture(), {"--bogus", "--help"}).status, 101);
}

TEST(Options, HelpListsEveryOptionWithAlignedDescriptions) {
  const std::string help = cli_parse::harness::help_text("prog");
  // Zero means that no option line has been seen yet. The first one sets the column and the others
  // must agree with it; a real column is never 0, as these lines begin with blanks.
  std::size_t description_column = 0;
  std::size_t option_lines = 0;
  for (const std::string& line : test_support::lines(help)) {
    // The short form with its comma and blank takes four characters, as do the four blanks in its
    // place, so the long names line up.
    static const test_support::Pattern option_line(R"(^    (-\w, |    )--.*)");
    if (!option_line.matches(line)) continue;
    ++option_lines;
    // The description starts after the first run of two or more blanks past the option.
    const auto gap = line.find("  ", line.find("--"));
    ASSERT_NE(gap, std::string::npos) << line;
    const auto column = line.find_first_not_of(' ', gap);
    if (description_column == 0) description_column = column;
    EXPECT_EQ(column, description_column) << line;
  }
  // A plain search is lenient: "--shuffle" would be found inside "--shuffle-seed" as well. The
  // count of 17 below, the length of this list, catches a missing or an additional line.
  for (const char* option :
       {"--list", "--exact", "--skip FILTER", "--ignored", "--include-ignored", "--test-threads N",
        "--format FORMAT", "-q, --quiet", "--color WHEN", "--nocapture", "--no-capture", "--show-output",
        "--shuffle", "--shuffle-seed SEED", "--report-time", "--fail-fast", "-h, --help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(option_lines, 17u);
  EXPECT_NE(help.find("FILTER"), std::string::npos);
  EXPECT_NE(help.find("thread"), std::string::npos);
}

TEST(Options, WordsShownBackAreEscapedSoThatTheyCannotDriveTheTerminal) {
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  const Case cases[] = {
      // Sets the window title and clears the screen when shown raw.
      {{"--\x1b]2;X\x07\x1b[2J"}, "Unrecognized option: '\\u{1b}]2;X\\u{7}\\u{1b}[2J'"},
      {{"--\x1b[2J=value"}, "Unrecognized option: '\\u{1b}[2J'"},
      {{"-\xe2\x80\xae"}, "Unrecognized option: '\\u{202e}'"},
      {{"--bad\xff"}, "Unrecognized option: 'bad\\xFF'"},
      {{"--it's"}, "Unrecognized option: 'it\\'s'"},
      {{"--format", "\x1b[31mjson"},
       "argument for --format must be pretty, terse, json, or junit (was \\u{1b}[31mjson)"},
      {{"--format=json\n"}, "argument for --format must be pretty, terse, json, or junit (was json\\n)"},
      {{"--color",
        "\x9b"
        "2J"},
       "argument for --color must be auto, always, or never (was \\x9B2J)"},
      {{"--color=al\xc2\x9bways"}, "argument for --color must be auto, always, or never (was al\\u{9b}ways)"},
  };
  for (const auto& c : cases) {
    const auto result = run_harness(fixture(), c.args);
    EXPECT_EQ(result.status, 101) << c.error;
    EXPECT_EQ(result.err, "error: " + c.error + "\n");
  }
  // The literal is split because the c of cli_parse is a hex digit and would join the escape. The
  // directory stays in the usage line, unlike in the name of a JUnit suite.
  const std::string help = cli_parse::harness::help_text(
      "bin/\x1b]0;owned\x07"
      "cli_parse");
  EXPECT_TRUE(help.starts_with("Usage: bin/\\u{1b}]0;owned\\u{7}cli_parse [OPTIONS] [FILTERS...]\n")) << help;
}

TEST(Options, TheFuzzDictionaryNamesEveryOption) {
  // The macro has to be defined by the build as the path of the dictionary.
  std::ifstream file(HARNESS_OPTIONS_DICT);
  ASSERT_TRUE(file) << HARNESS_OPTIONS_DICT;
  // The parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  const std::string dict((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t options = 0;
  for (const std::string& line : test_support::lines(cli_parse::harness::help_text("prog"))) {
    // Group 1 is the short form, empty for most options, and group 2 is the long name without its
    // value word, so "--skip FILTER" yields --skip.
    static const test_support::Pattern option_line(R"(^    (?:(-\w), |    )(--[\w-]+).*)");
    const auto match = option_line.match(line);
    if (!match) continue;
    ++options;
    // Starts at 1 because entry 0 is the whole matched line.
    for (std::size_t i = 1; i < match->size(); ++i) {
      const std::string& option = (*match)[i];
      if (option.empty()) continue;  // no short form
      // The closing quote and newline make the match exact, so the entry for --shuffle-seed cannot
      // stand in for --shuffle. The dictionary's last entry therefore needs a newline too.
      EXPECT_NE(dict.find("\"" + option + "\"\n"), std::string::npos) << option;
    }
  }
  // Without this count, a change in the help layout could leave the pattern matching nothing and
  // the test passing with no check made.
  EXPECT_EQ(options, 17u);
}

}  // namespace
