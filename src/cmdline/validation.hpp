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
#include <utility>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/value_check.hpp"
#include "cmdline/matches_writer.hpp"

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
bool in_conflict(const Levels& levels, std::uint32_t a, std::uint32_t b) noexcept;

// --- out of line: what is rare ---

/// The first two arguments given (later, earlier) that may not be given together, or nothing.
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
/// Stores the value the environment gives `arg` (at `slot`, not given on the command line), if it has
/// one: its variable's (variable_of), else what the environment's files give it
/// (Environment::with_files); false, with the error, when that value does not parse.
bool from_environment(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                      const Environment& environment, std::optional<Error>& error);
/// Stores `text`, from `source`, as the values of `arg` (at `slot`, not given on the command line),
/// split at its delimiter; false, with the error, when one of them does not parse.
bool store_split(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                 std::string_view text, ValueSource source, std::optional<Error>& error,
                 std::string_view variable = {});
/// What a default of a value type's own parse (one kept as bytes or as an object) parses into, as the
/// matches keep it. A default that does not parse was refused before the first parse.
std::uint64_t parsed_default(Matches& matches, const Arg& arg);

// --- inline: what every parse does ---

/// What `arg`'s default parses into, as the matches keep it.
inline std::uint64_t default_number(Matches& matches, const Arg& arg) {
  if (arg.is_plain_text() || arg.storage() == ValueStorage::Path) return 0;
  if (arg.storage() == ValueStorage::Bits || arg.storage() == ValueStorage::Object)
    return parsed_default(matches, arg);
  ParsedValue parsed;
  (void)check_value(arg, arg.default_value(), parsed);
  return parsed.number;
}

/// Ends the level of the last command of `path`, whose slots begin at `first_slot`: the arguments not
/// given take their values from the environment or their defaults, the required ones must have one,
/// and a minimum count must be met. `Rules` is false when no command of the line has rules about the
/// line as a whole (`Command::has_line_rules`): no argument then names an environment variable or a
/// minimum count, and the loop reads neither. `Outside` (with `Rules`): every argument may take a value
/// from outside the command line, not only those that name a variable (the command gives its options
/// variables, or the parse has files).
template <bool Rules, bool Outside = false>
inline bool finish_level(CommandPath path, Matches& matches, std::uint32_t first_slot,
                         const Environment& environment, std::optional<Error>& error) {
  const auto args = path.back()->args();
  MatchesWriter out(matches);
  bool missing = false;
  for (std::uint32_t i = 0; i < args.size(); ++i) {
    const Arg& a = args[i];
    const std::uint32_t slot = first_slot + i;
    if (out.is_given(slot)) {
      if (Rules && a.min_values() > 1 && !enough_values(path, matches, slot, a, error)) return false;
      continue;
    }
    if (Rules && (Outside || !a.env().empty())) {
      if (!from_environment(path, matches, slot, a, environment, error)) return false;
      if (out.is_set(slot)) continue;
    }
    if (a.is_required()) {
      missing = true;
    } else if (a.is_flag()) {
      out.set_value(slot, {}, 0, ValueSource::Default);
    } else if (a.has_default()) {
      if (Rules && a.splits_its_default()) {
        // a default's paths are the program's own, not looked up
        (void)store_split(path, matches, slot, a.path_check(PathCheck::None), a.default_value(),
                          ValueSource::Default, error);
      } else {
        out.set_value(slot, a.default_value(), default_number(matches, a), ValueSource::Default);
      }
    }
  }
  if (missing) {
    error.emplace(missing_required(path, matches, first_slot));
    return false;
  }
  return true;
}

/// `finish_level<true>`, out of line: most command lines have no rules about the whole line, and
/// their parse stays small.
bool finish_level_with_rules(CommandPath path, Matches& matches, std::uint32_t first_slot,
                             const Environment& environment, std::optional<Error>& error);

/// What ends a parse of `path` whose words were all read into `matches` (`given`: the slots given, in
/// command-line order), from the level `first_level` down (the levels above a standalone command are
/// left as they are), in this order:
///   - nothing at all given to the last command, which asks for its help then: its help;
///   - two arguments given that may not be (`rules`: a command of `path` has rules about the line as a
///     whole, `Command::has_line_rules`, or the parse has files, `Environment::with_files`);
///   - level by level from the root: an argument given fewer times than it needs, a value from the
///     environment (or its files) that does not parse, the required arguments missing; the rest take
///     their values from the environment or their defaults (a flag, false; a counting flag, 0);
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
    if (path[level]->args().empty()) continue;
    const CommandPath here = path.first(level + 1);
    const std::uint32_t first_slot = MatchesWriter(matches).level_slots(level);
    if (!(rules ? finish_level_with_rules(here, matches, first_slot, environment, error)
                : finish_level<false>(here, matches, first_slot, environment, error))) {
      return false;
    }
  }
  if (last.is_subcommand_required()) {
    error.emplace(missing_subcommand(path));
    return false;
  }
  return true;
}

}  // namespace cli_parse::cmdline::detail
