#pragma once
// Declaration of one command-line argument.
//
// An `Arg` is a literal value: a grammar declares its arguments as constant tables, and every setting is
// a borrowed `std::string_view` or `std::span` into static storage, so declaring costs nothing at run
// time.
//
//   constexpr cli_parse::cmdline::Arg kJobs = cli_parse::cmdline::Arg("jobs")
//       .long_name("jobs").value_name("N").value_type<std::uint32_t>().default_value("4");
//
// An argument with neither a long nor a short name is positional: it takes its place from its order
// among the command's positionals. Values are of a type with `value_traits` (value_traits.hpp); text
// unless set.
//
// The settings are declared once, in `ArgSettings`, which the typed handles (handle.hpp) and the record
// layer's fields (record/fields.hpp) share: a setting added there is a setting of all three, under one
// name. `Arg` adds the settings that change what a value is read as (`value_type`, `action`,
// `one_or_more`), which the typed front ends derive from the C++ type instead.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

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
  // Unused, so that the settings take a power of two bytes: the parser finds an argument in its table
  // by its place, and a shift finds it in fewer instructions than a multiplication. A new setting
  // takes its bytes from here (words rather than bytes: a constant expression copies each element).
  std::array<std::uint64_t, 28> spare{};
};
/// Notes whether a word of `s` is its value as it stands, checked as UTF-8 alone (the parser's fast path),
/// after a setting that decides it.
constexpr void note_plain(ArgState& s) noexcept {
  s.plain_word = s.storage == ValueStorage::Text && s.choices.empty() && s.delimiter == 0;
}

static_assert(std::has_single_bit(sizeof(ArgState)),
              "an argument's settings take a power of two bytes: take a new setting's bytes from `spare`");

}  // namespace detail

/// The settings of an argument, for each way of declaring one (`Self`: `Arg`, a typed handle, a record's
/// field). Each setter returns a modified copy, so declarations chain in constant expressions.
template <class Self>
class ArgSettings {
 protected:
  // Defined before the setters that call it: clang 14 cannot evaluate a member template in a constant
  // expression that it reaches before the template's definition.
  template <class Edit>
  constexpr Self edited(Edit edit) const noexcept {
    Self copy = static_cast<const Self&>(*this);
    edit(static_cast<ArgSettings&>(copy).state_);
    return copy;
  }
  template <class M, class V>
  constexpr Self with(M detail::ArgState::*member, V value) const noexcept {
    Self copy = static_cast<const Self&>(*this);
    static_cast<ArgSettings&>(copy).state_.*member = value;
    return copy;
  }

