#pragma once
// An example program's completion scripts in the real shells: a scratch directory holding each shell's
// script as the program prints it (`PROGRAM __generate SHELL`), the program found on PATH, and one table
// of rows that each shell is checked against in its own way (bash's split at '=', zsh's "files" tag,
// fish's and elvish's directory slash). Header-only: it reads the library's table of shells, which the
// test programs link and test_support does not.

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/tooling.hpp"
#include "test_support/process.hpp"
#include "test_support/shell_completion.hpp"

namespace test_support {

/// What each shell offers for `line`: the same words in the program's order, or file names as each
/// shell lists them.
struct ScriptRow {
  std::string line;
  std::vector<std::string> words;
  bool files = false;  // file names instead: notes.txt and opt
};

class ProgramScripts : public CompletionScratch {
 protected:
  /// `program` is the program's name, `path` where it was built; "files" holds notes.txt and opt/.
  ProgramScripts(std::string program, std::string path)
      : CompletionScratch(program, {"notes.txt"}, "opt"),
        program_(std::move(program)),
        path_(std::move(path)) {}

  /// Each shell's script, under the name it is installed with.
  void SetUp() override {
    CompletionScratch::SetUp();
    for (const cli_parse::cmdline::ShellRow& shell : cli_parse::cmdline::kShells) {
      const ProcessRun run = run_process({path_, "__generate", std::string(shell.name)});
      EXPECT_EQ(run.status, 0) << shell.name << ": " << run.err;
      write(shell.file_for(program_), run.out);
    }
  }

  std::string bin_dir() const { return std::filesystem::path(path_).parent_path().string(); }
  std::string path_prefix() const { return "PATH=" + sh_quote(bin_dir()) + ":\"$PATH\" "; }

  /// Bash splits a word at '=' (COMP_WORDBREAKS): it completes what follows, and shows that alone.
  void expect_bash(std::span<const ScriptRow> rows) {
    CompletionTable table;
    for (const ScriptRow& row : rows) {
      std::vector<std::string> expected =
          row.files ? std::vector<std::string>{"notes.txt", "opt"} : row.words;
      for (std::string& word : expected)
        if (const std::size_t equals = word.find('='); equals != std::string::npos) word.erase(0, equals + 1);
      std::sort(expected.begin(), expected.end());
      table.emplace_back(row.line, expected);
    }
    expect_rows(complete_in_bash(program_, "_" + program_, table, bin_dir()), table);
  }

  /// zsh hands file names to its own `_files`, which the driver shows as "files WORD".
  void expect_zsh(std::span<const ScriptRow> rows) {
    CompletionTable table;
    for (const ScriptRow& row : rows) {
      const std::string typed = row.line.substr(row.line.rfind(' ') + 1);
      table.emplace_back(row.line, row.files ? std::vector<std::string>{"files " + typed} : row.words);
    }
    write("driver.zsh", zsh_driver("_" + program_, "_" + program_, table));
    CompletionRows got = run_rows(path_prefix() + "zsh -f ../driver.zsh");
    for (auto& candidates : got)
      for (std::string& c : candidates) c = c.substr(0, c.find(':'));
    expect_rows(got, table);
  }

  void expect_fish(std::span<const ScriptRow> rows) {
    const CompletionTable table = with_directory_slash(rows);
    write("driver.fish", fish_driver(program_ + ".fish", table));
    CompletionRows got = run_rows(path_prefix() + "fish --no-config ../driver.fish");
    for (auto& candidates : got)
      for (std::string& c : candidates) c = c.substr(0, c.find('\t'));
    expect_rows(got, table);
  }

  void expect_elvish(std::span<const ScriptRow> rows) {
    const CompletionTable table = with_directory_slash(rows);
    expect_rows(complete_in_elvish(program_ + ".elv", program_, table, bin_dir()), table);
  }

 private:
  static CompletionTable with_directory_slash(std::span<const ScriptRow> rows) {
    CompletionTable table;
    for (const ScriptRow& row : rows)
      table.emplace_back(row.line, row.files ? std::vector<std::string>{"notes.txt", "opt/"} : row.words);
    return table;
  }

  std::string program_;
  std::string path_;
};

}  // namespace test_support
