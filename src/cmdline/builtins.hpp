#pragma once
// What the parser adds to every declaration: the help flag everywhere, the version flag where a
// version is declared, and the `help` subcommand where a command has subcommands. Their names are
// declared once (cli_parse/cmdline/builtin_flags.hpp, which the declaration checks read too); here, the
// lookups the parser, help, manuals, completion and suggestions share, and the `help` subcommand as a
// command like any other.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "cli_parse/cmdline/builtin_flags.hpp"
#include "cli_parse/cmdline/command.hpp"

namespace cli_parse::cmdline::builtins {

/// The built-in flags of a command, as it names them (`Command::help_flag`, `version_flag`).
struct Flags {
  std::array<Arg, 2> flags{kHelpFlag, kVersionFlag};
  std::size_t count = 0;
  constexpr const Arg* begin() const noexcept { return flags.data(); }
  constexpr const Arg* end() const noexcept { return flags.data() + count; }
};

/// The built-in flags of `cmd`, in the order they are listed: help where it has a help flag, then
/// version where it declares a version and has a version flag.
constexpr Flags flags(const Command& cmd) noexcept {
  Flags out;
  if (!cmd.help_long_name().empty() || cmd.help_letter() != 0)
    out.flags[out.count++] = kHelpFlag.long_name(cmd.help_long_name()).short_name(cmd.help_letter());
  if (!cmd.version().empty() && (!cmd.version_long_name().empty() || cmd.version_letter() != 0))
    out.flags[out.count++] = kVersionFlag.long_name(cmd.version_long_name()).short_name(cmd.version_letter());
  return out;
}

/// The built-in flag of `cmd` whose long option is `name` (kHelpFlag or kVersionFlag), or null.
constexpr const Arg* find_long(const Command& cmd, std::string_view name) noexcept {
  if (name.empty()) return nullptr;
  if (name == cmd.help_long_name()) return &kHelpFlag;
  if (!cmd.version().empty() && name == cmd.version_long_name()) return &kVersionFlag;
  return nullptr;
}

/// The built-in flag of `cmd` whose short option is `letter` (kHelpFlag or kVersionFlag), or null.
constexpr const Arg* find_short(const Command& cmd, char letter) noexcept {
  if (letter == 0) return nullptr;
  if (letter == cmd.help_letter()) return &kHelpFlag;
  if (!cmd.version().empty() && letter == cmd.version_letter()) return &kVersionFlag;
  return nullptr;
}

inline constexpr Arg kHelpCommandArgs[] = {
    Arg("subcommand")
        .value_name("COMMAND")
        .action(Action::Append)
        .one_or_more()
        .help("Print help for the subcommand(s)"),
};

/// What an external subcommand's level is read as (Command::external_subcommands): its words, as they are.
inline constexpr Arg kExternalArgs[] = {Arg("args").value_name("ARGS").rest_of_line()};
inline constexpr Command kExternalCommand = Command("external").args(kExternalArgs);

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
