#pragma once
// Every setting of an argument as its setters (arg.hpp) write it: what the parser does with its
// occurrences, whether it is required, and the state a declaration fills in, one field a setting.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli_parse/cmdline/value_type.hpp"

namespace cli_parse::cmdline {

/// What the parser does with an argument's occurrences.
enum class Action : std::uint8_t {
  Set,      ///< store one value; giving it twice is an error
  Append,   ///< store every value, in command-line order
  SetTrue,  ///< a flag: takes no value, stores true when present and false when absent
  Count,    ///< a counting flag: takes no value, stores how often it was given ("-vvv": 3), 0 when absent
};

/// Whether an argument was declared required, declared not required, or left undeclared.
enum class Required : std::uint8_t { Unset, Yes, No };

/// What is checked of a path once its word is read (`path_check`).
enum class PathCheck : std::uint8_t {
  None,
  Exists,     ///< something is there: a file, a directory, or another kind
  File,       ///< a file is there (a link to one counts)
  Directory,  ///< a directory is there (a link to one counts)
  NotExists,  ///< nothing is there yet, not even a dangling link (a file the program is to make)
};

/// What the shell offers for a value where the program has no candidates of its own (`value_hint`).
enum class ValueHint : std::uint8_t {
  Unset,       ///< as the value type says: file names for a path (directory names when it must be a
               ///< directory), nothing for the other types
  Nothing,     ///< nothing
  File,        ///< file names (and the directories on the way to them)
  Directory,   ///< directory names
  Executable,  ///< command names: the programs the shell finds on its PATH
  Hostname,    ///< the host names the system knows
  Username,    ///< the user names of the system
};

class Candidates;  // completion.hpp
/// A function that computes an argument's candidates when completion asks (`completer`): given the
/// value typed so far (the last value, in a word with a delimiter), it adds them to `out`, with
/// descriptions where it has some. Those that do not begin with `typed` are left out for it.
using Completer = void (*)(std::string_view typed, Candidates& out);

class Arg;

/// Writes the default of a value that the program keeps itself (a record's field keeps its struct's
/// value when it is not given), for help to show; false when it has none. It is never parsed.
using KeptDefault = bool (*)(std::string& out, const Arg& arg);

namespace detail {

/// Every setting of an argument. The settings every parse reads come first.
struct ArgState {
  std::string_view id;
  std::string_view long_name;
  char short_name = 0;
  Required required = Required::Unset;
  ValueStorage storage = ValueStorage::Text;  // the value type's, kept here for the parser's fast paths
  Action action = Action::Set;
  bool has_default = false;
  bool many = false;
  bool rest_of_line = false;
  bool global = false;
  std::string_view default_value;
  const ValueType* type = &kValueType<std::string>;
  std::string_view value_name;
  std::string_view help;
  std::string_view conflicts_with;
  std::span<const std::string_view> more_conflicts;
  std::string_view conflicts_above;  // a global option of a command above (`conflicts_with_global`)
  std::span<const Choice> choices;
  std::string_view env;
  std::span<const std::string_view> aliases;
  std::span<const std::string_view> visible_aliases;
  std::string_view short_aliases;
  Range range;
  std::uint32_t min_values = 0;
  bool has_range = false;
  bool hidden = false;
  // What a word is split into and what is checked of a path (in what would be padding).
  char delimiter = 0;
  PathCheck path_check = PathCheck::None;
  KeptDefault kept_default = nullptr;
  // How help and completion show the value.
  bool dash_allowed = false;
  bool plain_word = true;  // text without choices or a delimiter: a word is its value (`note_plain`)
  ValueHint hint = ValueHint::Unset;
  Completer completer = nullptr;
  std::string_view help_heading;
  std::string_view long_help;
  bool negatable = false;
  bool ignore_case = false;
  // The value a bare option takes (`implicit_value`), kept as its text and size: null where it has none.
  const char* implicit_text = nullptr;
  std::uint32_t implicit_size = 0;
  // What else the line must give where it gives this argument, or where it does not (checked once a
  // level is read: validation.hpp).
  std::string_view requires_id;
  std::span<const std::string_view> requires_more;
  std::string_view unless_id;
  std::span<const std::string_view> unless_more;
  std::string_view if_id;
  std::string_view if_value;
  bool has_requirements = false;  // any of the five above, set with them
  bool last_wins = false;
  // How many values each occurrence takes (`values_at_once`; 0: one), and their names in help.
  std::uint32_t at_once_min = 0;
  std::uint32_t at_once_max = 0;
  std::span<const std::string_view> value_names;
  // Unused, so that an argument (these settings and the word `Arg` adds: arg.hpp) takes a power of two
  // bytes: the parser finds an argument in its table by its place, and a shift finds it in fewer
  // instructions than a multiplication. A new setting takes its bytes from here (words rather than
  // bytes: a constant expression copies each element).
  std::array<std::uint64_t, 6> spare{};
};
/// Notes whether a word of `s` is its value as it stands, checked as UTF-8 alone (the parser's fast path),
/// after a setting that decides it.
constexpr void note_plain(ArgState& s) noexcept {
  s.plain_word = s.storage == ValueStorage::Text && s.choices.empty() && s.delimiter == 0;
}

static_assert(std::has_single_bit(sizeof(ArgState) + sizeof(void*)),
              "an argument takes a power of two bytes: take a new setting's bytes from `spare`");

}  // namespace detail

}  // namespace cli_parse::cmdline
