#include "cmdline/validation.hpp"

#include <string>
#include <vector>

#include "cli_parse/cmdline/file_values.hpp"
#include "cli_parse/support/small_vector.hpp"
#include "cmdline/suggestions.hpp"

namespace cli_parse::cmdline::detail {
namespace {

// The slot of the argument that `id` names among the arguments of the command at `level`.
std::optional<std::uint32_t> resolve(const Levels& levels, std::size_t level, std::string_view id) noexcept {
  const auto args = levels.path[level]->args();
  for (std::uint32_t i = 0; i < args.size(); ++i)
    if (args[i].id() == id) return levels.first_slots[level] + i;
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

// A value from outside the command line that does not parse: from the variable `variable`, or from a
// file, at `place`.
[[gnu::cold]] Error bad_outside_value(CommandPath path, const Arg& arg, std::string_view value,
                                      std::string why, std::string_view variable,
                                      std::string_view place = {}) {
  const bool text = arg.is_plain_text() && !arg.is_flag();
  ErrorContext context{.word = std::string(value),
                       .args = {arg},
                       .env = std::string(variable),
                       .reason = std::move(why),
                       .place = std::string(place)};
  const std::string_view similar = closest_choice(arg, value);
  if (!similar.empty()) context.tips.push_back("a similar value exists: '" + std::string(similar) + "'");
  return Error(text ? ErrorKind::InvalidUtf8 : ErrorKind::InvalidValue, path, std::move(context));
}

// The first slots of each level of `path`, for `Levels`.
support::SmallVector<std::uint32_t, 4> first_slots_of(CommandPath path, const Matches& matches) {
  support::SmallVector<std::uint32_t, 4> first_slots;
  const MatchesWriter in(matches);
  for (std::size_t level = 0; level < path.size(); ++level) first_slots.push_back(in.level_slots(level));
  return first_slots;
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

std::optional<std::pair<std::uint32_t, std::uint32_t>> first_conflict(CommandPath path,
                                                                      const Matches& matches,
                                                                      std::span<const std::uint32_t> given) {
  // The first argument (in command-line order) that may not stand beside one given before it, with the
  // first such one.
  const auto first_slots = first_slots_of(path, matches);
  const Levels levels{path, {first_slots.begin(), first_slots.size()}};
  for (std::size_t j = 1; j < given.size(); ++j)
    for (std::size_t i = 0; i < j; ++i)
      if (given[i] != given[j] && in_conflict(levels, given[j], given[i]))
        return std::pair{given[j], given[i]};
  return std::nullopt;
}

Error help_on_nothing(CommandPath path) {
  return Error(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, path);
}

Error conflict_error(CommandPath path, const Matches& matches, std::uint32_t later, std::uint32_t earlier) {
  const auto first_slots = first_slots_of(path, matches);
  const Levels levels{path, {first_slots.begin(), first_slots.size()}};
  // The error concerns the command of the argument given last, as a parse that stopped there would.
  return Error(ErrorKind::ArgumentConflict, path.first(levels.level_of(later) + 1),
               {.args = {levels.arg_at(later), levels.arg_at(earlier)}});
}

Error missing_required(CommandPath path, const Matches& matches, std::uint32_t first_slot) {
  ErrorContext context;
  const auto args = path.back()->args();
  for (std::uint32_t i = 0; i < args.size(); ++i)
    if (args[i].is_required() && !MatchesWriter(matches).is_set(first_slot + i))
      context.args.push_back(args[i]);
  return Error(ErrorKind::MissingRequiredArgument, path, std::move(context));
}

Error missing_subcommand(CommandPath path) {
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

bool enough_values(CommandPath path, const Matches& matches, std::uint32_t slot, const Arg& arg,
                   std::optional<Error>& error) {
  const std::size_t count = MatchesWriter(matches).given_count(slot);
  if (count >= arg.min_values()) return true;
  error.emplace(ErrorKind::TooFewValues, path, ErrorContext{.word = std::to_string(count), .args = {arg}});
  return false;
}

namespace {

// Checks `value`, from outside the command line, as a value of `arg`: a flag takes "true" or "1" as
// given, "false" or "0" as not; a counting flag, a count.
bool check_outside(const Arg& arg, std::string_view value, ParsedValue& parsed, std::string& why) {
  if (arg.action() == Action::SetTrue) {
    parsed.number = value == "true" || value == "1" ? 1 : 0;
    return parsed.number == 1 || value == "false" || value == "0";
  }
  if (arg.action() == Action::Count) {
    const auto n = parse_unsigned(value, UINT32_MAX);
    parsed.number = n.value_or(0);
    return n.has_value();
  }
  return check_value(arg, value, parsed, &why) == ValueFault::None;
}

// Stores the values the environment's files give `arg`, if any.
bool from_files(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                const Environment& environment, std::optional<Error>& error) {
  const std::optional<FileValue> found = environment.files()->values(path, arg, matches, environment, error);
  if (error) return false;
  if (!found) return true;
  MatchesWriter out(matches);
  for (std::size_t k = 0; k < found->words.size(); ++k) {
    const std::string_view word = found->words[k];
    ParsedValue parsed;
    std::string why;
    if (!check_outside(arg, word, parsed, why)) {
      error.emplace(bad_outside_value(path, arg, word, std::move(why), {},
                                      k < found->places.size() ? found->places[k] : std::string_view()));
      return false;
    }
    const std::uint64_t number = out.keep(parsed, arg.value_type());
    if (k == 0) {
      out.set_value(slot, word, number, ValueSource::File);
    } else {
      out.add_file_value(slot, word, number);
    }
  }
  return true;
}

}  // namespace

bool from_environment(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                      const Environment& environment, std::optional<Error>& error) {
  // The argument's own variable, else the one its command's prefix gives it.
  std::string prefixed;
  std::string_view variable = arg.env();
  if (variable.empty() && !path.back()->env_prefix().empty())
    variable = prefixed = variable_of(*path.back(), arg);
  const std::optional<std::string_view> value = variable.empty() ? std::nullopt : environment.get(variable);
  if (!value || value->empty()) {
    if (environment.files() != nullptr && !arg.is_positional())
      return from_files(path, matches, slot, arg, environment, error);
    return true;
  }
  if (arg.value_delimiter() != 0)
    return store_split(path, matches, slot, arg, *value, ValueSource::Environment, error, variable);
  ParsedValue parsed;
  std::string why;
  if (!check_outside(arg, *value, parsed, why)) {
    error.emplace(bad_outside_value(path, arg, *value, std::move(why), variable));
    return false;
  }
  MatchesWriter out(matches);
  out.set_value(slot, *value, out.keep(parsed, arg.value_type()), ValueSource::Environment);
  return true;
}

bool store_split(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                 std::string_view text, ValueSource source, std::optional<Error>& error,
                 std::string_view variable) {
  MatchesWriter out(matches);
  bool first = true;
  for_each_value(arg, text, out, [&](std::string_view value) {
    ParsedValue parsed;
    std::string why;
    if (check_value(arg, value, parsed, &why) != ValueFault::None) {
      error.emplace(bad_outside_value(path, arg, value, std::move(why), variable));
      return false;
    }
    const std::uint64_t number = out.keep(parsed, arg.value_type());
    if (first) {
      out.set_value(slot, value, number, source);
    } else {
      out.append_value(slot, value, number);
    }
    first = false;
    return true;
  });
  return !error;
}

namespace {

// A level whose every option may take a value from outside the command line: apart, so that the
// levels of other command lines keep a small loop.
[[gnu::noinline]] bool finish_level_outside(CommandPath path, Matches& matches, std::uint32_t first_slot,
                                            const Environment& environment, std::optional<Error>& error) {
  return finish_level<true, true>(path, matches, first_slot, environment, error);
}

}  // namespace

bool finish_level_with_rules(CommandPath path, Matches& matches, std::uint32_t first_slot,
                             const Environment& environment, std::optional<Error>& error) {
  if (!path.back()->env_prefix().empty() || environment.files() != nullptr) [[unlikely]]
    return finish_level_outside(path, matches, first_slot, environment, error);
  return finish_level<true>(path, matches, first_slot, environment, error);
}

std::uint64_t parsed_default(Matches& matches, const Arg& arg) {
  ParsedValue parsed;
  (void)check_value(arg, arg.default_value(), parsed);
  return MatchesWriter(matches).keep(parsed, arg.value_type());
}

}  // namespace cli_parse::cmdline::detail
