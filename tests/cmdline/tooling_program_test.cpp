// odd-tool.v2 (odd_tool.hpp), a program that gets its completion, man pages and reference from the one
// call of cmdline/tooling.hpp, run as its users run it: its own command lines, the scripts it prints
// completing in the real shells through its own `__complete`, and its man pages and reference.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/manual.hpp"
#include "cli_parse/cmdline/tooling.hpp"
#include "odd_tool.hpp"
#include "test_support/process.hpp"
#include "test_support/shell_completion.hpp"

namespace {

namespace cl = cli_parse::cmdline;
namespace fs = std::filesystem;
using test_support::CompletionTable;
using test_support::ProcessRun;

// Puts the program's path in front as the first word, so callers list only the arguments a user
// would type. The vector is taken by value because it is changed here.
ProcessRun run_tool(std::vector<std::string> args, test_support::ProcessSetup setup = {}) {
  args.insert(args.begin(), ODD_TOOL_PATH);
  return test_support::run_process(args, setup);
}

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string, so a
// missing log or page shows up as a mismatch with the expected text, not as an exception.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The directory that goes on PATH, because the scripts call the program by its bare name and not
// by ODD_TOOL_PATH.
std::string bin_dir() { return fs::path(ODD_TOOL_PATH).parent_path().string(); }

TEST(OddTool, ItsOwnCommandLinesAreItsOwn) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
    // Only the beginning of standard error is compared, so an empty string here accepts whatever
    // was written there.
    std::string err_begins;
  } table[] = {
      {{"a.tar", "x", "y"}, 0, "pack a.tar (fast): x y\n", ""},
      {{"-l", "best", "a.tar"}, 0, "pack a.tar (best):\n", ""},
      {{"--version"}, 0, "odd-tool.v2 2.0.1\n", ""},
      {{},
       2,
       "",
       "error: the following required argument was not provided: <ARCHIVE>\n\nUsage: odd-tool.v2 [OPTIONS] "
       "<ARCHIVE> [FILES]...\n"},
      {{"help"}, 0, "pack help (fast):\n", ""},  // a file named "help", not a command
      {{"__complet"}, 0, "pack __complet (fast):\n", ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    const ProcessRun run = run_tool(row.args);
    EXPECT_EQ(run.out, row.out);
    // A standard error shorter than the expected beginning makes substr return all of it, which
    // then compares unequal. The full text is printed on failure.
    EXPECT_EQ(run.err.substr(0, row.err_begins.size()), row.err_begins) << run.err;
    EXPECT_EQ(run.status, row.status);
  }
  const ProcessRun help = run_tool({"--help"});
  EXPECT_NE(help.out.find("\nUsage: odd-tool.v2 [OPTIONS] <ARCHIVE> [FILES]...\n"), std::string::npos)
      << help.out;
  // The tooling commands all begin with two underscores, so this one search shows that the help
  // names none of them.
  EXPECT_EQ(help.out.find("__"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("Commands:"), std::string::npos) << help.out;
}

TEST(OddTool, AnswersItsScriptsRequestsAndPrintsWhatItsRootDeclares) {
  for (const cl::ShellRow& shell : cl::kShells) {
    const ProcessRun run = run_tool({"__generate", std::string(shell.name)});
    EXPECT_EQ(run.status, 0) << shell.name;
    EXPECT_EQ(run.out, *cl::completion_script(shell.shell, "odd-tool.v2", "odd-tool.v2",
                                              cl::script_parts(odd_tool::kRoot)))
        << shell.name;
  }
  const ProcessRun reference = run_tool({"__generate", "reference"});
  EXPECT_EQ(reference.status, 0);
  EXPECT_EQ(reference.out, cl::markdown_reference(odd_tool::kRoot));

  const std::vector<std::string_view> words = {"odd-tool.v2", "-v", "--"};
  EXPECT_EQ(run_tool({"__complete", "odd-tool.v2", "-v", "--"}).out,
            cl::render_completion(cl::complete(odd_tool::kRoot, words), true));
  EXPECT_EQ(run_tool({"__completeNoDesc", "odd-tool.v2", "-v", "--"}).out,
            "--level\n--out\n--into\n--filter\n--host\n--owner\n--fields\n--help\n--version\n:36\n");
  // A value hint leaves the names to the shell (no file names, and the kind of names); a completer's
  // candidates come with their descriptions, the names of the program's environment too.
  const struct {
    std::vector<std::string> words;
    std::string answer;
  } answers[] = {
      {{"a.tar", "--into", ""}, ":12\n"},
      {{"a.tar", "--filter", "od"}, ":68\n"},
      {{"a.tar", "--host", ""}, ":132\n"},
      {{"a.tar", "--owner=r"}, ":260\n"},
      {{"a.tar", "--fields", "m"}, "mode\tPermissions\nmtime\tTime of the last change\n:36\n"},
      {{"a.tar", "--fields=size,o"}, "--fields=size,owner\tOf ODD_TOOL_FIELDS\n:36\n"},
      {{"a.tar", "-f", "x\\,y,g"}, "x\\,y,group\tOf ODD_TOOL_FIELDS\n:36\n"},
  };
  const test_support::ProcessSetup fields{.environment = {{"ODD_TOOL_FIELDS", "owner,,group"}}};
  for (const auto& row : answers) {
    std::vector<std::string> args{"__complete", "odd-tool.v2"};
    args.insert(args.end(), row.words.begin(), row.words.end());
    EXPECT_EQ(run_tool(args, fields).out, row.answer) << testing::PrintToString(row.words);
  }

  // Nothing under `__generate`: its help, which says what may be generated.
  const ProcessRun nothing = run_tool({"__generate"});
  EXPECT_EQ(nothing.status, 2);
  EXPECT_NE(nothing.err.find("Usage: odd-tool.v2 __generate <COMMAND>\n"), std::string::npos) << nothing.err;
  for (const cl::ShellRow& shell : cl::kShells)
    EXPECT_NE(nothing.err.find("\n  " + std::string(shell.name) + " "), std::string::npos) << shell.name;
  for (const char* name : {"\n  man ", "\n  reference "})
    EXPECT_NE(nothing.err.find(name), std::string::npos) << name;
}

// --- the scripts in the shells ---

// A scratch directory with a file and a directory to complete; the scripts find odd-tool.v2 on PATH.
class OddToolScripts : public test_support::CompletionScratch {
 protected:
  OddToolScripts() : CompletionScratch("odd_tool", {"a.tar"}, "src") {}

  // Each shell's script, under the name it is installed with.
  void SetUp() override {
    CompletionScratch::SetUp();
    for (const cl::ShellRow& shell : cl::kShells)
      write(shell.file_for("odd-tool.v2"), run_tool({"__generate", std::string(shell.name)}).out);
  }

  // The assignment stands in front of the command and so holds for that command alone. A command
  // may begin with further assignments, as the log test does. The directory is quoted, while
  // "$PATH" is left for the shell to expand.
  std::string run_here(const std::string& command) {
    return run("PATH=" + test_support::sh_quote(bin_dir()) + ":\"$PATH\" " + command);
  }
};

// What each shell offers: the same words, and file or directory names as each lists them.
struct ScriptRow {
  std::string line;
  std::vector<std::string> words;  // as the program offers them; bash sorts them
  bool files = false;              // file names instead: a.tar and src
  std::string zsh{};               // the zsh function that offers the names instead ("_directories")
};
const ScriptRow kRows[] = {
    {"odd-tool.v2 --le", {"--level"}},
    {"odd-tool.v2 --level ", {"fast", "best"}},
    {"odd-tool.v2 -v --",
     {"--level", "--out", "--into", "--filter", "--host", "--owner", "--fields", "--help", "--version"}},
    {"odd-tool.v2 a.tar --out ", {}, true},
    {"odd-tool.v2 ", {}, true},  // ARCHIVE: neither `help` nor a tooling command is offered
    {"odd-tool.v2 __", {}},      // no file begins so
    // the program's completer, for the last value of a delimited word
    {"odd-tool.v2 a.tar --fields m", {"mode", "mtime"}},
    {"odd-tool.v2 a.tar -f size,m", {"size,mode", "size,mtime"}},
    // value hints: the shell's own names
    {"odd-tool.v2 a.tar --into ", {"src"}, false, "directories"},
    {"odd-tool.v2 a.tar --filter odd-tool.v", {"odd-tool.v2"}, false, "commands"},
};

// What bash, fish and elvish offer for a row: the words, file names, or "src" as each writes a directory.
std::vector<std::string> offered(const ScriptRow& row, std::string_view directory) {
  if (row.files) return {"a.tar", std::string(directory)};
  if (row.zsh == "directories") return {std::string(directory)};
  return row.words;
}

TEST_F(OddToolScripts, BashCompletesThroughTheProgram) {
  CompletionTable table;
  for (const ScriptRow& row : kRows) {
    std::vector<std::string> expected = offered(row, "src");
    std::sort(expected.begin(), expected.end());
    table.emplace_back(row.line, expected);
  }
  test_support::expect_rows(complete_in_bash("odd-tool.v2", "_odd_2dtool_2ev2", table, bin_dir()), table);
}

TEST_F(OddToolScripts, ZshCompletesThroughTheProgram) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  CompletionTable table;
  for (const ScriptRow& row : kRows) {
    const std::string typed = row.line.substr(row.line.rfind(' ') + 1);
    std::vector<std::string> expected = row.words;
    if (row.files || row.line.ends_with("__")) expected = {"files " + typed};
    if (!row.zsh.empty()) expected = {row.zsh + " " + typed};
    table.emplace_back(row.line, expected);
  }
  write("driver.zsh", test_support::zsh_driver("_odd-tool.v2", "_odd-tool.v2", table));
  test_support::CompletionRows got =
      run_rows("PATH=" + test_support::sh_quote(bin_dir()) + ":\"$PATH\" zsh -f ../driver.zsh");
  for (auto& candidates : got)
    for (std::string& c : candidates) c = c.substr(0, c.find(':'));
  test_support::expect_rows(got, table);
}

