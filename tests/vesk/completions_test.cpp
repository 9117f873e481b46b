// vesk-completions as a user runs it; its completion answers and the scripts that ask for them, run in
// the real shells against one table (completion_table.hpp); its man pages and Markdown reference.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/tooling.hpp"
#include "completion_table.hpp"
#include "test_support/golden.hpp"
#include "test_support/process.hpp"
#include "test_support/shell_completion.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::CompletionRows;
using test_support::CompletionTable;
using test_support::ProcessRun;
using vesk_test::kCompletionCases;
using vesk_test::Offer;

// Takes the arguments by value, so putting the program's path in front leaves the caller's list as
// it was; tests reuse the same list in their failure messages.
ProcessRun run_completions(std::vector<std::string> args) {
  args.insert(args.begin(), VESK_COMPLETIONS_PATH);
  return test_support::run_process(args);
}

// Reads in binary, so pages and victim files are compared byte for byte. A file that cannot be
// opened gives an empty string rather than an error.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VeskCompletions, ItsCommandLineIsReadLikeVesks) {
  // Its help names a command for each shell of the table; the entry the scripts use is hidden.
  const ProcessRun help = run_completions({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(test_support::matches_golden(help.out, "completions/vesk-completions_help.txt"));
  for (const cli_parse::cmdline::ShellRow& shell : cli_parse::cmdline::kShells)
    EXPECT_NE(help.out.find("\n  " + std::string(shell.name) + " "), std::string::npos) << shell.name;

  const struct {
    std::vector<std::string> args;
    std::string err_begins;
  } table[] = {
      {{"bsh"},
       "error: unrecognized subcommand 'bsh' for 'vesk-completions'\n\n"
       "  tip: a similar subcommand exists: 'bash'\n"},
      {{"man"},
       "error: the following required argument was not provided: <DIR>\n\n"
       "Usage: vesk-completions man <DIR>\n"},
      {{"bash", "zsh"}, "error: unexpected argument 'zsh' for 'vesk-completions bash'\n"},
      {{"--version"}, "error: unexpected argument '--version' for 'vesk-completions'\n"},
      {{}, help.out},  // nothing at all: the help, as an error
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    const ProcessRun run = run_completions(row.args);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, row.err_begins.size()), row.err_begins) << run.err;
    EXPECT_EQ(run.status, 2);
  }
}

// The scripts are the library's templates filled in for vesk; the reviewed copies are what the shells'
// checkers read (tests/vesk/CMakeLists.txt).
// Each under the name it is installed with.
TEST(VeskCompletions, PrintsTheReviewedScripts) {
  for (const cli_parse::cmdline::ShellRow& shell : cli_parse::cmdline::kShells) {
    const ProcessRun run = run_completions({std::string(shell.name)});
    EXPECT_EQ(run.status, 0) << shell.name;
    EXPECT_EQ(run.err, "") << shell.name;
    EXPECT_TRUE(test_support::matches_golden(run.out, "completions/" + shell.file_for("vesk"))) << shell.name;
  }
}

// --- the completion entry and the scripts, against one table ---

// `word` without its quotes (the table's words quote nothing but blanks' absence: no escapes).
std::string unquoted(std::string word) {
  // Drops every quote wherever it stands, matched or not: "live" in double quotes gives live, and
  // 'st with its quote left open gives st.
  std::erase_if(word, [](char c) { return c == '"' || c == '\''; });
  return word;
}

// The word under completion as the program gets it: the last word of `line` unquoted, empty after a
// trailing blank.
std::string typed_word(const std::string& line) {
  // A line that ends in a blank has an empty word under completion; this also keeps back() away
  // from an empty line.
  if (line.empty() || line.back() == ' ') return "";
  // Without a blank in the line, rfind gives npos, and adding 1 wraps to 0, so the whole line is
  // the word. The split ignores quotes, so a quoted word in the table must not contain a blank.
  return unquoted(line.substr(line.rfind(' ') + 1));
}

