#include "cmdline/outside_values.hpp"

#include <string>
#include <string_view>

#include "cli_parse/cmdline/file_values.hpp"
#include "cmdline/validation.hpp"

namespace cli_parse::cmdline::detail {
namespace {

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

bool finish_level_outside(CommandPath path, Matches& matches, std::size_t level,
                          const Environment& environment, std::optional<Error>& error) {
  const auto args = path.back()->args();
  MatchesWriter out(matches);
  const std::uint32_t first_slot = out.level_slots(level);
  bool missing = false;
  for (std::uint32_t i = 0; i < args.size(); ++i) {
    if (!check_arg<true, true>(path, matches, first_slot + i, args[i], environment, error)) return false;
    missing = missing || (args[i].is_required() && !out.is_set(first_slot + i));
  }
  if (missing) {
    error.emplace(missing_required(path, matches, first_slot));
    return false;
  }
  return true;
}

}  // namespace

bool from_outside(CommandPath path, Matches& matches, std::uint32_t slot, const Arg& arg,
                  const Environment& environment, std::optional<Error>& error) {
  // The argument's own variable, else the one its command's prefix gives it; then the files.
  const std::string variable = variable_of(*path.back(), arg);
  if (!variable.empty()) {
    if (!from_environment(path, matches, slot, arg, variable, environment, error)) return false;
    if (MatchesWriter(matches).is_set(slot)) return true;
  }
  if (environment.files() != nullptr && !arg.is_positional())
    return from_files(path, matches, slot, arg, environment, error);
  return true;
}

extern const OutsideValues kOutsideValues;
const OutsideValues kOutsideValues{&finish_level_outside, &variable_of};

}  // namespace cli_parse::cmdline::detail
