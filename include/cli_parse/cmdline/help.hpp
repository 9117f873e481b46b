#pragma once
// Help, usage and version text, and the user-facing layout of errors.
//
// A command is shown through its path from the root (`pkgtool`, `config`, `get`), so that usage lines
// and pointers to `--help` name the whole command line that leads to it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"

namespace cli_parse::cmdline {

/// The commands from the root down to the one shown; the root first.
using CommandPath = std::span<const Command* const>;

/// How rendered text (help, errors) is laid out.
struct TextStyle {
  std::size_t width = 100;  ///< wrap long lines at this column
  bool color = false;       ///< emit ANSI colours and bold
};

/// Which help is shown: the short one (`-h`), or the long one (`--help`, the `help` subcommand), which
/// shows the long about and help texts where they are given, and the long text after the help.
enum class HelpLength : std::uint8_t { Short, Long };

/// The help of the last command of `path`: about text, usage, then the Commands, Arguments and
/// Options sections with aligned, wrapped descriptions, the sections of the headings that subcommands
/// and arguments name after them, and the text after the help. Hidden subcommands and aliases are
/// left out.
std::string render_help(CommandPath path, const TextStyle& style = {}, HelpLength length = HelpLength::Short);

/// The usage line of the last command of `path`, without the "Usage: " heading: its required options
/// named after "[OPTIONS]" for the others, then its positionals and subcommand:
/// "pkgtool config get [OPTIONS] <KEY>", "logq export [OPTIONS] --sink <SINK> <FILE>...".
std::string render_usage(CommandPath path);

/// "name version" and a line break.
std::string render_version(const Command& command);

/// How an argument is named in messages: "--timeout <TIMEOUT>", "--all", "-m <MESSAGE>", "<ID>",
/// "[MESSAGE]...".
std::string describe_arg(const Arg& arg);

/// The command line that reaches the last command of `path`: "pkgtool config get".
std::string command_line(CommandPath path);

/// "error: <message>", the tips, then the usage of the last command of `path` and a pointer to its help
/// (left out when `path` is empty).
std::string render_error(std::string_view message, std::span<const std::string> tips, CommandPath path,
                         const TextStyle& style = {});

}  // namespace cli_parse::cmdline