TEST_F(OddToolScripts, FishCompletesThroughTheProgram) {
  if (!test_support::have_shell("fish")) GTEST_SKIP() << "fish is not installed";
  CompletionTable table;
  for (const ScriptRow& row : kRows) table.emplace_back(row.line, offered(row, "src/"));
  write("driver.fish", test_support::fish_driver("odd-tool.v2.fish", table));
  test_support::CompletionRows got =
      run_rows("PATH=" + test_support::sh_quote(bin_dir()) + ":\"$PATH\" fish --no-config ../driver.fish");
  for (auto& candidates : got)
    for (std::string& c : candidates) c = c.substr(0, c.find('\t'));
  test_support::expect_rows(got, table);
}

TEST_F(OddToolScripts, ElvishCompletesThroughTheProgram) {
  if (!test_support::have_shell("elvish")) GTEST_SKIP() << "elvish is not installed";
  CompletionTable table;
  for (const ScriptRow& row : kRows) table.emplace_back(row.line, offered(row, "src/"));
  test_support::expect_rows(complete_in_elvish("odd-tool.v2.elv", "odd-tool.v2", table, bin_dir()), table);
}

// Host and user names are each shell's own (the system's, as the shell reads them): a hinted value is
// offered what the shell's own function for them offers.
TEST_F(OddToolScripts, HostAndUserNamesAreTheShellsOwn) {
  const std::string hosts = "odd-tool.v2 a.tar --host l";
  const std::string users = "odd-tool.v2 a.tar --owner r";
  // What `command` prints, a name a line (up to a tab), sorted, those that begin with `prefix`.
  const auto names = [&](const std::string& command, std::string_view prefix) {
    std::istringstream lines(run(command));
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);) {
      line = line.substr(0, line.find('\t'));
      if (line.starts_with(prefix)) out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  };
  const auto sorted = [](test_support::CompletionRows rows) {
    for (auto& row : rows) {
      for (std::string& c : row) c = c.substr(0, c.find('\t'));
      std::sort(row.begin(), row.end());
    }
    return rows;
  };
  const CompletionTable in_bash = {{hosts, names("bash -c 'compgen -A hostname -- l'", "l")},
                                   {users, names("bash -c 'compgen -u -- r'", "r")}};
  test_support::expect_rows(sorted(complete_in_bash("odd-tool.v2", "_odd_2dtool_2ev2", in_bash, bin_dir())),
                            in_bash);
  if (test_support::have_shell("zsh")) {
    const CompletionTable in_zsh = {{hosts, {"hosts l"}}, {users, {"users r"}}};
    write("driver.zsh", test_support::zsh_driver("_odd-tool.v2", "_odd-tool.v2", in_zsh));
    test_support::expect_rows(
        run_rows("PATH=" + test_support::sh_quote(bin_dir()) + ":\"$PATH\" zsh -f ../driver.zsh"), in_zsh);
  }
  if (test_support::have_shell("fish")) {
    const CompletionTable in_fish = {{hosts, names("fish --no-config -c __fish_print_hostnames", "l")},
                                     {users, names("fish --no-config -c __fish_complete_users", "r")}};
    write("driver.fish", test_support::fish_driver("odd-tool.v2.fish", in_fish));
    test_support::expect_rows(sorted(run_rows("PATH=" + test_support::sh_quote(bin_dir()) +
                                              ":\"$PATH\" fish --no-config ../driver.fish")),
                              in_fish);
  }
  if (test_support::have_shell("elvish")) {
    // elvish has no names of its own: the script reads them from /etc/hosts and /etc/passwd
    const CompletionTable in_elvish = {
        {hosts, names("sed -e 's/#.*//' /etc/hosts | awk '{ for (i = 2; i <= NF; ++i) print $i }'", "l")},
        {users, names("cut -d: -f1 /etc/passwd", "r")}};
    test_support::expect_rows(
        sorted(complete_in_elvish("odd-tool.v2.elv", "odd-tool.v2", in_elvish, bin_dir())), in_elvish);
  }
}

