#pragma once
// How a record's table is written: the command a struct declares, and its fields in order, each naming
// its member once. The table is a constant of the struct itself, or a function beside it:
//
//   struct Install {
//     std::vector<std::string> packages;
//     std::uint32_t jobs = 4;
//     static constexpr auto cli_parse_record = cli_parse::record::describe(
//         "install", "Install packages",
//         CLI_PARSE_POSITIONAL(packages).required(),
//         CLI_PARSE_OPTION(jobs).range(1, 64).help("Downloads at once"));   // [default: 4]
//   };
//
//   // or, where the struct's header should not hold its table (the layer finds it by
//   // argument-dependent lookup, in the struct's namespace):
//   constexpr auto cli_parse_record(std::type_identity<Install>) { return describe(...); }
//
// `describe(name, about, fields...)` gives the command's name and its about text (both optional past
// the name: `describe("prune")`), then the fields; `.version`, `.aliases`, `.hidden`, `.help_if_empty`,
// `.env_prefix`, `.response_files` and `.debug_as` follow it, as `.about` and `.fields` may. A field is
// one of the macros below, with every setting of `cmdline::ArgSettings` after it under its usual name,
// and `.count()` for a counting flag. What the member's type says (fields.hpp) is worked out when the layer reads the table for its
// struct: a table says nothing of the struct it is in, and the struct may still be incomplete where it
// is written.

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/typed_arg.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::record {

/// A field's settings as its table writes them, before the field knows its struct: every setting of
/// `cmdline::ArgSettings`, and `count`. The name is the member's, which the naming scheme spells
/// (cmdline/typed_arg.hpp): id `dry_run`, value name `DRY_RUN`, option `--dry-run`.
class FieldSettings : public cmdline::ArgSettings<FieldSettings> {
  using Base = cmdline::ArgSettings<FieldSettings>;

 public:
  constexpr FieldSettings(const cmdline::Arg& named, bool positional, bool flag_choice = false) noexcept
      : Base(named.state()), positional_(positional), flag_choice_(flag_choice) {}

  /// The field's name: its argument's id.
  constexpr std::string_view name() const noexcept { return this->state().id; }
  constexpr bool is_positional() const noexcept { return positional_; }
  /// A flag choice: one flag per choice of the field's enum, at most one given (fields.hpp).
  constexpr bool is_flag_choice() const noexcept { return flag_choice_; }

  /// A counting flag, for an unsigned field: how often it was given ("-vvv": 3).
  constexpr FieldSettings count() const noexcept {
    return edited([](cmdline::detail::ArgState& s) { s.action = cmdline::Action::Count; });
  }

 private:
  bool positional_;
  bool flag_choice_;
};

/// The name of a field that holds the record's set of subcommands.
struct SetName {
  std::string_view name;
};

namespace detail {

/// The fields of a table in order, each reached by its place: a plain aggregate of one base per field,
/// which a table of any length instantiates little of (no tuple's constructors, conversions and their
/// constraints).
template <std::size_t I, class F>
struct At {
  F item;
};
template <class Places, class... F>
struct ListOf;
template <std::size_t... I, class... F>
struct ListOf<std::index_sequence<I...>, F...> : At<I, F>... {
  static constexpr std::size_t kSize = sizeof...(F);
};
template <class... F>
using List = ListOf<std::index_sequence_for<F...>, F...>;

/// The item at `I` of a list, and its type.
template <std::size_t I, class F>
constexpr const F& item(const At<I, F>& at) noexcept {
  return at.item;
}
template <std::size_t I, class F>
F item_type(const At<I, F>&);
template <std::size_t I, class L>
using ItemOf = decltype(item_type<I>(std::declval<const L&>()));

/// A field's member, as a function from its struct's type to a pointer to it (the macros write it), so
/// that the table names it without naming the struct.
template <class Map>
struct MemberOf {
  Map map;
};
template <class Map>
constexpr MemberOf<Map> member_of(Map map) noexcept {
  return {map};
}

}  // namespace detail

/// A field of a table: its member, and its settings.
template <class Map>
struct FieldSpec {
  FieldSettings settings;
  [[no_unique_address]] Map map;
};
/// A field of a table that holds the record's subcommands.
template <class Map>
struct SetSpec {
  SetName set;
  [[no_unique_address]] Map map;
};

// The macros write `member_of(map) ->* option<"name">()`, so that the settings written after them
// apply to the settings object (`.` binds before `->*`), one type for every field of every table.
template <class Map>
constexpr FieldSpec<Map> operator->*(detail::MemberOf<Map> member, const FieldSettings& settings) noexcept {
  return {settings, member.map};
}
template <class Map>
constexpr SetSpec<Map> operator->*(detail::MemberOf<Map> member, SetName set) noexcept {
  return {set, member.map};
}

// The field's name is the template parameter object `Name`, one object in the whole program: the
// declaration and the conversion see the id at the same address, so the matches find an argument
// read in declaration order without comparing its characters.

/// A positional argument, placed by its order among the record's positionals.
template <support::FixedString Name>
constexpr FieldSettings positional() noexcept {
  return {cmdline::detail::named_arg<Name>(true), true};
}
/// An option, `--` and the name in kebab case (a flag, when the field is a bool).
template <support::FixedString Name>
constexpr FieldSettings option() noexcept {
  return {cmdline::detail::named_arg<Name>(false), false};
}
/// A flag choice: a flag per choice of the field's enum (`--table | --json | --csv`), at most one given.
template <support::FixedString Name>
constexpr FieldSettings flag_choice() noexcept {
  return {cmdline::detail::named_arg<Name>(false), false, true};
}
/// The record's subcommands.
template <support::FixedString Name>
constexpr SetName subcommands() noexcept {
  return {Name.view()};
}

template <class F>
inline constexpr bool kIsSpec = false;
template <class M>
inline constexpr bool kIsSpec<FieldSpec<M>> = true;
template <class M>
inline constexpr bool kIsSpec<SetSpec<M>> = true;

/// A command's own settings, as a record's table gives them.
struct CommandSettings {
  std::string_view name{};        ///< the command's name (the program's, for the root)
  std::string_view debug_name{};  ///< the name its debug text shows; the struct's when empty
  std::string_view about_text{};
  std::string_view version_text{};
  std::string_view alias_name{};  ///< one hidden alias, given alone
  std::span<const std::string_view> alias_names{};
  std::span<const std::string_view> visible_aliases{};  ///< aliases that help lists beside the name
  // What its help shows beyond the about text, and its heading in its parent's (cmdline::Command's
  // settings of the same names).
  std::string_view long_about{}, after_help{}, after_long_help{}, help_heading{};
  std::string_view default_subcommand{};  ///< the subcommand a line naming none is read as
  bool is_hidden = false;
  bool help_when_empty = false;
  std::string_view env_prefix_text{};  ///< the variables of options without one of their own
  bool reads_response_files = false;   ///< `@FILE` read as the words in FILE (the root's)
  // The built-in flags' names (cmdline::Command::help_flag, version_flag).
  std::string_view help_long = "help";
  char help_letter = 'h';
  std::string_view version_long = "version";
  char version_letter = 'V';
};

/// A record's table as written: its command's settings and its fields in order (made by `describe`).
/// `Record` is void unless the table names its struct (`describe<Install>(...)`).
template <class Record, class... Specs>
struct RecordTable {
  using record_type = Record;
  CommandSettings command;
  detail::List<Specs...> specs{};

  constexpr RecordTable about(std::string_view text) const {
    return with(&CommandSettings::about_text, text);
  }
  /// The root's version (`--version`).
  constexpr RecordTable version(std::string_view text) const {
    return with(&CommandSettings::version_text, text);
  }
  /// The built-in help flag's long option and letter (`cmdline::Command::help_flag`): another letter
  /// than `-h`, none (0), or no help flag (both empty).
  constexpr RecordTable help_flag(std::string_view long_name, char letter = 0) const {
    return with(&CommandSettings::help_long, long_name).with(&CommandSettings::help_letter, letter);
  }
  /// The built-in version flag's long option and letter (`cmdline::Command::version_flag`).
  constexpr RecordTable version_flag(std::string_view long_name, char letter = 0) const {
    return with(&CommandSettings::version_long, long_name).with(&CommandSettings::version_letter, letter);
  }
  /// Names the subcommand also answers to, never shown: one, or a table of them.
  constexpr RecordTable aliases(std::string_view name) const {
    return with(&CommandSettings::alias_name, name);
  }
  constexpr RecordTable aliases(std::span<const std::string_view> names) const {
    return with(&CommandSettings::alias_names, names);
  }
  /// Names the subcommand also answers to, listed beside its name in help ("[aliases: q]").
  constexpr RecordTable visible_aliases(std::span<const std::string_view> names) const {
    return with(&CommandSettings::visible_aliases, names);
  }
  /// What `--help` shows in place of the about text; text after the help; what `--help` shows there in
  /// place of it; the heading its parent's help lists it under (cmdline::Command's settings).
  constexpr RecordTable long_about(std::string_view text) const {
    return with(&CommandSettings::long_about, text);
  }
  constexpr RecordTable after_help(std::string_view text) const {
    return with(&CommandSettings::after_help, text);
  }
  constexpr RecordTable after_long_help(std::string_view text) const {
    return with(&CommandSettings::after_long_help, text);
  }
  constexpr RecordTable help_heading(std::string_view text) const {
    return with(&CommandSettings::help_heading, text);
  }
  /// The subcommand, by its name, that a line naming none is read as (`cmdline::Command::
  /// default_subcommand`): `logq a.log` is `logq query a.log`.
  constexpr RecordTable default_subcommand(std::string_view name) const {
    return with(&CommandSettings::default_subcommand, name);
  }
  /// Parsed as usual, left out of help.
  constexpr RecordTable hidden(bool yes = true) const { return with(&CommandSettings::is_hidden, yes); }
  /// Given no word at all, the command answers with its help (a record with a required set of
  /// subcommands always does).
  constexpr RecordTable help_if_empty(bool yes = true) const {
    return with(&CommandSettings::help_when_empty, yes);
  }
  /// Each of its options without a variable of its own reads `prefix` and its long name in upper case
  /// (`.env_prefix("LOGQ_")`: `LOGQ_RETRY_DELAY`), as `cmdline::Command::env_prefix` says.
  constexpr RecordTable env_prefix(std::string_view prefix) const {
    return with(&CommandSettings::env_prefix_text, prefix);
  }
  /// On the root: a word `@FILE` stands for the words in FILE (`cmdline::Command::response_files`).
  constexpr RecordTable response_files(bool yes = true) const {
    return with(&CommandSettings::reads_response_files, yes);
  }
  /// The name the debug text shows (the struct's name unless set).
  constexpr RecordTable debug_as(std::string_view name) const {
    return with(&CommandSettings::debug_name, name);
  }

  /// The fields, when `describe` was not given them.
  template <class... F>
  requires(kIsSpec<F>&&...) constexpr RecordTable<Record, F...> fields(F... f) const {
    static_assert(sizeof...(Specs) == 0, "a record's fields are given once");
    return {command, detail::List<F...>{{f}...}};
  }

 private:
  template <class M, class V>
  constexpr RecordTable with(M CommandSettings::*member, V value) const {
    RecordTable t = *this;
    t.command.*member = value;
    return t;
  }
};

/// The table of a command called `name`, with its fields in order.
template <class Record = void, class... F>
requires(kIsSpec<F>&&...) constexpr RecordTable<Record, F...> describe(std::string_view name, F... fields) {
  return {{.name = name}, detail::List<F...>{{fields}...}};
}
/// The table of a command called `name`, which help describes as `about`, with its fields in order.
template <class Record = void, class... F>
requires(kIsSpec<F>&&...) constexpr RecordTable<Record, F...> describe(std::string_view name,
                                                                       std::string_view about, F... fields) {
  return {{.name = name, .about_text = about}, detail::List<F...>{{fields}...}};
}

}  // namespace cli_parse::record

// A field names its member alone: the macro makes the function from the struct's type to the member,
// which the layer calls once it knows the struct.
#define CLI_PARSE_DETAIL_MEMBER(member) \
  ::cli_parse::record::detail::member_of([](auto record) { return &decltype(record)::type::member; })
/// A field given by its place among the positionals: `CLI_PARSE_POSITIONAL(packages)`.
#define CLI_PARSE_POSITIONAL(member) \
  CLI_PARSE_DETAIL_MEMBER(member)->*::cli_parse::record::positional<#member>()
/// A field given as an option, `--` and the name in kebab case (a flag, for a bool).
#define CLI_PARSE_OPTION(member) CLI_PARSE_DETAIL_MEMBER(member)->*::cli_parse::record::option<#member>()
/// A field read from flags, one per choice of its enum (named as the choices are), at most one given.
#define CLI_PARSE_FLAG_CHOICE(member) \
  CLI_PARSE_DETAIL_MEMBER(member)->*::cli_parse::record::flag_choice<#member>()
/// A field that holds the record's subcommands.
#define CLI_PARSE_SUBCOMMANDS(member) \
  CLI_PARSE_DETAIL_MEMBER(member)->*::cli_parse::record::subcommands<#member>()
