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

#include "cli_parse/cmdline/arg_state.hpp"
#include "cli_parse/cmdline/lookup_cache.hpp"
#include "cli_parse/cmdline/value_type.hpp"

namespace cli_parse::cmdline {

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
  /// The argument may not be given together with `global_id`, a global option of a command above its
  /// own (`--quiet-errors` of a subcommand and the root's `--verbose`), whichever is given first.
  constexpr Self conflicts_with_global(std::string_view global_id) const noexcept {
    return with(&detail::ArgState::conflicts_above, global_id);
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
  /// The option's value may be left out, GNU style: given bare (`--color`, `-c`) it takes `value`;
  /// its value is then only ever attached (`--color=never`, `-cnever`), and the next word is never
  /// its value. Help shows `--color[=<WHEN>]`.
  constexpr Self implicit_value(std::string_view value) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.implicit_text = value.data() != nullptr ? value.data() : "";
      s.implicit_size = static_cast<std::uint32_t>(value.size());
    });
  }
  /// Where the line gives this argument, it must give `other_id` too (`--retry-delay` requires
  /// `--retry`); a value from the environment counts as given, a default does not.
  constexpr Self requires_arg(std::string_view other_id) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.requires_id = other_id;
      s.has_requirements = true;
    });
  }
  /// Where the line gives this argument, it must give each of `ids` too (besides `requires`).
  constexpr Self requires_all(std::span<const std::string_view> ids) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.requires_more = ids;
      s.has_requirements = true;
    });
  }
  /// The argument must be given unless `other_id` is.
  constexpr Self required_unless(std::string_view other_id) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.unless_id = other_id;
      s.has_requirements = true;
    });
  }
  /// The argument must be given unless one of `ids` is (or the one of `required_unless`).
  constexpr Self required_unless_any(std::span<const std::string_view> ids) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.unless_more = ids;
      s.has_requirements = true;
    });
  }
  /// The argument must be given where `other_id` is given as `value` (the word as typed).
  constexpr Self required_if(std::string_view other_id, std::string_view value) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.if_id = other_id;
      s.if_value = value;
      s.has_requirements = true;
    });
  }
  /// Each occurrence of the option takes `count` values, the words after it (`--between FROM TO`);
  /// fewer is an error that names the option and the count. Read as a list.
  constexpr Self values_at_once(std::uint32_t count) const noexcept { return values_at_once(count, count); }
  /// Each occurrence takes from `min` to `max` values: the words after it, up to `max`, until one
  /// begins with a dash.
  constexpr Self values_at_once(std::uint32_t min, std::uint32_t max) const noexcept {
    return edited([&](detail::ArgState& s) {
      s.at_once_min = min;
      s.at_once_max = max;
      s.many = s.many || max > 1;
    });
  }
  /// The names of the values of an occurrence, in help and messages (`<FROM> <TO>`), one for each of
  /// `values_at_once`'s most.
  constexpr Self value_names(std::span<const std::string_view> names) const noexcept {
    return with(&detail::ArgState::value_names, names);
  }
  /// Given again, the option's last value wins (`--limit 5 --limit 7` is 7; a flag given again stays
  /// given) instead of being an error. Not for an option of several values, whose values all count.
  constexpr Self last_wins(bool yes = true) const noexcept { return with(&detail::ArgState::last_wins, yes); }
  /// Its choices match a word whatever the case of its ASCII letters (`--level INFO` is `info`). An
  /// enum reads as the choice matched; text reads as the word was given (`INFO`).
  constexpr Self ignore_case(bool yes = true) const noexcept {
    return with(&detail::ArgState::ignore_case, yes);
  }
  /// A flag that `--no-` before its long name turns off (`--[no-]pager`): the last of the two given
  /// wins, and either may be repeated. Absent, it reads its default ("true" or "false"; false unless
  /// set; a record's `bool` field keeps its initialiser).
  constexpr Self negatable(bool yes = true) const noexcept { return with(&detail::ArgState::negatable, yes); }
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
  using ArgSettings::conflicts_with_global;
  using ArgSettings::default_value;
  using ArgSettings::env;
  using ArgSettings::help;
  using ArgSettings::help_heading;
  using ArgSettings::implicit_value;
  using ArgSettings::long_help;
  using ArgSettings::long_name;
  using ArgSettings::min_values;
  using ArgSettings::path_check;
  using ArgSettings::range;
  using ArgSettings::required_if;
  using ArgSettings::required_unless;
  using ArgSettings::required_unless_any;
  using ArgSettings::requires_all;
  using ArgSettings::requires_arg;
  using ArgSettings::short_aliases;
  using ArgSettings::short_name;
  using ArgSettings::value_delimiter;
  using ArgSettings::value_hint;
  using ArgSettings::value_name;
  using ArgSettings::value_names;
  using ArgSettings::values_at_once;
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
  constexpr std::string_view conflicts_with_global() const noexcept { return state_.conflicts_above; }
  /// Whether the argument names `other_id` among its conflicts.
  constexpr bool names_conflict(std::string_view other_id) const noexcept {
    if (!state_.conflicts_with.empty() && state_.conflicts_with == other_id) return true;
    for (std::string_view id : state_.more_conflicts)
      if (id == other_id) return true;
    return false;
  }
  constexpr bool has_conflicts() const noexcept {
    return !state_.conflicts_with.empty() || !state_.more_conflicts.empty() ||
           !state_.conflicts_above.empty();
  }
  constexpr bool is_one_or_more() const noexcept { return state_.many; }
  constexpr std::uint32_t min_values() const noexcept { return state_.min_values; }
  constexpr bool is_rest_of_line() const noexcept { return state_.rest_of_line; }
  constexpr bool is_global() const noexcept { return state_.global; }
  constexpr bool is_hidden() const noexcept { return state_.hidden; }
  constexpr bool is_negatable() const noexcept { return state_.negatable; }
  constexpr bool ignores_case() const noexcept { return state_.ignore_case; }
  constexpr std::string_view requires_arg() const noexcept { return state_.requires_id; }
  constexpr std::span<const std::string_view> requires_all() const noexcept { return state_.requires_more; }
  constexpr std::string_view required_unless() const noexcept { return state_.unless_id; }
  constexpr std::span<const std::string_view> required_unless_any() const noexcept {
    return state_.unless_more;
  }
  constexpr std::string_view required_if_id() const noexcept { return state_.if_id; }
  constexpr std::string_view required_if_value() const noexcept { return state_.if_value; }
  /// Whether it asks for other arguments, or is required, according to what the line gives
  /// (`requires`, `required_unless`, `required_if`).
  constexpr bool has_requirements() const noexcept { return state_.has_requirements; }
  /// How many values an occurrence takes at least and at most (`values_at_once`); 1 and 1 unless set.
  constexpr std::uint32_t at_once_min() const noexcept {
    return state_.at_once_max == 0 ? 1 : state_.at_once_min;
  }
  constexpr std::uint32_t at_once_max() const noexcept {
    return state_.at_once_max == 0 ? 1 : state_.at_once_max;
  }
  constexpr std::span<const std::string_view> value_names() const noexcept { return state_.value_names; }
  constexpr bool takes_several_at_once() const noexcept { return state_.at_once_max > 1; }
  /// Whether `values_at_once` is unset, or set on an option that takes values, from one at least, with
  /// a name for each where it names them.
  constexpr bool values_at_once_fit() const noexcept {
    if (state_.at_once_max == 0) return true;
    return !is_positional() && takes_value() && state_.at_once_min >= 1 &&
           state_.at_once_min <= state_.at_once_max &&
           (state_.value_names.empty() || state_.value_names.size() == state_.at_once_max);
  }
  /// Whether a repeat replaces its value (`last_wins`).
  constexpr bool takes_the_last() const noexcept { return state_.last_wins; }
  /// Whether a bare occurrence takes a value of its own (`implicit_value`), which is then this.
  constexpr bool has_implicit_value() const noexcept { return state_.implicit_text != nullptr; }
  constexpr std::string_view implicit_value() const noexcept {
    return {state_.implicit_text != nullptr ? state_.implicit_text : "", state_.implicit_size};
  }
  /// What a flag reads as when it is absent: false, or a negatable flag's default.
  constexpr bool flag_default() const noexcept {
    return state_.negatable && state_.has_default && state_.default_value == "true";
  }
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

  /// Where a parse keeps the tables it looks the names of a large table of arguments that begins with
  /// this argument up in (lookup_cache.hpp).
  constexpr const detail::TableCache<detail::ArgTableIndex>& table_cache() const noexcept {
    return table_cache_;
  }

 private:
  detail::TableCache<detail::ArgTableIndex> table_cache_;
};

static_assert(std::has_single_bit(sizeof(Arg)), "an argument takes a power of two bytes (arg_state.hpp)");

}  // namespace cli_parse::cmdline