// elvish loads the script as a module, from a directory of modules of a prefix (share/elvish/lib, as
// vesk installs its own), and shows the candidates with their descriptions.
TEST_F(OddToolScripts, ElvishLoadsTheScriptAsAModule) {
  if (!test_support::have_shell("elvish")) GTEST_SKIP() << "elvish is not installed";
  fs::create_directories(dir_ / "share" / "elvish" / "lib");
  fs::copy_file(dir_ / "odd-tool.v2.elv", dir_ / "share" / "elvish" / "lib" / "odd-tool.v2.elv");
  write("rc.elv", "use odd-tool.v2\n");
  test_support::TerminalSession elvish({"elvish", "-rc", (dir_ / "rc.elv").string()},
                                       elvish_setup(bin_dir()));
  elvish.type("odd-tool.v2 -v --\t");
  const std::string shown = "--level (<LEVEL> How hard to pack)";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (elvish.transcript().find(shown) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_NE(elvish.transcript().find(shown), std::string::npos) << elvish.transcript();
  // Escape closes the listing when it comes alone (elvish reads Escape and a key soon after it as one
  // key): the session ends with exit, or at worst when the test's end kills it.
  for (const char* key : {"\x1b", "\x15", "exit\n"}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    elvish.type(key);
  }
}

// zsh finds the script in $fpath under the program's name, and its function completes on every Tab,
// the first (which loads it) and those after.
TEST_F(OddToolScripts, ZshLoadsTheScriptFromFpath) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  // Stands in for a Tab press without a terminal. The scratch directory goes first in $fpath, and
  // -D keeps compinit from leaving a dump file. `_describe` is replaced by one that prints the
  // array named by its fourth argument. The completion variables are set by hand: zsh counts from
  // 1, so CURRENT=2 is "--le". The last line calls the function twice, first loading it and then
  // using it loaded.
  write("fpath.zsh", R"(fpath=($PWD/.. $fpath); autoload -Uz compinit; compinit -u -D
print -r -- $_comps[odd-tool.v2]
_describe() { print -rl -- "${(@P)4}" }
words=(odd-tool.v2 --le); CURRENT=2; PREFIX=--le
$_comps[odd-tool.v2]; $_comps[odd-tool.v2]
)");
  // The first line is the function registered for the program, then comes the same candidate once
  // for each call.
  EXPECT_EQ(run_here("zsh -f ../fpath.zsh"),
            "_odd-tool.v2\n--level:<LEVEL> How hard to pack\n"
            "--level:<LEVEL> How hard to pack\n");
  EXPECT_EQ(status_, 0);
}

