// examples/pkgtool completing in the real bash, zsh, fish and elvish: the scripts it prints itself
// (`pkgtool __generate SHELL`, from the one call of cmdline/tooling.hpp) ask pkgtool's own
// `__complete`, which offers its subcommands, options (globals at every level), choices and files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/tooling.hpp"
#include "test_support/process.hpp"
#include "test_support/shell_completion.hpp"

namespace {

using test_support::CompletionTable;

std::string generate(const std::string& shell) {
  const test_support::ProcessRun run = test_support::run_process({PKGTOOL_PATH, "__generate", shell});
  EXPECT_EQ(run.status, 0) << shell << ": " << run.err;
  return run.out;
}

std::string bin_dir() { return std::filesystem::path(PKGTOOL_PATH).parent_path().string(); }

// A scratch directory with a file and a directory for `--prefix` to complete; the scripts find pkgtool
// on PATH.
class PkgtoolScripts : public test_support::CompletionScratch {
 protected:
  PkgtoolScripts() : CompletionScratch("pkgtool", {"notes.txt"}, "opt") {}

  // Each shell's script, under the name it is installed with.
  void SetUp() override {
    CompletionScratch::SetUp();
    for (const cli_parse::cmdline::ShellRow& shell : cli_parse::cmdline::kShells)
      write(shell.file_for("pkgtool"), generate(std::string(shell.name)));
  }

  std::string path_prefix() const { return "PATH=" + test_support::sh_quote(bin_dir()) + ":\"$PATH\" "; }
};

// What each shell offers: the same words in the program's order, or file names as each lists them.
struct ScriptRow {
  std::string line;
  std::vector<std::string> words;
  bool files = false;  // file names instead: notes.txt and opt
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

TEST_F(PkgtoolScripts, BashCompletesThroughPkgtool) {
  CompletionTable table;
  for (const ScriptRow& row : kRows) {
    std::vector<std::string> expected = row.files ? std::vector<std::string>{"notes.txt", "opt"} : row.words;
    std::sort(expected.begin(), expected.end());
    table.emplace_back(row.line, expected);
  }
  test_support::expect_rows(complete_in_bash("pkgtool", "_pkgtool", table, bin_dir()), table);
}

TEST_F(PkgtoolScripts, ZshCompletesThroughPkgtool) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  CompletionTable table;
  for (const ScriptRow& row : kRows) {
    const std::string typed = row.line.substr(row.line.rfind(' ') + 1);
    table.emplace_back(row.line, row.files ? std::vector<std::string>{"files " + typed} : row.words);
  }
  write("driver.zsh", test_support::zsh_driver("_pkgtool", "_pkgtool", table));
  test_support::CompletionRows got = run_rows(path_prefix() + "zsh -f ../driver.zsh");
  for (auto& candidates : got)
    for (std::string& c : candidates) c = c.substr(0, c.find(':'));
  test_support::expect_rows(got, table);
}

TEST_F(PkgtoolScripts, FishCompletesThroughPkgtool) {
  if (!test_support::have_shell("fish")) GTEST_SKIP() << "fish is not installed";
  CompletionTable table;
  for (const ScriptRow& row : kRows)
    table.emplace_back(row.line, row.files ? std::vector<std::string>{"notes.txt", "opt/"} : row.words);
  write("driver.fish", test_support::fish_driver("pkgtool.fish", table));
  test_support::CompletionRows got = run_rows(path_prefix() + "fish --no-config ../driver.fish");
  for (auto& candidates : got)
    for (std::string& c : candidates) c = c.substr(0, c.find('\t'));
  test_support::expect_rows(got, table);
}

TEST_F(PkgtoolScripts, ElvishCompletesThroughPkgtool) {
  if (!test_support::have_shell("elvish")) GTEST_SKIP() << "elvish is not installed";
  CompletionTable table;
  for (const ScriptRow& row : kRows)
    table.emplace_back(row.line, row.files ? std::vector<std::string>{"notes.txt", "opt/"} : row.words);
  test_support::expect_rows(complete_in_elvish("pkgtool.elv", "pkgtool", table, bin_dir()), table);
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
