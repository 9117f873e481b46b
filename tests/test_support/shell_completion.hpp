#pragma once
// Driving completion scripts in the real shells: a scratch directory with files to complete, drivers
// that complete one command line after another, and their candidates read back row by row.
//
//   class Scripts : public test_support::CompletionScratch {
//    protected:
//     Scripts() : CompletionScratch("scripts", {"a.txt"}, "sub") {}
//   };
//   TEST_F(Scripts, Bash) {
//     write("x.bash", script);
//     test_support::expect_rows(complete_in_bash("x.bash", "_x", table, bin_dir), table);
//   }

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "test_support/process.hpp"

namespace test_support {

/// The candidates of each completed command line, in the order of the lines.
using CompletionRows = std::vector<std::vector<std::string>>;

/// Command lines (words separated by blanks, the last one being completed, possibly empty after a
/// trailing blank), each with the candidates it should complete to.
using CompletionTable = std::vector<std::pair<std::string, std::vector<std::string>>>;

/// `text` in single quotes, as a POSIX shell reads it back.
std::string sh_quote(std::string_view text);

/// Whether the shell `name` can be run.
bool have_shell(std::string_view name);

/// A driver's output split into rows: one candidate a line (empty ones kept), each row ended by "@@".
CompletionRows split_rows(const std::string& output);

/// `rows` without their empty candidates.
CompletionRows without_empty(CompletionRows rows);

/// The words of `line` quoted for a shell, with the empty last word after a trailing blank.
std::string shell_words(const std::string& line);

/// A fish script that sources `script` (from the directory above) and completes each line of `table`
/// with `complete -C`, printing each line's candidates, then "@@".
std::string fish_driver(std::string_view script, const CompletionTable& table);

/// A zsh script that replaces the completion system's primitives with functions that print what they
/// are given (`_describe` its candidates, `_files` "files PREFIX", `_directories`, `_command_names`,
/// `_hosts` and `_users` the same with "directories", "commands", "hosts", "users"), sources `script` (from the directory
/// above) and completes each line of `table` with the completion function `function`, printing each
/// line's candidates, then "@@". The words are set as zsh sets them: as typed, quotes kept, but PREFIX
/// without the opening quote of a word left open (zsh keeps that in compstate[quote]).
std::string zsh_driver(std::string_view script, std::string_view function, const CompletionTable& table);

/// Expects `got` to hold, row by row, the candidates `table` gives.
void expect_rows(const CompletionRows& got, const CompletionTable& table);

/// A scratch directory: scripts and drivers at its top, a few files to complete in "files" below it.
class CompletionScratch : public ::testing::Test {
 protected:
  /// The directory is named after `name`; "files" holds `files` and an empty `directory`.
  CompletionScratch(std::string name, std::vector<std::string> files, std::string directory);

  /// Makes the directory and its files.
  void SetUp() override;
  /// Removes the directory with all that is in it.
  void TearDown() override;

  /// Writes `text` to `name` in the directory, as it is.
  void write(const std::string& name, const std::string& text) const;

  /// Runs `command` with /bin/sh in "files", beside the scripts; its standard output, with its standard
  /// error in it. Sets `status_`.
  std::string run(const std::string& command);

  /// Runs `command` as `run` does and splits what it prints into rows without empty candidates; fails the
  /// test when it does not exit with 0.
  CompletionRows run_rows(const std::string& command);

  /// Completes each line of `table` in an interactive bash on a pseudo-terminal, typed as a user types
  /// it and then Tab: readline splits the words (at COMP_WORDBREAKS too, quotes kept) and sets
  /// COMP_LINE and COMP_POINT before the completion function `function` of the script saved as
  /// `script` runs, in "files". Each line's COMPREPLY, sorted and without empty candidates, is a row.
  /// `path` goes in front of PATH.
  CompletionRows complete_in_bash(std::string_view script, std::string_view function,
                                  const CompletionTable& table, const std::string& path);

  /// Completes each line of `table` in an interactive elvish on a pseudo-terminal, typed as a user types
  /// it and then Tab: elvish reads the words (quotes taken away) and calls the completer for `program`
  /// that the script saved as `script` sets, in "files". Each line's candidates that elvish's default
  /// matcher keeps for the word under completion (their stems, in the order given; with `descriptions`, each
  /// followed by a tab and the text elvish shows for it) are a row. `path` goes in front of PATH.
  CompletionRows complete_in_elvish(std::string_view script, std::string_view program,
                                    const CompletionTable& table, const std::string& path,
                                    bool descriptions = false);

  /// How elvish is started for the scratch directory: `path` in front of PATH, in "files", its history,
  /// settings and modules under the scratch directory (its "share" is XDG_DATA_DIRS).
  ProcessSetup elvish_setup(const std::string& path) const;

  /// The scratch directory.
  std::filesystem::path dir_;
  /// The exit status of the last `run`, or -1 when it did not exit normally.
  int status_ = -1;

 private:
  std::string name_;
  std::vector<std::string> files_;
  std::string directory_;
};

}  // namespace test_support
