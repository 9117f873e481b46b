#pragma once
// Field tables: a plain struct becomes a command, its fields the command's arguments.
//
// A struct's table (table.hpp) is a constant of the struct, or a function beside it, in the struct's
// own namespace, that the layer finds by argument-dependent lookup (as the parser finds
// `cli_parse_value`):
//
//   namespace app {
//   struct Install {
//     std::vector<std::string> packages;
//     std::optional<std::filesystem::path> prefix;
//     bool dry_run = false;
//     std::uint32_t jobs = 4;
//     cli_parse::cmdline::ColorChoice color = cli_parse::cmdline::ColorChoice::Auto;
//     static constexpr auto cli_parse_record = cli_parse::record::describe(
//         "install", "Install packages",
//         CLI_PARSE_POSITIONAL(packages).required(),
//         CLI_PARSE_OPTION(prefix),
//         CLI_PARSE_OPTION(dry_run).short_name('n'),
//         CLI_PARSE_OPTION(jobs).range(1, 64),
//         CLI_PARSE_OPTION(color));
//   };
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
//   a number, an enum, a      a value that the struct always holds: when it is not given, the field
//   char or a duration        keeps its struct's value, which help shows as its default
//                             ("[default: 4]"); `.required()` when it must be given
//   any other T (text, a      a value that must be given, unless it has a default (`.default_value`),
//   path, a type of its own)  or is declared `.required(false)` (then it keeps its struct's value)
//   std::optional<T>          a value that may be given (else the struct's, as a rule none)
//   std::vector<T>            an option: repeatable (`--tag a --tag b`); a positional: one or more words
//                             (`.required()` for at least one, `.rest_of_line()` to take every word
//                             after its first, dashes included); the struct's items when not given
//   a set of subcommands      `std::variant` of records, `Subcommands<...>` (subcommands.hpp), or an
//                             `std::optional` of either (then a subcommand need not be given)
// where T is any value type (cmdline/value_traits.hpp): text, a path, a number, `char`, an enum with a
// `cli_parse_choices` table (its values are the names of the table), a `std::chrono::duration`, or a
// type with a `value_traits` specialisation or a `cli_parse_value` beside it. An unsigned field declared
// `.count()` is a counting flag ("-vvv": 3), which stops at the largest number its type holds.
// `.default_value("...")` gives a default of another text than the struct's value; it is parsed as a
// word is, and shown as written.
//
// A field declared `CLI_PARSE_FLAG_CHOICE(format)`, of an enum (or an optional one), is read from flags:
// one per choice of the enum's table (or of the field's own `.choices`), named as the choice is
// (`--table | --json | --csv`), helped by the choice's help text; at most one may be given (an error
// names both), and none leaves the struct's value, whose flag help marks "[default]" (`.required()`:
// one must be given). It takes a heading and `.hidden()`, which are its flags'.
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
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/enum_value.hpp"
#include "cli_parse/cmdline/typed_arg.hpp"
#include "cli_parse/cmdline/value_traits.hpp"
#include "cli_parse/record/flag_choice.hpp"
#include "cli_parse/record/kept_default.hpp"
#include "cli_parse/record/table.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::record {

template <class... Records>
class Subcommands;

// --- what a type declares of itself ---

/// A record: a class with a table, its own (`static constexpr auto cli_parse_record = describe(...)`),
/// or beside it (`cli_parse_record(std::type_identity<R>)`, found by argument-dependent lookup).
template <class R>
concept Described = std::is_class_v<R> &&(
    requires { R::cli_parse_record; } || requires { cli_parse_record(std::type_identity<R>{}); });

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

/// A table that names its struct names its own: `describe<A>(...)` as the table of B stops the build
/// here, naming both.
template <class Record, class Described>
constexpr void a_table_describes_another_record() noexcept {
  static_assert(std::is_same_v<Record, Described>,
                "a_table_describes_another_record: the table of a record is describe<R> of another record "
                "R (Record: the record; Described: the one its table names)");
}

}  // namespace rules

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

/// Whether a plain field of type `Member` always holds a value: a number, an enum, a character or a
/// duration (not a flag, text, a path or a type of the program's own).
template <class Member>
inline constexpr bool kHoldsAValue = (std::is_arithmetic_v<Member> && !std::is_same_v<Member, bool>) ||
                                     std::is_enum_v<Member> || cmdline::detail::Duration<Member>;

/// Whether a field of type `Member` is plain: neither a flag, nor optional, nor a list.
template <class Member>
inline constexpr bool kIsPlain = !std::is_same_v<Member, bool> && !kIsOptional<Member> && !kIsVector<Member>;