// "--opt=" of a typed "--opt=value", else "".
std::string option_prefix(const std::string& typed) {
  // For --message-file=b the "=" is at index 14, and the first 15 characters, --message-file=, are
  // returned. A word that does not start with "-" has no prefix, even if it holds a "=".
  const auto eq = typed.find('=');
  return typed.starts_with('-') && eq != std::string::npos ? typed.substr(0, eq + 1) : "";
}

// The scratch directory's file names that complete the typed word's value, in order.
std::vector<std::string> file_names(const std::string& typed) {
  // What follows the prefix is matched against the names: --message-file=b leaves b and gives
  // body.txt, d gives draft.md, and an empty value gives all three. The list must stay in step
  // with what the VeskScripts constructor asks for.
  const std::string value = typed.substr(option_prefix(typed).size());
  std::vector<std::string> names;
  for (std::string name : {"body.txt", "draft.md", "notes"})
    if (name.starts_with(value)) names.push_back(name);
  return names;
}

// Asks the program directly, without a shell, so a failure here lies in the answers and not in a
// script. The expected text is one word per line, then a line with a colon and a number that
// depends on the offer: "vesk live st" expects start, stop and :36.
TEST(VeskCompletions, TheEntryAnswersEachCommandLine) {
  for (const vesk_test::CompletionCase& row : kCompletionCases) {
    // This entry answers with bare words; __complete adds a tab and a description to each.
    std::vector<std::string> args = {"__completeNoDesc"};
    std::istringstream in(row.line);
    for (std::string w; in >> w;) args.push_back(unquoted(w));
    // Reading with >> swallows blanks, so the empty last word of "vesk live " would be lost. It
    // has to be passed as an argument of its own, or the program would complete "live" instead of
    // what comes after it.
    if (row.line.back() == ' ') args.emplace_back();
    const ProcessRun run = run_completions(args);
    std::string expected;
    for (const std::string& w : row.words) expected += w + "\n";
    switch (row.offer) {
      case Offer::Words:
        expected += ":36\n";
        break;
      case Offer::Files:
        expected += ":0\n";
        break;
      case Offer::Nothing:
        expected += ":4\n";
        break;
      case Offer::Error:
        expected += ":1\n";
        break;
    }
    EXPECT_EQ(run.out, expected) << '"' << row.line << '"';
    // The status is 0 for Error rows too: words that do not parse are told by the :1 line, not by
    // the exit status.
    EXPECT_EQ(run.status, 0) << '"' << row.line << '"';
  }
}

// A scratch directory with the files to complete; the scripts find vesk-completions on PATH.
class VeskScripts : public test_support::CompletionScratch {
 protected:
  // "notes" is passed apart from the files because it is a directory; the fish test expects it
  // with a slash at its end.
  VeskScripts() : CompletionScratch("vesk_completions", {"body.txt", "draft.md"}, "notes") {}

  void SetUp() override {
    CompletionScratch::SetUp();
    for (const cli_parse::cmdline::ShellRow& shell : cli_parse::cmdline::kShells)
      write(shell.file_for("vesk"), run_completions({std::string(shell.name)}).out);
  }

  // Puts the program's directory first on PATH for this one command, so the scripts find the
  // tested build before an installed one. The directory is quoted, while $PATH is left for the
  // shell to expand.
  CompletionRows run_shell(const std::string& command) {
    const std::string bin = fs::path(VESK_COMPLETIONS_PATH).parent_path().string();
    return run_rows("PATH=" + test_support::sh_quote(bin) + ":\"$PATH\" " + command);
  }
};

// Typed into an interactive bash and completed with Tab: readline splits the words as it does for a
// user (at ":", "=", "@" and the other characters of COMP_WORDBREAKS, quotes kept).
TEST_F(VeskScripts, BashCompletesEachCommandLine) {
  CompletionTable table;
  for (const vesk_test::CompletionCase& row : kCompletionCases) {
    std::vector<std::string> expected = row.offer == Offer::Words   ? row.words
                                        : row.offer == Offer::Files ? file_names(typed_word(row.line))
                                                                    : std::vector<std::string>{};
    std::sort(expected.begin(), expected.end());  // bash sorts what it shows
    table.emplace_back(row.line, expected);
  }
  const std::string bin = fs::path(VESK_COMPLETIONS_PATH).parent_path().string();
  test_support::expect_rows(complete_in_bash("vesk", "_vesk", table, bin), table);
}

