#pragma once
// Field tables: a plain struct becomes a command, its fields the command's arguments.
//
// A record's table is a function declared beside the struct, in the struct's own namespace, that the
// layer finds by argument-dependent lookup (as the parser finds `cli_parse_value`):
//
//   namespace app {
//   enum class Color { Auto, Always, Never };
//   constexpr auto cli_parse_choices(std::type_identity<Color>) {
//     return std::to_array<cli_parse::cmdline::Choice>(
//         {{"auto", Color::Auto}, {"always", Color::Always}, {"never", Color::Never}});
//   }
//
//   struct Install {
//     std::vector<std::string> packages;
//     std::optional<std::filesystem::path> prefix;
//     bool dry_run = false;
//     std::uint32_t jobs = 4;
//   };
//   constexpr auto cli_parse_record(std::type_identity<Install>) {
//     return cli_parse::record::describe<Install>("install")
//         .about("Install packages")
//         .fields(CLI_PARSE_POSITIONAL(Install, packages).required(),
//                 CLI_PARSE_OPTION(Install, prefix),
//                 CLI_PARSE_OPTION(Install, dry_run).short_name('n'),
//                 CLI_PARSE_OPTION(Install, jobs).default_value("4").range(1, 64));
//   }
//   }  // namespace app
//
// The naming scheme fixes what is not written, as it does for typed handles (cmdline/typed_arg.hpp):
// the argument's id is the field's name, its value name the name in upper case ("DRY_RUN"), an option's
// long name the name in kebab case ("--dry-run"), leading and trailing underscores dropped from both
// (`class_` is `--class`, `CLASS`), the record's name in its debug text the struct's own ("Install");
// each can be set per field or record. A field is the record layer's typed handle: the settings of
// `cmdline::ArgSettings` under the same names as `Arg`'s and the handles', and a member.
// What the field's C++ type says:
//   bool                      a flag (false unless given)
//   T                         a value that must be given, unless it has a default
//   std::optional<T>          a value that may be given
//   std::vector<T>            an option: repeatable (`--tag a --tag b`); a positional: one or more words
//                             (`.required()` for at least one, `.rest_of_line()` to take every word
//                             after its first, dashes included)
//   a set of subcommands      `std::variant` of records, `Subcommands<...>` (subcommands.hpp), or an
//                             `std::optional` of either (then a subcommand need not be given)
// where T is any value type (cmdline/value_traits.hpp): text, a path, a number, `char`, an enum with a
// `cli_parse_choices` table (its values are the names of the table), a `std::chrono::duration`, or a
// type with a `value_traits` specialisation or a `cli_parse_value` beside it. An unsigned field declared
// `.count()` is a counting flag ("-vvv": 3), which stops at the largest number its type holds.
//
// A record that holds a set of subcommands may hold other fields too: options declared `.global()` on
// it are accepted before and after the subcommand's name, at any depth.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/typed_arg.hpp"
#include "cli_parse/cmdline/value_traits.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::record {

template <class... Records>
class Subcommands;

// --- what a type declares of itself, found by argument-dependent lookup ---

/// A record: a class with a table (`cli_parse_record(std::type_identity<R>)` beside it).
template <class R>
concept Described = std::is_class_v<R> && requires {
  cli_parse_record(std::type_identity<R>{});
};

/// An enum with a table of names (`cli_parse_choices(std::type_identity<E>)` beside it), returning
/// an array or a span of `cmdline::Choice` (cmdline/enum_value.hpp).
template <class E>
concept Enumerated = cmdline::detail::HasChoiceTable<E>;

/// The names an enum's values are given by.
template <Enumerated E>
constexpr std::span<const cmdline::Choice> choices_of() noexcept {
  return cmdline::detail::kChoiceTable<E>;
}

namespace rules {

/// A record's table is a `describe<R>` of the record itself: `cli_parse_record(std::type_identity<B>)`
/// returning `describe<A>(...)` stops the build here, naming both.
template <class Record, class Described>
constexpr void a_table_describes_another_record() noexcept {
  static_assert(std::is_same_v<Record, Described>,
                "a_table_describes_another_record: the cli_parse_record of a record returns describe<R> of "
                "another record R (Record: the record; Described: the one its table describes)");
}

}  // namespace rules

template <class Record, class... Fields>
struct RecordDef;
template <class Record>
constexpr RecordDef<Record> describe(std::string_view name);

