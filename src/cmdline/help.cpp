#include "cli_parse/cmdline/help.hpp"

#include <algorithm>
#include <deque>
#include <utility>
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

// Appends one line of text starting at column `col`, breaking at blanks before `width` and indenting
// continuation lines by `indent`. A width of 0 never breaks.
void wrap_line(std::string& out, std::string_view text, std::size_t col, std::size_t indent,
               std::size_t width) {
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

// Appends `text` as `wrap_line` does each of its lines (a text may break them with '\n'): a line after
// the first starts at `indent`, and an empty one stays empty.
void wrap(std::string& out, std::string_view text, std::size_t col, std::size_t indent, std::size_t width) {
  for (bool first = true;; first = false) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!first) {
      out += '\n';
      if (!line.empty()) out.append(indent, ' ');
      col = indent;
    }
    wrap_line(out, line, col, indent, width);
    if (end == std::string_view::npos) return;
    text = text.substr(end + 1);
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

// The sections of a help screen after its usage, in the order they are shown: each heading once, where
// it is first asked for, with its rows in the order they were added. (A section stays where it is as
// others are added.)
class Sections {
 public:
  std::vector<Row>& operator[](std::string_view heading) {
    for (auto& [name, rows] : sections_)
      if (name == heading) return rows;
    return sections_.emplace_back(heading, std::vector<Row>{}).second;
  }
  template <class Write>
  void each(Write&& write) const {
    for (const auto& [name, rows] : sections_) write(name, rows);
  }

 private:
  std::deque<std::pair<std::string_view, std::vector<Row>>> sections_;
};

void write_section(std::string& out, std::string_view heading, const std::vector<Row>& rows,
                   const TextStyle& s) {
  if (rows.empty()) return;
  out += '\n';
  paint(out, kHeading, std::string(heading) + ":", s);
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

Row option_row(const Arg& arg, HelpLength length, const TextStyle& s, CommandPath path = {}) {
  // Long options line up, whether or not a short one stands before them.
  const std::string literal = (arg.short_name() != 0 ? "" : "    ") + detail::option_names(arg);
  const std::string rest = detail::value_spelling(arg);
  return literal_row(literal, rest, detail::arg_help(arg, path, length), s);
}

// A subcommand as its parent's help lists it: its name, its about text and its visible aliases, and
// whether it is the one a line naming none is read as.
Row command_row(const Command& sub, const TextStyle& s, bool is_default = false) {
  std::string about(sub.about());
  if (!sub.visible_aliases().empty()) {
    if (!about.empty()) about += ' ';
    about += "[aliases: ";
    for (std::size_t i = 0; i < sub.visible_aliases().size(); ++i)
      about.append(i == 0 ? "" : ", ").append(sub.visible_aliases()[i]);
    about += ']';
  }
  if (is_default) about += about.empty() ? "[default]" : " [default]";
  return literal_row(sub.name(), "", about, s);
}

// Whether the help of the last command of `path` says more at length than in short: a long about
// text, a long text after it, or an argument it lists with a long help text.
bool has_long_texts(CommandPath path) {
  const Command& cmd = *path.back();
  if (!cmd.long_about().empty() || !cmd.after_long_help().empty()) return true;
  for (const Arg& a : cmd.args())
    if (a.is_positional() && !a.is_hidden() && !a.long_help().empty()) return true;
  for (const Arg* a : detail::options_of(path))
    if (!a->long_help().empty()) return true;
  return false;
}

// The help flag's row, which says where more is to be read when the short and long help differ.
Row help_flag_row(const Arg& flag, CommandPath path, HelpLength length, const TextStyle& s) {
  if (!has_long_texts(path)) return option_row(flag, length, s);
  Row row = option_row(flag, length, s);
  // (as the command names its help flag: where it has one spelling only, there is no other to name)
  const std::string other = length == HelpLength::Short
                                ? (flag.long_name().empty() ? "" : "--" + std::string(flag.long_name()))
                                : (flag.short_name() == 0 ? "" : std::string{'-', flag.short_name()});
  if (other.empty()) return row;
  row.description = std::string(flag.help()) +
                    (length == HelpLength::Short ? " (see more with '" : " (see a summary with '") + other +
                    "')";
  return row;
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
  // The command's required options are named, after "[OPTIONS]" for the others.
  std::vector<std::string> required;
  for (const Arg& a : cmd.args())
    if (!a.is_positional() && !a.is_hidden() && a.is_required()) required.push_back(describe_arg(a));
  if (detail::options_of(path).size() > required.size()) parts.emplace_back("[OPTIONS]");
  for (std::string& r : required) parts.push_back(std::move(r));
  for (const Arg& a : cmd.args())
    if (a.is_positional()) parts.push_back(positional_name(a));
  if (cmd.has_visible_subcommands())
    parts.emplace_back(cmd.is_subcommand_required() && cmd.default_place() == 0 ? "<COMMAND>" : "[COMMAND]");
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
  return name + detail::value_spelling(arg);
}

std::string render_help(CommandPath path, const TextStyle& s, HelpLength length) {
  const Command& cmd = *path.back();
  const bool at_length = length == HelpLength::Long;
  std::string out;
  const std::string_view about = at_length && !cmd.long_about().empty() ? cmd.long_about() : cmd.about();
  if (!about.empty()) {
    wrap(out, about, 0, 0, s.width);
    out += "\n\n";
  }
  write_usage(out, path, /*bold=*/true, s);

  // Commands first, each heading of subcommands after them; then the arguments and options without a
  // heading, then the headings of arguments, in the order they are first given.
  Sections sections;
  if (cmd.has_visible_subcommands()) {
    std::vector<Row>& commands = sections["Commands"];
    for (const Command& sub : cmd.subcommands()) {
      if (sub.is_hidden()) continue;
      (sub.help_heading().empty() ? commands : sections[sub.help_heading()])
          .push_back(command_row(sub, s, &sub - cmd.subcommands().data() + 1 == cmd.default_place()));
    }
    if (builtins::has_help_command(cmd)) commands.push_back(command_row(builtins::kHelpCommand, s));
  }
  std::vector<Row>& positionals = sections["Arguments"];
  std::vector<Row>& options = sections["Options"];
  for (const Arg& a : cmd.args()) {
    if (!a.is_positional() || a.is_hidden()) continue;
    const std::string name = positional_name(a);
    Row row{name, columns(name), detail::arg_help(a, path, length)};
    (a.help_heading().empty() ? positionals : sections[a.help_heading()]).push_back(std::move(row));
  }
  for (const Arg* a : detail::options_of(path))
    (a->help_heading().empty() ? options : sections[a->help_heading()])
        .push_back(option_row(*a, length, s, path));
  for (const Arg& flag : builtins::flags(cmd)) {
    options.push_back(flag.id() == builtins::kHelpFlag.id() ? help_flag_row(flag, path, length, s)
                                                            : option_row(flag, length, s));
  }
  sections.each(
      [&](std::string_view heading, const std::vector<Row>& rows) { write_section(out, heading, rows, s); });
  const std::string_view after =
      at_length && !cmd.after_long_help().empty() ? cmd.after_long_help() : cmd.after_help();
  if (!after.empty()) {
    out += '\n';
    wrap(out, after, 0, 0, s.width);
    out += '\n';
  }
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
  // (as the command's help flag is spelled; without one, there is no more to try)
  const Command& last = *path.back();
  if (last.help_long_name().empty() && last.help_letter() == 0) return out;
  out += "\nFor more information, try '";
  const std::string help =
      command_line(path) + (last.help_long_name().empty() ? std::string{' ', '-', last.help_letter()}
                                                          : " --" + std::string(last.help_long_name()));
  paint(out, kBold, help, s);
  out += "'.\n";
  return out;
}

}  // namespace cli_parse::cmdline