// Each script appends the requests and answers to the file that ODD_TOOL_V2_COMPLETION_LOG names.
TEST_F(OddToolScripts, EachScriptLogsWhereItsVariableSays) {
  const std::string bash = run_here(
      "ODD_TOOL_V2_COMPLETION_LOG=../bash.log bash --norc --noprofile -c \"source ../odd-tool.v2; "
      "COMP_LINE='odd-tool.v2 --le'; COMP_POINT=\\${#COMP_LINE}; _odd_2dtool_2ev2 odd-tool.v2 --le "
      "odd-tool.v2\"");
  EXPECT_EQ(bash, "");
  EXPECT_EQ(read_file(dir_ / "bash.log"), "words: odd-tool.v2 --le\n--level\n:36\n");
  if (test_support::have_shell("zsh")) {
    write("driver.zsh", test_support::zsh_driver("_odd-tool.v2", "_odd-tool.v2", {{"odd-tool.v2 --le", {}}}));
    run_here("ODD_TOOL_V2_COMPLETION_LOG=../zsh.log zsh -f ../driver.zsh");
    EXPECT_EQ(read_file(dir_ / "zsh.log"),
              "words: odd-tool.v2 --le\n--level\t<LEVEL> How hard to pack\n:36\n");
  }
  if (test_support::have_shell("fish")) {
    write("driver.fish", test_support::fish_driver("odd-tool.v2.fish", {{"odd-tool.v2 --le", {}}}));
    run_here("ODD_TOOL_V2_COMPLETION_LOG=../fish.log fish --no-config ../driver.fish");
    EXPECT_EQ(read_file(dir_ / "fish.log"),
              "words: odd-tool.v2 --le\n--level\t<LEVEL> How hard to pack\n:36\n");
  }
  if (test_support::have_shell("elvish")) {
    // (The shell is started with this process's environment.)
    ::setenv("ODD_TOOL_V2_COMPLETION_LOG", (dir_ / "elvish.log").c_str(), 1);
    complete_in_elvish("odd-tool.v2.elv", "odd-tool.v2", {{"odd-tool.v2 --le", {"--level"}}}, bin_dir());
    ::unsetenv("ODD_TOOL_V2_COMPLETION_LOG");
    EXPECT_EQ(read_file(dir_ / "elvish.log"),
              "words: odd-tool.v2 --le\n--level\t<LEVEL> How hard to pack\n:36\n");
  }
}

