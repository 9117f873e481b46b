#include "cmdline/validation.hpp"

#include "cmdline/suggestions.hpp"

#include <string>
#include <vector>

#include "cli_parse/support/small_vector.hpp"

namespace cli_parse::cmdline::detail {
namespace {

// The slot of the argument that `id` names for the command at `level`: one of its own, or else a
// global argument of a command above it, the nearest first.
std::optional<std::uint32_t> resolve(const Levels& levels, std::size_t level, std::string_view id) noexcept {
  for (std::size_t k = level + 1; k-- > 0;) {
    const auto args = levels.path[k]->args();
    for (std::uint32_t i = 0; i < args.size(); ++i)
      if (args[i].id() == id && (k == level || args[i].is_global())) return levels.first_slots[k] + i;
  }
  return std::nullopt;
}

// Whether the argument at `slot` names the argument at `other` among its conflicts.
bool names(const Levels& levels, std::uint32_t slot, std::uint32_t other) noexcept {
  const Arg& arg = levels.arg_at(slot);
  if (!arg.has_conflicts()) return false;
  const std::size_t level = levels.level_of(slot);
  if (!arg.conflicts_with().empty() && resolve(levels, level, arg.conflicts_with()) == other) return true;
  for (std::string_view id : arg.conflicts_with_all())
    if (resolve(levels, level, id) == other) return true;
  return false;
}

[[gnu::cold]] Error help_on_nothing(CommandPath path) {
  return Error(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, path);
}

// Names every required argument of the last command of `path` that lacks a value; its slots begin at
// `first_slot`.
[[gnu::cold]] Error missing_required(CommandPath path, const Matches& matches, std::uint32_t first_slot) {
  ErrorContext context;
  const auto args = path.back()->args();
  for (std::uint32_t i = 0; i < args.size(); ++i)
    if (args[i].is_required() && !matches.is_set(first_slot + i)) context.args.push_back(args[i]);
  return Error(ErrorKind::MissingRequiredArgument, path, std::move(context));
}

[[gnu::cold]] Error missing_subcommand(CommandPath path) {
  std::string names;
  for (const Command& sub : path.back()->subcommands()) {
    if (sub.is_hidden()) continue;
    if (!names.empty()) names += ", ";
    names += sub.name();
  }
  ErrorContext context;
  context.tips.push_back("subcommands: " + names);
  return Error(ErrorKind::MissingSubcommand, path, std::move(context));
}

[[gnu::cold]] Error conflict(const Levels& levels, std::uint32_t later, std::uint32_t earlier) {
  // The error concerns the command of the argument given last, as a parse that stopped there would.
  const std::size_t level = levels.level_of(later);
  return Error(ErrorKind::ArgumentConflict, levels.path.first(level + 1),
               {.args = {levels.arg_at(later), levels.arg_at(earlier)}});
}

[[gnu::cold]] Error too_few(CommandPath path, const Arg& arg, std::size_t given) {
  return Error(ErrorKind::TooFewValues, path, {.word = std::to_string(given), .args = {arg}});
}

[[gnu::cold]] Error bad_environment_value(CommandPath path, const Arg& arg, std::string_view value) {
  const bool text = arg.value_type() == ValueType::Text && arg.choices().empty() && !arg.is_flag();
  ErrorContext context{.word = std::string(value), .args = {arg}, .env = std::string(arg.env())};
  const std::string_view similar = closest_choice(arg, value);
  if (!similar.empty()) context.tips.push_back("a similar value exists: '" + std::string(similar) + "'");
  return Error(text ? ErrorKind::InvalidUtf8 : ErrorKind::InvalidValue, path, std::move(context));
}

// The value the environment gives the argument `arg`, not given on the command line; false, with the
// error, when it has one that does not parse. A flag takes "true" or "1" as given, "false" or "0" as not.
bool from_environment(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                      const Environment& environment, std::optional<Error>& error) {
  const std::optional<std::string_view> value = environment.get(arg.env());
  if (!value || value->empty()) return true;
  std::uint64_t number = 0;
  if (arg.action() == Action::SetTrue) {
    if (*value == "true" || *value == "1") {
      number = 1;
    } else if (*value != "false" && *value != "0") {
      error.emplace(bad_environment_value(path, arg, *value));
      return false;
    }
  } else if (arg.action() == Action::Count) {
    const auto n = parse_unsigned(*value, UINT32_MAX);
    if (!n) {
      error.emplace(bad_environment_value(path, arg, *value));
      return false;
    }
    number = *n;
  } else if (check_value(arg, *value, number) != ValueFault::None) {
    error.emplace(bad_environment_value(path, arg, *value));
    return false;
  }
  matches.set_value(slot, *value, number, ValueSource::Environment);
  return true;
}

// Ends the level of the last command of `path`, whose slots begin at `first_slot`.
bool finish_level(CommandPath path, Matches& matches, std::uint32_t first_slot, const Environment& environment,
                  std::optional<Error>& error) {
  const auto args = path.back()->args();
  bool missing = false;
  for (std::uint32_t i = 0; i < args.size(); ++i) {
    const Arg& a = args[i];
    const std::uint32_t slot = first_slot + i;
    if (matches.is_given(slot)) {
      if (a.min_values() > 1) {
        const std::size_t count = matches.given_count(slot);
        if (count < a.min_values()) {
          error.emplace(too_few(path, a, count));
          return false;
        }
      }
      continue;
    }
    if (!a.env().empty()) {
      if (!from_environment(path, matches, slot, a, environment, error)) return false;
      if (matches.is_set(slot)) continue;
    }
    if (a.is_required()) {
      missing = true;
    } else if (a.is_flag()) {
      matches.set_value(slot, {}, 0, ValueSource::Default);
    } else if (a.has_default()) {
      matches.set_value(slot, a.default_value(), number_of(a, a.default_value()), ValueSource::Default);
    }
  }
  if (missing) {
    error.emplace(missing_required(path, matches, first_slot));
    return false;
  }
  return true;
}

}  // namespace

bool in_conflict(const Levels& levels, std::uint32_t a, std::uint32_t b) noexcept {
  if (names(levels, a, b) || names(levels, b, a)) return true;
  const std::size_t level = levels.level_of(a);
  if (levels.level_of(b) != level) return false;
  const Arg& first = levels.arg_at(a);
  const Arg& second = levels.arg_at(b);
  for (const ArgGroup& g : levels.path[level]->groups())
    if (!g.multiple && g.has(first.id()) && g.has(second.id())) return true;
  return false;
}

bool has_exclusive_group(CommandPath path) noexcept {
  for (const Command* c : path)
    for (const ArgGroup& g : c->groups())
      if (!g.multiple) return true;
  return false;
}

std::uint64_t number_of(const Arg& arg, std::string_view text) {
  // Text and paths have no parsed form; the rest are parsed as the command line is.
  if ((arg.value_type() == ValueType::Text && arg.choices().empty()) || arg.value_type() == ValueType::Path)
    return 0;
  std::uint64_t number = 0;
  (void)check_value(arg, text, number);
  return number;
}

bool finish(CommandPath path, Matches& matches, std::span<const std::uint32_t> given, bool nothing_given,
            bool conflicts_possible, const Environment& environment, std::optional<Error>& error) {
  const Command& last = *path.back();
  if (nothing_given && last.is_arg_required_else_help()) {
    error.emplace(help_on_nothing(path));
    return false;
  }
  if (conflicts_possible || has_exclusive_group(path)) {
    // The first argument (in command-line order) that may not stand beside one given before it, named
    // with the first such one.
    support::SmallVector<std::uint32_t, 4> first_slots;
    for (std::size_t level = 0; level < path.size(); ++level) first_slots.push_back(matches.level_slots(level));
    const Levels levels{path, {first_slots.begin(), first_slots.size()}};
    for (std::size_t j = 1; j < given.size(); ++j) {
      for (std::size_t i = 0; i < j; ++i) {
        if (given[i] != given[j] && in_conflict(levels, given[j], given[i])) {
          error.emplace(conflict(levels, given[j], given[i]));
          return false;
        }
      }
    }
  }
  for (std::size_t level = 0; level < path.size(); ++level) {
    if (!finish_level(path.first(level + 1), matches, matches.level_slots(level), environment, error))
      return false;
  }
  if (last.is_subcommand_required()) {
    error.emplace(missing_subcommand(path));
    return false;
  }
  return true;
}

}  // namespace cli_parse::cmdline::detail
