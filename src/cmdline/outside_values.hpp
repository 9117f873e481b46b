#pragma once
// Values from outside the command line beyond an argument's own environment variable: the variables
// that a command's prefix gives its options (Command::env_prefix) and what the files a parse is given
// hold (Environment::with_files). They are reached through `kOutsideValues`, to which only a command
// with a prefix or an environment with files points: a program that uses neither carries none of it.

#include <cstdint>
#include <optional>
#include <string>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"

namespace cli_parse::cmdline::detail {

struct OutsideValues {
  /// Finishes level `level`, the last command of `path`, each of whose options may take a value from
  /// outside the command line (`from_outside`, validation.hpp), as `finish_level` (validation.hpp)
  /// finishes others.
  bool (*finish_level)(CommandPath path, Matches& matches, std::size_t level, const Environment& environment,
                       std::optional<Error>& error);
  /// `variable_of` (environment.hpp), for help.
  std::string (*variable_of)(const Command& command, const Arg& arg);
};

}  // namespace cli_parse::cmdline::detail