// The scripts as the shells' checkers read them.
TEST_F(OddToolScripts, TheShellsCheckersFindNothing) {
  const struct {
    const char* checker;
    std::string command;
  } table[] = {
      {"shellcheck", "shellcheck --shell=bash --severity=style ../odd-tool.v2"},
      {"zsh", "zsh -n ../_odd-tool.v2"},
      {"fish", "fish --no-config --no-execute ../odd-tool.v2.fish"},
  };
  for (const auto& row : table) {
    if (!test_support::have_shell(row.checker)) continue;
    EXPECT_EQ(run(row.command), "") << row.checker;
    EXPECT_EQ(status_, 0) << row.checker;
  }
}

// --- programs whose names make the same names in a shell ---

// Programs named alike, in the scripts of one shell: a program on PATH offers "from-<its name>".
class SimilarNames : public test_support::CompletionScratch {
 protected:
  SimilarNames() : CompletionScratch("similar_names", {}, "d") {}

  void add_program(const std::string& name) {
    fs::create_directories(dir_ / "bin");
    write("bin/" + name, "#!/bin/sh\nprintf 'from-%s\\n:4\\n' '" + name + "'\n");
    fs::permissions(dir_ / "bin" / name, fs::perms::owner_all);
  }
  std::string run_with_programs(const std::string& command) {
    return run("PATH=" + test_support::sh_quote((dir_ / "bin").string()) + ":\"$PATH\" " + command);
  }
};

