#include "cli_parse/cmdline/manual.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string_view>
#include <utility>

#include "cli_parse/cmdline/help.hpp"
#include "cmdline/builtins.hpp"
#include "cmdline/describe.hpp"

namespace cli_parse::cmdline {
namespace {

// The visible commands, each with its path from the root: the root first, then depth first.
void visible_paths(std::vector<const Command*>& path, std::vector<std::vector<const Command*>>& out) {
  out.push_back(path);
  for (const Command& sub : path.back()->subcommands()) {
    if (sub.is_hidden()) continue;
    path.push_back(&sub);
    visible_paths(path, out);
    path.pop_back();
  }
}

std::vector<std::vector<const Command*>> visible_paths(const Command& root) {
  std::vector<const Command*> path = {&root};
  std::vector<std::vector<const Command*>> out;
  visible_paths(path, out);
  return out;
}

// One entry of a listing: what is typed (name, then value), and what it does.
struct Entry {
  std::string name;
  std::string value;
  std::string text;
  std::string page;  // the manual page of a subcommand ("vesk-live")
};

// The file name of a command's page, without the section: its command line with dashes.
std::string page_name(std::span<const Command* const> path) {
  std::string name = command_line(path);
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}

Entry option_entry(const Arg& arg, CommandPath path = {}) {
  // A value that may be left out is written against the names: "--color[=<WHEN>]".
  if (arg.has_implicit_value())
    return {detail::option_names(arg) + detail::value_spelling(arg), "", detail::arg_help(arg, path), {}};
  return {detail::option_names(arg),
          arg.takes_value() ? "<" + std::string(arg.value_name()) + ">" : "",
          detail::arg_help(arg, path, HelpLength::Long),
          {}};
}

// A subcommand's about text with its visible aliases (and "[default]" where it is the default one),
// as its parent's help lists it.
std::string command_text(const Command& sub, bool is_default) {
  std::string text(sub.about());
  for (std::size_t i = 0; i < sub.visible_aliases().size(); ++i)
    text.append(i == 0 ? (text.empty() ? "[aliases: " : " [aliases: ") : ", ")
        .append(sub.visible_aliases()[i]);
  if (!sub.visible_aliases().empty()) text += ']';
  if (is_default) text += text.empty() ? "[default]" : " [default]";
  return text;
}

// The listings of a command, in the order and under the headings of its help.
class Sections {
 public:
  std::vector<Entry>& operator[](std::string_view heading) {
    for (auto& [name, entries] : sections_)
      if (name == heading) return entries;
    return sections_.emplace_back(heading, std::vector<Entry>{}).second;
  }
  const std::deque<std::pair<std::string_view, std::vector<Entry>>>& all() const { return sections_; }

 private:
  std::deque<std::pair<std::string_view, std::vector<Entry>>> sections_;
};

Sections sections_of(std::span<const Command* const> path) {
  const Command& cmd = *path.back();
  Sections s;
  std::vector<const Command*> sub_path(path.begin(), path.end());
  std::vector<Entry>& commands = s["Commands"];
  for (const Command& sub : cmd.subcommands()) {
    if (sub.is_hidden()) continue;
    sub_path.push_back(&sub);
    (sub.help_heading().empty() ? commands : s[sub.help_heading()])
        .push_back({std::string(sub.name()),
                    {},
                    command_text(sub, &sub - cmd.subcommands().data() + 1 == cmd.default_place()),
                    page_name(sub_path)});
    sub_path.pop_back();
  }
  if (builtins::has_help_command(cmd)) {
    commands.push_back({std::string(builtins::kHelpCommand.name()),
                        "[COMMAND]...",
                        std::string(builtins::kHelpCommand.about()),
                        {}});
  }
  std::vector<Entry>& arguments = s["Arguments"];
  std::vector<Entry>& options = s["Options"];
  for (const Arg& a : cmd.args()) {
    if (!a.is_positional() || a.is_hidden()) continue;
    (a.help_heading().empty() ? arguments : s[a.help_heading()])
        .push_back({describe_arg(a), {}, detail::arg_help(a, path, HelpLength::Long), {}});
  }
  for (const Arg* a : detail::options_of(path))
    (a->help_heading().empty() ? options : s[a->help_heading()]).push_back(option_entry(*a, path));
  for (const Arg& flag : builtins::flags(cmd)) options.push_back(option_entry(flag));
  return s;
}

// The about text at length, and the text after the help at length.
std::string_view long_about(const Command& cmd) {
  return cmd.long_about().empty() ? cmd.about() : cmd.long_about();
}
std::string_view after_long_help(const Command& cmd) {
  return cmd.after_long_help().empty() ? cmd.after_help() : cmd.after_long_help();
}

// --- man pages ---

// `text` with each UTF-8 encoded character beyond ASCII written as roff names it, "\[u2014]": troff
// reads bytes, and a page must read alike whatever the reader's encoding.
std::string unicode_escapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > text.size()) {
      if (lead < 0x80) out += text[i];  // a stray continuation byte is dropped
      ++i;
      continue;
    }
    std::uint32_t code = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    char hex[16];
    std::snprintf(hex, sizeof hex, "\\[u%04X]", static_cast<unsigned>(code));
    out += hex;
    i += length;
  }
  return out;
}

