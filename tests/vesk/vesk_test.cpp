// The vesk executable as a user runs it: which stream, what text, which exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "test_support/process.hpp"
#include "test_support/reports.hpp"

namespace {

using test_support::OutputTarget;
using test_support::ProcessRun;
using test_support::ProcessSetup;

// The variables the style rule reads; unset unless a test sets them, whatever the test runner has.
ProcessSetup style_environment(std::vector<std::pair<std::string, std::optional<std::string>>> set = {}) {
  // Each of the four variables is entered once: unset, unless `set` names it. With COLUMNS given
  // as 45, the other three are unset and COLUMNS is 45. Without this the result would depend on
  // the terminal or build machine that runs the tests.
  ProcessSetup setup;
  for (const char* name : {"NO_COLOR", "CLICOLOR_FORCE", "TERM", "COLUMNS"}) {
    const bool given =
        std::any_of(set.begin(), set.end(), [&](const auto& entry) { return entry.first == name; });
    if (!given) setup.environment.emplace_back(name, std::nullopt);
  }
  // `set` is the function's own copy, so its entries can be moved out. An entry with nullopt
  // unsets its variable like those above.
  for (auto& entry : set) setup.environment.push_back(std::move(entry));
  return setup;
}

// Runs vesk with `args`, standard output and environment as `setup` says.
ProcessRun run_vesk(std::vector<std::string> args, const ProcessSetup& setup = style_environment()) {
  args.insert(args.begin(), VESK_PATH);
  return test_support::run_process(args, setup);
}

// The widest line of `text`, in bytes, its colour sequences ("\x1b[1m") left out.
std::size_t widest_line(std::string_view text) {
  std::size_t widest = 0;
  for (const std::string& line : test_support::lines(text)) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\x1b') {
        // Jumps to the "m" that ends the colour sequence, and the loop's increment then steps past
        // it: "\x1b[1mab\x1b[0m" has width 2. A sequence without an "m" ends the count for that
        // line.
        i = line.find('m', i);
        if (i == std::string::npos) break;
      } else {
        ++width;
      }
    }
    widest = std::max(widest, width);
  }
  return widest;
}

TEST(Vesk, PrintsTheRecordOnStandardOutput) {
  const ProcessRun run = run_vesk({"live", "start", "waffle", "--period", "600"});
  // The whole record is compared, so the quoted id, the period read as a number and the single
  // newline at the end are all fixed.
  EXPECT_EQ(run.out, "Live { command: Start { id: \"waffle\", period: Some(600) } }\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Vesk, HelpAndVersionAreAnswersOnStandardOutput) {
  const ProcessRun help = run_vesk({"help", "live", "start"});
  // rfind with position 0 can match only at the very beginning, so this is a starts-with check
  // that does not search the whole help.
  EXPECT_EQ(help.out.rfind("Start a live agent\n\nUsage: vesk live start [OPTIONS] <ID>\n", 0), 0u)
      << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, 0);
  const ProcessRun version = run_vesk({"--version"});
  EXPECT_EQ(version.out, "vesk 1.10.14\n");
  EXPECT_EQ(version.status, 0);
}

TEST(Vesk, UsageErrorsGoToStandardErrorWithStatusTwo) {
  const ProcessRun run = run_vesk({"sned", "x"});
  EXPECT_EQ(run.out, "");
  // Compared in full, unlike most error checks here, so the tip, the blank lines and the closing
  // hint are held in place.
  EXPECT_EQ(run.err,
            "error: unrecognized subcommand 'sned' for 'vesk'\n"
            "\n"
            "  tip: a similar subcommand exists: 'send'\n"
            "\n"
            "Usage: vesk [COMMAND]\n"
            "\n"
            "For more information, try 'vesk --help'.\n");
  EXPECT_EQ(run.status, 2);
}

TEST(Vesk, NothingToDoShowsHelpOnStandardErrorWithStatusTwo) {
  const ProcessRun run = run_vesk({});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("Carrier vesk messaging for Claude Code\n\nUsage: vesk [COMMAND]\n", 0), 0u)
      << run.err;
  EXPECT_EQ(run.status, 2);
  // A command that needs a subcommand counts as nothing to do as well, not only the bare program.
  EXPECT_EQ(run_vesk({"live"}).status, 2);
  // A "--" with nothing after it gives nothing: the same help, never a record or "None".
  for (const std::vector<std::string>& words : {std::vector<std::string>{"--"}, {"live", "--"}}) {
    const ProcessRun escaped = run_vesk(words);
    EXPECT_EQ(escaped.out, "");
    EXPECT_EQ(escaped.status, 2);
    // The same words without the final "--": {"--"} is compared with no arguments, {"live", "--"}
    // with "live" alone.
    EXPECT_EQ(escaped.err, run_vesk({words.begin(), words.end() - 1}).err);
  }
}

