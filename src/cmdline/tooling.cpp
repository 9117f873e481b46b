// The tooling commands of a program: its completion scripts from the templates of
// src/cmdline/completion_scripts/ (built in by cmake/embed_text.cmake), its completion answer, its man
// pages and its reference.

#include "cli_parse/cmdline/tooling.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/manual.hpp"
#include "cli_parse/support/escape.hpp"
#include "cli_parse/support/io.hpp"
#include "cli_parse/support/path.hpp"

namespace cli_parse::cmdline {
namespace detail {

bool cli_parse_value(std::string_view text, ManDirectory& directory, std::string& error) {
  if (text.empty()) {
    error = "a directory name cannot be empty";
    return false;
  }
  directory.path = support::path_from_word(text);
  return true;
}

}  // namespace detail

namespace {

bool letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The name of shell functions made from the program's: its letters and digits, and every other
// character as `_` and its two hexadecimal digits ("my-tool.v2" → "my_2dtool_2ev2", "my_tool" →
// "my_5ftool"). `_` always begins such a pair, so two names never make one.
std::string identifier(std::string_view name) {
  constexpr std::string_view digits = "0123456789abcdef";
  std::string out;
  for (const char c : name) {
    if (letter_or_digit(c)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '_';
      out += digits[byte >> 4U];
      out += digits[byte & 0xFU];
    }
  }
  return out;
}

// "my-tool.v2" → "MY_TOOL_V2_COMPLETION_LOG"; "7z" → "_7Z_COMPLETION_LOG".
std::string log_variable(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (!letter_or_digit(c)) c = '_';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (out.front() >= '0' && out.front() <= '9') out.insert(out.begin(), '_');
  return out + "_COMPLETION_LOG";
}

// A template's lines that `parts` asks for: the lines from "@HINTS@" to "@END@" (the lines of those
// markers left out) only for a program whose values have hints.
std::string script_lines(std::string_view script, ScriptParts parts) {
  std::string out;
  bool kept = true;
  while (!script.empty()) {
    const std::size_t end = std::min(script.find('\n'), script.size() - 1) + 1;
    const std::string_view line = script.substr(0, end);
    script.remove_prefix(end);
    if (line.starts_with("@HINTS@")) {
      kept = parts.value_hints;
    } else if (line.starts_with("@END@")) {
      kept = true;
    } else if (kept) {
      out += line;
    }
  }
  return out;
}

void replace_all(std::string& text, std::string_view token, std::string_view value) {
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
}

// A path as messages show it: quoted, with what could drive a terminal escaped.
std::string shown(std::string_view path) { return "'" + support::display_word(path) + "'"; }

int answer_completion(const Command& program, Matches& matches, bool descriptions,
                      const ReportStreams& streams) {
  const auto paths = matches.take_many<std::filesystem::path>("words");
  std::vector<std::string> texts;  // the words as they were given (support/path.hpp)
  for (const std::filesystem::path& p : *paths) texts.push_back(support::word_from_path(p));
  const std::vector<std::string_view> words(texts.begin(), texts.end());
  return report_output(render_completion(complete(program, words), descriptions), streams);
}

// Each page becomes a regular file of its own in the directory, whatever had its name before (see
// support::replace_file): whoever else may write to the directory cannot make the program write anywhere
// else, nor wait.
int write_man_pages(const Command& program, Matches& matches, const ReportStreams& streams) {
  const std::filesystem::path dir = matches.take_one<detail::ManDirectory>("dir")->path;
  if (const auto made = support::make_directories(support::word_from_path(dir)); !made) {
    (void)support::write_all(streams.err, "error: cannot create the directory " + shown(made.error().path) +
                                              ": " + std::strerror(made.error().error) + "\n");
    return kExitFailure;
  }
  for (const ManPage& page : man_pages(program)) {
    const std::filesystem::path file = dir / page.file_name;
    if (const auto written = support::replace_file(support::word_from_path(file), page.text); !written) {
      (void)support::write_all(
          streams.err, support::write_error_text(shown(support::word_from_path(file)), written.error()));
      return kExitFailure;
    }
  }
  return kExitSuccess;
}

int print_script(Shell shell, const Command& program, std::string_view command,
                 const ReportStreams& streams) {
  const auto script = completion_script(shell, program.name(), command, script_parts(program));
  if (!script) {
    (void)support::write_all(streams.err, "error: " + script.error() + "\n");
    return kExitFailure;
  }
  return report_output(*script, streams);
}

// The tooling command at `place` (see detail::kManCommand and the others), chosen as `sub`, for
// `program`, whose completion requests `command` answers.
int run_command(const Command& program, std::string_view command, std::size_t place, SubcommandMatches& sub,
                const ReportStreams& streams) {
  if (place < detail::kShellCount) return print_script(kShells[place].shell, program, command, streams);
  switch (place) {
    case detail::kManCommand:
      return write_man_pages(program, sub.matches, streams);
    case detail::kReferenceCommand:
      return report_output(markdown_reference(program), streams);
    case detail::kCompleteCommand:
    case detail::kCompleteNoDescCommand:
      return answer_completion(program, sub.matches, place == detail::kCompleteCommand, streams);
    default:
      throw std::logic_error("the matches are not those of the tooling commands");
  }
}

}  // namespace

support::Expected<std::string, std::string> completion_script(Shell shell, std::string_view program,
                                                              std::string_view command, ScriptParts parts) {
  for (const std::string_view name : {program, command}) {
    if (!is_script_name(name)) {
      return support::unexpected(
          shown(name) +
          " cannot name a program in a completion script: a name there is made of ASCII "
          "letters, digits, '_', '.', '+' and '-', and does not begin with '-'");
    }
  }
  std::string text = script_lines(*shell_row(shell).script_template, parts);
  replace_all(text, detail::kProgramToken, program);
  replace_all(text, "@COMMAND@", command);
  replace_all(text, "@IDENTIFIER@", identifier(program));
  replace_all(text, "@LOG_VARIABLE@", log_variable(program));
  return text;
}

ScriptParts script_parts(const Command& root) {
  ScriptParts parts;
  for (const Arg& a : root.args()) {
    const ValueHint hint = a.takes_value() ? a.value_hint() : ValueHint::Nothing;
    parts.value_hints = parts.value_hints || (hint != ValueHint::File && hint != ValueHint::Nothing);
  }
  for (const Command& sub : root.subcommands())
    parts.value_hints = parts.value_hints || script_parts(sub).value_hints;
  return parts;
}

std::string ShellRow::file_for(std::string_view program) const {
  std::string out(file);
  replace_all(out, detail::kProgramToken, program);
  return out;
}

std::optional<int> run_tooling(const Command& program, Matches& matches, const ReportStreams& streams) {
  // The names of the three commands that with_tooling adds are the program's no longer: a root that
  // declares one of them does not compile.
  const std::optional<std::string_view> name = matches.subcommand_name();
  if (!name || (*name != detail::kCompleteName && *name != detail::kCompleteNoDescName &&
                *name != detail::kGenerateName)) {
    return std::nullopt;
  }
  // The program answers its own scripts' requests.
  const std::string_view command = matches.command_name();
  std::optional<SubcommandMatches> sub = matches.take_subcommand();
  // After the program's own subcommands: `__complete`, `__completeNoDesc`, `__generate`.
  const std::size_t added = sub->index - program.subcommands().size();
  if (added < 2) {
    return run_command(program, command,
                       added == 0 ? detail::kCompleteCommand : detail::kCompleteNoDescCommand, *sub, streams);
  }
  // `__generate` requires a subcommand, so the parse has given one: the visible commands, in their places.
  std::optional<SubcommandMatches> generated = sub->matches.take_subcommand();
  if (!generated) throw std::logic_error("run_tooling: the matches are not those of with_tooling()");
  return run_command(program, command, generated->index, *generated, streams);
}

int run_tooling_program(const Command& program, Matches& matches, const ReportStreams& streams) {
  const std::string_view command = matches.command_name();
  std::optional<SubcommandMatches> sub = matches.take_subcommand();
  // The program requires a subcommand: matches without one are not its.
  if (!sub) throw std::logic_error("run_tooling_program: the matches are not those of a tooling_program()");
  return run_command(program, command, sub->index, *sub, streams);
}

}  // namespace cli_parse::cmdline
