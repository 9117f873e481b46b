#pragma once
// What the parser adds to every declaration: the help flag everywhere, the version flag where a
// version is declared, and the `help` subcommand where a command has subcommands. Their names are
// declared once (cli_parse/cmdline/builtin_flags.hpp, which the declaration checks read too); here, the
// lookups the parser, help, manuals, completion and suggestions share, and the `help` subcommand as a
// command like any other.

#include <span>
#include <string_view>

#include "cli_parse/cmdline/builtin_flags.hpp"
#include "cli_parse/cmdline/command.hpp"

namespace cli_parse::cmdline::builtins {

/// The built-in flags of `cmd`, in the order they are listed: help, then version where it declares one.
constexpr std::span<const Arg> flags(const Command& cmd) noexcept {
  return {kFlags, cmd.version().empty() ? std::size_t{1} : std::size_t{2}};
}

/// The built-in flag of `cmd` whose long option is `name`, or null.
constexpr const Arg* find_long(const Command& cmd, std::string_view name) noexcept {
  for (const Arg& flag : flags(cmd))
    if (flag.long_name() == name) return &flag;
  return nullptr;
}

/// The built-in flag of `cmd` whose short option is `letter`, or null.
constexpr const Arg* find_short(const Command& cmd, char letter) noexcept {
  for (const Arg& flag : flags(cmd))
    if (flag.short_name() == letter) return &flag;
  return nullptr;
}

inline constexpr Arg kHelpCommandArgs[] = {
    Arg("subcommand")
        .value_name("COMMAND")
        .action(Action::Append)
        .one_or_more()
        .help("Print help for the subcommand(s)"),
};

/// `help [COMMAND]...`: the help of the command that the words name, from the command it stands under.
inline constexpr Command kHelpCommand =
    Command(kHelpCommandName)
        .about("Print this message or the help of the given subcommand(s)")
        .args(kHelpCommandArgs);

/// Whether `cmd` gets the built-in `help` subcommand: it shows subcommands, none of them named "help".
constexpr bool has_help_command(const Command& cmd) noexcept {
  return cmd.has_visible_subcommands() && cmd.find_subcommand(kHelpCommand.name()) == nullptr;
}

/// Whether `word`, standing where a subcommand of `cmd` may, names the built-in `help` subcommand.
constexpr bool is_help_command(const Command& cmd, std::string_view word) noexcept {
  return word == kHelpCommand.name() && has_help_command(cmd);
}

}  // namespace cli_parse::cmdline::builtins
