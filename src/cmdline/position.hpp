#pragma once
// Where a walk over the words stands once they are read: the parser's own walk, stopped at the end of
// the words before it checks what a finished command line needs. Completion asks it what may follow.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cmdline/matches_writer.hpp"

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

  /// Where a walk that read every word stands: the commands of `at`, the slots `given`, the levels of
  /// `out`, the rest-of-line positional taking every later word (or null), how many positionals of the
  /// last command are filled, whether a positional was given there (or "--"), and whether after "--".
  void settle(std::span<const Command* const> at, std::span<const std::uint32_t> given_slots,
              const MatchesWriter& out, const Arg* rest_arg, std::size_t positionals, bool positional_given,
              bool after_escape) {
    const Command& cmd = *at.back();
    path.assign(at.begin(), at.end());
    given.assign(given_slots.begin(), given_slots.end());
    for (std::size_t level = 0; level < at.size(); ++level) first_slots.push_back(out.level_slots(level));
    rest = rest_arg;
    next_positional = cmd.positional(positionals);
    escaped = after_escape;
    subcommand_may_follow = cmd.has_subcommands() && !positional_given;
  }
};

/// Reads `words` (the first is the program name) as `Command::try_parse` does, with one difference: the
/// end of the words is not the end of the command line, so neither a missing value at the very end nor
/// what the commands require is an error.
Position locate(const Command& root, std::span<const std::string_view> words);

}  // namespace cli_parse::cmdline::detail
