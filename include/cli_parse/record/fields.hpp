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
// The naming scheme fixes what is not written: the argument's id is the field's name, its value name
// the name in upper case ("DRY_RUN"), an option's long name the name in kebab case ("--dry-run"), the
// record's name in its debug text the struct's own ("Install"); each can be set per field or record.
// What the field's C++ type says:
//   bool                      a flag (false unless given)
//   T                         a value that must be given, unless it has a default
//   std::optional<T>          a value that may be given
//   std::vector<T>            an option: repeatable (`--tag a --tag b`); a positional: one or more words
//                             (`.required()` for at least one, `.rest_of_line()` to take every word
//                             after its first, dashes included)
//   a set of subcommands      `std::variant` of records, `Subcommands<...>` (subcommands.hpp), or an
//                             `std::optional` of either (then a subcommand need not be given)
// where T is `std::string`, `std::filesystem::path`, `std::uint64_t`, `std::uint32_t`, `std::int64_t`,
// `std::int32_t`, `double`, an enum with a `cli_parse_choices` table (its values are the names of the
// table), or a type of the program's own with a `cli_parse_value` (cmdline/value_parser.hpp).
// An unsigned field declared `.count()` is a counting flag ("-vvv": 3).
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
#include "cli_parse/cmdline/value_parser.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::record {

template <class... Records>
class Subcommands;

// --- what a type declares of itself, found by argument-dependent lookup ---

/// A record: a class with a table (`cli_parse_record(std::type_identity<R>)` beside it).
template <class R>
concept Described = std::is_class_v<R> && requires { cli_parse_record(std::type_identity<R>{}); };

/// An enum with a table of names (`cli_parse_choices(std::type_identity<E>)` beside it), returning
/// an array or a span of `cmdline::Choice`.
template <class E>
concept Enumerated = std::is_enum_v<E> && requires { cli_parse_choices(std::type_identity<E>{}); };

/// The table of a record, worked out once.
template <Described R>
inline constexpr auto kRecord = cli_parse_record(std::type_identity<R>{});

template <Enumerated E>
inline constexpr auto kChoiceTable = cli_parse_choices(std::type_identity<E>{});

/// The names an enum's values are given by.
template <Enumerated E>
constexpr std::span<const cmdline::Choice> choices_of() noexcept {
  return kChoiceTable<E>;
}

// --- what a field's C++ type says ---

namespace detail {

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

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
struct ValueOf {
  using type = T;
};
template <class T>
struct ValueOf<std::optional<T>> {
  using type = T;
};
template <class T, class A>
struct ValueOf<std::vector<T, A>> {
  using type = T;
};

template <class T>
inline constexpr bool kIsValue =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::filesystem::path> ||
    std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, double> || Enumerated<T> || cmdline::UserValue<T>;

/// `arg` declared with the value type of `T` (one value's type).
template <class T>
constexpr cmdline::Arg typed(cmdline::Arg arg) {
  using cmdline::ValueType;
  if constexpr (std::is_same_v<T, std::string>) {
    return arg.value_type(ValueType::Text);
  } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
    return arg.value_type(ValueType::Path);
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    return arg.value_type(ValueType::U64);
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    return arg.value_type(ValueType::U32);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return arg.value_type(ValueType::I64);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return arg.value_type(ValueType::I32);
  } else if constexpr (std::is_same_v<T, double>) {
    return arg.value_type(ValueType::F64);
  } else if constexpr (Enumerated<T>) {
    return arg.value_type(ValueType::Text).choices(choices_of<T>());
  } else {
    return arg.value_parser(cmdline::kValueParser<T>);
  }
}