// Typed into an interactive elvish and completed with Tab: elvish reads the words itself (quotes
// taken away, ":", "=" and "@" inside a word) and keeps the candidates its matcher finds.
TEST_F(VeskScripts, ElvishCompletesEachCommandLine) {
  if (!test_support::have_shell("elvish")) GTEST_SKIP() << "elvish is not installed";
  CompletionTable table;
  for (const vesk_test::CompletionCase& row : kCompletionCases) {
    std::vector<std::string> expected = row.words;
    if (row.offer == Offer::Files) {
      const std::string typed = typed_word(row.line);
      expected.clear();
      for (const std::string& name : file_names(typed))
        expected.push_back(option_prefix(typed) + name + (name == "notes" ? "/" : ""));
    }
    table.emplace_back(row.line, expected);
  }
  const std::string bin = fs::path(VESK_COMPLETIONS_PATH).parent_path().string();
  test_support::expect_rows(complete_in_elvish("vesk.elv", "vesk", table, bin), table);
}

// Fish replaces the whole word, so unlike in bash the option stays in the candidate and a
// directory gets its slash: --message-file= expects --message-file=body.txt,
// --message-file=draft.md and --message-file=notes/. Words are expected in the table's order,
// unsorted.
TEST_F(VeskScripts, FishCompletesEachCommandLine) {
  if (!test_support::have_shell("fish")) GTEST_SKIP() << "fish is not installed";
  CompletionTable table;
  for (const vesk_test::CompletionCase& row : kCompletionCases) {
    std::vector<std::string> expected = row.words;
    if (row.offer == Offer::Files) {
      const std::string typed = typed_word(row.line);
      expected.clear();
      for (const std::string& name : file_names(typed))
        expected.push_back(option_prefix(typed) + name + (name == "notes" ? "/" : ""));
    }
    table.emplace_back(row.line, expected);
  }
  // The driver lies one level above the directory in which the shell runs, as do the scripts, so
  // neither turns up among the file names on offer.
  write("driver.fish", test_support::fish_driver("vesk.fish", table));
  // Each candidate is cut at its first tab below; one without a tab stays whole, since substr
  // takes npos as "to the end".
  CompletionRows got = run_shell("fish --no-config ../driver.fish");
  // The candidates without their descriptions (fish describes files as it likes).
  for (auto& candidates : got)
    for (std::string& c : candidates) c = c.substr(0, c.find('\t'));
  test_support::expect_rows(got, table);
}

// For a path the zsh driver's rows hold no file names, only the word "files" and the value typed
// so far: --message-file=b expects "files b", and an empty value expects "files " with its blank.
TEST_F(VeskScripts, ZshCompletesEachCommandLine) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  CompletionTable table;
  for (const vesk_test::CompletionCase& row : kCompletionCases) {
    std::vector<std::string> expected = row.words;
    if (row.offer == Offer::Files) {
      const std::string typed = typed_word(row.line);
      expected = {"files " + typed.substr(option_prefix(typed).size())};
    }
    table.emplace_back(row.line, expected);
  }
  write("driver.zsh", test_support::zsh_driver("_vesk", "_vesk", table));
  CompletionRows got = run_shell("zsh -f ../driver.zsh");
  // The description follows a colon here, not a tab. Cutting at the first colon works because no
  // word in the table contains one.
  for (auto& candidates : got)
    for (std::string& c : candidates) c = c.substr(0, c.find(':'));
  test_support::expect_rows(got, table);
}

