// Completion scripts, run in the real shells: bash completes through its completion function, fish
// through `complete -C`, and zsh through its completion function with the completion system's
// primitives replaced by ones that print what they are given.

#include "cli_parse/cmdline/completion.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "test_grammar.hpp"
#include "test_support/shell_completion.hpp"

namespace {

namespace fs = std::filesystem;
using cmdline::Arg;
using cmdline::Command;
using cmdline::Shell;
using cmdline::ValueType;
using test_support::CompletionTable;
using test_support::sh_quote;
using test_support::split_rows;

// A second grammar: a path option, a boolean value, and texts full of what shells treat specially.
constexpr std::string_view kNasty =
    R"(it's "quoted" $HOME `id` $(touch pwned) a|b [x] {y,z} \n C:\\dir %s: ; & * ~ !)";
constexpr Arg kPackArgs[] = {
    Arg("out").long_name("out").short_name('o').value_name("FILE").value_type(ValueType::Path).help(kNasty),
    Arg("strict").long_name("strict").value_name("BOOL").value_type(ValueType::Bool),
    Arg("verbose").long_name("verbose").short_name('v').action(cmdline::Action::SetTrue),
    Arg("inputs").value_name("INPUTS").value_type(ValueType::Path).one_or_more(),
};
constexpr Command kPackSubs[] = {
    Command("pack").args(kPackArgs).about(kNasty),
    Command("ns:get").about("A name with a colon"),
};
constexpr Command kPacker = Command("pack-er").subcommands(kPackSubs);

// The completion function of a program: its name made an identifier, behind an underscore.
std::string function_of(const Command& root) {
  std::string name = "_" + std::string(root.name());
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// A scratch directory holding a few files to complete, the script under test and a driver.
class Completion : public test_support::CompletionScratch {
 protected:
  Completion() : CompletionScratch("completion", {"alpha.txt", "beta.md"}, "sub") {}

  // Completes each line of `table` with the bash script for `root` and expects the table's candidates.
  // Candidates come back sorted: bash sorts them itself.
  void expect_bash(const Command& root, const CompletionTable& table) {
    write("script.bash", cmdline::completion_script(root, Shell::Bash));
    expect_bash_rows("script.bash", function_of(root), table);
  }
};

using Rows = test_support::CompletionRows;

TEST(Shells, AreKnownByTheirNamesOnly) {
  for (Shell shell : cmdline::kShells) EXPECT_EQ(cmdline::parse_shell(cmdline::shell_name(shell)), shell);
  for (std::string_view name : {"", "Bash", "tcsh", "bash ", "fish.fish"})
    EXPECT_FALSE(cmdline::parse_shell(name).has_value()) << name;
}

TEST_F(Completion, BashFollowsTheTreeAsTheParserReadsIt) {
  // Each row: the command line so far, and what completes its last word.
  const CompletionTable table = {
      // visible subcommands and the built-in help; neither hidden ones nor aliases
      {"tool ", {"add", "help", "list", "remote", "run"}},
      {"tool a", {"add"}},
      {"tool remote p", {"prune", "push"}},
      // an alias or a hidden name is followed like the name
      {"tool put -",
       {"--count", "--dry-run", "--force", "--help", "--level", "--message", "--small", "--tag", "-f", "-h",
        "-m", "-t"}},
      {"tool secret --", {"--help"}},
      {"tool -", {"--help", "--version", "-V", "-h"}},
      {"tool remote push -", {"--help", "-h"}},
      // help completes the names of subcommands at every level, and only them
      {"tool help ", {"add", "list", "remote", "run"}},
      {"tool help remote ", {"prune", "push"}},
      {"tool help remote push ", {}},
      {"tool help nothing ", {}},
      // a path positional completes files; the value of an option is not a positional
      {"tool add ", {"alpha.txt", "beta.md", "sub"}},
      {"tool add a", {"alpha.txt"}},
      {"tool add --count ", {}},
      {"tool add --count 3 ", {"alpha.txt", "beta.md", "sub"}},
      {"tool add --count=3 b", {"beta.md"}},
      {"tool add -fm ", {}},
      {"tool add -fm text b", {"beta.md"}},
      {"tool add -mtext b", {"beta.md"}},
      {"tool add -- ", {"alpha.txt", "beta.md", "sub"}},
      {"tool add -- -", {}},
      {"tool add x ", {}},
      // after the first value of a rest-of-line positional, dashes are values too
      {"tool run name -", {"--help", "-h"}},
      {"tool run name first -", {}},
      // once a positional is taken, a command's subcommands are no longer recognised
      {"tool unknown ", {}},
  };
  expect_bash(test_grammar::kTool, table);
}

TEST_F(Completion, BashCompletesValuesByTheirType) {
  // Readline splits "--out=a" into "--out", "=" and "a"; rows spell that split out.
  const CompletionTable table = {
      {"pack-er pack --out ", {"alpha.txt", "beta.md", "sub"}},
      {"pack-er pack -o a", {"alpha.txt"}},
      {"pack-er pack -vo b", {"beta.md"}},
      {"pack-er pack --out = ", {"alpha.txt", "beta.md", "sub"}},
      {"pack-er pack --out = a", {"alpha.txt"}},
      {"pack-er pack --strict ", {"false", "true"}},
      {"pack-er pack --strict = t", {"true"}},
      // without '=' among its word breaks, readline replaces the whole word
      {"pack-er pack --strict=t", {"--strict=true"}},
      {"pack-er pack --out=a", {"--out=alpha.txt"}},
      {"pack-er pack --strict false ", {"alpha.txt", "beta.md", "sub"}},
      {"pack-er pack x y ", {"alpha.txt", "beta.md", "sub"}},
      {"pack-er ", {"help", "ns:get", "pack"}},
  };
  expect_bash(kPacker, table);
}

TEST_F(Completion, BashKeepsItsStateInLocals) {
  // Sourcing runs nothing from the texts, and completing leaves no variable behind.
  write("script.bash", cmdline::completion_script(kPacker, Shell::Bash));
  write("driver.bash",
        "COMP_WORDS=(pack-er pack --out x ''); COMP_CWORD=4; COMPREPLY=()\n"
        "compgen -v > ../before.txt\n"
        "source ../script.bash\n"
        "_pack_er\n"
        "compgen -v > ../after.txt\n"
        "diff ../before.txt ../after.txt && complete -p pack-er\n");
  const std::string out = run("bash --norc --noprofile ../driver.bash");
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(out, "complete -F _pack_er pack-er\n");
  EXPECT_FALSE(fs::exists(dir_ / "files" / "pwned"));
}

TEST_F(Completion, FishOffersCandidatesWithTheirDescriptions) {
  if (!test_support::have_shell("fish")) GTEST_SKIP() << "fish is not installed";
  write("script.fish", cmdline::completion_script(kPacker, Shell::Fish) +
                           cmdline::completion_script(test_grammar::kTool, Shell::Fish));
  const CompletionTable table = {
      {"pack-er ",
       {"pack\t" + std::string(kNasty), "ns:get\tA name with a colon",
        "help\tPrint this message or the help of the given subcommand(s)"}},
      {"pack-er pack --o", {"--out\t<FILE> " + std::string(kNasty)}},
      {"pack-er pack --out=a", {"--out=alpha.txt"}},
      {"pack-er pack -o ", {"alpha.txt", "beta.md", "sub/"}},
      {"pack-er pack -vo b", {"beta.md"}},
      {"pack-er pack --strict ", {"true", "false"}},
      {"pack-er pack x ", {"alpha.txt", "beta.md", "sub/"}},
      {"tool put --c", {"--count\t<COUNT> How many"}},
      {"tool secret -", {"--help\tPrint help", "-h\tPrint help"}},
      {"tool help remote ", {"push\tPush a branch", "prune\tPrune stale branches"}},
      {"tool add --count ", {}},
      {"tool run name first -", {}},
  };
  write("driver.fish", test_support::fish_driver("script.fish", table));
  const Rows got = split_rows(run("fish --no-config ../driver.fish"));
  ASSERT_EQ(got.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::vector<std::string> candidates = got[i];
    // fish describes files as it likes; the names are what matter
    if (!candidates.empty() && table[i].second.size() == candidates.size())
      for (std::size_t k = 0; k < candidates.size(); ++k)
        if (table[i].second[k].find('\t') == std::string::npos)
          candidates[k] = candidates[k].substr(0, candidates[k].find('\t'));
    EXPECT_EQ(candidates, table[i].second) << table[i].first;
  }
  EXPECT_FALSE(fs::exists(dir_ / "files" / "pwned"));
}

// The zsh completion system's primitives, replaced by functions that print what they get.
constexpr std::string_view kZshStubs = R"(
compdef() { print -r -- "compdef $*" }
_describe() { print -rl -- "${(@P)4}" }
_files() { print -r -- "files $PREFIX" }
_message() { print -r -- "message $*" }
compadd() { print -r -- "compadd $*" }
compset() { [[ $1 == -P ]] && PREFIX=${PREFIX#*=} }
complete() { words=("$@"); CURRENT=$#words; PREFIX=$words[CURRENT]; $function; print @@ }
)";

TEST_F(Completion, ZshDescribesCandidatesAndValues) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  write("_pack_er", cmdline::completion_script(kPacker, Shell::Zsh));
  write("_tool", cmdline::completion_script(test_grammar::kTool, Shell::Zsh));
  const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> table = {
      {"_pack_er",
       "pack-er ",
       {"pack:" + std::string(kNasty), "ns\\:get:A name with a colon",
        "help:Print this message or the help of the given subcommand(s)"}},
      {"_pack_er",
       "pack-er pack --o",
       {"--out:<FILE> " + std::string(kNasty), "-o:<FILE> " + std::string(kNasty), "--strict:<BOOL>",
        "--verbose", "-v", "--help:Print help", "-h:Print help"}},
      {"_pack_er", "pack-er pack --out=a", {"files a"}},
      {"_pack_er", "pack-er pack -vo ", {"files "}},
      {"_pack_er", "pack-er pack --strict ", {"compadd -- true false"}},
      {"_tool", "tool put --count ", {"message -r <COUNT>"}},
      {"_tool", "tool put --count 1 ", {"files "}},
      {"_tool", "tool put -fm x ", {"files "}},
      {"_tool", "tool secret ", {}},
      {"_tool", "tool help remote ", {"push:Push a branch", "prune:Prune stale branches"}},
      {"_tool", "tool run name first -", {"message -r <REST>"}},
  };
  std::string driver(kZshStubs);
  driver += "source ../_pack_er\nsource ../_tool\n";
  for (const auto& [function, line, expected] : table)
    driver += "function=" + function + " complete " + test_support::shell_words(line) + "\n";
  write("driver.zsh", driver);
  std::vector<std::vector<std::string>> got = split_rows(run("zsh -f ../driver.zsh"));
  // Sourcing registers each completion first.
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(std::vector<std::string>(got[0].begin(), got[0].begin() + 2),
            (std::vector<std::string>{"compdef _pack_er pack-er", "compdef _tool tool"}));
  got[0].erase(got[0].begin(), got[0].begin() + 2);
  ASSERT_EQ(got.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(got[i], std::get<2>(table[i])) << std::get<1>(table[i]);
  EXPECT_FALSE(fs::exists(dir_ / "files" / "pwned"));
}

TEST_F(Completion, ZshFindsTheScriptInFpath) {
  if (!test_support::have_shell("zsh")) GTEST_SKIP() << "zsh is not installed";
  fs::create_directory(dir_ / "functions");
  write("functions/_tool", cmdline::completion_script(test_grammar::kTool, Shell::Zsh));
  const std::string out =
      run("zsh -f -c 'fpath=($PWD/../functions $fpath); autoload -Uz compinit; compinit -u -D; "
          "print -r -- $_comps[tool]'");
  EXPECT_EQ(out, "_tool\n");
}

TEST(CompletionScripts, ParseInEveryShell) {
  // Every script is at least valid syntax for its shell.
  const std::pair<Shell, std::string> checks[] = {{Shell::Bash, "bash --norc --noprofile -n"},
                                                  {Shell::Zsh, "zsh -f -n"},
                                                  {Shell::Fish, "fish --no-config -n"}};
  for (const auto& [shell, command] : checks) {
    if (!test_support::have_shell(cmdline::shell_name(shell))) continue;
    for (const Command* root : {&test_grammar::kTool, &kPacker}) {
      const std::string path = (fs::path(::testing::TempDir()) / "completion_parse_check").string();
      std::ofstream(path, std::ios::binary) << cmdline::completion_script(*root, shell);
      EXPECT_EQ(std::system((command + " " + sh_quote(path) + " >/dev/null 2>&1").c_str()), 0)
          << cmdline::shell_name(shell) << " " << root->name();
      fs::remove(path);
    }
  }
}

}  // namespace