TEST(Vesk, NoColourWhenNotATerminal) {
  // The output is captured, not shown on a terminal, and style_environment leaves CLICOLOR_FORCE
  // unset, so nothing asks for colour.
  const ProcessRun run = run_vesk({"--help"});
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run_vesk({"nope"}).err.find('\x1b'), std::string::npos);
}

TEST(Vesk, OutputThatCannotBeWrittenIsReportedWithStatusOne) {
  const std::string no_space = "error: cannot write to standard output: No space left on device\n";
  const std::string closed = "error: cannot write to standard output: Bad file descriptor\n";
  // Record, help and version are all tried, since each must notice that its output was lost. Here
  // the message is compared whole: nothing else may reach standard error.
  const struct {
    std::vector<std::string> args;
    OutputTarget out;
    std::string err;
  } table[] = {
      {{"live", "start", "waffle"}, OutputTarget::DevFull, no_space},
      {{"live", "start", "waffle"}, OutputTarget::Closed, closed},
      {{"--help"}, OutputTarget::DevFull, no_space},
      {{"--help"}, OutputTarget::Closed, closed},
      {{"--version"}, OutputTarget::DevFull, no_space},
      {{"help", "live", "start"}, OutputTarget::Closed, closed},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    ProcessSetup setup = style_environment();
    setup.out = row.out;
    const ProcessRun run = run_vesk(row.args, setup);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, 1);
  }
  // An error goes to standard error: a full standard output does not change it.
  ProcessSetup full = style_environment();
  // The usage error writes nothing to standard output, so its status stays 2 and does not become
  // the 1 of a failed write.
  full.out = OutputTarget::DevFull;
  const ProcessRun error = run_vesk({"sned"}, full);
  EXPECT_TRUE(error.err.starts_with("error: unrecognized subcommand 'sned'")) << error.err;
  EXPECT_EQ(error.status, 2);
}

TEST(Vesk, MemoryThatRunsOutIsReportedWithStatusOne) {
  if (test_support::kUnderSanitizer) GTEST_SKIP() << "a sanitizer's runtime does not start within the limit";
  ProcessSetup limited = style_environment();
  // 30 × 2^20 = 31,457,280 bytes of address space, which the many words are meant to exhaust.
  // Standard output must stay empty: no part of a record may be printed before the failure.
  limited.address_space_limit = 30 << 20;
  const ProcessRun run =
      test_support::run_process(test_support::with_many_words({VESK_PATH, "new-alarm", "s", "600"}), limited);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "error: out of memory\n");
  EXPECT_EQ(run.status, 1);
}

TEST(Vesk, ASlowReaderOfANonBlockingPipeGetsAllOfTheOutput) {
  // A record far longer than the pipe holds, and help text.
  std::vector<std::string> long_record = {"new-alarm", "self", "600"};
  // The words word0 to word1999 alone come to 50 + 540 + 6300 + 8000 = 14,890 bytes.
  for (int i = 0; i < 2000; ++i) long_record.push_back("word" + std::to_string(i));
  for (const auto& args : {long_record, std::vector<std::string>{"--help"}}) {
    const ProcessRun expected = run_vesk(args);
    ASSERT_EQ(expected.status, 0);
    ProcessSetup slow = style_environment();
    slow.out = OutputTarget::SlowNonBlockingPipe;
    const ProcessRun run = run_vesk(args, slow);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // The size is checked first because it says how much was lost; the contents are compared
    // inside EXPECT_TRUE so that a failure does not print both texts.
    EXPECT_EQ(run.out.size(), expected.out.size());
    EXPECT_TRUE(run.out == expected.out);
  }
}