TEST_F(VeskScripts, DescriptionsReachTheShellsThatShowThem) {
  const std::string start = "Start a live agent", stop = "Stop a live agent or all live agents";
  const std::string timeout = "<TIMEOUT> TCP accept timeout in milliseconds (default: 500)";
  EXPECT_EQ(run_completions({"__complete", "vesk", "live", "st"}).out,
            "start\t" + start + "\nstop\t" + stop + "\n:36\n");
  if (test_support::have_shell("fish")) {
    const CompletionTable table = {{"vesk live st", {"start\t" + start, "stop\t" + stop}},
                                   {"vesk poll x --ti", {"--timeout\t" + timeout}}};
    write("driver.fish", test_support::fish_driver("vesk.fish", table));
    test_support::expect_rows(run_shell("fish --no-config ../driver.fish"), table);
  }
  if (test_support::have_shell("zsh")) {
    const CompletionTable table = {{"vesk live st", {"start:" + start, "stop:" + stop}},
                                   {"vesk poll x --ti", {"--timeout:" + timeout}}};
    write("driver.zsh", test_support::zsh_driver("_vesk", "_vesk", table));
    test_support::expect_rows(run_shell("zsh -f ../driver.zsh"), table);
  }
  if (test_support::have_shell("elvish")) {
    const CompletionTable table = {
        {"vesk live st", {"start\tstart (" + start + ")", "stop\tstop (" + stop + ")"}},
        {"vesk poll x --ti", {"--timeout\t--timeout (" + timeout + ")"}}};
    const std::string bin = fs::path(VESK_COMPLETIONS_PATH).parent_path().string();
    test_support::expect_rows(complete_in_elvish("vesk.elv", "vesk", table, bin, /*descriptions=*/true),
                              table);
  }
}

TEST_F(VeskScripts, BashKeepsItsStateInLocals) {
  write("driver.bash",
        "COMP_LINE='vesk new-alarm --message-file '; COMP_POINT=${#COMP_LINE}; COMPREPLY=()\n"
        "compgen -v > ../before.txt\n"
        "source ../vesk\n"
        "_vesk vesk '' --message-file\n"
        "compgen -v | grep -v '^COMPREPLY$' > ../after.txt\n"
        "grep -v '^COMPREPLY$' ../before.txt | diff - ../after.txt && complete -p vesk\n");
  const std::string bin = fs::path(VESK_COMPLETIONS_PATH).parent_path().string();
  const std::string out =
      run("PATH=" + test_support::sh_quote(bin) + ":\"$PATH\" bash --norc --noprofile ../driver.bash");
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(out, "complete -F _vesk vesk\n");
}

TEST_F(VeskScripts, ZshFindsTheScriptInFpath) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  // The parent directory, where SetUp wrote _vesk, goes first in fpath. For compinit, -u accepts
  // directories it would otherwise ask about, which would stall a test, and -D keeps it from
  // writing a dump file.
  const std::string out = run(
      "zsh -f -c 'fpath=($PWD/.. $fpath); autoload -Uz compinit; compinit -u -D; print -r -- $_comps[vesk]'");
  EXPECT_EQ(out, "_vesk\n");
}

// --- man pages and the reference ---

