#pragma once
// Shell completion scripts generated from a command's declaration.
//
// The script knows the whole tree: at every level it offers the visible subcommands (and the built-in
// `help`, which then completes subcommand names), the options after a dash, files after an option or
// positional that takes a path, and nothing for other values. Hidden subcommands and aliases are never
// offered but are followed like their names, so completion goes on correctly after them. zsh and fish
// show the about and help texts beside the candidates.
//
//   std::string script = cmdline::completion_script(root, cmdline::Shell::Bash);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"

namespace cmdline {

/// A shell that scripts can be generated for.
enum class Shell : std::uint8_t { Bash, Zsh, Fish };

/// Every shell, in the order they are listed to users.
inline constexpr Shell kShells[] = {Shell::Bash, Shell::Zsh, Shell::Fish};

/// The shell's name as typed: "bash", "zsh", "fish".
std::string_view shell_name(Shell shell) noexcept;

/// The shell called `name`, or nothing when no supported shell has that name.
std::optional<Shell> parse_shell(std::string_view name) noexcept;

/// The completion script for the program `root` declares (its name is the command completed). Sourcing
/// the script registers the completion; for zsh the same text also works as an autoloaded `_<name>` file
/// in `$fpath`.
std::string completion_script(const Command& root, Shell shell);

}  // namespace cmdline