TEST(Vesk, ColumnsSetsTheWidthOfHelpWithinBounds) {
  // Without this, the limit of 60 below could hold simply because the help has no longer lines.
  EXPECT_GT(widest_line(run_vesk({"poll", "--help"}).out), 60u)
      << "the test needs help wider than 60 columns";
  const struct {
    std::string columns;
    std::size_t widest;
  } table[] = {{"60", 60}, {"45", 45}, {"5", 40}, {"400", 100}};
  // Widths from 40 to 100 are taken as given; 5 is raised to 40 and 400 lowered to 100.
  for (const auto& row : table) {
    const ProcessRun run = run_vesk({"poll", "--help"}, style_environment({{"COLUMNS", row.columns}}));
    EXPECT_EQ(run.status, 0);
    EXPECT_LE(widest_line(run.out), row.widest) << "COLUMNS=" << row.columns << "\n" << run.out;
    // The lower bound shows that the text fills the width: for COLUMNS=45 the widest line must be
    // 36 to 45 bytes, so help wrapped much too narrow fails as well.
    EXPECT_GT(widest_line(run.out), row.widest - 10) << "COLUMNS=" << row.columns << "\n" << run.out;
  }
  // Help shown on standard error (nothing to do) wraps the same way.
  const ProcessRun bare = run_vesk({}, style_environment({{"COLUMNS", "45"}}));
  EXPECT_EQ(bare.status, 2);
  // The same help without COLUMNS is wider than 45, so the next check can pass only through
  // wrapping.
  EXPECT_GT(widest_line(run_vesk({}).err), 45u);
  EXPECT_LE(widest_line(bare.err), 45u) << bare.err;
}

// Colour and width are decided for each stream by what that stream is: a terminal on one stream says
// nothing of the others.
TEST(Vesk, EachStreamIsStyledByItsOwnTerminal) {
  // Help goes to standard output and the error for "sned" to standard error; colour is expected
  // only where the stream written to is the terminal. With "io" and "sned", two streams are
  // terminals, but the error goes to the third and stays plain.
  const struct {
    const char* terminals;  // the standard streams that are terminals: "i", "o", "e"
    std::vector<std::string> args;
    bool out_colored;
    bool err_colored;
  } table[] = {
      {"o", {"--help"}, true, false},   {"o", {"sned"}, false, false},   {"e", {"sned"}, false, true},
      {"e", {"--help"}, false, false},  {"i", {"--help"}, false, false}, {"i", {"sned"}, false, false},
      {"ie", {"--help"}, false, false}, {"io", {"sned"}, false, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string("terminals: ") + row.terminals + " " + testing::PrintToString(row.args));
    ProcessSetup setup = style_environment();
    const std::string_view terminals = row.terminals;
    setup.stdin_terminal = terminals.find('i') != std::string_view::npos;
    setup.stderr_terminal = terminals.find('e') != std::string_view::npos;
    if (terminals.find('o') != std::string_view::npos) setup.out = OutputTarget::Terminal;
    // Set for every row, also where standard output is no terminal, so that a width taken from the
    // wrong stream shows up.
    setup.terminal_columns = 50;
    const ProcessRun run = run_vesk(row.args, setup);
    EXPECT_EQ(run.out.find('\x1b') != std::string::npos, row.out_colored) << run.out;
    EXPECT_EQ(run.err.find('\x1b') != std::string::npos, row.err_colored) << run.err;
    // The help is wrapped at the terminal's 50 columns on a terminal, at 100 elsewhere.
    if (!run.out.empty()) {
      // Checks both directions: help on the terminal must fit in 50 columns, and help elsewhere
      // must have a line wider than 50. out_colored can stand for "is a terminal" because the
      // environment forces no colour.
      EXPECT_EQ(widest_line(run.out) <= 50, row.out_colored) << run.out;
    }
  }
}

TEST(Vesk, ColourFollowsTheEnvironmentWhenNotATerminal) {
  // CLICOLOR_FORCE turns colour on unless it is "0", and TERM=dumb does not hold it back. NO_COLOR
  // wins over it, but only with a value: an empty NO_COLOR counts as unset.
  const struct {
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    bool colored;
  } table[] = {
      {{}, false},
      {{{"CLICOLOR_FORCE", "1"}}, true},
      {{{"CLICOLOR_FORCE", "0"}}, false},
      {{{"CLICOLOR_FORCE", "1"}, {"TERM", "dumb"}}, true},
      {{{"CLICOLOR_FORCE", "1"}, {"NO_COLOR", "1"}}, false},
      {{{"CLICOLOR_FORCE", "1"}, {"NO_COLOR", ""}}, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.environment));
    const ProcessRun help = run_vesk({"--help"}, style_environment(row.environment));
    EXPECT_EQ(help.out.find('\x1b') != std::string::npos, row.colored) << help.out;
    // The same environment is tried on an error, so both streams must follow the same rule.
    const ProcessRun error = run_vesk({"sned"}, style_environment(row.environment));
    EXPECT_EQ(error.err.find('\x1b') != std::string::npos, row.colored) << error.err;
    EXPECT_EQ(error.status, 2);
  }
}

}  // namespace