// Text for roff: backslashes and dashes escaped, control characters dropped, and no line that begins
// with a control character of its own ('.' or '\'').
std::string roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '\n' || c == '\t') {
      out += ' ';
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      out += c;  // UTF-8 sequences are named below, once whole
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      out += c;
    }
  }
  out = unicode_escapes(out);
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// `text` as roff lines, each line of it one (a line of its own never begins a request).
std::string lines(std::string_view text) {
  std::string out;
  for (std::size_t begin = 0; begin <= text.size();) {
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    const std::string line = roff(text.substr(begin, end - begin));
    out += (line.empty() ? "\\&" : line) + "\n";
    begin = end + 1;
  }
  return out;
}

// `text` as roff paragraphs: lines joined, a blank line between paragraphs.
std::string paragraphs(std::string_view text) {
  std::string out;
  for (std::size_t begin = 0; begin <= text.size();) {
    const std::size_t end = std::min(text.find("\n\n", begin), text.size());
    if (!out.empty()) out += ".PP\n";
    out += roff(text.substr(begin, end - begin)) + "\n";
    begin = end + 2;
  }
  return out;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void man_listing(std::string& out, std::string_view heading, const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  out.append(".SH ").append(heading).append("\n");
  for (const Entry& e : entries) {
    out += ".TP\n\\fB" + roff(e.name) + "\\fR";
    if (!e.value.empty()) out += " \\fI" + roff(e.value) + "\\fR";
    out += '\n';
    out += e.text.empty() ? "\\&" : roff(e.text);
    out += '\n';
    if (!e.page.empty()) out += ".br\nSee \\fB" + roff(e.page) + "\\fR(1).\n";
  }
}

ManPage man_page(std::span<const Command* const> path) {
  const Command& root = *path.front();
  const Command& cmd = *path.back();
  const std::string name = page_name(path);
  std::string footer(root.name());
  if (!root.version().empty()) footer.append(" ").append(root.version());
  std::string out = ".TH " + roff(upper(name)) + " 1 \"\" \"" + roff(footer) + "\" \"User Commands\"\n";
  out += ".SH NAME\n" + roff(name);
  if (!cmd.about().empty()) out += " \\- " + roff(cmd.about());
  out += "\n.SH SYNOPSIS\n.B " + roff(command_line(path)) + "\n";
  const std::string usage = render_usage(path).substr(command_line(path).size());
  if (!usage.empty()) out += roff(usage.substr(1)) + "\n";
  if (!long_about(cmd).empty()) out += ".SH DESCRIPTION\n" + paragraphs(long_about(cmd));
  const Sections sections = sections_of(path);
  for (const auto& [heading, entries] : sections.all())
    man_listing(out, upper(std::string(heading)), entries);
  // The text after the help, line for line (examples keep their layout).
  if (const std::string_view after = after_long_help(cmd); !after.empty())
    out += ".PP\n.nf\n" + lines(after) + ".fi\n";
  // The pages above this one.
  std::string see_also;
  for (std::size_t n = 1; n < path.size(); ++n) {
    if (!see_also.empty()) see_also += ",\n";
    see_also += ".BR " + roff(page_name(path.first(n))) + " (1)";
  }
  if (!see_also.empty()) out += ".SH SEE ALSO\n" + see_also + "\n";
  return {name + ".1", out};
}

// --- Markdown ---

// Text for a Markdown table cell or paragraph: characters Markdown would read as markup are escaped.
std::string markdown(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n' || c == '\t') {
      out += ' ';
    } else {
      if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`' || c == '<' || c == '>' || c == '[' ||
          c == ']')
        out += '\\';
      out += c;
    }
  }
  return out;
}

// Text for Markdown paragraphs: a blank line between them, as given.
std::string markdown_paragraphs(std::string_view text) {
  std::string out;
  for (std::size_t begin = 0; begin <= text.size();) {
    const std::size_t end = std::min(text.find("\n\n", begin), text.size());
    if (!out.empty()) out += "\n\n";
    out += markdown(text.substr(begin, end - begin));
    begin = end + 2;
  }
  return out;
}

// The anchor of a heading "`vesk live start`" in the common renderers: lower case, blanks to dashes.
std::string anchor(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == ' ') {
      out += '-';
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

void markdown_table(std::string& out, std::string_view heading, const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  out.append("\n").append(heading).append(":\n\n| | |\n|---|---|\n");
  for (const Entry& e : entries) {
    out += "| `" + e.name + (e.value.empty() ? "" : " " + e.value) + "`";
    if (!e.page.empty()) out += " ([below](#" + anchor(e.page) + "))";
    out += " | " + markdown(e.text) + " |\n";
  }
}

}  // namespace

std::vector<ManPage> man_pages(const Command& root) {
  std::vector<ManPage> pages;
  for (const auto& path : visible_paths(root)) pages.push_back(man_page(path));
  return pages;
}

std::string markdown_reference(const Command& root) {
  std::string out = "# The `" + std::string(root.name()) + "` command line\n";
  if (!root.about().empty()) out += "\n" + markdown(root.about()) + "\n";
  for (const auto& path : visible_paths(root)) {
    const Command& cmd = *path.back();
    const std::string line = command_line(path);
    out += "\n" + std::string(std::min<std::size_t>(path.size() + 1, 4), '#') + " " + line + "\n\n";
    if (!long_about(cmd).empty()) out += markdown_paragraphs(long_about(cmd)) + "\n\n";
    out += "```\n" + render_usage(path) + "\n```\n";
    const Sections sections = sections_of(path);
    for (const auto& [heading, entries] : sections.all()) markdown_table(out, heading, entries);
    if (const std::string_view after = after_long_help(cmd); !after.empty())
      out += "\n```text\n" + std::string(after) + "\n```\n";
  }
  return out;
}

}  // namespace cli_parse::cmdline
