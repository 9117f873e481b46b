#include "cli_parse/cmdline/help.hpp"

#include <algorithm>
#include <vector>

#include "cli_parse/cmdline/value.hpp"
#include "cmdline/builtins.hpp"
#include "cmdline/describe.hpp"

namespace cli_parse::cmdline {
namespace {

constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kHeading = "\x1b[1m\x1b[4m";
constexpr std::string_view kRed = "\x1b[1m\x1b[31m";
constexpr std::string_view kGreen = "\x1b[32m";
constexpr std::string_view kReset = "\x1b[0m";

// Writes `text` wrapped in `style` when colour is on.
void paint(std::string& out, std::string_view style, std::string_view text, const TextStyle& s) {
  if (s.color) out += style;
  out += text;
  if (s.color) out += kReset;
}

// Columns taken by `text` on a terminal: one per code point (the grammar's texts have no wide
// characters, and counting code points keeps multi-byte dashes and arrows from skewing alignment).
std::size_t columns(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Appends `text` starting at column `col`, breaking at blanks before `width` and indenting continuation
// lines by `indent`. A width of 0 never breaks.
void wrap(std::string& out, std::string_view text, std::size_t col, std::size_t indent, std::size_t width) {
  bool first = true;
  while (!text.empty()) {
    const auto blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    const std::size_t w = columns(word);
    if (!first && width != 0 && col + 1 + w > width) {
      out += '\n';
      out.append(indent, ' ');
      col = indent;
    } else if (!first) {
      out += ' ';
      ++col;
    }
    out += word;
    col += w;
    first = false;
  }
}

std::string positional_name(const Arg& arg) {
  std::string name = arg.is_required() ? "<" : "[";
  name += arg.value_name();
  name += arg.is_required() ? ">" : "]";
  if (arg.is_multiple()) name += "...";
  return name;
}

// One row of a help section: what is typed, and what it does.
struct Row {
  std::string name;  // may hold colour codes
  std::size_t name_columns;
  std::string description;
};

void write_section(std::string& out, std::string_view heading, const std::vector<Row>& rows,
                   const TextStyle& s) {
  if (rows.empty()) return;
  out += '\n';
  paint(out, kHeading, heading, s);
  out += '\n';
  // Descriptions start in one column, two past the longest name that leaves them at least half the
  // width. A longer name does not push that column right for everyone: its description starts on the
  // next line, in the same column.
  const auto fits = [&](const Row& r) { return s.width == 0 || 2 + r.name_columns + 2 <= s.width / 2; };
  std::size_t name_width = 0;
  bool any_fits = false;
  for (const Row& r : rows) {
    if (!fits(r)) continue;
    name_width = std::max(name_width, r.name_columns);
    any_fits = true;
  }
  const std::size_t desc_col = any_fits ? 2 + name_width + 2 : 10;
  for (const Row& r : rows) {
    out += "  ";
    out += r.name;
    if (!r.description.empty()) {
      if (fits(r)) {
        out.append(desc_col - 2 - r.name_columns, ' ');
      } else {
        out += '\n';
        out.append(desc_col, ' ');
      }
      wrap(out, r.description, desc_col, desc_col, s.width);
    }
    out += '\n';
  }
}

Row literal_row(std::string_view literal, std::string_view rest, std::string_view description,
                const TextStyle& s) {
  Row row{{}, columns(literal) + columns(rest), std::string(description)};
  paint(row.name, kBold, literal, s);
  row.name += rest;
  return row;
}

Row option_row(const Arg& arg, const TextStyle& s, CommandPath path = {}) {
  // Long options line up, whether or not a short one stands before them.
  const std::string literal = (arg.short_name() != 0 ? "" : "    ") + detail::option_names(arg);
  std::string rest;
  if (arg.takes_value()) rest.append(" <").append(arg.value_name()).append(">");
  return literal_row(literal, rest, detail::arg_help(arg, path), s);
}

}  // namespace

std::string command_line(CommandPath path) {
  std::string line;
  for (const Command* c : path) {
    if (!line.empty()) line += ' ';
    line += c->name();
  }
  return line;
}

namespace {

// What the usage line shows after the command line, a part at a time: "[OPTIONS]" (the command's own
// or global ones from above), each positional, the subcommand.
std::vector<std::string> usage_parts(CommandPath path) {
  const Command& cmd = *path.back();
  std::vector<std::string> parts;
  if (!detail::options_of(path).empty()) parts.emplace_back("[OPTIONS]");
  for (const Arg& a : cmd.args())
    if (a.is_positional()) parts.push_back(positional_name(a));
  if (cmd.has_visible_subcommands())
    parts.emplace_back(cmd.is_subcommand_required() ? "<COMMAND>" : "[COMMAND]");
  return parts;
}

// "Usage: " and the usage of the last command of `path`, wrapped at the style's width: a part that
// would pass it goes on a line of its own, under the first part (or, when the command line takes more
// than half the width, eight columns in). A part is never broken.
void write_usage(std::string& out, CommandPath path, bool bold, const TextStyle& s) {
  constexpr std::string_view kHeadingText = "Usage:";
  paint(out, kHeading, kHeadingText, s);
  out += ' ';
  const std::string line = command_line(path);
  std::string usage = line;
  std::size_t col = kHeadingText.size() + 1 + columns(line);
  std::size_t indent = col + 1;
  if (s.width != 0 && indent > s.width / 2) indent = 8;
  for (const std::string& part : usage_parts(path)) {
    const std::size_t w = columns(part);
    if (s.width != 0 && col + 1 + w > s.width && col > indent) {
      usage += '\n';
      usage.append(indent, ' ');
      col = indent;
    } else {
      usage += ' ';
      ++col;
    }
    usage += part;
    col += w;
  }
  if (bold) {
    paint(out, kBold, usage, s);
  } else {
    out += usage;
  }
  out += '\n';
}

}  // namespace

std::string render_usage(CommandPath path) {
  std::string usage = command_line(path);
  for (const std::string& part : usage_parts(path)) usage.append(" ").append(part);
  return usage;
}

std::string render_version(const Command& command) {
  std::string text(command.name());
  text.append(" ").append(command.version()).append("\n");
  return text;
}

std::string describe_arg(const Arg& arg) {
  if (arg.is_positional()) return positional_name(arg);
  std::string name =
      arg.long_name().empty() ? std::string{'-', arg.short_name()} : "--" + std::string(arg.long_name());
  if (arg.takes_value()) name.append(" <").append(arg.value_name()).append(">");
  return name;
}

std::string render_help(CommandPath path, const TextStyle& s) {
  const Command& cmd = *path.back();
  std::string out;
  if (!cmd.about().empty()) {
    wrap(out, cmd.about(), 0, 0, s.width);
    out += "\n\n";
  }
  write_usage(out, path, /*bold=*/true, s);

  if (cmd.has_visible_subcommands()) {
    std::vector<Row> rows;
    for (const Command& sub : cmd.subcommands())
      if (!sub.is_hidden()) rows.push_back(literal_row(sub.name(), "", sub.about(), s));
    if (builtins::has_help_command(cmd)) {
      rows.push_back(literal_row(builtins::kHelpCommand.name(), "", builtins::kHelpCommand.about(), s));
    }
    write_section(out, "Commands:", rows, s);
  }

  std::vector<Row> positionals;
  for (const Arg& a : cmd.args()) {
    if (!a.is_positional() || a.is_hidden()) continue;
    const std::string name = positional_name(a);
    positionals.push_back(Row{name, columns(name), detail::arg_help(a, path)});
  }
  std::vector<Row> options;
  for (const Arg* a : detail::options_of(path)) options.push_back(option_row(*a, s, path));
  for (const Arg& flag : builtins::flags(cmd)) options.push_back(option_row(flag, s));
  write_section(out, "Arguments:", positionals, s);
  write_section(out, "Options:", options, s);
  return out;
}

std::string render_error(std::string_view message, std::span<const std::string> tips, CommandPath path,
                         const TextStyle& s) {
  std::string out;
  paint(out, kRed, "error:", s);
  out += ' ';
  out += message;
  out += '\n';
  if (!tips.empty()) {
    out += '\n';
    for (const std::string& tip : tips) {
      out += "  ";
      paint(out, kGreen, "tip:", s);
      out += ' ';
      out += tip;
      out += '\n';
    }
  }
  if (path.empty()) return out;
  out += '\n';
  write_usage(out, path, /*bold=*/false, s);
  out += "\nFor more information, try '";
  const std::string help = command_line(path) + " --help";
  paint(out, kBold, help, s);
  out += "'.\n";
  return out;
}

}  // namespace cli_parse::cmdline