 public:
  /// The name of the value in help and messages (`<N>`); the id unless set.
  constexpr Self value_name(std::string_view name) const noexcept {
    return with(&detail::ArgState::value_name, name);
  }
  /// The long option, without its two dashes.
  constexpr Self long_name(std::string_view name) const noexcept {
    return with(&detail::ArgState::long_name, name);
  }
  constexpr Self short_name(char letter) const noexcept {
    return with(&detail::ArgState::short_name, letter);
  }
  /// The argument must be given (or left out: `required(false)`, which help shows as optional).
  constexpr Self required(bool yes = true) const noexcept {
    return with(&detail::ArgState::required, yes ? Required::Yes : Required::No);
  }
  constexpr Self help(std::string_view text) const noexcept { return with(&detail::ArgState::help, text); }
  /// What `--help` shows in place of the help text (`-h` shows the help text); lines may be broken with
  /// '\n'.
  constexpr Self long_help(std::string_view text) const noexcept {
    return with(&detail::ArgState::long_help, text);
  }
  /// The heading help lists it under, with the other arguments of that heading, after the sections of
  /// those without one ("Filters"); the same in man pages and the reference.
  constexpr Self help_heading(std::string_view heading) const noexcept {
    return with(&detail::ArgState::help_heading, heading);
  }
  /// Text parsed as a value when the argument is absent from the command line.
  constexpr Self default_value(std::string_view text) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.default_value = text;
      s.has_default = true;
    });
  }
  /// The argument may not be given together with `other_id`; the parser checks both directions.
  constexpr Self conflicts_with(std::string_view other_id) const noexcept {
    return with(&detail::ArgState::conflicts_with, other_id);
  }
  /// The argument may not be given together with any of `ids` (besides the one of `conflicts_with`).
  constexpr Self conflicts_with_all(std::span<const std::string_view> ids) const noexcept {
    return with(&detail::ArgState::more_conflicts, ids);
  }
  /// When given, at least `count` values in all (an appending option given that often, or that many
  /// words of a multi-valued positional).
  constexpr Self min_values(std::uint32_t count) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.min_values = count;
      s.many = s.many || count > 1;
    });
  }
  /// After this positional's first value, every later word is one of its values, dashes included.
  constexpr Self rest_of_line() const noexcept { return with(&detail::ArgState::rest_of_line, true); }
  /// Accepted at its command and at every command below it, before or after their names; its value
  /// is read from the matches of the command that declares it. Only an option can be global.
  constexpr Self global(bool yes = true) const noexcept { return with(&detail::ArgState::global, yes); }
  /// Parsed as usual, left out of help, manuals and completion.
  constexpr Self hidden(bool yes = true) const noexcept { return with(&detail::ArgState::hidden, yes); }
  /// The values the argument may take: a word must be one of the names (help lists them, completion
  /// offers them). An enum's table is its type's unless set.
  constexpr Self choices(std::span<const Choice> table) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.choices = table;
      detail::note_plain(s);
    });
  }
  /// Whole numbers outside `min..=max` are refused, with a message that gives the range.
  constexpr Self range(std::int64_t min, std::int64_t max) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.range = Range{min, max};
      s.has_range = true;
    });
  }
  /// When the argument is not on the command line, the environment variable `name` gives its value,
  /// if it is set and not empty (before any default). No other variable is read.
  constexpr Self env(std::string_view name) const noexcept { return with(&detail::ArgState::env, name); }
  /// Long options that are accepted in place of the long name and never shown.
  constexpr Self aliases(std::span<const std::string_view> names) const noexcept {
    return with(&detail::ArgState::aliases, names);
  }
  /// Long options that are accepted in place of the long name and listed in help ("[aliases: ...]").
  constexpr Self visible_aliases(std::span<const std::string_view> names) const noexcept {
    return with(&detail::ArgState::visible_aliases, names);
  }
  /// Each word is split at `separator` into several values (`--fields ts,level` gives two), each
  /// checked as a value of its own; a backslash before the separator keeps it in the value
  /// (`a\,b` is the one value `a,b`); a run of backslashes before a separator stands for half as many
  /// (`a\\,b` is `a\` and `b`), and every other backslash is itself (`C:\dir`). Defaults and values from
  /// the environment are split alike. Only for an argument of several values: an appending option, or
  /// a multi-valued positional that does not take the rest of the line.
  constexpr Self value_delimiter(char separator) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.delimiter = separator;
      detail::note_plain(s);
    });
  }
  /// A path value is checked as `check` says once its word is read (it must exist, be a file, ...), and
  /// refused with the reason, the path quoted; so is one from the environment, not a default (the
  /// program's own). Only for a value of the path type.
  constexpr Self path_check(PathCheck check) const noexcept {
    return with(&detail::ArgState::path_check, check);
  }
  /// The word `-` passes the path check, to stand for standard input or output (the program reads it
  /// so). Only for a value of the path type.
  constexpr Self allow_dash(bool yes = true) const noexcept {
    return with(&detail::ArgState::dash_allowed, yes);
  }
  /// What the shell offers for its values where the program offers none: file or directory names,
  /// commands, host or user names (`ValueHint`).
  constexpr Self value_hint(ValueHint hint) const noexcept { return with(&detail::ArgState::hint, hint); }
  /// The function that offers its values when the shell completes one (`Completer`): candidates the
  /// program computes as it runs, such as names read from its files. Where it offers none, the value hint
  /// holds.
  constexpr Self completer(Completer function) const noexcept {
    return with(&detail::ArgState::completer, function);
  }
  /// Short options accepted in place of the short name, one letter each ("xX"), never shown.
  constexpr Self short_aliases(std::string_view letters) const noexcept {
    return with(&detail::ArgState::short_aliases, letters);
  }

  /// Every setting, as declared so far.
  constexpr const detail::ArgState& state() const noexcept { return state_; }

 protected:
  constexpr ArgSettings() noexcept = default;
  constexpr explicit ArgSettings(const detail::ArgState& state) noexcept : state_(state) {}

  detail::ArgState state_;
};

class Arg : public ArgSettings<Arg> {
 public:
  constexpr explicit Arg(std::string_view id) noexcept { state_.id = id; }
  /// The argument declared by `state` (what a handle or a field has declared).
  constexpr explicit Arg(const detail::ArgState& state) noexcept : ArgSettings(state) {}