/// The table of a record, worked out once, and checked to be the record's own: one for another record
/// stops the build at the rule, and an empty table of the record's own stands in for it, so that
/// nothing else fails after it.
template <Described R>
inline constexpr auto kRecord = [] {
  using Table = decltype(cli_parse_record(std::type_identity<R>{}));
  if constexpr (!std::is_same_v<R, typename Table::record_type>) {
    rules::a_table_describes_another_record<R, typename Table::record_type>();
    return describe<R>(cli_parse_record(std::type_identity<R>{}).name);
  } else {
    return cli_parse_record(std::type_identity<R>{});
  }
}();

// --- what a field's C++ type says ---

namespace detail {

using cmdline::detail::kIsOptional;
using cmdline::detail::kIsVector;

/// A set of subcommands: its records, as the variant that holds one of them.
template <class T>
struct SetOf {
  static constexpr bool kIsSet = false;
};
template <class... R>
struct SetOf<std::variant<R...>> {
  static constexpr bool kIsSet = (std::is_class_v<R> && ...);
  using Variant = std::variant<R...>;
};
template <class... R>
struct SetOf<Subcommands<R...>> {
  static constexpr bool kIsSet = true;
  using Variant = std::variant<R...>;
};

/// The variant a set keeps its record in.
template <class Set>
constexpr auto& variant_of(Set& set) noexcept {
  if constexpr (std::is_same_v<std::remove_const_t<Set>, typename SetOf<std::remove_const_t<Set>>::Variant>) {
    return set;
  } else {
    return set.value;
  }
}

/// The type a field holds its values as: `T` of `std::optional<T>` and `std::vector<T>`.
template <class T>
struct ValueOf : cmdline::detail::ElementOf<T> {};

/// The argument a field of type `Member` declares before any setting of its own: the naming scheme's,
/// with the field type's values (typed_arg.hpp).
template <support::FixedString Name, class Member>
constexpr cmdline::Arg base_arg(bool positional) {
  const cmdline::Arg arg = cmdline::detail::named_arg<Name>(positional);
  if constexpr (std::is_same_v<Member, bool>) {
    return arg.value_type<bool>().action(cmdline::Action::SetTrue).required(false);
  } else {
    using Value = typename ValueOf<Member>::type;
    static_assert(cmdline::Value<Value>,
                  "a field's type is bool, a value type (text, a path, a number, char, an enum with a "
                  "cli_parse_choices table, a duration, a type with value_traits or a cli_parse_value), or "
                  "an optional or vector of one");
    static_assert(!std::is_enum_v<Value> || Enumerated<Value>,
                  "an enum field needs a cli_parse_choices table beside the enum");
    static_assert(!(kIsOptional<Member> && kIsVector<Value>),
                  "a list field is a std::vector, not an optional one");
    return cmdline::detail::typed_arg<std::conditional_t<kIsOptional<Member>, Value, Member>>(arg,
                                                                                              positional);
  }
}

/// Whether a field of type `Member` must be given unless it has a default (a plain value).
template <class Member>
inline constexpr bool kRequiredUnlessDefault =
    !std::is_same_v<Member, bool> && !kIsOptional<Member> && !kIsVector<Member>;

/// The short name of a type, as written after its namespaces: "Install" for `app::cli::Install`.
template <class T>
constexpr std::string_view short_type_name() noexcept {
  const std::string_view full = cmdline::detail::type_name_of<T>();
  const std::string_view head = full.substr(0, full.find('<'));
  const std::size_t colons = head.rfind("::");
  return colons == std::string_view::npos ? full : full.substr(colons + 2);
}

}  // namespace detail

// --- fields ---

/// One field of `Record` that is an argument: its member, and the argument it declares, with every
/// setting of `cmdline::ArgSettings` under its name. `Counting`: a counting flag (see `count`), read as
/// how often it was given. (A type per record and member type, not per field, so that a table
/// instantiates little: the name is a value, the argument's id.)
template <class Record, class Member, bool Counting = false>
class Field : public cmdline::ArgSettings<Field<Record, Member, Counting>> {
  using Base = cmdline::ArgSettings<Field<Record, Member, Counting>>;

 public:
  using record_type = Record;
  using member_type = Member;
  static constexpr bool kCounting = Counting;

  constexpr Field(Member Record::*m, const cmdline::Arg& arg) noexcept : Base(arg.state()), member(m) {}

  /// The field's name: its argument's id (kept in one object of the program, see `positional`).
  constexpr std::string_view name() const noexcept { return this->state().id; }

