// The tooling commands a program gets from one call (cmdline/tooling.hpp), in the program: its own
// command lines read, fail and show as they do without them, whatever its root is like; the commands
// themselves read under a root that requires arguments of its own; and the scripts made for any name.

#include "cli_parse/cmdline/tooling.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/manual.hpp"
#include "odd_tool.hpp"
#include "test_grammar.hpp"

namespace {

namespace cl = cli_parse::cmdline;

// A root that requires a subcommand, without showing its help for nothing at all; and one of its own
// hidden.
constexpr cl::Command kCtlSubs[] = {
    cl::Command("start").about("Start it"),
    cl::Command("stop").about("Stop it"),
    cl::Command("debug").hidden(),
};
constexpr cl::Command kCtl = cl::Command("ctl").subcommands(kCtlSubs).subcommand_required();

// Each root beside itself with the tooling commands: one with subcommands that shows its help for
// nothing (hidden subcommands, aliases, a nested one required, a version), one without subcommands that
// requires an argument, and one that requires a subcommand.
struct Roots {
  const cl::Command* own;
  const cl::Command* with_tooling;
};
const Roots kRoots[] = {
    {&test_grammar::kTool, &cl::with_tooling<test_grammar::kTool>()},
    {&odd_tool::kRoot, &cl::with_tooling<odd_tool::kRoot>()},
    {&kCtl, &cl::with_tooling<kCtl>()},
};

// `line`'s words after the program's name, with the empty word after a trailing blank when `completing`.
struct Words {
  Words(std::string_view program, const std::string& line, bool completing = false) {
    text.emplace_back(program);
    std::istringstream in(line);
    for (std::string w; in >> w;) text.push_back(w);
    if (completing && (line.empty() || line.back() == ' ')) text.emplace_back();
    for (const std::string& w : text) views.push_back(w);
  }
  std::vector<std::string> text;
  std::vector<std::string_view> views;
};

// What a parse of `words` gives, as text: the error as shown with its status, or the matches
// (test_grammar::dump, against `shown_as`).
std::string outcome(const cl::Command& root, const cl::Command& shown_as, const Words& words) {
  auto parsed = root.try_parse(words.views);
  if (!parsed) return "status " + std::to_string(parsed.error().exit_code()) + "\n" + parsed.error().text();
  return "ok " + test_grammar::dump(*parsed, shown_as);
}

// Command lines of every kind for the three roots (each is some root's, and an error for the others):
// help and version, nothing at all, subcommands given or missing, positionals, options, errors with
// suggestions, and words that resemble the tooling commands or name them where no command may stand.
// (A line that names one where a command may stand reaches it, as it reaches any hidden command:
// `help __generate` shows its help; see ItsCommandsStandAlone... below.)
const std::string kLines[] = {
    "",
    "--help",
    "-h",
    "--version",
    "help",
    "help add",
    "help help",
    "x",
    "ad",
    "add",
    "add a.txt --force --dry-run",
    "put a.txt -t x -t y",
    "run job -- a b",
    "list --all --one",
    "remote",
    "remote push main",
    "secret",
    "start",
    "stop now",
    "debug",
    "a.tar",
    "a.tar x y",
    "-v --level best a.tar",
    "--level=slow a.tar",
    "--out",
    "--gen",
    "__complet",
    "__generat",
    "__completeNoDes",
    "a.tar __generate",
    "a.tar -- __complete",
    "--__complete",
};

TEST(Tooling, TheProgramsOwnCommandLinesAreReadAndShownAsWithoutIt) {
  for (const Roots& roots : kRoots) {
    SCOPED_TRACE(std::string(roots.own->name()));
    for (const std::string& line : kLines) {
      const Words words(roots.own->name(), line);
      EXPECT_EQ(outcome(*roots.with_tooling, *roots.with_tooling, words),
                outcome(*roots.own, *roots.own, words))
          << '"' << line << '"';
    }
  }
}

TEST(Tooling, TheToolingCommandsShowNowhere) {
  for (const Roots& roots : kRoots) {
    SCOPED_TRACE(std::string(roots.own->name()));
    const std::vector<cl::ManPage> pages = cl::man_pages(*roots.own);
    const std::vector<cl::ManPage> shown = cl::man_pages(*roots.with_tooling);
    ASSERT_EQ(shown.size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(shown[i].file_name, pages[i].file_name);
      EXPECT_EQ(shown[i].text, pages[i].text) << pages[i].file_name;
    }
    EXPECT_EQ(cl::markdown_reference(*roots.with_tooling), cl::markdown_reference(*roots.own));
    for (const std::string line : {"", "_", "__", "__gen", "h", "help ", "help _", "-", "--", "a.tar ",
                                   "add ", "remote ", "-- _", "a.tar __generate "}) {
      const Words words(roots.own->name(), line, /*completing=*/true);
      EXPECT_EQ(cl::complete(*roots.with_tooling, words.views), cl::complete(*roots.own, words.views))
          << '"' << line << '"';
    }
  }
}

// The root requires ARCHIVE, takes LEVEL from a list, and shows its help for nothing: none of it stands
// in the way of the tooling commands, which the program answers as the scripts expect.
TEST(Tooling, ItsCommandsStandAloneUnderARootThatRequiresArguments) {
  const cl::Command& root = cl::with_tooling<odd_tool::kRoot>();
  // The root's level is left as it is: no default for LEVEL, no error for the missing ARCHIVE.
  const struct {
    std::string line;
    std::string matches;  // as test_grammar::dump shows them
  } table[] = {
      {"__complete odd-tool.v2 --le", "ok odd-tool.v2{} > __complete{words=odd-tool.v2}"},
      {"__completeNoDesc odd-tool.v2 ", "ok odd-tool.v2{} > __completeNoDesc{words=odd-tool.v2}"},
      {"__generate bash", "ok odd-tool.v2{} > __generate{} > bash{}"},
      {"__generate man pages", "ok odd-tool.v2{} > __generate{} > man{dir=?}"},
      {"__generate reference", "ok odd-tool.v2{} > __generate{} > reference{}"},
  };
  for (const auto& row : table)
    EXPECT_EQ(outcome(root, root, Words(root.name(), row.line, /*completing=*/true)), row.matches);
  // Nothing, or an unknown script, under `__generate`: its own help and errors.
  EXPECT_EQ(outcome(root, root, Words(root.name(), "__generate")).substr(0, 9), "status 2\n");
  EXPECT_NE(outcome(root, root, Words(root.name(), "__generate csh"))
                .find("error: unrecognized subcommand 'csh' for 'odd-tool.v2 __generate'"),
            std::string::npos);
}

// --- the scripts, for any name ---

// Where each shell's script names the program (where the shell registers it), the command that answers
// it, and the names derived from the program's: every shell of the table, for names that are no shell
// identifiers. A shell without its lines here fails the test.
struct ScriptNames {
  std::string program;
  std::string command;
  std::string identifier;  // what bash's and fish's functions are made of
  std::string log_variable;
};

std::vector<std::string> lines_naming(cl::Shell shell, const ScriptNames& n) {
  switch (shell) {
    case cl::Shell::Bash:
      return {"\ncomplete -F _" + n.identifier + " " + n.program + "\n", "\n_" + n.identifier + "() {\n",
              "\n_" + n.identifier + "_words() {\n",
              "out=$(" + n.command + " __completeNoDesc \"${words[@]}\""};
    case cl::Shell::Zsh:
      return {"#compdef " + n.program + "\n", "\n_" + n.program + "() {\n",
              "  compdef _" + n.program + " " + n.program + "\nfi\n", "out=$(" + n.command + " __complete "};
    case cl::Shell::Fish:
      return {"\nfunction __" + n.identifier + "_complete\n",
              "\ncomplete -c " + n.program + " -f -k -a '(__" + n.identifier + "_complete)'\n",
              "(" + n.command + " __complete (commandline -opc)"};
    case cl::Shell::Elvish:
      return {"\nset edit:completion:arg-completer['" + n.program + "'] = {|@words|\n",
              "[(e:" + n.command + " __complete $@words 2>/dev/null)]"};
  }
  return {};
}

TEST(Tooling, EveryShellsScriptNamesTheProgram) {
  const ScriptNames table[] = {
      {"vesk", "vesk-completions", "vesk", "VESK_COMPLETION_LOG"},
      {"odd-tool.v2", "odd-tool.v2", "odd_2dtool_2ev2", "ODD_TOOL_V2_COMPLETION_LOG"},
      {"7z", "7z", "7z", "_7Z_COMPLETION_LOG"},
      {"g++", "g++-tools", "g_2b_2b", "G___COMPLETION_LOG"},
      {"Mixed_Case", "mc", "Mixed_5fCase", "MIXED_CASE_COMPLETION_LOG"},
      {"x_2dy", "x_2dy", "x_5f2dy", "X_2DY_COMPLETION_LOG"},  // not x-y's
  };
  const std::regex placeholder("@[A-Z_]+@");
  for (const cl::ShellRow& shell : cl::kShells) {
    for (const ScriptNames& row : table) {
      SCOPED_TRACE(std::string(shell.name) + " " + row.program);
      const auto script = cl::completion_script(shell.shell, row.program, row.command);
      ASSERT_TRUE(script);
      const std::vector<std::string> lines = lines_naming(shell.shell, row);
      ASSERT_FALSE(lines.empty()) << "no lines for " << shell.name;
      for (const std::string& line : lines)
        EXPECT_NE(script->find(line), std::string::npos) << line << "\n" << *script;
      EXPECT_NE(script->find(row.log_variable), std::string::npos) << *script;
      EXPECT_FALSE(std::regex_search(*script, placeholder)) << *script;
    }
  }
}

TEST(Tooling, NamesAScriptCannotHoldAreRefused) {
  EXPECT_TRUE(cl::is_script_name("odd-tool.v2"));
  const struct {
    std::string program;
    std::string command;
    std::string error;
  } table[] = {
      {"", "tool", "'' cannot name a program"},
      {"-x", "tool", "'-x' cannot name a program"},
      {"a b", "tool", "'a b' cannot name a program"},
      {"it's", "tool", "'it\\'s' cannot name a program"},
      {"caf\xc3\xa9", "tool", "'caf\xc3\xa9' cannot name a program"},
      {"tool", "/usr/bin/tool", "'/usr/bin/tool' cannot name a program"},
      {"tool", "x\n\x1b[2J", "'x\\n\\u{1b}[2J' cannot name a program"},  // escaped as shown
      {"tool", "$(rm -rf ~)", "'$(rm -rf ~)' cannot name a program"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.program + " " + row.command));
    EXPECT_FALSE(cl::is_script_name(row.program) && cl::is_script_name(row.command));
    for (const cl::ShellRow& shell : cl::kShells) {
      const auto script = cl::completion_script(shell.shell, row.program, row.command);
      ASSERT_FALSE(script);
      EXPECT_TRUE(script.error().starts_with(row.error)) << script.error();
    }
  }
}

}  // namespace