  // The settings that decide what a value is read as.

  /// Values of the type `type` describes (`value_type_of<T>()`); an enum's names come with it, unless
  /// the argument has its own.
  constexpr Arg value_type(const ValueType& type) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.type = &type;
      s.storage = type.storage;
      if (s.choices.empty()) s.choices = type.choices;
      detail::note_plain(s);
    });
  }
  /// Values of `T`, a type with `value_traits`.
  template <Value T>
  constexpr Arg value_type() const noexcept {
    return value_type(value_type_of<T>());
  }
  constexpr Arg action(Action action) const noexcept { return with(&detail::ArgState::action, action); }
  /// What its values are.
  constexpr const ValueType& value_type() const noexcept { return *state_.type; }

  // What was declared. (The settings of the same names are `ArgSettings`'.)
  using ArgSettings::aliases;
  using ArgSettings::allow_dash;
  using ArgSettings::choices;
  using ArgSettings::completer;
  using ArgSettings::conflicts_with;
  using ArgSettings::conflicts_with_all;
  using ArgSettings::default_value;
  using ArgSettings::env;
  using ArgSettings::help;
  using ArgSettings::help_heading;
  using ArgSettings::long_help;
  using ArgSettings::long_name;
  using ArgSettings::min_values;
  using ArgSettings::path_check;
  using ArgSettings::range;
  using ArgSettings::short_aliases;
  using ArgSettings::short_name;
  using ArgSettings::value_delimiter;
  using ArgSettings::value_hint;
  using ArgSettings::value_name;
  using ArgSettings::visible_aliases;
  constexpr std::string_view id() const noexcept { return state_.id; }
  constexpr std::string_view value_name() const noexcept {
    return state_.value_name.empty() ? state_.id : state_.value_name;
  }
  constexpr std::string_view long_name() const noexcept { return state_.long_name; }
  constexpr char short_name() const noexcept { return state_.short_name; }
  constexpr Required required_setting() const noexcept { return state_.required; }
  constexpr bool is_required() const noexcept { return state_.required == Required::Yes; }
  /// How its values are kept (its value type's storage).
  constexpr ValueStorage storage() const noexcept { return state_.storage; }
  constexpr Action action() const noexcept { return state_.action; }
  constexpr std::string_view help() const noexcept { return state_.help; }
  constexpr std::string_view long_help() const noexcept { return state_.long_help; }
  constexpr std::string_view help_heading() const noexcept { return state_.help_heading; }
  constexpr bool has_default() const noexcept { return state_.has_default; }
  constexpr std::string_view default_value() const noexcept { return state_.default_value; }
  constexpr std::string_view conflicts_with() const noexcept { return state_.conflicts_with; }
  constexpr std::span<const std::string_view> conflicts_with_all() const noexcept {
    return state_.more_conflicts;
  }
  /// Whether the argument names `other_id` among its conflicts.
  constexpr bool names_conflict(std::string_view other_id) const noexcept {
    if (!state_.conflicts_with.empty() && state_.conflicts_with == other_id) return true;
    for (std::string_view id : state_.more_conflicts)
      if (id == other_id) return true;
    return false;
  }
  constexpr bool has_conflicts() const noexcept {
    return !state_.conflicts_with.empty() || !state_.more_conflicts.empty();
  }
  constexpr bool is_one_or_more() const noexcept { return state_.many; }
  constexpr std::uint32_t min_values() const noexcept { return state_.min_values; }
  constexpr bool is_rest_of_line() const noexcept { return state_.rest_of_line; }
  constexpr bool is_global() const noexcept { return state_.global; }
  constexpr bool is_hidden() const noexcept { return state_.hidden; }
  constexpr std::span<const Choice> choices() const noexcept { return state_.choices; }
  constexpr bool has_range() const noexcept { return state_.has_range; }
  constexpr Range range() const noexcept { return state_.range; }
  constexpr std::string_view env() const noexcept { return state_.env; }
  constexpr std::span<const std::string_view> aliases() const noexcept { return state_.aliases; }
  constexpr std::span<const std::string_view> visible_aliases() const noexcept {
    return state_.visible_aliases;
  }
  constexpr std::string_view short_aliases() const noexcept { return state_.short_aliases; }
  /// The character each word is split at into values (`value_delimiter`), or 0.
  constexpr char value_delimiter() const noexcept { return state_.delimiter; }
  /// What is checked of its paths (`path_check`), and whether `-` passes (`allow_dash`).
  constexpr PathCheck path_check() const noexcept { return state_.path_check; }
  constexpr bool allows_dash() const noexcept { return state_.dash_allowed; }
  /// What the shell offers for its values, as declared or as its type and path check say (never Unset).
  constexpr ValueHint value_hint() const noexcept {
    if (state_.hint != ValueHint::Unset) return state_.hint;
    if (state_.path_check == PathCheck::Directory) return ValueHint::Directory;
    return state_.type->completes_paths ? ValueHint::File : ValueHint::Nothing;
  }
  constexpr Completer completer() const noexcept { return state_.completer; }
  /// Whether its default gives several values: it has a delimiter, which the default holds.
  constexpr bool splits_its_default() const noexcept {
    return state_.delimiter != 0 && state_.has_default &&
           state_.default_value.find(state_.delimiter) != std::string_view::npos;
  }
  /// Whether its default holds a backslash that a delimiter may make an escape, which only a run can
  /// take away (a constant expression cannot make the text).
  constexpr bool has_escaped_default() const noexcept {
    return state_.delimiter != 0 && state_.has_default &&
           state_.default_value.find('\\') != std::string_view::npos;
  }

  constexpr bool is_positional() const noexcept { return state_.long_name.empty() && state_.short_name == 0; }
  /// Takes no value: a flag, or a counting flag.
  constexpr bool is_flag() const noexcept {
    return state_.action == Action::SetTrue || state_.action == Action::Count;
  }
  constexpr bool is_count() const noexcept { return state_.action == Action::Count; }
  constexpr bool takes_value() const noexcept { return !is_flag(); }
  /// Several values may be stored (appended, one or more, or the rest of the line).
  constexpr bool is_multiple() const noexcept {
    return state_.action == Action::Append || state_.many || state_.rest_of_line;
  }
  /// May be given again: its values are appended, or its occurrences counted.
  constexpr bool is_repeatable() const noexcept {
    return state_.action == Action::Append || state_.action == Action::Count;
  }
  /// Whether a word is checked as valid UTF-8 and nothing more: plain text without choices.
  constexpr bool is_plain_text() const noexcept {
    return state_.storage == ValueStorage::Text && state_.choices.empty();
  }
  /// Whether a word is its value as it stands, checked as valid UTF-8 alone: plain text, not split.
  constexpr bool is_plain_word() const noexcept { return state_.plain_word; }
  /// Whether its values are its words (text and paths): nothing else is kept of them.
  constexpr bool values_are_words() const noexcept {
    return state_.storage == ValueStorage::Text || state_.storage == ValueStorage::Path;
  }
  /// Whether its words are parsed by their value type's own parse (`ValueType::parse`).
  constexpr bool has_own_parse() const noexcept {
    return state_.storage == ValueStorage::Bits || state_.storage == ValueStorage::Object;
  }
  /// Whether `name` is the long option or one of its aliases.
  constexpr bool answers_to(std::string_view name) const noexcept {
    if (!state_.long_name.empty() && state_.long_name == name) return true;
    for (std::string_view alias : state_.aliases)
      if (alias == name) return true;
    for (std::string_view alias : state_.visible_aliases)
      if (alias == name) return true;
    return false;
  }
  /// Whether `letter` is the short option or one of its aliases.
  constexpr bool answers_to(char letter) const noexcept {
    return (state_.short_name != 0 && state_.short_name == letter) ||
           state_.short_aliases.find(letter) != std::string_view::npos;
  }
  /// Whether the argument has other spellings than its long and short name.
  constexpr bool has_aliases() const noexcept {
    return !state_.aliases.empty() || !state_.visible_aliases.empty() || !state_.short_aliases.empty();
  }
  /// One value at least, no upper bound.
  constexpr Arg one_or_more() const noexcept { return with(&detail::ArgState::many, true); }
  /// A default the program keeps itself, which help shows as `write` writes it (the record layer's
  /// fields: their struct's value). The parser stores nothing for it.
  constexpr Arg kept_default(KeptDefault write) const noexcept {
    return with(&detail::ArgState::kept_default, write);
  }
  constexpr KeptDefault kept_default() const noexcept { return state_.kept_default; }
};

}  // namespace cli_parse::cmdline
