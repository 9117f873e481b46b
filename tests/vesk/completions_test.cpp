// vesk-completions as a user runs it, and the scripts it prints as the shells run them.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string drain(int fd) {
  std::string text;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;)
    text.append(buffer.data(), static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// Runs vesk-completions with `args`; standard error goes to a file so that neither pipe can fill.
Outcome run_completions(std::vector<std::string> args) {
  args.insert(args.begin(), VESK_COMPLETIONS_PATH);
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  char err_path[] = "/tmp/vesk_completions_err_XXXXXX";
  const int err = mkstemp(err_path);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  Outcome run;
  run.out = drain(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  lseek(err, 0, SEEK_SET);
  run.err = drain(err);
  unlink(err_path);
  return run;
}

std::string sh_quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool have(const std::string& shell) {
  return std::system(("command -v " + shell + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(VeskCompletions, HelpIsAnAnswerOnStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    const Outcome run = run_completions({flag});
    EXPECT_EQ(run.out.rfind("Usage: vesk-completions <SHELL>\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("bash, zsh or fish"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

TEST(VeskCompletions, AMissingOrUnknownShellIsAUsageError) {
  const Outcome help = run_completions({"--help"});
  const std::pair<std::vector<std::string>, std::string> table[] = {
      {{}, "error: a shell is required\n\n"},
      {{"tcsh"}, "error: unknown shell 'tcsh'\n\n"},
      {{"Bash"}, "error: unknown shell 'Bash'\n\n"},
      {{"bash", "zsh"}, "error: only one shell may be given\n\n"},
      {{"--version"}, "error: unknown shell '--version'\n\n"},
  };
  for (const auto& [args, message] : table) {
    const Outcome run = run_completions(args);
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
    const Outcome run = run_completions({shell});
    EXPECT_EQ(run.status, 0) << shell;
    EXPECT_EQ(run.err, "") << shell;
    ASSERT_GE(run.out.size(), ending.size()) << shell;
    EXPECT_EQ(run.out.substr(run.out.size() - ending.size()), ending) << shell;
  }
}

// Each completed line's candidates, one a line, the lines ended by "@@".
std::vector<std::vector<std::string>> split_rows(const std::string& output) {
  std::vector<std::vector<std::string>> rows(1);
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line == "@@") {
      rows.emplace_back();
    } else if (!line.empty()) {
      rows.back().push_back(line);
    }
  }
  rows.pop_back();
  return rows;
}

using Table = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A scratch directory: the scripts and drivers at the top, files to complete in "files".
class VeskScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vesk_completions_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "files" / "notes");
    for (const char* name : {"body.txt", "draft.md"}) std::ofstream(dir_ / "files" / name) << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // The script vesk-completions prints for `shell`, saved as `name`.
  void save_script(const std::string& shell, const std::string& name) {
    const Outcome run = run_completions({shell});
    ASSERT_EQ(run.status, 0) << run.err;
    write(name, run.out);
  }

  // Runs `command` among the files; its standard output with standard error after it, by row.
  std::vector<std::vector<std::string>> run_rows(const std::string& command) {
    const std::string line = "cd " + sh_quote((dir_ / "files").string()) + " && " + command + " 2>&1";
    std::FILE* pipe = popen(line.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) return {};
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << out;
    return split_rows(out);
  }

  static void expect_rows(const std::vector<std::vector<std::string>>& got, const Table& table) {
    ASSERT_EQ(got.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(got[i], table[i].second) << table[i].first;
  }

  // The words of `line` quoted for a shell, with the empty last word after a trailing blank.
  static std::string words_of(const std::string& line) {
    std::string out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out += sh_quote(w) + " ";
    if (line.back() == ' ') out += "''";
    return out;
  }

  fs::path dir_;
};

TEST_F(VeskScripts, BashCompletesVesksCommandLine) {
  save_script("bash", "vesk.bash");
  const Table table = {
      // the visible commands and help: no hidden commands, no aliases
      {"vesk ",
       {"cleanup-session", "doctor", "gsd-setup", "help", "list", "list-working", "live", "new-alarm",
        "plugin-session-start", "poll", "reboot", "ring", "send", "session-resume", "setup", "stop",
        "whoami"}},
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
  std::string driver =
      "source ../vesk.bash || exit 1\n"
      "complete() { COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=(); _vesk; "
      "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort; echo @@; }\n";
  for (const auto& row : table) driver += "complete " + words_of(row.first) + "\n";
  write("driver.bash", driver);
  expect_rows(run_rows("bash --norc --noprofile ../driver.bash"), table);
}

TEST_F(VeskScripts, FishShowsVesksTextsBesideTheCandidates) {
  if (!have("fish")) GTEST_SKIP() << "fish is not installed";
  save_script("fish", "vesk.fish");
  const Table table = {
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
  std::string driver = "source ../vesk.fish; or exit 1\n";
  for (const auto& row : table) driver += "complete -C " + sh_quote(row.first) + "; echo @@\n";
  write("driver.fish", driver);
  auto got = run_rows("fish --no-config ../driver.fish");
  // fish describes files as it likes; only their names are compared
  for (auto& row : got)
    for (std::string& candidate : row)
      if (candidate.back() == '\t') candidate.pop_back();
  expect_rows(got, table);
}

TEST_F(VeskScripts, ZshDescribesVesksCommands) {
  if (!have("zsh")) GTEST_SKIP() << "zsh is not installed";
  save_script("zsh", "_vesk");
  // The completion system's primitives, replaced by functions that print what they are given.
  std::string driver =
      "compdef() { : }\n"
      "_describe() { print -rl -- \"${(@P)4}\" }\n"
      "_files() { print -r -- \"files $PREFIX\" }\n"
      "_message() { print -r -- \"message $*\" }\n"
      "complete() { words=(\"$@\"); CURRENT=$#words; PREFIX=$words[CURRENT]; _vesk; print @@ }\n"
      "source ../_vesk\n";
  const Table table = {
      {"vesk live signoff -",
       {"--message:<MESSAGE> Optional final commune message bundled with signoff",
        "-m:<MESSAGE> Optional final commune message bundled with signoff", "--help:Print help",
        "-h:Print help"}},
      {"vesk ring x -", {"--help:Print help", "-h:Print help"}},
      {"vesk poll ", {"message -r <ID>"}},
      {"vesk new-alarm --message-file ", {"files "}},
      {"vesk live pick-spec --resolve ", {"message -r <RESOLVE>"}},
  };
  for (const auto& row : table) driver += "complete " + words_of(row.first) + "\n";
  write("driver.zsh", driver);
  expect_rows(run_rows("zsh -f ../driver.zsh"), table);
}

}  // namespace
