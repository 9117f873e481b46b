#pragma once
// What the declarations require of a command line as a whole, once its words are read: arguments that
// may not be given together, arguments that must be given (or given often enough), the values of those
// that were not (from the environment, or their defaults), and whether a subcommand must follow.
// These are properties of each command's level, and a global option given further down belongs to the
// level of the command that declares it: so they are checked at the end, whatever the order of words.
//
// Slots are places in the matches (matches.hpp): the first slot of an argument's level plus its index.

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/value_check.hpp"
#include "cmdline/lookup.hpp"
#include "cmdline/matches_writer.hpp"
#include "cmdline/outside_values.hpp"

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
/// conflicts (always an argument of the same command; a global argument keeps its conflicts at every
/// level it is given at), or both belong to a group of their command that admits a single member.
bool in_conflict(const Levels& levels, std::uint32_t a, std::uint32_t b);

// --- out of line: what is rare ---

/// The first two arguments given (later, earlier) that may not be given together, or nothing: of the
/// pairs that may not, the one whose later argument was first given first, and of those, the one whose
/// earlier argument was. `given`: the slots given, once each, in the order they were first given. In
/// time proportional to the arguments given and the rules they and their groups declare, however often
/// each was given.
std::optional<std::pair<std::uint32_t, std::uint32_t>> first_conflict(CommandPath path,
                                                                      const Matches& matches,
                                                                      std::span<const std::uint32_t> given);
[[gnu::cold]] Error help_on_nothing(CommandPath path);
/// The conflict between the arguments at slots `later` and `earlier`.
[[gnu::cold]] Error conflict_error(CommandPath path, const Matches& matches, std::uint32_t later,
                                   std::uint32_t earlier);
/// Names every required argument of the last command of `path` that lacks a value; its slots begin at
/// `first_slot`.
[[gnu::cold]] Error missing_required(CommandPath path, const Matches& matches, std::uint32_t first_slot);
/// Names the visible subcommands of the last command of `path`, none of which was given.
[[gnu::cold]] Error missing_subcommand(CommandPath path);
/// Whether the argument at `slot` (given) has as many values as it needs; false, with the error, when
/// it has fewer.
bool enough_values(CommandPath path, const Matches& matches, std::uint32_t slot, const Arg& arg,
                   std::optional<Error>& error);
/// Stores the value that the environment variable `variable` gives `arg` (at `slot`, not given on the
/// command line), if it is set; false, with the error, when that value does not stand as the same
/// words on the command line would not (it does not parse, or it is fewer values than the argument
/// needs).
bool from_environment(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                      std::string_view variable, const Environment& environment, std::optional<Error>& error);
/// Stores the value that comes from outside the command line for `arg`: its variable's (variable_of,
/// its own or its command's prefix's), else what the environment's files give it
/// (Environment::with_files). Defined with `kOutsideValues` (outside_values.cpp).
bool from_outside(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                  const Environment& environment, std::optional<Error>& error);
/// Checks `value`, from outside the command line, as a value of `arg`: a flag takes "true" or "1" as
/// given, "false" or "0" as not; a counting flag, a count.
bool check_outside(const Arg& arg, std::string_view value, ParsedValue& parsed, std::string& why);
/// A value from outside the command line that does not parse: from the variable `variable`, or from a
/// file, at `place`.
[[gnu::cold]] Error bad_outside_value(CommandPath path, const Arg& arg, std::string_view value,
                                      std::string why, std::string_view variable,
                                      std::string_view place = {});

/// Whether level `level`, the last command of `path`, meets the requirements between its arguments
/// (`Arg::requires_arg`, `required_unless`, `required_if`) and its groups that need a member; false, with
/// the error, at the first it does not (in declaration order). In time proportional to its arguments
/// and their rules.
bool meets_requirements(CommandPath path, const Matches& matches, std::size_t level,
                        std::optional<Error>& error);
/// Stores `text`, from `source`, as the values of `arg` (at `slot`, not given on the command line),
/// split at its delimiter; false, with the error, when one of them does not parse.
bool store_split(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                 std::string_view text, ValueSource source, std::optional<Error>& error,
                 std::string_view variable = {});

// --- inline: what every parse does ---

/// What finishing a level asks of its argument `arg` at `slot`: given, enough values; not given, its
/// value from the environment (see `finish_level`; `Outside`: any argument may have one there, from
/// its command's prefix or the environment's files, not only one that names a variable). False, with the error, when it does not stand.
template <bool Rules, bool Outside = false>
[[gnu::always_inline]] inline bool check_arg(CommandPath path, Matches& matches, std::uint32_t slot,
                                             const Arg& a, const Environment& environment,
                                             std::optional<Error>& error) {
  if (!Rules) return true;
  MatchesWriter out(matches);
  if (out.is_given(slot)) return a.min_values() <= 1 || enough_values(path, matches, slot, a, error);
  if (Outside ? !from_outside(path, matches, slot, a, environment, error)
              : !a.env().empty() && !from_environment(path, matches, slot, a, a.env(), environment, error))
    return false;
  // A default of several values is stored, split; any other reads as itself when it is read.
  if (a.splits_its_default() && !out.is_set(slot)) [[unlikely]]  // (a default's paths are the program's own)
    return store_split(path, matches, slot, a.path_check(PathCheck::None), a.default_value(),
                       ValueSource::Default, error);
  return true;
}