/// The short name of a type, as written after its namespaces: "Install" for `app::cli::Install`.
template <class T>
constexpr std::string_view short_type_name() noexcept {
  const std::string_view full = cmdline::detail::type_name_of<T>();
  const std::string_view head = full.substr(0, full.find('<'));
  const std::size_t colons = head.rfind("::");
  return colons == std::string_view::npos ? full : full.substr(colons + 2);
}

/// The member a pointer to a member points to, and the class it is a member of.
template <class P>
struct PointerTo;
template <class C, class M>
struct PointerTo<M C::*> {
  using member = M;
  using owner = C;
};

}  // namespace detail

// --- fields, once the table is read for its struct ---

/// One field of `Record` that is an argument: its member, and the argument it declares. `Counting`: a
/// counting flag, read as how often it was given. (A type per record and member type, not per field,
/// so that a table instantiates little: the name is a value, the argument's id.)
template <class Record, class Member, bool Counting = false>
struct Field {
  using record_type = Record;
  using member_type = Member;
  static constexpr bool kCounting = Counting;

  /// The field's name: its argument's id (kept in one object of the program, see table.hpp).
  constexpr std::string_view name() const noexcept { return declared.id(); }
  /// The argument this field declares.
  constexpr cmdline::Arg arg() const noexcept { return declared; }

  Member Record::*member;
  cmdline::Arg declared;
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

template <class F>
inline constexpr bool kIsSubcommandsField = false;
template <class R, class M>
inline constexpr bool kIsSubcommandsField<SubcommandsField<R, M>> = true;

/// How many arguments a field declares: none for a set of subcommands, a flag choice its flags, one
/// for any other.
template <class F>
inline constexpr std::size_t kArgsOf = kIsSubcommandsField<F> ? 0 : 1;
template <class R, class M, std::size_t N>
inline constexpr std::size_t kArgsOf<FlagChoiceField<R, M, N>> = N;

/// A record's table, read for its struct: its command's settings, and its fields in order.
template <class Record, class... Fields>
struct RecordDef : CommandSettings {
  using record_type = Record;
  detail::List<Fields...> table{};