  // The settings that only some fields take, checked as they are written.
  constexpr Field range(std::int64_t min, std::int64_t max) const noexcept {
    static_assert(cmdline::is_whole(cmdline::value_type_of<typename detail::ValueOf<Member>::type>().storage),
                  "only a whole number has a range");
    return Base::range(min, max);
  }
  /// A list given at least `count` values when it is given.
  constexpr Field min_values(std::uint32_t count) const noexcept {
    static_assert(detail::kIsVector<Member>, "only a list field takes a number of values");
    return Base::min_values(count);
  }
  /// A list that must be given (one value or more).
  constexpr Field required() const noexcept {
    static_assert(detail::kIsVector<Member>,
                  "a plain field is required unless it has a default; an optional one never is");
    return Base::required(true);
  }
  /// A positional list that takes every word after its first, dashes included.
  constexpr Field rest_of_line() const noexcept {
    static_assert(detail::kIsVector<Member>, "only a list field takes the rest of the line");
    return Base::rest_of_line();
  }
  /// A counting flag: how often it was given ("-vvv": 3), 0 when absent, at most the largest number
  /// the member's type holds.
  constexpr Field<Record, Member, true> count() const noexcept {
    static_assert(cmdline::value_type_of<Member>().storage == cmdline::ValueStorage::Unsigned,
                  "a counting flag is held as an unsigned number");
    return {member, cmdline::Arg(this->state()).action(cmdline::Action::Count)};
  }

  /// The argument this field declares. A plain value is required unless it has a default.
  constexpr cmdline::Arg arg() const noexcept {
    const cmdline::Arg a(this->state());
    if constexpr (detail::kRequiredUnlessDefault<Member>) {
      if (a.required_setting() == cmdline::Required::Unset && !a.is_count())
        return a.required(!a.has_default());
    }
    return a;
  }

  Member Record::*member;
};

/// A field that holds a set of subcommands: not an argument; the chosen subcommand is its value.
template <class Record, class Member>
struct SubcommandsField {
  using record_type = Record;
  using member_type = Member;
  /// The set, without the optional around it.
  using set_type = typename detail::ValueOf<Member>::type;
  static constexpr bool kOptional = detail::kIsOptional<Member>;
  static constexpr bool kCounting = false;
  static_assert(detail::SetOf<set_type>::kIsSet,
                "a subcommands field holds a std::variant of records or a Subcommands, or an optional one");

  constexpr std::string_view name() const noexcept { return name_; }

  Member Record::*member;
  std::string_view name_;
};

// The field's name is the template parameter object `Name`, one object in the whole program: the
// declaration and the conversion see the id at the same address, so the matches find an argument
// read in declaration order without comparing its characters.

/// A positional argument, placed by its order among the record's positionals.
template <support::FixedString Name, class Record, class Member>
constexpr Field<Record, Member> positional(Member Record::*member) {
  return {member, detail::base_arg<Name, Member>(true)};
}
/// An option, `--` and the name in kebab case (a flag, when the field is a bool).
template <support::FixedString Name, class Record, class Member>
constexpr Field<Record, Member> option(Member Record::*member) {
  return {member, detail::base_arg<Name, Member>(false)};
}
/// The record's subcommands.
template <support::FixedString Name, class Record, class Member>
constexpr SubcommandsField<Record, Member> subcommands(Member Record::*member) {
  return {member, Name.view()};
}

template <class F>
inline constexpr bool kIsSubcommandsField = false;
template <class R, class M>
inline constexpr bool kIsSubcommandsField<SubcommandsField<R, M>> = true;

// --- records ---

/// A record's table: its command's name and settings, and its fields in order (made by `describe`).
template <class Record, class... Fields>
struct RecordDef {
  using record_type = Record;
  std::string_view name;        ///< the command's name (the program's, for the root)
  std::string_view debug_name;  ///< the name its debug text shows
  std::string_view about_text{};
  std::string_view version_text{};
  std::string_view alias_name{};  ///< one hidden alias, given alone
  std::span<const std::string_view> alias_names{};
  /// What its help shows beyond the about text (cmdline::Command's settings of the same names).
  struct Texts {
    std::string_view long_about, after_help, after_long_help, help_heading;
    std::span<const std::string_view> visible_aliases;
  } texts{};
  bool is_hidden = false;
  bool help_when_empty = false;
  std::tuple<Fields...> table{};

