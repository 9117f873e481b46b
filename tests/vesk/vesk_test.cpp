// The vesk executable as a user runs it: which stream, what text, which exit status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/process.hpp"

namespace {

using test_support::ProcessRun;

// Runs vesk with `args`.
ProcessRun run_vesk(std::vector<std::string> args) {
  args.insert(args.begin(), VESK_PATH);
  return test_support::run_process(args);
}

TEST(Vesk, PrintsTheRecordOnStandardOutput) {
  const ProcessRun run = run_vesk({"live", "start", "waffle", "--period", "600"});
  EXPECT_EQ(run.out, "Live { command: Start { id: \"waffle\", period: Some(600) } }\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Vesk, HelpAndVersionAreAnswersOnStandardOutput) {
  const ProcessRun help = run_vesk({"help", "live", "start"});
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
  EXPECT_EQ(run_vesk({"live"}).status, 2);
}

TEST(Vesk, NoColourWhenNotATerminal) {
  const ProcessRun run = run_vesk({"--help"});
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run_vesk({"nope"}).err.find('\x1b'), std::string::npos);
}

}  // namespace