  static constexpr std::size_t kFieldCount = sizeof...(Fields);
  static constexpr std::size_t kArgCount = (std::size_t{0} + ... + kArgsOf<Fields>);
  static constexpr std::size_t kFlagChoiceCount =
      (std::size_t{0} + ... + (kIsFlagChoiceField<Fields> ? 1 : 0));
  static constexpr std::size_t kSetCount = (std::size_t{0} + ... + (kIsSubcommandsField<Fields> ? 1 : 0));
  static_assert(kSetCount <= 1, "a record holds one set of subcommands at most");
  /// The place of the field that holds the set of subcommands (kFieldCount when there is none).
  static constexpr std::size_t kSetIndex = [] {
    std::size_t at = sizeof...(Fields);
    std::size_t i = 0;
    ((at = kIsSubcommandsField<Fields> ? i : at, ++i), ...);
    return at;
  }();
};

namespace rules {

// What a setting needs of the field's type, checked as the table is read: the build stops at the
// function named, with the member.

template <auto Member, bool Fits>
constexpr void only_a_whole_number_has_a_range() noexcept {
  static_assert(Fits, "only a whole number has a range");
}
template <auto Member, bool Fits>
constexpr void only_a_list_takes_a_number_of_values() noexcept {
  static_assert(Fits, "only a list field takes a number of values");
}
template <auto Member, bool Fits>
constexpr void only_a_list_takes_the_rest_of_the_line() noexcept {
  static_assert(Fits, "only a list field takes the rest of the line");
}
template <auto Member, bool Fits>
constexpr void a_flag_or_an_optional_field_is_never_required() noexcept {
  static_assert(Fits, "a flag is never required, and neither is an optional field");
}
template <auto Member, bool Fits>
constexpr void a_counting_flag_is_held_as_an_unsigned_number() noexcept {
  static_assert(Fits, "a counting flag is held as an unsigned number");
}

}  // namespace rules

namespace detail {

/// The table of a struct written beside it, worked out once.
template <class R>
inline constexpr auto kTableBeside = cli_parse_record(std::type_identity<R>{});

/// The table of `R` as written: the struct's own constant, not copied, or the one beside it.
template <class R>
constexpr const auto& table_of() noexcept {
  if constexpr (requires { R::cli_parse_record; }) {
    return R::cli_parse_record;
  } else {
    return kTableBeside<R>;
  }
}
template <class R>
inline constexpr const auto& kTable = table_of<R>();

template <class F>
inline constexpr bool kIsSetSpec = false;
template <class M>
inline constexpr bool kIsSetSpec<SetSpec<M>> = true;

/// Whether `Member` is a type a field may have (checked first, so that a field of another type fails
/// with this alone).
template <class Member>
constexpr bool check_field_type() {
  using Value = typename ValueOf<Member>::type;
  static_assert(cmdline::Value<Value>,
                "a field's type is bool, a value type (text, a path, a number, char, an enum with a "
                "cli_parse_choices table, a duration, a type with value_traits or a cli_parse_value), or "
                "an optional or vector of one");
  static_assert(!(kIsOptional<Member> && kIsVector<Value>),
                "a list field is a std::vector, not an optional one");
  return cmdline::Value<Value>;
}

/// The argument of the field at `I` of `Record`'s table, whose member is `Member`: its settings, with
/// the values its type says, checked against that type; and, unless it must be given or has a default
/// of its own, keeping its struct's value (which help shows).
template <class Record, std::size_t I, auto Member>
constexpr cmdline::Arg field_arg() {
  using M = typename PointerTo<std::remove_const_t<decltype(Member)>>::member;
  using Value = typename ValueOf<M>::type;
  constexpr const FieldSettings& settings = item<I>(kTable<Record>.specs).settings;
  constexpr const cmdline::detail::ArgState& s = settings.state();
  constexpr bool is_bool = std::is_same_v<M, bool>;
  if constexpr (check_field_type<M>()) {
    static_assert(!std::is_enum_v<Value> || Enumerated<Value> || !s.choices.empty(),
                  "an enum field needs a cli_parse_choices table beside the enum, or choices of its own");
    constexpr cmdline::ValueStorage storage = cmdline::value_type_of<Value>().storage;
    // Each rule's function is instantiated only where the rule is broken, to stop the build there.
    constexpr bool kRangeFits = !s.has_range || cmdline::is_whole(storage);
    constexpr bool kCountFits = s.min_values == 0 || kIsVector<M>;
    constexpr bool kRestFits = !s.rest_of_line || kIsVector<M>;
    constexpr bool kRequiredFits = s.required != cmdline::Required::Yes || (!is_bool && !kIsOptional<M>);
    constexpr bool kCountingFits =
        s.action != cmdline::Action::Count ||
        (!kIsOptional<M> && !kIsVector<M> && storage == cmdline::ValueStorage::Unsigned);
    if constexpr (!kRangeFits) rules::only_a_whole_number_has_a_range<Member, kRangeFits>();
    if constexpr (!kCountFits) rules::only_a_list_takes_a_number_of_values<Member, kCountFits>();
    if constexpr (!kRestFits) rules::only_a_list_takes_the_rest_of_the_line<Member, kRestFits>();
    if constexpr (!kRequiredFits)
      rules::a_flag_or_an_optional_field_is_never_required<Member, kRequiredFits>();
    if constexpr (!kCountingFits)
      rules::a_counting_flag_is_held_as_an_unsigned_number<Member, kCountingFits>();
  }
  cmdline::Arg a(s);
  if constexpr (is_bool) {
    a = a.value_type<bool>().action(cmdline::Action::SetTrue);
    if (a.required_setting() == cmdline::Required::Unset) a = a.required(false);
  } else {
    a = cmdline::detail::typed_arg<std::conditional_t<kIsOptional<M>, Value, M>>(a, settings.is_positional());
  }
  if constexpr (kIsPlain<M>) {
    if (a.required_setting() == cmdline::Required::Unset && !a.is_count())
      a = a.required(!kHoldsAValue<M> && !a.has_default());
  }
  if ((!is_bool || a.is_negatable()) && !a.is_count() && !a.is_required() && !a.has_default())
    a = a.kept_default(&write_kept_default<Record, Member>);
  return a;
}

/// The choices a flag choice's flags stand for: the field's own, or its enum's.
template <class Record, std::size_t I, class E>
inline constexpr std::span<const cmdline::Choice> kFlagChoices = [] {
  constexpr const cmdline::detail::ArgState& s = item<I>(kTable<Record>.specs).settings.state();
  if constexpr (!s.choices.empty()) {
    return s.choices;
  } else {
    return cmdline::detail::choice_table<E>();
  }
}();

/// Whether the flag of the choice at `At` stands for the value `Record{}` holds in `Member` (a
/// `cmdline::KeptDefault`: its help marks it "[default]").
template <class Record, auto Member, std::size_t I, std::size_t At>
bool is_chosen_by_default(std::string&, const cmdline::Arg&) {
  using E = typename ValueOf<typename PointerTo<decltype(Member)>::member>::type;
  const Record record{};
  return record.*Member == cmdline::detail::enumerator<E>(kFlagChoices<Record, I, E>, At);
}

/// The flag choice at `I` of `Record`'s table, whose member is `Member`: a flag per choice, named and
/// helped as the choice is, under the field's heading.
template <class Record, std::size_t I, auto Member>
constexpr auto flag_choice_field() {
  using M = typename PointerTo<std::remove_const_t<decltype(Member)>>::member;
  using E = typename ValueOf<M>::type;
  constexpr const FieldSettings& settings = item<I>(kTable<Record>.specs).settings;
  constexpr const cmdline::detail::ArgState& s = settings.state();
  constexpr bool kFits = std::is_enum_v<E> && !kIsVector<M> && !std::is_same_v<M, bool>;
  constexpr bool kNamed = [] {
    if constexpr (kFits) {
      return !kFlagChoices<Record, I, E>.empty();
    } else {
      return false;
    }
  }();
  constexpr bool kSettingsFit = flag_choice_settings_fit(s);
  if constexpr (!kNamed) rules::a_flag_choice_is_held_as_an_enum<Member, kNamed>();
  if constexpr (!kSettingsFit)
    rules::a_flag_choice_takes_a_heading_hidden_and_required_alone<Member, kSettingsFit>();
  if constexpr (kFits) {
    constexpr std::span<const cmdline::Choice> kChoices = kFlagChoices<Record, I, E>;
    constexpr bool kRequired = s.required == cmdline::Required::Yes;
    return [&]<std::size_t... At>(std::index_sequence<At...>) {
      return FlagChoiceField<Record, M, sizeof...(At)>{
          Member,
          settings.name(),
          {cmdline::Arg(kChoices[At].name)
               .long_name(kChoices[At].name)
               .value_type<bool>()
               .action(cmdline::Action::SetTrue)
               .required(false)
               .help(kChoices[At].help)
               .help_heading(s.help_heading)
               .hidden(s.hidden)
               .kept_default(kRequired ? nullptr : &is_chosen_by_default<Record, Member, I, At>)...},
          kRequired};
    }
    (std::make_index_sequence<kChoices.size()>{});
  } else {
    return FlagChoiceField<Record, M, 0>{Member, settings.name(), {}, false};
  }
}

/// The field at `I` of `R`'s table, read for `R`.
template <class R, std::size_t I>
constexpr auto read_field_spec() {
  constexpr const auto& spec = item<I>(kTable<R>.specs);
  constexpr auto member = spec.map(std::type_identity<R>{});
  using M = typename PointerTo<std::remove_const_t<decltype(member)>>::member;
  if constexpr (kIsSetSpec<std::remove_cvref_t<decltype(spec)>>) {
    return SubcommandsField<R, M>{member, spec.set.name};
  } else if constexpr (spec.settings.is_flag_choice()) {
    return flag_choice_field<R, I, member>();
  } else {
    constexpr cmdline::Arg arg = field_arg<R, I, member>();
    return Field<R, M, arg.is_count()>{member, arg};
  }
}

template <class R, std::size_t... I>
constexpr auto read_table(std::index_sequence<I...>) {
  using Def = RecordDef<R, decltype(read_field_spec<R, I>())...>;
  Def def{kTable<R>.command, {{read_field_spec<R, I>()}...}};
  if (def.debug_name.empty()) def.debug_name = short_type_name<R>();
  return def;
}

}  // namespace detail

/// The table of a record, read for it once. A table that names another record stops the build at the
/// rule, and an empty table of the record's own stands in for it, so that nothing else fails after it.
template <Described R>
inline constexpr auto kRecord = [] {
  using Named = typename std::remove_cvref_t<decltype(detail::kTable<R>)>::record_type;
  if constexpr (!std::is_void_v<Named> && !std::is_same_v<R, Named>) {
    rules::a_table_describes_another_record<R, Named>();
    return RecordDef<R>{{.name = detail::kTable<R>.command.name, .debug_name = detail::short_type_name<R>()}};
  } else {
    return detail::read_table<R>(
        std::make_index_sequence<std::remove_cvref_t<decltype(detail::kTable<R>.specs)>::kSize>{});
  }
}();

namespace detail {

/// The name and the member of the field at `I` of `Record`'s table, as constants: code that reads them
/// through these does not keep the table itself in the program.
template <class Record, std::size_t I>
inline constexpr std::string_view kFieldName = item<I>(kRecord<Record>.table).name();
template <class Record, std::size_t I>
inline constexpr auto kFieldMember = item<I>(kRecord<Record>.table).member;
/// The type of the field at `I` of `Record`'s table.
template <class Record, std::size_t I>
using FieldAt = ItemOf<I, decltype(kRecord<Record>.table)>;

}  // namespace detail

}  // namespace cli_parse::record