TEST(VeskCompletions, WritesAManPagePerVisibleCommandThatGroffReadsWithoutWarning) {
  // A folder of its own: another run of the tests on the machine may write pages at the same time.
  std::string pattern = (fs::path(::testing::TempDir()) / "vesk_man_pages_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = fs::path(pattern) / "man1";
  const ProcessRun run = run_completions({"man", dir.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> pages;
  for (const auto& entry : fs::directory_iterator(dir)) pages.insert(entry.path().filename().string());
  // A page for vesk and for each visible command at every level, from the declaration.
  std::set<std::string> expected;
  const auto add_pages = [&](const auto& self, const cli_parse::cmdline::Command& command,
                             const std::string& page) -> void {
    expected.insert(page + ".1");
    for (const cli_parse::cmdline::Command& sub : command.subcommands())
      if (!sub.is_hidden()) self(self, sub, page + "-" + std::string(sub.name()));
  };
  add_pages(add_pages, vesk::Cli::build_command(), "vesk");
  EXPECT_TRUE(expected.contains("vesk-live-start.1")) << "live's own subcommands get pages";
  EXPECT_EQ(pages, expected) << "hidden commands get no page, nor does help";

  // A page with arguments and options, as reviewed.
  EXPECT_TRUE(test_support::matches_golden(read_file(dir / "vesk-new-alarm.1"), "man/vesk-new-alarm.1"));
  const std::string root = read_file(dir / "vesk.1");
  EXPECT_NE(root.find("\n.SH COMMANDS\n"), std::string::npos);
  EXPECT_NE(root.find("See \\fBvesk\\-live\\fR(1)."), std::string::npos);
  for (const char* hidden : {"signoff", "hook\\-check", "_psyche", "deliver"})
    EXPECT_EQ(root.find(hidden), std::string::npos) << hidden << " is listed";

  if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
  for (const std::string& page : pages) {
    const ProcessRun check = test_support::run_process({"groff", "-ww", "-z", "-man", (dir / page).string()});
    EXPECT_EQ(check.out + check.err, "") << page;
    EXPECT_EQ(check.status, 0) << page;
  }
  fs::remove_all(dir.parent_path());
}

// A directory that others may write to: what they leave at a page's name is replaced, never written
// through nor waited on.
class VeskManPages : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in the string itself, hence the writable copy. dir_ is set only after
  // it succeeds; if it fails, dir_ stays empty and TearDown removes nothing.
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vesk_man_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // vesk-completions with `args`, run in the scratch directory.
  ProcessRun run(std::vector<std::string> args) const {
    args.insert(args.begin(), VESK_COMPLETIONS_PATH);
    // Relative names in a test, such as "m", lie in the scratch directory and still appear in
    // messages just as they were given.
    return test_support::run_process(args, test_support::ProcessSetup{.working_directory = dir_.string()});
  }

  fs::path dir_;
};

TEST_F(VeskManPages, WhatStandsAtAPageNameIsReplacedNotWrittenThrough) {
  // Here "reference" is only the name of a directory, not the subcommand. The pages written into
  // this fresh directory are the model for those written into the prepared one.
  const ProcessRun reference = run({"man", "reference"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  std::ofstream(dir_ / "victim") << "precious\n";
  std::ofstream(dir_ / "linked") << "linked\n";
  fs::create_directory(dir_ / "m");
  // A link's target is resolved from the link's own directory, so ../victim is the file beside
  // "m". Writing through the link would overwrite "precious".
  fs::create_symlink("../victim", dir_ / "m" / "vesk.1");
  // Both names share one file, so truncating the page in place would change "linked" as well.
  fs::create_hard_link(dir_ / "linked", dir_ / "m" / "vesk-send.1");
  // Opening a FIFO for writing blocks until someone reads it, so a program that opened what it
  // found here would hang.
  ASSERT_EQ(::mkfifo((dir_ / "m" / "vesk-doctor.1").c_str(), 0600), 0);

  const ProcessRun ran = run({"man", "m"});
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(read_file(dir_ / "victim"), "precious\n");
  EXPECT_EQ(read_file(dir_ / "linked"), "linked\n");
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir_ / "m")) {
    const std::string name = entry.path().filename().string();
    written.insert(name);
    // symlink_status looks at the entry itself; following links, the check would accept the
    // symbolic link left in place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry.path()))) << name;
    EXPECT_EQ(read_file(entry.path()), read_file(dir_ / "reference" / name)) << name;
  }
  std::set<std::string> expected;
  for (const auto& entry : fs::directory_iterator(dir_ / "reference"))
    expected.insert(entry.path().filename().string());
  // Equal sets also show that no temporary file stays beside the pages.
  EXPECT_EQ(written, expected) << "nothing is left behind";
}

TEST_F(VeskManPages, ADirectoryThatCannotBeUsedIsRefusedByName) {
  std::ofstream(dir_ / "file") << "x";
  std::ofstream(dir_ / "x\n\x1b[2J") << "x";
  // A directory at the name of a page, which a file cannot replace; the run into "d" fails on it.
  fs::create_directories(dir_ / "d" / "vesk.1");
  // Only the empty name is a usage error, with status 2; the others fail in the file system, with
  // status 1. The message names the part of the path that failed: file/man1 reports "file",
  // because that is a plain file and nothing can be created below it.
  const struct {
    std::string dir;
    int status;
    std::string err;
  } table[] = {
      // An empty name would be the working directory ("man $MANDIR" with the variable unset).
      {"", 2,
       "error: invalid value '' for '<DIR>': a directory name cannot be empty\n\n"
       "Usage: vesk-completions man <DIR>\n\n"
       "For more information, try 'vesk-completions man --help'.\n"},
      // The first error, where it happened; the name shown escaped like every echoed word.
      {"x\n\x1b[2J", 1, "error: cannot create the directory 'x\\n\\u{1b}[2J': File exists\n"},
      {"file/man1", 1, "error: cannot create the directory 'file': File exists\n"},
      {"/dev/null/man1", 1, "error: cannot create the directory '/dev/null': File exists\n"},
      {"d", 1, "error: cannot write to 'd/vesk.1': Is a directory\n"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.dir));
    const ProcessRun refused = run({"man", row.dir});
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, row.err);
    EXPECT_EQ(refused.status, row.status);
  }
  // The runs take place in dir_, so a page written for the empty name would have landed here.
  EXPECT_FALSE(fs::exists(dir_ / "vesk.1")) << "a page was written into the working directory";
}