// Both scripts sourced into one bash, and into one fish: each program completes through itself, since
// the functions named after the one never replace the other's.
TEST_F(SimilarNames, TwoProgramsInOneShellEachCompleteThroughTheirOwn) {
  const std::pair<std::string, std::string> pairs[] = {
      {"x-y", "x_y"}, {"x.y", "x_y"}, {"x+y", "x_y"}, {"x-y", "x.y"}, {"x-y", "x_2dy"}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first + " and " + second);
    for (const std::string& name : {first, second}) {
      add_program(name);
      write(name + ".bash", *cl::completion_script(cl::Shell::Bash, name, name));
      write(name + ".fish", *cl::completion_script(cl::Shell::Fish, name, name));
    }
    const std::string expected = first + ": from-" + first + "\n" + second + ": from-" + second + "\n";
    write("driver.bash", "source ../" + first + ".bash; source ../" + second + ".bash\n" + "for p in " +
                             first + " " + second +
                             "; do\n"
                             "  COMP_LINE=\"$p \"; COMP_POINT=${#COMP_LINE}; COMPREPLY=()\n"
                             "  f=$(complete -p \"$p\"); f=${f#complete -F }; f=${f% *}\n"
                             "  \"$f\" \"$p\" '' \"$p\"; echo \"$p: ${COMPREPLY[*]}\"\n"
                             "done\n");
    EXPECT_EQ(run_with_programs("bash --norc --noprofile ../driver.bash"), expected);
    if (test_support::have_shell("fish")) {
      write("driver.fish", "source ../" + first + ".fish; source ../" + second + ".fish\n" + "for p in " +
                               first + " " + second + "\n  echo $p: (complete -C \"$p \")\nend\n");
      EXPECT_EQ(run_with_programs("fish --no-config ../driver.fish"), expected);
    }
  }
}

// --- man pages ---

TEST(OddTool, WritesItsOwnManPagesSafely) {
  // mkdtemp writes the final name over the XXXXXX in place, so the string cannot be const.
  std::string pattern = (fs::path(::testing::TempDir()) / "odd_tool_man_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  std::ofstream(dir / "victim") << "precious\n";
  fs::create_directory(dir / "man1");
  // A link already stands under the page's name and leads to the file outside man1, as its target
  // is resolved from man1. Opening that name for writing in the ordinary way would follow the link
  // and overwrite "precious".
  fs::create_symlink("../victim", dir / "man1" / "odd-tool.v2.1");

  const ProcessRun run = run_tool({"__generate", "man", (dir / "man1").string()});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(dir / "victim"), "precious\n");
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir / "man1")) {
    written.insert(entry.path().filename().string());
    // symlink_status looks at the entry itself. Plain status would follow a link left in place and
    // call it a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry.path())));
  }
  const std::vector<cl::ManPage> pages = cl::man_pages(odd_tool::kRoot);
  // Must stop the test on failure, because pages[0] is read below.
  ASSERT_EQ(pages.size(), 1u) << "a root without subcommands has one page";
  // Comparing the whole set also catches a stray file, such as a temporary one left beside the
  // page.
  EXPECT_EQ(written, std::set<std::string>{"odd-tool.v2.1"});
  EXPECT_EQ(read_file(dir / "man1" / "odd-tool.v2.1"), pages[0].text);

  // Joining an empty directory and a file name gives a relative path, so a page written by mistake
  // would land in the working directory. That is set to the scratch directory, where the check
  // below looks for it.
  const ProcessRun refused = run_tool({"__generate", "man", ""}, {.working_directory = dir.string()});
  EXPECT_EQ(refused.err,
            "error: invalid value '' for '<DIR>': a directory name cannot be empty\n\n"
            "Usage: odd-tool.v2 __generate man <DIR>\n\n"
            "For more information, try 'odd-tool.v2 __generate man --help'.\n");
  EXPECT_EQ(refused.status, 2);
  EXPECT_FALSE(fs::exists(dir / "odd-tool.v2.1")) << "a page was written into the working directory";
  fs::remove_all(dir);
}

}  // namespace
