#pragma once
// Names a mistyped word may have been meant as: the closest visible name, when one is close enough to
// read as a slip of the same name.

#include <span>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/help.hpp"

namespace cli_parse::cmdline::detail {

/// The visible subcommand of `command` (or the built-in `help`) that `word` is a slip of, or empty. An
/// alias may be the closest; the subcommand's own name is suggested for it.
std::string_view closest_subcommand(const Command& command, std::string_view word);

/// The long option of `command` (built-in ones included) that `name`, typed after two dashes, is a
/// slip of, or empty.
std::string_view closest_long_option(CommandPath path, std::string_view name);

/// The choice of `arg` closest to `word`, or empty (also for an argument without choices).
std::string_view closest_choice(const Arg& arg, std::string_view word);

/// The name of `names` that `word` is a slip of, or empty: for names of other kinds (a file's keys).
std::string_view closest_name(std::string_view word, std::span<const std::string_view> names);

}  // namespace cli_parse::cmdline::detail
