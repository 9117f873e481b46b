#include "test_support/shell_completion.hpp"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "test_support/process.hpp"

namespace test_support {

namespace fs = std::filesystem;

// A single quote cannot be escaped inside single quotes, so the string is closed, an escaped quote
// added and the string reopened: it's becomes 'it'\''s'.
std::string sh_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool have_shell(std::string_view name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

CompletionRows split_rows(const std::string& output) {
  // The last row is the one still open, and each "@@" opens another. The final pop drops that open
  // row, empty or cut short: "a\n@@\nb\n" gives one row holding "a".
  CompletionRows rows(1);
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line == "@@") {
      rows.emplace_back();
    } else {
      rows.back().push_back(line);
    }
  }
  rows.pop_back();
  return rows;
}

// Rows are emptied but not dropped, so they still match table lines by index. In bash, printf
// prints one blank line for an empty COMPREPLY, which would otherwise count as a candidate.
CompletionRows without_empty(CompletionRows rows) {
  for (auto& row : rows) row.erase(std::remove(row.begin(), row.end(), ""), row.end());
  return rows;
}

std::string shell_words(const std::string& line) {
  std::string out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out += sh_quote(w) + " ";
  // Reading by words skips blanks, so a trailing one would be lost: "vesk " must become 'vesk' ''
  // for the empty word to be the one completed.
  if (line.empty() || line.back() == ' ') out += "''";
  return out;
}

std::string fish_driver(std::string_view script, const CompletionTable& table) {
  std::string driver = "source ../" + std::string(script) + "; or exit 1\n";
  for (const auto& row : table) driver += "complete -C " + sh_quote(row.first) + "; echo @@\n";
  return driver;
}

