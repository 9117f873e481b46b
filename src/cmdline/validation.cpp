#include "cmdline/validation.hpp"

#include <string>
#include <vector>

#include "cli_parse/support/small_vector.hpp"
#include "cmdline/lookup.hpp"
#include "cmdline/outside_values.hpp"
#include "cmdline/suggestions.hpp"

namespace cli_parse::cmdline::detail {
namespace {

// The slot of the argument that `id` names among the arguments of the command at `level`.
std::optional<std::uint32_t> resolve(const Levels& levels, std::size_t level, std::string_view id) {
  const Command& command = *levels.path[level];
  if (const ArgTableIndex* tables = index_of(command.args(), command.keeps_arg_names())) {
    const std::uint32_t place = tables->find_id(id);
    if (place == NameIndex::kNone) return std::nullopt;
    return levels.first_slots[level] + place;
  }
  const auto args = command.args();
  for (std::uint32_t i = 0; i < args.size(); ++i)
    if (args[i].id() == id) return levels.first_slots[level] + i;
  return std::nullopt;
}

// The slot of the global option `id` of the nearest command above the one at `level` that declares it.
std::optional<std::uint32_t> resolve_above(const Levels& levels, std::size_t level, std::string_view id) {
  while (level-- > 0) {
    const auto slot = resolve(levels, level, id);
    if (slot && levels.arg_at(*slot).is_global()) return slot;
  }
  return std::nullopt;
}

// Whether the argument at `slot` names the argument at `other` among its conflicts.
bool names(const Levels& levels, std::uint32_t slot, std::uint32_t other) {
  const Arg& arg = levels.arg_at(slot);
  if (!arg.has_conflicts()) return false;
  const std::size_t level = levels.level_of(slot);
  if (!arg.conflicts_with_global().empty() &&
      resolve_above(levels, level, arg.conflicts_with_global()) == other)
    return true;
  if (!arg.conflicts_with().empty() && resolve(levels, level, arg.conflicts_with()) == other) return true;
  for (std::string_view id : arg.conflicts_with_all())
    if (resolve(levels, level, id) == other) return true;
  return false;
}

constexpr std::uint32_t kNotGiven = UINT32_MAX;

// The place of each slot of `given` among them, found in a step or two however many there are.
class GivenOrder {
 public:
  explicit GivenOrder(std::span<const std::uint32_t> given) {
    std::size_t capacity = 16;
    while (capacity < 2 * given.size()) capacity *= 2;
    mask_ = capacity - 1;
    keys_.resize(capacity);
    places_.resize_for_overwrite(capacity);
    for (std::uint32_t i = 0; i < given.size(); ++i) {
      const std::size_t k = find(given[i]);
      keys_[k] = given[i] + 1;
      places_[k] = i;
    }
  }
  /// The place of `slot` among the slots given, or kNotGiven.
  std::uint32_t operator()(std::uint32_t slot) const noexcept {
    const std::size_t k = find(slot);
    return keys_[k] == 0 ? kNotGiven : places_[k];
  }

 private:
  std::size_t find(std::uint32_t slot) const noexcept {
    std::size_t k = (slot * std::size_t{2654435761U}) & mask_;
    while (keys_[k] != 0 && keys_[k] != slot + 1) k = (k + 1) & mask_;
    return k;
  }