/// Ends level `level`, the last command of `path`, which has few arguments (`Command::check_mask`):
/// the arguments not given take their values from the environment, the required ones must have one,
/// and a minimum count must be met. (Its absent flags and defaults read as such once the whole line
/// is finished: matches_block.hpp.) `Rules` is false when no command of the line has rules about the
/// line as a whole (`Command::has_line_rules`): no argument then names an environment variable or a
/// minimum count, and only the required ones are looked at.
template <bool Rules>
inline bool finish_level(CommandPath path, Matches& matches, std::size_t level,
                         const Environment& environment, std::optional<Error>& error) {
  const auto args = path.back()->args();
  MatchesWriter out(matches);
  const std::uint32_t first_slot = out.level_slots(level);
  bool missing = false;
  for (std::uint32_t bits = path.back()->check_mask(); bits != 0; bits &= bits - 1) {
    const auto i = static_cast<std::uint32_t>(std::countr_zero(bits));
    const Arg& a = args[i];
    const std::uint32_t slot = first_slot + i;
    if (!check_arg<Rules>(path, matches, slot, a, environment, error)) return false;
    if (a.is_required() && !out.is_set(slot)) missing = true;
  }
  if (missing) {
    error.emplace(missing_required(path, matches, first_slot));
    return false;
  }
  return true;
}

/// `finish_level<true>`, out of line: most command lines have no rules about the whole line, and
/// their parse stays small.
bool finish_level_with_rules(CommandPath path, Matches& matches, std::size_t level,
                             const Environment& environment, std::optional<Error>& error);
/// `finish_level<true>` for a large command (lookup.hpp): only the arguments its tables list as needing
/// it are looked at.
bool finish_large_level(CommandPath path, Matches& matches, std::size_t level, const Environment& environment,
                        std::optional<Error>& error);
/// Whether level `command` is finished through its tables (`finish_large_level`).
constexpr bool finished_by_tables(const Command& command) noexcept {
  return command.args().size() > Command::kManyArgs;
}

/// What ends a parse of `path` whose words were all read into `matches` (`given`: the slots given, once
/// each, in the order they were first given), from the level `first_level` down (the levels above a standalone command are
/// left as they are), in this order:
///   - nothing at all given to the last command, which asks for its help then: its help;
///   - two arguments given that may not be (`rules`: a command of `path` has rules about the line as a
///     whole, `Command::has_line_rules`, or the parse has files, `Environment::with_files`);
///   - level by level from the root: an argument given fewer times than it needs, a value from the
///     environment (or its files) that does not parse, the required arguments missing; the rest take
///     their values from the environment or their defaults (a flag, false; a counting flag, 0);
///   - level by level, the requirements between arguments and of groups (`meets_requirements`);
///   - the last command requires a subcommand.
/// False, with the error in `error`, when the command line does not stand. Inline, in the parser: a
/// command line without conflicts, environment variables or minimum counts to check is finished in a
/// few instructions a level.
[[gnu::always_inline]] inline bool finish(CommandPath path, std::size_t first_level, Matches& matches,
                                          std::span<const std::uint32_t> given, bool nothing_given,
                                          bool rules, const Environment& environment,
                                          std::optional<Error>& error) {
  const Command& last = *path.back();
  if (nothing_given && last.is_help_if_empty()) {
    error.emplace(help_on_nothing(path));
    return false;
  }
  if (rules) {
    if (const auto pair = first_conflict(path, matches, given)) {
      error.emplace(conflict_error(path, matches, pair->first, pair->second));
      return false;
    }
  }
  for (std::size_t level = first_level; level < path.size(); ++level) {
    const Command& command = *path[level];
    const CommandPath here = path.first(level + 1);
    // A command with a prefix, or a parse with files: every option may take a value from outside, read
    // through what the command or the environment points to (outside_values.hpp).
    if (rules && (command.outside_values() != nullptr || environment.outside_values() != nullptr))
        [[unlikely]] {
      const OutsideValues* outside =
          command.outside_values() != nullptr ? command.outside_values() : environment.outside_values();
      if (!outside->finish_level(here, matches, level, environment, error)) return false;
    } else if (command.check_mask() != 0) {
      if (!(rules ? finish_level_with_rules(here, matches, level, environment, error)
                  : finish_level<false>(here, matches, level, environment, error))) {
        return false;
      }
    } else if (finished_by_tables(command)) [[unlikely]] {
      if (!finish_large_level(here, matches, level, environment, error)) return false;
    }
  }
  if (rules) {
    for (std::size_t level = first_level; level < path.size(); ++level)
      if (path[level]->has_requirements() &&
          !meets_requirements(path.first(level + 1), matches, level, error))
        return false;
  }
  if (last.is_subcommand_required()) {
    error.emplace(missing_subcommand(path));
    return false;
  }
  MatchesWriter(matches).finish_from(first_level);
  return true;
}

}  // namespace cli_parse::cmdline::detail
