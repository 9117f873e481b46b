// examples/logq completing in the real bash, zsh, fish and elvish: the scripts it prints itself
// (`logq __generate SHELL`, from the one call of cmdline/tooling.hpp) ask logq's own
// `__complete`, which offers its subcommands, options (globals at every level), choices and files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_parse/cmdline/tooling.hpp"
#include "test_support/process.hpp"
#include "test_support/program_scripts.hpp"
#include "test_support/shell_completion.hpp"

namespace {

using test_support::CompletionTable;
using test_support::ScriptRow;

// A scratch directory with a file and a directory for paths to complete; the scripts find logq on PATH.
class LogqScripts : public test_support::ProgramScripts {
 protected:
  LogqScripts() : ProgramScripts("logq", LOGQ_PATH) {}
};

const ScriptRow kRows[] = {
    // the subcommands and query's visible alias, not the tooling commands
    {"logq ", {"query", "q", "tail", "stats", "export", "help"}},
    {"logq q", {"query", "q"}},
    {"logq -v st", {"stats"}},
    {"logq __", {}},
    // the choices of a global option whose value is only ever attached, at the root and below
    {"logq --color=", {"--color=auto", "--color=always", "--color=never"}},
    {"logq tail a.log --color=a", {"--color=auto", "--color=always"}},
    // a bare --color takes no word after it: what follows is the subcommand
    {"logq --color st", {"stats"}},
    // both spellings of a negatable flag
    {"logq --no-p", {"--no-pager"}},
    // an enum's names, and a subcommand's choices
    {"logq query a.log -l ", {"trace", "debug", "info", "warn", "error"}},
    {"logq export a.log --sink ", {"file", "http"}},
    // a subcommand's options, then the global ones it takes from the root
    {"logq tail a.log --",
     {"--lines", "--follow", "--no-follow", "--retry", "--retry-delay", "--verbose", "--quiet", "--color",
      "--pager", "--no-pager", "--config", "--help"}},
    {"logq stats a.log --t", {"--total", "--top"}},
    // the output flags, one per format
    {"logq query a.log --c", {"--csv", "--color", "--config"}},
    // the program's own field names, for the last value of a delimited word too
    {"logq query a.log --fields ", {"ts", "level", "msg", "host", "pid"}},
    {"logq query a.log --fields ts,le", {"ts,level"}},
    {"logq stats a.log --by h", {"host"}},
    // files for the files and for a path
    {"logq query ", {}, true},
    {"logq query a.log --output ", {}, true},
};

// Each shell on the same rows, checked as it lists its candidates (test_support/program_scripts.hpp).
TEST_F(LogqScripts, BashCompletesThroughLogq) { expect_bash(kRows); }

TEST_F(LogqScripts, ZshCompletesThroughLogq) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  expect_zsh(kRows);
}

TEST_F(LogqScripts, FishCompletesThroughLogq) {
  if (!test_support::have_shell("fish")) GTEST_SKIP() << "fish is not installed";
  expect_fish(kRows);
}

TEST_F(LogqScripts, ElvishCompletesThroughLogq) {
  if (!test_support::have_shell("elvish")) GTEST_SKIP() << "elvish is not installed";
  expect_elvish(kRows);
}

// The field completer reads LOGQ_FIELDS as logq runs: its names come after the usual ones, each with
// where it comes from, empty names left out.
TEST(LogqCompletion, FieldsFromTheEnvironment) {
  test_support::ProcessSetup setup;
  setup.environment.emplace_back("LOGQ_FIELDS", "app,,zone");
  const test_support::ProcessRun run =
      test_support::run_process({LOGQ_PATH, "__complete", "logq", "stats", "a.log", "--by", ""}, setup);
  EXPECT_EQ(run.out,
            "ts\tWhen it happened\nlevel\tHow much it matters\nmsg\tWhat was said\nhost\tWhere it happened\n"
            "pid\tThe process that said it\napp\tfrom LOGQ_FIELDS\nzone\tfrom LOGQ_FIELDS\n:36\n");
  setup.environment.back().second = "ts2,tsx";
  EXPECT_EQ(
      test_support::run_process({LOGQ_PATH, "__completeNoDesc", "logq", "q", "-", "-f", "msg,ts"}, setup).out,
      "msg,ts\nmsg,ts2\nmsg,tsx\n:36\n");
}

// The descriptions the shells show beside the words come from the declaration, through the script.
TEST_F(LogqScripts, ZshFishAndElvishShowTheDescriptions) {
  const CompletionTable table = {{"logq tail a.log --retry-", {}}};
  if (test_support::have_shell("zsh")) {
    write("describe.zsh", test_support::zsh_driver("_logq", "_logq", table));
    EXPECT_EQ(
        run_rows(path_prefix() + "zsh -f ../describe.zsh"),
        test_support::CompletionRows{{"--retry-delay:<DELAY> How long to wait between tries (500ms, 2s)"}});
  }
  if (test_support::have_shell("fish")) {
    write("describe.fish", test_support::fish_driver("logq.fish", table));
    EXPECT_EQ(
        run_rows(path_prefix() + "fish --no-config ../describe.fish"),
        test_support::CompletionRows{{"--retry-delay\t<DELAY> How long to wait between tries (500ms, 2s)"}});
  }
  if (test_support::have_shell("elvish")) {
    EXPECT_EQ(complete_in_elvish("logq.elv", "logq", table, bin_dir(), /*descriptions=*/true),
              test_support::CompletionRows{
                  {"--retry-delay\t--retry-delay (<DELAY> How long to wait between tries (500ms, 2s))"}});
  }
}

}  // namespace
