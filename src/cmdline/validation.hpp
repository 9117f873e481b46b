#pragma once
// What the declarations require of the values given to one command, apart from reading the words:
// arguments that may not be given together, and, once the command's words are read, the arguments
// that must be given, the defaults of those that were not, and whether a subcommand must follow.

#include <cstdint>
#include <optional>
#include <span>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/value.hpp"

namespace cli_parse::cmdline::detail {

/// The argument given before that `arg` may not be given with, or null: one that `arg` names as its
/// conflict, one that names `arg`, or another member of a group of `command` that admits a single
/// member. `given` are the indices of the arguments given so far, in command-line order; the first of
/// them that conflicts is named.
const Arg* conflicting_arg(const Command& command, std::span<const std::uint32_t> given,
                           const Arg& arg) noexcept;

/// Ends the level of the last command of `path`, the deepest of `matches`, in one pass over its
/// arguments: a required argument not given is missing; any other not given takes its default value
/// (a flag, false). Then, for the last level of the command line (`last`), the settings about what
/// must follow: with nothing given at all (`nothing_given`) a command that asks for it answers with its
/// help, and a command that requires a subcommand fails without one. False, with the error in `error`,
/// when the level does not stand.
inline bool finish_level(CommandPath path, Matches& matches, bool last, bool nothing_given,
                         std::optional<Error>& error);

// --- the failures, out of line ---

/// The help of the last command of `path`, for a command line that gave it nothing.
[[gnu::cold]] Error help_on_nothing(CommandPath path);
/// Names every required argument of the last command of `path` that `matches` lacks.
[[gnu::cold]] Error missing_required(CommandPath path, const Matches& matches);
/// Names the visible subcommands of the last command of `path`, none of which was given.
[[gnu::cold]] Error missing_subcommand(CommandPath path);

/// The parsed form of a default value text, for the arguments whose values have one.
constexpr std::uint64_t default_number(const Arg& arg) noexcept {
  switch (arg.value_type()) {
    case ValueType::U64:
    case ValueType::U32:
      return parse_unsigned(arg.default_value(), max_of(arg.value_type())).value_or(0);
    case ValueType::Bool:
      return parse_bool(arg.default_value()).value_or(false) ? 1 : 0;
    case ValueType::Text:
    case ValueType::Path:
      break;
  }
  return 0;
}

// Defined here, where the parser inlines it: a level of a command without arguments is finished in a
// few instructions.
inline bool finish_level(CommandPath path, Matches& matches, bool last, bool nothing_given,
                         std::optional<Error>& error) {
  const Command& command = *path.back();
  if (last && nothing_given && command.is_arg_required_else_help()) {
    error.emplace(help_on_nothing(path));
    return false;
  }
  const auto args = command.args();
  bool missing = false;
  for (std::uint32_t i = 0; i < args.size(); ++i) {
    if (matches.is_given(i)) continue;
    const Arg& a = args[i];
    if (a.is_required()) {
      missing = true;
    } else if (a.is_flag()) {
      matches.set_default(i, {}, 0);
    } else if (a.has_default()) {
      matches.set_default(i, a.default_value(), default_number(a));
    }
  }
  if (missing) {
    error.emplace(missing_required(path, matches));
    return false;
  }
  // The last level is the deepest: no subcommand of it was given.
  if (last && command.is_subcommand_required()) {
    error.emplace(missing_subcommand(path));
    return false;
  }
  return true;
}

}  // namespace cli_parse::cmdline::detail