TEST(VeskCompletions, TheReferenceInTheSourcesIsCurrent) {
  const ProcessRun run = run_completions({"reference"});
  ASSERT_EQ(run.status, 0) << run.err;
  // docs/cli.md, kept beside the sources; scripts/regen-goldens.sh rewrites it.
  EXPECT_TRUE(test_support::matches_golden(run.out, "../../docs/cli.md"));
}

// --- output that cannot be written ---

TEST(VeskCompletions, OutputThatCannotBeWrittenIsReportedWithStatusOne) {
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
      {{"__complete", "vesk", ""},
       test_support::OutputTarget::DevFull,
       "error: cannot write to standard output: No space left on device\n"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    std::vector<std::string> argv = row.args;
    argv.insert(argv.begin(), VESK_COMPLETIONS_PATH);
    const ProcessRun run = test_support::run_process(argv, test_support::ProcessSetup{.out = row.out});
    // The status and the reason must come through whichever kind of output fails: a script, the
    // help or the completion entry.
    EXPECT_EQ(run.err.substr(0, row.err.size()), row.err) << run.err;
    EXPECT_EQ(run.status, 1);
  }
}

TEST(VeskCompletions, MemoryThatRunsOutIsReportedWithStatusOne) {
  if (test_support::kUnderSanitizer) GTEST_SKIP() << "a sanitizer's runtime does not start within the limit";
  // The limit is 30 × 2^20 = 31,457,280 bytes. The words follow new-alarm's first two arguments
  // and so belong to its rest-of-line list, which keeps the command line valid until memory runs
  // out.
  const ProcessRun run = test_support::run_process(
      test_support::with_many_words({VESK_COMPLETIONS_PATH, "__complete", "vesk", "new-alarm", "s", "600"}),
      test_support::ProcessSetup{.address_space_limit = 30 << 20});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "error: out of memory\n");
  EXPECT_EQ(run.status, 1);
}

TEST(VeskCompletions, ASlowReaderOfANonBlockingPipeGetsAllOfIt) {
  const ProcessRun expected = run_completions({"reference"});
  ASSERT_GT(expected.out.size(), 4096u) << "the text must not fit in the pipe";
  std::vector<std::string> argv = {VESK_COMPLETIONS_PATH, "reference"};
  // A write to a full non-blocking pipe fails with EAGAIN or takes only part of the text. The
  // program has to wait and go on from where it stopped, or the text arrives short.
  const ProcessRun run = test_support::run_process(
      argv, test_support::ProcessSetup{.out = test_support::OutputTarget::SlowNonBlockingPipe});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the whole reference
  // twice.
  EXPECT_TRUE(run.out == expected.out) << run.out.size() << " of " << expected.out.size() << " bytes";
}

}  // namespace