/// The argument a field of type `Member` declares before any setting of its own.
template <support::FixedString Name, class Member>
constexpr cmdline::Arg base_arg(bool positional) {
  using cmdline::Action;
  cmdline::Arg arg = cmdline::Arg(Name.view()).value_name(support::kUpperCase<Name>.view());
  if (!positional) arg = arg.long_name(support::kKebabCase<Name>.view());
  if constexpr (std::is_same_v<Member, bool>) {
    return arg.value_type(cmdline::ValueType::Bool).action(Action::SetTrue).required(false);
  } else {
    using Value = typename ValueOf<Member>::type;
    static_assert(kIsValue<Value>,
                  "a field's type is bool, a value type (text, path, a number, an enum with a "
                  "cli_parse_choices table, a type with a cli_parse_value), or an optional or vector of one");
    static_assert(!(kIsOptional<Member> && kIsVector<Value>),
                  "a list field is a std::vector, not an optional one");
    arg = typed<Value>(arg);
    if constexpr (kIsVector<Member>) {
      arg = arg.action(Action::Append);
      if (positional) arg = arg.one_or_more();
    }
    return arg;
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

/// One field of `Record` that is an argument: its member, and the argument it declares. `Counting`: a
/// counting flag (see `count`), read as how often it was given. (A type per record and member type,
/// not per field, so that a table instantiates little: the name is a value, the argument's id.)
template <class Record, class Member, bool Counting = false>
class Field {
 private:
  // Defined before the setters that call it (clang 14 evaluates a member template only after its
  // definition).
  template <class... A, class... V>
  constexpr Field with(cmdline::Arg (cmdline::Arg::*setter)(A...) const noexcept, V... values) const {
    Field f = *this;
    f.arg_ = (arg_.*setter)(values...);
    return f;
  }

 public:
  using record_type = Record;
  using member_type = Member;
  static constexpr bool kCounting = Counting;

  constexpr Field(Member Record::*m, cmdline::Arg arg) noexcept : member(m), arg_(arg) {}

  /// The field's name: its argument's id (kept in one object of the program, see `positional`).
  constexpr std::string_view name() const noexcept { return arg_.id(); }

  // Builder: each setter returns a modified copy. See cmdline::Arg for what each does.
  constexpr Field help(std::string_view text) const { return with(&cmdline::Arg::help, text); }
  constexpr Field value_name(std::string_view text) const { return with(&cmdline::Arg::value_name, text); }
  /// The long option, without its dashes (the name in kebab case unless set).
  constexpr Field long_name(std::string_view text) const { return with(&cmdline::Arg::long_name, text); }
  constexpr Field short_name(char letter) const { return with(&cmdline::Arg::short_name, letter); }
  constexpr Field default_value(std::string_view text) const {
    return with(&cmdline::Arg::default_value, text);
  }
  /// `id` is the name of another field of the record.
  constexpr Field conflicts_with(std::string_view id) const {
    return with(&cmdline::Arg::conflicts_with, id);
  }
  constexpr Field conflicts_with_all(std::span<const std::string_view> ids) const {
    return with(&cmdline::Arg::conflicts_with_all, ids);
  }
  constexpr Field global(bool yes = true) const { return with(&cmdline::Arg::global, yes); }
  constexpr Field hidden(bool yes = true) const { return with(&cmdline::Arg::hidden, yes); }
  constexpr Field env(std::string_view variable) const { return with(&cmdline::Arg::env, variable); }
  constexpr Field aliases(std::span<const std::string_view> names) const {
    return with(&cmdline::Arg::aliases, names);
  }
  constexpr Field visible_aliases(std::span<const std::string_view> names) const {
    return with(&cmdline::Arg::visible_aliases, names);
  }
  constexpr Field short_aliases(std::string_view letters) const {
    return with(&cmdline::Arg::short_aliases, letters);
  }
  constexpr Field range(std::int64_t min, std::int64_t max) const {
    static_assert(std::is_arithmetic_v<typename detail::ValueOf<Member>::type>, "only a number has a range");
    return with(&cmdline::Arg::range, min, max);
  }
  /// A list given at least `count` values when it is given.
  constexpr Field min_values(std::uint32_t count) const {
    static_assert(detail::kIsVector<Member>, "only a list field takes a number of values");
    return with(&cmdline::Arg::min_values, count);
  }
  /// A list that must be given (one value or more).
  constexpr Field required() const {
    static_assert(detail::kIsVector<Member>,
                  "a plain field is required unless it has a default; an optional one never is");
    return with(&cmdline::Arg::required, true);
  }
  /// A positional list that takes every word after its first, dashes included.
  constexpr Field rest_of_line() const {
    static_assert(detail::kIsVector<Member>, "only a list field takes the rest of the line");
    return with(&cmdline::Arg::takes_rest_of_line);
  }
  /// A counting flag: how often it was given ("-vvv": 3), 0 when absent.
  constexpr Field<Record, Member, true> count() const {
    static_assert(std::is_same_v<Member, std::uint32_t> || std::is_same_v<Member, std::uint64_t>,
                  "a counting flag is held as an unsigned number");
    return {member, arg_.action(cmdline::Action::Count).value_type(cmdline::ValueType::U32)};
  }

  /// The argument this field declares. A plain value is required unless it has a default.
  constexpr cmdline::Arg arg() const noexcept {
    if constexpr (detail::kRequiredUnlessDefault<Member>) {
      if (arg_.required_setting() == cmdline::Required::Unset && !arg_.is_count())
        return arg_.required(!arg_.has_default());
    }
    return arg_;
  }
  Member Record::*member;

 private:
  cmdline::Arg arg_;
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
  std::string_view name;        ///< the command's name (the program's, for the root)
  std::string_view debug_name;  ///< the name its debug text shows
  std::string_view about_text{};
  std::string_view version_text{};
  std::string_view alias_name{};  ///< one hidden alias
  std::span<const std::string_view> alias_names{};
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
  /// A name the subcommand also answers to, never shown.
  constexpr RecordDef alias(std::string_view name_) const { return with(&RecordDef::alias_name, name_); }
  constexpr RecordDef aliases(std::span<const std::string_view> names) const {
    return with(&RecordDef::alias_names, names);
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
    return {name,        debug_name, about_text,      version_text,          alias_name,
            alias_names, is_hidden,  help_when_empty, std::tuple<F...>{f...}};
  }

 private:
  template <class M, class V>
  constexpr RecordDef with(M RecordDef::*member, V value) const {
    RecordDef d = *this;
    d.*member = value;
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
