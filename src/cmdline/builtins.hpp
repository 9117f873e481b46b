#pragma once
// What the parser adds to every declaration: the help flag everywhere, the version flag where a
// version is declared, and the `help` subcommand where a command has subcommands. Declared here once,
// so that parsing, help output and completion describe them alike.

#include <string_view>

#include "cli_parse/cmdline/command.hpp"

namespace cli_parse::cmdline::builtins {

inline constexpr std::string_view kHelpAbout = "Print help";
inline constexpr std::string_view kVersionAbout = "Print version";

inline constexpr Arg kHelpCommandArgs[] = {
    Arg("subcommand")
        .value_name("COMMAND")
        .action(Action::Append)
        .one_or_more()
        .help("Print help for the subcommand(s)"),
};

/// `help [COMMAND]...`: the help of the command that the words name, from the command it stands under.
inline constexpr Command kHelpCommand =
    Command("help").about("Print this message or the help of the given subcommand(s)").args(kHelpCommandArgs);

/// Whether `cmd` gets the built-in `help` subcommand: it has subcommands, none of them named "help".
constexpr bool has_help_command(const Command& cmd) noexcept {
  return cmd.has_subcommands() && cmd.find_subcommand("help") == nullptr;
}

}  // namespace cli_parse::cmdline::builtins
