// vesk-completions as a user runs it, and the scripts it prints as the shells run them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support/golden.hpp"
#include "test_support/process.hpp"
#include "test_support/shell_completion.hpp"

namespace {

using test_support::CompletionTable;
using test_support::ProcessRun;

// Runs vesk-completions with `args`.
ProcessRun run_completions(std::vector<std::string> args) {
  args.insert(args.begin(), VESK_COMPLETIONS_PATH);
  return test_support::run_process(args);
}

TEST(VeskCompletions, HelpIsAnAnswerOnStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    const ProcessRun run = run_completions({flag});
    EXPECT_EQ(run.out.rfind("Usage: vesk-completions <SHELL>\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("bash, zsh or fish"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

TEST(VeskCompletions, AMissingOrUnknownShellIsAUsageError) {
  const ProcessRun help = run_completions({"--help"});
  const std::pair<std::vector<std::string>, std::string> table[] = {
      {{}, "error: a shell is required\n\n"},
      {{"tcsh"}, "error: unknown shell 'tcsh'\n\n"},
      {{"Bash"}, "error: unknown shell 'Bash'\n\n"},
      {{"bash", "zsh"}, "error: only one shell may be given\n\n"},
      {{"--version"}, "error: unknown shell '--version'\n\n"},
  };
  for (const auto& [args, message] : table) {
    const ProcessRun run = run_completions(args);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, message + help.out);
    EXPECT_EQ(run.status, 2);
  }
}

TEST(VeskCompletions, PrintsOneScriptPerShell) {
  const std::pair<std::string, std::string> table[] = {
      {"bash", "\ncomplete -F _vesk 'vesk'\n"},
      {"zsh", "\n  compdef _vesk 'vesk'\nfi\n"},
      {"fish", "\ncomplete --command 'vesk' --no-files --keep-order --arguments '(__vesk_complete)'\n"},
  };
  for (const auto& [shell, ending] : table) {
    const ProcessRun run = run_completions({shell});
    EXPECT_EQ(run.status, 0) << shell;
    EXPECT_EQ(run.err, "") << shell;
    ASSERT_GE(run.out.size(), ending.size()) << shell;
    EXPECT_EQ(run.out.substr(run.out.size() - ending.size()), ending) << shell;
  }
}

// A scratch directory: the scripts and drivers at the top, files to complete in "files".
class VeskScripts : public test_support::CompletionScratch {
 protected:
  VeskScripts() : CompletionScratch("vesk_completions", {"body.txt", "draft.md"}, "notes") {}

  // The script vesk-completions prints for `shell`, saved as `name`.
  void save_script(const std::string& shell, const std::string& name) {
    const ProcessRun run = run_completions({shell});
    ASSERT_EQ(run.status, 0) << run.err;
    write(name, run.out);
  }
};

TEST_F(VeskScripts, BashCompletesVesksCommandLine) {
  save_script("bash", "vesk.bash");
  // The visible commands and help, sorted: no hidden commands, no aliases (reviewed in the golden file).
  write("commands.bash", test_support::bash_driver("vesk.bash", "_vesk", {{"vesk ", {}}}));
  const test_support::CompletionRows commands = run_rows("bash --norc --noprofile ../commands.bash");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_TRUE(
      test_support::matches_golden(test_support::one_per_line(commands[0]), "completion/vesk_commands.txt"));

  const CompletionTable table = {
      {"vesk li", {"list", "list-working", "live"}},
      {"vesk live st", {"start", "stop"}},
      {"vesk help live pi", {"pick-spec"}},
      {"vesk help h", {}},
      {"vesk poll x --ti", {"--timeout"}},
      {"vesk poll x --timeout ", {}},
      {"vesk -", {"--help", "--version", "-V", "-h"}},
      // aliases and hidden commands are followed like the names
      {"vesk deliver t --", {"--deferred", "--help", "--reply-to"}},
      {"vesk ask t -", {"--help", "-h"}},
      {"vesk _psyche-wrapper -", {"--help", "-h"}},
      {"vesk _echo-commune --f", {"--force", "--forward-to-self"}},
      {"vesk live signoff -", {"--help", "--message", "-h", "-m"}},
      {"vesk live signoff -m ", {}},
      // the message file is a path; the message words after it are text
      {"vesk new-alarm --message-file ", {"body.txt", "draft.md", "notes"}},
      {"vesk new-alarm --message-file d", {"draft.md"}},
      {"vesk new-alarm --message-file = b", {"body.txt"}},
      {"vesk new-alarm me 5m hello ", {}},
  };
  expect_bash_rows("vesk.bash", "_vesk", table);
}

TEST_F(VeskScripts, FishShowsVesksTextsBesideTheCandidates) {
  if (!test_support::have_shell("fish")) GTEST_SKIP() << "fish is not installed";
  save_script("fish", "vesk.fish");
  const CompletionTable table = {
      {"vesk live st", {"start\tStart a live agent", "stop\tStop a live agent or all live agents"}},
      {"vesk poll x --ti", {"--timeout\t<TIMEOUT> TCP accept timeout in milliseconds (default: 500)"}},
      {"vesk live pick",
       {"pick-spec\tBuild an AskUserQuestion-ready JSON spec for /kiv:live no-arg picker. "
        "Without --resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local "
        "repo history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
        "collision state for that name"}},
      {"vesk _echo-commune --forw",
       {"--forward-to-self\tPhase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
        "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the existing Psyche-bundle "
        "delivery. Defaults to false so cadence + Stop-hook fires stay Psyche-only"}},
      {"vesk new-",
       {"new-alarm\tSchedule a one-shot timed reminder (formerly the live-scoped timed-pulse "
        "subcommand; relocated under $VESK because the Self listener owns firing. See Phase 18.7)"}},
      {"vesk deliver t --d",
       {"--deferred\tDeferred delivery: spool only, no TCP wake. Hooks deliver on natural "
        "cadence"}},
      {"vesk new-alarm --message-file=b", {"--message-file=body.txt"}},
  };
  write("driver.fish", test_support::fish_driver("vesk.fish", table));
  auto got = run_rows("fish --no-config ../driver.fish");
  // fish describes files as it likes; only their names are compared
  for (auto& row : got)
    for (std::string& candidate : row)
      if (candidate.back() == '\t') candidate.pop_back();
  test_support::expect_rows(got, table);
}

TEST_F(VeskScripts, ZshDescribesVesksCommands) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  save_script("zsh", "_vesk");
  // The completion system's primitives, replaced by functions that print what they are given.
  std::string driver =
      "compdef() { : }\n"
      "_describe() { print -rl -- \"${(@P)4}\" }\n"
      "_files() { print -r -- \"files $PREFIX\" }\n"
      "_message() { print -r -- \"message $*\" }\n"
      "complete() { words=(\"$@\"); CURRENT=$#words; PREFIX=$words[CURRENT]; _vesk; print @@ }\n"
      "source ../_vesk\n";
  const CompletionTable table = {
      {"vesk live signoff -",
       {"--message:<MESSAGE> Optional final commune message bundled with signoff",
        "-m:<MESSAGE> Optional final commune message bundled with signoff", "--help:Print help",
        "-h:Print help"}},
      {"vesk ring x -", {"--help:Print help", "-h:Print help"}},
      {"vesk poll ", {"message -r <ID>"}},
      {"vesk new-alarm --message-file ", {"files "}},
      {"vesk live pick-spec --resolve ", {"message -r <RESOLVE>"}},
  };
  for (const auto& row : table) driver += "complete " + test_support::shell_words(row.first) + "\n";
  write("driver.zsh", driver);
  test_support::expect_rows(run_rows("zsh -f ../driver.zsh"), table);
}

TEST(VeskCompletions, AScriptThatCannotBeWrittenIsReportedWithStatusOne) {
  const struct {
    std::vector<std::string> args;
    test_support::OutputTarget out;
    std::string err;
  } table[] = {
      {{"bash"},
       test_support::OutputTarget::DevFull,
       "error: cannot write to standard output: No space left on device\n"},
      {{"fish"},
       test_support::OutputTarget::Closed,
       "error: cannot write to standard output: Bad file descriptor\n"},
      {{"--help"},
       test_support::OutputTarget::DevFull,
       "error: cannot write to standard output: No space left on device\n"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    std::vector<std::string> argv = row.args;
    argv.insert(argv.begin(), VESK_COMPLETIONS_PATH);
    const ProcessRun run = test_support::run_process(argv, test_support::ProcessSetup{.out = row.out});
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, 1);
  }
  EXPECT_NE(run_completions({"--help"}).out.find("1 when it could not be written"), std::string::npos)
      << "the help documents the status";
}

TEST(VeskCompletions, ASlowReaderOfANonBlockingPipeGetsTheWholeScript) {
  const ProcessRun expected = run_completions({"bash"});
  ASSERT_GT(expected.out.size(), 4096u) << "the script must not fit in the pipe";
  std::vector<std::string> argv = {VESK_COMPLETIONS_PATH, "bash"};
  const ProcessRun run = test_support::run_process(
      argv, test_support::ProcessSetup{.out = test_support::OutputTarget::SlowNonBlockingPipe});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out == expected.out) << run.out.size() << " of " << expected.out.size() << " bytes";
}

}  // namespace