std::string zsh_driver(std::string_view script, std::string_view function, const CompletionTable& table) {
  std::string driver = R"(compdef() { : }
_describe() { print -rl -- "${(@P)4}" }
_files() { print -r -- "files $PREFIX" }
_directories() { print -r -- "directories $PREFIX" }
_command_names() { print -r -- "commands $PREFIX" }
_hosts() { print -r -- "hosts $PREFIX" }
_users() { print -r -- "users $PREFIX" }
compset() { [[ $1 == -P ]] && PREFIX=${PREFIX#*=} }
complete() {
  words=("$@"); CURRENT=$#words; PREFIX=$words[CURRENT]
  [[ $PREFIX == [\"\']* && $PREFIX != (\"*\"|\'*\') ]] && PREFIX=${PREFIX[2,-1]}
  )" + std::string(function) +
                       R"(; print @@
}
source ../)" + std::string(script) +
                       "\n";
  for (const auto& row : table) driver += "complete " + shell_words(row.first) + "\n";
  return driver;
}

void expect_rows(const CompletionRows& got, const CompletionTable& table) {
  ASSERT_EQ(got.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(got[i], table[i].second) << table[i].first;
}

CompletionScratch::CompletionScratch(std::string name, std::vector<std::string> files, std::string directory)
    : name_(std::move(name)), files_(std::move(files)), directory_(std::move(directory)) {}

void CompletionScratch::SetUp() {
  std::string pattern = (fs::path(::testing::TempDir()) / (name_ + "_XXXXXX")).string();
  // mkdtemp replaces the X's in place, so the pattern holds the real directory name afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
  fs::create_directories(dir_ / "files" / directory_);
  for (const std::string& file : files_) std::ofstream(dir_ / "files" / file) << "x";
}

void CompletionScratch::TearDown() { fs::remove_all(dir_); }

void CompletionScratch::write(const std::string& name, const std::string& text) const {
  std::ofstream(dir_ / name, std::ios::binary) << text;
}

std::string CompletionScratch::run(const std::string& command) {
  const std::string line = "cd " + sh_quote((dir_ / "files").string()) + " && " + command + " 2>&1";
  const ProcessRun ran = run_process({"/bin/sh", "-c", line});
  status_ = ran.status;
  return ran.out + ran.err;
}

CompletionRows CompletionScratch::run_rows(const std::string& command) {
  const std::string out = run(command);
  EXPECT_EQ(status_, 0) << out;
  return without_empty(split_rows(out));
}

namespace {

// Types each line of `table` and Tab into `shell`, waiting after each for the completion to append its
// row to `rows` before `reset` clears the line; the rows, once the shell has been told `quit`.
CompletionRows complete_each(TerminalSession& shell, std::string_view name, const CompletionTable& table,
                             const fs::path& rows, std::string_view reset, std::string_view quit) {
  const auto read_rows = [&] {
    std::ifstream in(rows);
    return split_rows(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  };
  const auto completed = [&] { return read_rows().size(); };
  for (std::size_t i = 0; i < table.size(); ++i) {
    shell.type(table[i].first + "\t");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (completed() <= i && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (completed() <= i) {
      ADD_FAILURE() << name << " did not complete \"" << table[i].first << "\":\n" << shell.transcript();
      shell.type(reset);
      break;
    }
    shell.type(reset);
  }
  shell.type(quit);
  EXPECT_EQ(shell.wait(), 0) << shell.transcript();
  return without_empty(read_rows());
}

std::string path_with(const std::string& path) {
  const char* inherited = std::getenv("PATH");
  return path + ":" + (inherited != nullptr ? inherited : "/usr/bin:/bin");
}

}  // namespace

CompletionRows CompletionScratch::complete_in_bash(std::string_view script, std::string_view function,
                                                   const CompletionTable& table, const std::string& path) {
  if (table.empty()) return {};
  const std::string command = table.front().first.substr(0, table.front().first.find(' '));
  // Each completion appends its candidates, then "@@", to rows.txt.
  write("probe.bash",
        "source ../" + std::string(script) + " || exit 1\n__probe() { " + std::string(function) +
            " \"$@\"; { printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort; echo @@; } >>../rows.txt; }\n"
            "complete -F __probe " +
            command + "\n");
  const ProcessSetup setup{.environment = {{"PATH", path_with(path)},
                                           {"PS1", "$ "},
                                           {"INPUTRC", "/dev/null"},
                                           {"HISTFILE", "/dev/null"},
                                           {"TERM", "dumb"}},
                           .terminal_columns = 500,
                           .working_directory = (dir_ / "files").string()};
  TerminalSession bash({"bash", "--norc", "--noprofile", "-i"}, setup);
  bash.type("source ../probe.bash\n");
  // unix-line-discard: the next line starts afresh
  return complete_each(bash, "bash", table, dir_ / "rows.txt", "\x15", "exit\n");
}

ProcessSetup CompletionScratch::elvish_setup(const std::string& path) const {
  // Its history, the daemon that keeps it, its settings and modules in the scratch directory, not the
  // user's (nor in /tmp).
  return ProcessSetup{.environment = {{"PATH", path_with(path)},
                                      {"TERM", "dumb"},
                                      {"HOME", dir_.string()},
                                      {"XDG_CONFIG_HOME", (dir_ / "config").string()},
                                      {"XDG_STATE_HOME", (dir_ / "state").string()},
                                      {"XDG_DATA_HOME", (dir_ / "data").string()},
                                      {"XDG_DATA_DIRS", (dir_ / "share").string()},
                                      {"XDG_RUNTIME_DIR", (dir_ / "run").string()}},
                      .terminal_columns = 500,
                      .working_directory = (dir_ / "files").string()};
}

CompletionRows CompletionScratch::complete_in_elvish(std::string_view script, std::string_view program,
                                                     const CompletionTable& table, const std::string& path,
                                                     bool descriptions) {
  if (table.empty()) return {};
  // The script's completer, wrapped: each completion appends the candidates that elvish's matcher keeps
  // for the word under completion (without one set in $edit:completion:matcher, elvish keeps those
  // that begin with the word, as edit:match-prefix does) (with what elvish shows for each, when asked), then "@@", to
  // rows.txt, and offers elvish nothing, so that the next line is typed at the prompt.
  write(
      "probe.elv",
      R"(use re
use str
eval (slurp < ../)" +
          std::string(script) +
          R"()
var complete = $edit:completion:arg-completer[')" +
          std::string(program) +
          R"(']
set edit:completion:arg-completer[')" +
          std::string(program) +
          R"('] = {|@words|
  var candidates = [($complete $@words)]
  var kept = [(for c $candidates { put $c[stem] } | edit:match-prefix $words[-1])]
  for i [(range (count $candidates))] {
    if $kept[$i] {
      var c = $candidates[$i]
      var shown = ''
      if )" +
          std::string(descriptions ? "$true" : "$false") +
          R"( { set shown = "\t"(re:replace (str:from-codepoints 27)'\[[0-9;]*m' '' (to-string $c[display])) }
      print $c[stem]$shown"\n" >> ../rows.txt
    }
  }
  print "@@\n" >> ../rows.txt
}
)");
  TerminalSession elvish({"elvish", "-rc", (dir_ / "probe.elv").string()}, elvish_setup(path));
  // kill-line-left: the next line starts afresh
  return complete_each(elvish, "elvish", table, dir_ / "rows.txt", "\x15", "exit\n");
}

}  // namespace test_support