  static constexpr std::size_t kFieldCount = sizeof...(Fields);
  static constexpr std::size_t kArgCount = (std::size_t{0} + ... + (kIsSubcommandsField<Fields> ? 0 : 1));
  static constexpr std::size_t kSetCount = (std::size_t{0} + ... + (kIsSubcommandsField<Fields> ? 1 : 0));
  static_assert(kSetCount <= 1, "a record holds one set of subcommands at most");

  constexpr RecordDef about(std::string_view text) const { return with(&RecordDef::about_text, text); }
  /// The root's version (`--version`).
  constexpr RecordDef version(std::string_view text) const { return with(&RecordDef::version_text, text); }
  /// Names the subcommand also answers to, never shown: one, or a table of them.
  constexpr RecordDef aliases(std::string_view name_) const { return with(&RecordDef::alias_name, name_); }
  constexpr RecordDef aliases(std::span<const std::string_view> names) const {
    return with(&RecordDef::alias_names, names);
  }
  /// Names the subcommand also answers to, listed beside its name in help ("[aliases: q]").
  constexpr RecordDef visible_aliases(std::span<const std::string_view> names) const {
    return with_text(&Texts::visible_aliases, names);
  }
  /// What `--help` shows in place of the about text; text after the help; what `--help` shows there in
  /// place of it; the heading its parent's help lists it under (cmdline::Command's settings).
  constexpr RecordDef long_about(std::string_view text) const { return with_text(&Texts::long_about, text); }
  constexpr RecordDef after_help(std::string_view text) const { return with_text(&Texts::after_help, text); }
  constexpr RecordDef after_long_help(std::string_view text) const {
    return with_text(&Texts::after_long_help, text);
  }
  constexpr RecordDef help_heading(std::string_view text) const {
    return with_text(&Texts::help_heading, text);
  }
  /// Parsed as usual, left out of help.
  constexpr RecordDef hidden(bool yes = true) const { return with(&RecordDef::is_hidden, yes); }
  /// Given no word at all, the command answers with its help (a record with a required set of
  /// subcommands always does).
  constexpr RecordDef help_if_empty(bool yes = true) const { return with(&RecordDef::help_when_empty, yes); }
  /// The name the debug text shows (the struct's name unless set).
  constexpr RecordDef debug_as(std::string_view name_) const { return with(&RecordDef::debug_name, name_); }

  template <class... F>
  constexpr RecordDef<Record, F...> fields(F... f) const {
    static_assert(sizeof...(Fields) == 0, "a record's fields are given once");
    static_assert((std::is_base_of_v<typename F::record_type, Record> && ...), "a field of another record");
    return {name,
            debug_name,
            about_text,
            version_text,
            alias_name,
            alias_names,
            {texts.long_about, texts.after_help, texts.after_long_help, texts.help_heading,
             texts.visible_aliases},
            is_hidden,
            help_when_empty,
            std::tuple<F...>{f...}};
  }

 private:
  template <class M, class V>
  constexpr RecordDef with(M RecordDef::*member, V value) const {
    RecordDef d = *this;
    d.*member = value;
    return d;
  }
  template <class M, class V>
  constexpr RecordDef with_text(M Texts::*member, V value) const {
    RecordDef d = *this;
    d.texts.*member = value;
    return d;
  }
};

namespace detail {

/// The name and the member of the field at `I` of `Record`'s table, as constants: code that reads them
/// through these does not keep the table itself in the program.
template <class Record, std::size_t I>
inline constexpr std::string_view kFieldName = std::get<I>(kRecord<Record>.table).name();
template <class Record, std::size_t I>
inline constexpr auto kFieldMember = std::get<I>(kRecord<Record>.table).member;

}  // namespace detail

/// The table of `Record`, whose command is called `name`: settings and `.fields(...)` follow.
template <class Record>
constexpr RecordDef<Record> describe(std::string_view name) {
  return {name, detail::short_type_name<Record>()};
}

}  // namespace cli_parse::record

/// A field given by its place among the positionals: `CLI_PARSE_POSITIONAL(Install, packages)`.
#define CLI_PARSE_POSITIONAL(Record, member) ::cli_parse::record::positional<#member>(&Record::member)
/// A field given as an option, `--` and the name in kebab case (a flag, for a bool).
#define CLI_PARSE_OPTION(Record, member) ::cli_parse::record::option<#member>(&Record::member)
/// A field that holds the record's subcommands.
#define CLI_PARSE_SUBCOMMANDS(Record, member) ::cli_parse::record::subcommands<#member>(&Record::member)
