#pragma once
// What the declarations require of a command line as a whole, once its words are read: arguments that
// may not be given together, arguments that must be given (or given often enough), the values of those
// that were not (from the environment, or their defaults), and whether a subcommand must follow.
// These are properties of each command's level, and a global option given further down belongs to the
// level of the command that declares it: so they are checked at the end, whatever the order of words.
//
// Slots are places in the matches (matches.hpp): the first slot of an argument's level plus its index.

#include <cstdint>
#include <optional>
#include <span>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"

namespace cli_parse::cmdline::detail {

/// The commands of a parse from the root down (`path`), and where the slots of each begin.
struct Levels {
  CommandPath path;
  std::span<const std::uint32_t> first_slots;

  /// The level the slot belongs to.
  std::size_t level_of(std::uint32_t slot) const noexcept {
    std::size_t level = path.size() - 1;
    while (level > 0 && first_slots[level] > slot) --level;
    return level;
  }
  /// The argument at `slot`.
  const Arg& arg_at(std::uint32_t slot) const noexcept {
    const std::size_t level = level_of(slot);
    return path[level]->args()[slot - first_slots[level]];
  }
};

/// Whether the arguments at slots `a` and `b` may not be given together: one names the other among its
/// conflicts (an argument of its own command, or a global one above it), or both belong to a group of
/// their command that admits a single member.
bool in_conflict(const Levels& levels, std::uint32_t a, std::uint32_t b) noexcept;

/// Whether a command of `path` has a group that admits a single member.
bool has_exclusive_group(CommandPath path) noexcept;

/// What ends a parse of `path` whose words were all read into `matches` (`given`: the slots given, in
/// command-line order), in this order:
///   - nothing at all given to the last command, which asks for its help then: its help;
///   - two arguments given that may not be (when `conflicts_possible`: an argument given names a
///     conflict, or a group admits a single member);
///   - level by level from the root: an argument given fewer times than it needs, a value from the
///     environment that does not parse, the required arguments missing; the rest take their values from
///     the environment or their defaults (a flag, false; a counting flag, 0);
///   - the last command requires a subcommand.
/// False, with the error in `error`, when the command line does not stand.
bool finish(CommandPath path, Matches& matches, std::span<const std::uint32_t> given, bool nothing_given,
            bool conflicts_possible, const Environment& environment, std::optional<Error>& error);

/// The parsed form (see value.hpp) of a value text known to be one of `arg`'s values.
std::uint64_t number_of(const Arg& arg, std::string_view text);

}  // namespace cli_parse::cmdline::detail
