#pragma once
// Where a walk over the words stands once they are read: the parser's own walk, stopped at the end of
// the words before it checks what a finished command line needs. Completion asks it what may follow.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"

namespace cli_parse::cmdline::detail {

struct Position {
  /// The commands entered, the root first. Inside `help`, the command its later words name.
  std::vector<const Command*> path;
  /// The slots of the arguments given so far (see validation.hpp), at every level, once each, in the
  /// order they were first given.
  std::vector<std::uint32_t> given;
  /// Where the slots of each command of `path` begin.
  std::vector<std::uint32_t> first_slots;
  /// An option given last, whose value the next word is.
  const Arg* pending = nullptr;
  /// The rest-of-line positional that takes every later word.
  const Arg* rest = nullptr;
  /// The positional the next plain word would fill.
  const Arg* next_positional = nullptr;
  bool escaped = false;                ///< after "--"
  bool subcommand_may_follow = false;  ///< a plain word may name a subcommand of the last command
  bool in_help = false;                ///< after the built-in `help`: later words name commands
  bool failed = false;                 ///< the words do not parse: nothing may follow
};

/// Reads `words` (the first is the program name) as `Command::try_parse` does, with one difference: the
/// end of the words is not the end of the command line, so neither a missing value at the very end nor
/// what the commands require is an error.
Position locate(const Command& root, std::span<const std::string_view> words);

}  // namespace cli_parse::cmdline::detail
