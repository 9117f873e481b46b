// examples/pkgtool completing in the real bash, zsh, fish and elvish: the scripts it prints itself
// (`pkgtool __generate SHELL`, from the one call of cmdline/tooling.hpp) ask pkgtool's own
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

// A scratch directory with a file and a directory for paths to complete; the scripts find pkgtool on PATH.
class PkgtoolScripts : public test_support::ProgramScripts {
 protected:
  PkgtoolScripts() : ProgramScripts("pkgtool", PKGTOOL_PATH) {}
};

const ScriptRow kRows[] = {
    // the visible subcommands: neither debug-dump nor a tooling command
    {"pkgtool ", {"install", "remove", "search", "config", "help"}},
    {"pkgtool -v se", {"search"}},
    {"pkgtool de", {}},
    {"pkgtool __", {}},
    // the choices of a global option, at the root and two levels down
    {"pkgtool --color ", {"auto", "always", "never"}},
    {"pkgtool config get editor --color a", {"auto", "always"}},
    {"pkgtool config s", {"set"}},
    // a subcommand's options, then the global ones it takes from the root
    {"pkgtool install vim --",
     {"--prefix", "--dry-run", "--jobs", "--tag", "--verbose", "--color", "--help"}},
    {"pkgtool remove vim --p", {"--purge"}},
    {"pkgtool install --prefix ", {}, true},
};

// Each shell on the same rows, checked as it lists its candidates (test_support/program_scripts.hpp).
TEST_F(PkgtoolScripts, BashCompletesThroughPkgtool) { expect_bash(kRows); }

TEST_F(PkgtoolScripts, ZshCompletesThroughPkgtool) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  expect_zsh(kRows);
}

TEST_F(PkgtoolScripts, FishCompletesThroughPkgtool) {
  if (!test_support::have_shell("fish")) GTEST_SKIP() << "fish is not installed";
  expect_fish(kRows);
}

TEST_F(PkgtoolScripts, ElvishCompletesThroughPkgtool) {
  if (!test_support::have_shell("elvish")) GTEST_SKIP() << "elvish is not installed";
  expect_elvish(kRows);
}

// The descriptions the shells show beside the words come from the declaration, through the script.
TEST_F(PkgtoolScripts, ZshFishAndElvishShowTheDescriptions) {
  const CompletionTable table = {{"pkgtool install vim --j", {}}};
  if (test_support::have_shell("zsh")) {
    write("describe.zsh", test_support::zsh_driver("_pkgtool", "_pkgtool", table));
    EXPECT_EQ(run_rows(path_prefix() + "zsh -f ../describe.zsh"),
              test_support::CompletionRows{{"--jobs:<JOBS> Downloads at once"}});
  }
  if (test_support::have_shell("fish")) {
    write("describe.fish", test_support::fish_driver("pkgtool.fish", table));
    EXPECT_EQ(run_rows(path_prefix() + "fish --no-config ../describe.fish"),
              test_support::CompletionRows{{"--jobs\t<JOBS> Downloads at once"}});
  }
  if (test_support::have_shell("elvish")) {
    EXPECT_EQ(complete_in_elvish("pkgtool.elv", "pkgtool", table, bin_dir(), /*descriptions=*/true),
              test_support::CompletionRows{{"--jobs\t--jobs (<JOBS> Downloads at once)"}});
  }
}

}  // namespace
