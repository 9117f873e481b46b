#pragma once
// The names the parser gives every command on its own, declared once: the help flag (everywhere), the
// version flag (where a version is declared) and the `help` subcommand (where a command has
// subcommands). A declaration may not take these names for arguments or subcommands of its own.

#include <string_view>

#include "cli_parse/cmdline/arg.hpp"

namespace cli_parse::cmdline::builtins {

inline constexpr Arg kFlags[] = {
    Arg("help").long_name("help").short_name('h').action(Action::SetTrue).help("Print help"),
    Arg("version").long_name("version").short_name('V').action(Action::SetTrue).help("Print version"),
};
inline constexpr const Arg& kHelpFlag = kFlags[0];
inline constexpr const Arg& kVersionFlag = kFlags[1];

/// The name of the built-in subcommand that shows the help of the commands named after it.
inline constexpr std::string_view kHelpCommandName = "help";

}  // namespace cli_parse::cmdline::builtins