  std::size_t mask_ = 0;
  support::SmallVector<std::uint32_t, 16> keys_;  // one past the slot; 0 where free
  support::SmallVector<std::uint32_t, 16> places_;
};

// `first_conflict`, with `place` giving the place of a slot among `given` (or kNotGiven).
template <class Place>
std::optional<std::pair<std::uint32_t, std::uint32_t>> first_conflict_by(CommandPath path,
                                                                         const Levels& levels,
                                                                         std::span<const std::uint32_t> given,
                                                                         const Place& place) {
  // Each rule gives the pair it forbids as places among `given`; the least (later, earlier) wins.
  std::uint32_t later = kNotGiven;
  std::uint32_t earlier = kNotGiven;
  const auto consider = [&](std::uint32_t a, std::uint32_t b) {
    const std::uint32_t high = a < b ? b : a;
    const std::uint32_t low = a < b ? a : b;
    if (high < later || (high == later && low < earlier)) {
      later = high;
      earlier = low;
    }
  };
  // The conflicts that the arguments given name.
  for (std::uint32_t at = 0; at < given.size(); ++at) {
    const std::uint32_t slot = given[at];
    const Arg& arg = levels.arg_at(slot);
    if (!arg.has_conflicts()) continue;
    const std::size_t level = levels.level_of(slot);
    const auto against = [&](std::string_view id) {
      const auto other = resolve(levels, level, id);
      if (!other || *other == slot) return;
      if (const std::uint32_t there = place(*other); there != kNotGiven) consider(at, there);
    };
    if (!arg.conflicts_with().empty()) against(arg.conflicts_with());
    for (std::string_view id : arg.conflicts_with_all()) against(id);
    if (!arg.conflicts_with_global().empty()) {
      if (const auto other = resolve_above(levels, level, arg.conflicts_with_global()))
        if (const std::uint32_t there = place(*other); there != kNotGiven) consider(at, there);
    }
  }
  // The groups that admit a single member: their two members given first.
  for (std::size_t level = 0; level < path.size(); ++level) {
    if (!path[level]->has_exclusive_group()) continue;
    for (const ArgGroup& g : path[level]->groups()) {
      if (g.multiple) continue;
      std::uint32_t first = kNotGiven;
      std::uint32_t second = kNotGiven;
      for (std::string_view member : g.members) {
        const auto slot = resolve(levels, level, member);
        if (!slot) continue;
        const std::uint32_t at = place(*slot);
        if (at == kNotGiven) continue;
        if (at < first) {
          second = first;
          first = at;
        } else if (at != first && at < second) {
          second = at;
        }
      }
      if (second != kNotGiven) consider(first, second);
    }
  }
  if (later == kNotGiven) return std::nullopt;
  return std::pair{given[later], given[earlier]};
}

// The first slots of each level of `path`, for `Levels`.
support::SmallVector<std::uint32_t, 4> first_slots_of(CommandPath path, const Matches& matches) {
  support::SmallVector<std::uint32_t, 4> first_slots;
  const MatchesWriter in(matches);
  for (std::size_t level = 0; level < path.size(); ++level) first_slots.push_back(in.level_slots(level));
  return first_slots;
}

}  // namespace

bool in_conflict(const Levels& levels, std::uint32_t a, std::uint32_t b) {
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
  const auto first_slots = first_slots_of(path, matches);
  const Levels levels{path, {first_slots.begin(), first_slots.size()}};
  if (given.size() <= 8) {
    // a few: looked through
    return first_conflict_by(path, levels, given, [&](std::uint32_t slot) {
      for (std::uint32_t i = 0; i < given.size(); ++i)
        if (given[i] == slot) return i;
      return kNotGiven;
    });
  }
  return first_conflict_by(path, levels, given, GivenOrder(given));
}

bool meets_requirements(CommandPath path, const Matches& matches, std::size_t level,
                        std::optional<Error>& error) {
  const auto first_slots = first_slots_of(path, matches);
  const Levels levels{path, {first_slots.begin(), first_slots.size()}};
  const MatchesWriter out(matches);
  const auto args = path[level]->args();
  const std::uint32_t first = first_slots[level];
  // The argument `id` names, and whether the line (or the environment) gives it.
  const auto other = [&](std::string_view id) { return args[resolve(levels, level, id).value() - first]; };
  const auto present = [&](std::string_view id) {
    const auto slot = resolve(levels, level, id);
    return slot && out.is_set(*slot);
  };
  const auto unmet = [&](std::string_view how, std::vector<Arg> both, std::optional<std::string> word = {}) {
    error.emplace(ErrorKind::MissingRequiredArgument, path,
                  ErrorContext{.word = std::move(word), .option = std::string(how), .args = std::move(both)});
    return false;
  };
  for (std::uint32_t i = 0; i < args.size(); ++i) {
    const Arg& a = args[i];
    if (!a.has_requirements()) continue;
    if (out.is_given(first + i)) {
      std::vector<Arg> needed;
      if (!a.requires_arg().empty() && !present(a.requires_arg())) needed.push_back(other(a.requires_arg()));
      for (std::string_view id : a.requires_all())
        if (!present(id)) needed.push_back(other(id));
      if (!needed.empty()) {
        needed.insert(needed.begin(), a);
        return unmet("requires", std::move(needed));
      }
      continue;
    }
    if (out.is_set(first + i)) continue;  // from the environment: given, as far as others go
    if (!a.required_unless().empty() || !a.required_unless_any().empty()) {
      bool excused = !a.required_unless().empty() && present(a.required_unless());
      for (std::string_view id : a.required_unless_any()) excused = excused || present(id);
      if (!excused) {
        std::vector<Arg> both{a};
        if (!a.required_unless().empty()) both.push_back(other(a.required_unless()));
        for (std::string_view id : a.required_unless_any()) both.push_back(other(id));
        return unmet("unless", std::move(both));
      }
    }
    if (!a.required_if_id().empty()) {
      const auto slot = resolve(levels, level, a.required_if_id());
      if (slot && out.is_set(*slot) && out.first_word(*slot) == a.required_if_value())
        return unmet("if", {a, other(a.required_if_id())}, std::string(a.required_if_value()));
    }
  }
  for (const ArgGroup& g : path[level]->groups()) {
    if (!g.required) continue;
    bool any = false;
    for (std::string_view member : g.members) any = any || present(member);
    if (any) continue;
    std::vector<Arg> members;
    for (std::string_view member : g.members) members.push_back(other(member));
    return unmet(g.multiple ? "any" : "one", std::move(members));
  }
  return true;
}

Error help_on_nothing(CommandPath path) {
  return Error(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, path);
}

// The path is cut after the level of `later`: an argument at level 1 of a three-command path is
// reported for the first two commands.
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
    // Skipped before the separator is added, so a hidden subcommand leaves no stray comma.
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

Error bad_outside_value(CommandPath path, const Arg& arg, std::string_view value, std::string why,
                        std::string_view variable, std::string_view place) {
  const bool text = arg.is_plain_text() && !arg.is_flag();
  ErrorContext context{.word = std::string(value),
                       .args = {arg},
                       .env = std::string(variable),
                       .reason = std::move(why),
                       .place = place};
  const std::string_view similar = closest_choice(arg, value);
  if (!similar.empty()) context.tips.push_back("a similar value exists: '" + std::string(similar) + "'");
  return Error(text ? ErrorKind::InvalidUtf8 : ErrorKind::InvalidValue, path, std::move(context));
}

bool from_environment(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                      std::string_view variable, const Environment& environment,
                      std::optional<Error>& error) {
  const std::optional<std::string_view> value = environment.get(variable);
  if (!value || value->empty()) return true;
  if (arg.value_delimiter() != 0)
    return store_split(path, matches, slot, arg, *value, ValueSource::Environment, error, variable);
  ParsedValue parsed;
  std::string why;
  if (!check_outside(arg, *value, parsed, why)) {
    error.emplace(bad_outside_value(path, arg, *value, std::move(why), variable));
    return false;
  }
  MatchesWriter out(matches);
  const std::uint64_t number = out.keep(parsed, arg.value_type());
  // The variable's value is one value, held to the count the argument needs as words would be.
  if (arg.min_values() > 1) {
    error.emplace(ErrorKind::TooFewValues, path,
                  ErrorContext{.word = "1", .args = {arg}, .env = std::string(variable)});
    return false;
  }
  out.set_value(slot, *value, number, ValueSource::Environment);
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

bool finish_level_with_rules(CommandPath path, Matches& matches, std::size_t level,
                             const Environment& environment, std::optional<Error>& error) {
  return finish_level<true>(path, matches, level, environment, error);
}

bool finish_large_level(CommandPath path, Matches& matches, std::size_t level, const Environment& environment,
                        std::optional<Error>& error) {
  const auto args = path.back()->args();
  const ArgTableIndex* const tables = index_of(args, path.back()->keeps_arg_names());
  MatchesWriter out(matches);
  const std::uint32_t first_slot = out.level_slots(level);
  bool missing = false;
  const auto check = [&](std::uint32_t i) {
    if (!check_arg<true>(path, matches, first_slot + i, args[i], environment, error)) return false;
    missing = missing || (args[i].is_required() && !out.is_set(first_slot + i));
    return true;
  };
  if (tables != nullptr) {
    for (const std::uint32_t i : tables->checked())
      if (!check(i)) return false;
  } else {
    // (a table that begins where another does has no tables of its own: every argument is looked at)
    for (std::uint32_t i = 0; i < args.size(); ++i)
      if (!check(i)) return false;
  }
  if (missing) {
    error.emplace(missing_required(path, matches, first_slot));
    return false;
  }
  return true;
}

}  // namespace cli_parse::cmdline::detail
