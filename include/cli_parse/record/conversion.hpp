#pragma once
// From matches to records, as their tables say (fields.hpp).
//
//   auto matches = cli_parse::record::command<app::Options>().try_parse(words);
//   auto options = cli_parse::record::from_matches<app::Options>(*matches);  // Expected<Options, Error>
//
// or in one step, `cli_parse::record::parse<app::Options>(words)` (parse.hpp). A record's fields are
// read from its command's matches in field order, each at its argument's place (matches of another
// declaration, by the field's id); a set of subcommands takes the chosen subcommand out
// of them and becomes the record of that name, made in place where the set is kept (nothing is made
// first and moved in: a parse makes each record once). The conversion's own errors (a matches of
// another declaration) know no command: `parse` shows them against the root.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/record/declaration.hpp"
#include "cli_parse/record/fields.hpp"
#include "cli_parse/record/subcommands.hpp"
#include "cli_parse/support/expected.hpp"

namespace cli_parse::record {

namespace detail {

// --- failures, out of line and cold (src/record/conversion.cpp): the way through a conversion that
// succeeds stays short, and the code that makes an error is not repeated in the reader of every record.

[[gnu::cold]] Done missing(std::string_view id);
[[gnu::cold]] Done no_subcommand();
[[gnu::cold]] Done unrecognized(std::string_view name);
// The place of the argument `id` in matches of another declaration than the record's.
[[gnu::cold]] std::size_t place_by_id(const cmdline::Matches& matches, std::string_view id);

// `result` failed as `done` did. The value is ended and the error made in its place: assigning the
// error would instantiate the whole record's move assignment, which nothing else needs.
template <class T>
[[gnu::cold, gnu::noinline]] void fail(Result<T>& result, Done&& done) {
  static_assert(std::is_nothrow_move_constructible_v<cmdline::Error>);
  std::destroy_at(&result);
  std::construct_at(&result, support::unexpected(std::move(done).error()));
}

// --- fields ---

/// Reads one field out of `matches` into `out`, from the argument at `place`; false when a required
/// one has no value. A field that is not given keeps the struct's value (`Required`: it must be
/// given; only a plain field may be). Text is taken as a view and copied once, straight into the
/// field. A set of subcommands is read apart (below): it reads as nothing here. One function per
/// member type and requirement, shared by every field of that type.
template <bool Required, class Member>
bool read_value(cmdline::Matches& matches, std::size_t place, Member& out);

/// `read_value` where it is a few instructions (a flag, a number, an enum, optional or not), inline in
/// the reader of the record; the rest (text, paths, lists: what copies) is shared, out of line.
/// `Negatable`: a negatable flag, which reads as given last (`--no-pager` false) where it is given, and
/// otherwise as its default where it has one, else as the struct's value.
template <bool Counting, bool Required, bool Negatable = false, class Member>
[[gnu::always_inline]] inline bool read_field(cmdline::Matches& matches, std::size_t place, Member& out) {
  if constexpr (std::is_trivially_copyable_v<Member> && !SetOf<typename ValueOf<Member>::type>::kIsSet) {
    if constexpr (Counting) {
      // Not given, it counts 0: the struct's count stays.
      if (const Member count = matches.take_one_at<Member>(place).value_or(0)) out = count;
    } else if constexpr (std::is_same_v<Member, bool> && Negatable) {
      const bool given = matches.value_source_at(place) == cmdline::ValueSource::CommandLine;
      const auto value = matches.take_one_at<bool>(place);
      if (!value) return false;
      if (given || matches.arguments()[place].has_default()) out = *value;
    } else if constexpr (std::is_same_v<Member, bool>) {
      // A flag reads false when it is not given: the struct's value stays. A flag always stores a value
      // in its own declaration: one that stores nothing is of another, and fails as a required value.
      const auto value = matches.take_one_at<bool>(place);
      if (!value) return false;
      if (*value) out = true;
    } else if constexpr (kIsOptional<Member>) {
      if (const auto value = matches.take_one_at<typename Member::value_type>(place)) out = value;
    } else {
      const auto value = matches.take_one_at<Member>(place);
      if (!value) return !Required;
      out = *value;
    }
    return true;
  } else {
    return read_value < Required && kIsPlain < Member >> (matches, place, out);
  }
}

template <bool Required, class Member>
bool read_value(cmdline::Matches& matches, std::size_t place, Member& out) {
  if constexpr (SetOf<typename ValueOf<Member>::type>::kIsSet) {
    return true;
  } else if constexpr (kIsVector<Member>) {
    if (auto values = matches.take_many_at<typename Member::value_type>(place)) out = std::move(*values);
  } else if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
    if (const auto value = matches.take_one_at<std::string_view>(place)) out.emplace(*value);
  } else if constexpr (kIsOptional<Member>) {
    if (auto value = matches.take_one_at<typename Member::value_type>(place)) out = std::move(value);
  } else {
    using Taken = std::conditional_t<std::is_same_v<Member, std::string>, std::string_view, Member>;
    auto value = matches.take_one_at<Taken>(place);
    if (!value) return !Required;
    if constexpr (std::is_same_v<Member, std::string>) {
      out.assign(*value);
    } else {
      out = std::move(*value);
    }
  }
  return true;
}

/// The place of each field of `Record`'s table among its command's arguments (that of the next argument
/// for a set of subcommands, which is none).
template <class Record>
inline constexpr const auto& kPlaces = kArgPlaces<Record>;

/// Where the argument of the field `I` is in `matches`: at its place, when the matches are of the
/// record's own declaration (the argument there has the field's id, the same object); else found by id.
template <class Record, std::size_t I>
[[gnu::always_inline]] inline std::size_t place_in(const cmdline::Matches& matches) {
  constexpr std::size_t kAt = kPlaces<Record>[I];
  constexpr std::string_view kName = kFieldName<Record, I>;
  const auto args = matches.arguments();
  if (kAt < args.size() && args[kAt].id().data() == kName.data()) [[likely]]
    return kAt;
  return place_by_id(matches, kName);
}

template <class Variant>
Done update_set(cmdline::Matches& matches, Variant& into);

template <class Set>
bool is_name_in_set(std::string_view name) noexcept;

/// Reads the set of subcommands of the field `F` into `member`, through the set's own conversion (which
/// a program may compile once, elsewhere: subcommands.hpp).
template <class F, class Member>
Done read_set(cmdline::Matches& matches, Member& member) {
  using Set = typename F::set_type;
  if constexpr (F::kOptional) {
    // No subcommand, or one that is none of the set's (matches of another declaration), leaves the
    // field empty and the matches as they are.
    const auto name = matches.subcommand_name();
    if (!name || !is_name_in_set<Set>(*name)) return {};
    return update_from_matches(matches, member.emplace());
  } else {
    return update_from_matches(matches, member);
  }
}

/// Whether the argument of the field at `I` of `Record`'s table must be given.
template <class Record, std::size_t I>
inline constexpr bool kFieldRequired = [] {
  using F = FieldAt<Record, I>;
  if constexpr (kIsSubcommandsField<F> || kIsFlagChoiceField<F>) {
    return false;
  } else {
    return item<I>(kRecord<Record>.table).arg().is_required();
  }
}();

/// Whether the argument of the field at `I` of `Record`'s table is a negatable flag.
template <class Record, std::size_t I>
inline constexpr bool kFieldNegatable = [] {
  using F = FieldAt<Record, I>;
  if constexpr (kIsSubcommandsField<F> || kIsFlagChoiceField<F>) {
    return false;
  } else {
    return item<I>(kRecord<Record>.table).arg().is_negatable();
  }
}();

/// The values the flags of the flag choice at `I` of `Record`'s table stand for, in their order.
template <class Record, std::size_t I>
inline constexpr auto kFlagValues = [] {
  using F = FieldAt<Record, I>;
  using E = typename ValueOf<typename F::member_type>::type;
  std::array<E, F::kFlagCount> values{};
  for (std::size_t k = 0; k < values.size(); ++k)
    values[k] = cmdline::detail::enumerator<E>(kFlagChoices<Record, I, E>, k);
  return values;
}();

/// Reads the flag choice at `I` of `Record`'s table into `out`: the value of the flag given (the group
/// admits one), or the struct's when none is. Its flags are at its place in the record's own
/// declaration; in another, each is found by its id.
template <class Record, std::size_t I, class Member>
bool read_flag_choice(cmdline::Matches& matches, Member& out) {
  constexpr auto& kIds = kFlagIds<Record, I>;
  constexpr std::size_t kAt = kPlaces<Record>[I];
  const auto args = matches.arguments();
  const bool own = kAt < args.size() && args[kAt].id().data() == kIds[0].data();
  for (std::size_t k = 0; k < kIds.size(); ++k) {
    const auto given = matches.take_one_at<bool>(own ? kAt + k : place_by_id(matches, kIds[k]));
    if (!given) return false;
    if (*given) out = kFlagValues<Record, I>[k];
  }
  return true;
}

/// Reads the field at `I` of `record`'s table from `matches` by the reader of its type (nothing for a
/// set of subcommands, read apart); false when it fails.
template <class Record, std::size_t I>
[[gnu::always_inline]] inline bool read_field_at(cmdline::Matches& matches, Record& record) {
  using F = FieldAt<Record, I>;
  if constexpr (kIsSubcommandsField<F>) {
    return true;
  } else if constexpr (kIsFlagChoiceField<F>) {
    return read_flag_choice<Record, I>(matches, record.*kFieldMember<Record, I>);
  } else {
    return read_field<F::kCounting, kFieldRequired<Record, I>, kFieldNegatable<Record, I>>(
        matches, place_in<Record, I>(matches), record.*kFieldMember<Record, I>);
  }
}

/// Reads the argument fields at `I...` of `record`'s table from `matches`, in field order, each by the
/// reader of its type; false at the first that fails, with `failed` naming it.
template <class Record, std::size_t... I>
bool read_fields(cmdline::Matches& matches, Record& record, std::string_view& failed,
                 std::index_sequence<I...>) {
  if constexpr (std::remove_cvref_t<decltype(kRecord<Record>)>::kFlagChoiceCount > 0) {
    return (... && (read_field_at<Record, I>(matches, record) || (failed = kFieldName<Record, I>, false)));
  } else {
    return (... &&
            (kIsSubcommandsField<FieldAt<Record, I>> ||
             read_field<FieldAt<Record, I>::kCounting, kFieldRequired<Record, I>, kFieldNegatable<Record, I>>(
                 matches, place_in<Record, I>(matches), record.*kFieldMember<Record, I>) ||
             (failed = kFieldName<Record, I>, false)));
  }
}

/// Reads the fields of `record` from `matches` in field order, its set of subcommands last. The first
/// failure ends the conversion. (Each outcome is returned as it is made, so that an error's room is
/// neither cleared nor moved on the way through a conversion that succeeds.)
template <class Record>
Done read_record(cmdline::Matches& matches, Record& record) {
  using Def = std::remove_cvref_t<decltype(kRecord<Record>)>;
  if constexpr (Def::kArgCount > 0) {
    std::string_view failed;
    if (!read_fields(matches, record, failed, std::make_index_sequence<Def::kFieldCount>{}))
      return missing(failed);
  }
  if constexpr (Def::kSetCount > 0) {
    using F = SetFieldOf<Record>;
    constexpr auto kMember = kFieldMember<Record, Def::kSetIndex>;
    return read_set<F>(matches, record.*kMember);
  } else {
    return {};
  }
}

// --- subcommands ---

// Equal names. The parser records a subcommand by the very name the declaration holds, so equal names
// are usually the same characters, found without comparing them.
constexpr bool same_name(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

/// The subcommand names of a set's records, in set order, and the same places grouped by the length of
/// their names (set order within a length): a name is compared only with names as long as it. The
/// names of a set are distinct, so the one found is the first equal name in set order.
template <class Variant>
class SubcommandNames {
 public:
  static constexpr std::size_t kCount = std::variant_size_v<Variant>;

  consteval SubcommandNames() {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((names_[I] = subcommand_name<std::variant_alternative_t<I, Variant>>()), ...);
    }
    (std::make_index_sequence<kCount>{});
    std::size_t placed = 0;
    for (std::size_t length = 0; length <= kLongest; ++length) {
      first_[length] = static_cast<std::uint8_t>(placed);
      for (std::size_t i = 0; i < kCount; ++i)
        if (names_[i].size() == length) by_length_[placed++] = static_cast<std::uint8_t>(i);
    }
    first_[kLongest + 1] = static_cast<std::uint8_t>(placed);
    for (std::size_t i = 0; i < kCount; ++i)
      for (std::size_t j = i + 1; j < kCount; ++j)
        if (names_[i] == names_[j]) throw "two records of a set have the same subcommand name";
  }

  constexpr std::string_view operator[](std::size_t i) const noexcept { return names_[i]; }

  /// The record whose subcommand is `name`, or kCount. The names are distinct, so the name held at the
  /// same address is the one: addresses are compared first, characters only when none is.
  constexpr std::size_t find(std::string_view name) const noexcept {
    if (name.size() > kLongest) return kCount;
    const std::size_t begin = first_[name.size()];
    const std::size_t end = first_[name.size() + 1];
    for (std::size_t k = begin; k < end; ++k)
      if (names_[by_length_[k]].data() == name.data()) return by_length_[k];
    for (std::size_t k = begin; k < end; ++k)
      if (names_[by_length_[k]] == name) return by_length_[k];
    return kCount;
  }

 private:
  static_assert(kCount < 256, "places are kept in a byte");
  static constexpr std::size_t kLongest = [] {
    std::size_t longest = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((longest = std::max(longest, subcommand_name<std::variant_alternative_t<I, Variant>>().size())), ...);
    }
    (std::make_index_sequence<kCount>{});
    return longest;
  }();

  std::array<std::string_view, kCount> names_{};
  std::array<std::uint8_t, kCount> by_length_{};    // places, by length of name, then in set order
  std::array<std::uint8_t, kLongest + 2> first_{};  // where the names of each length begin in by_length_
};

template <class Variant>
inline constexpr SubcommandNames<Variant> kNames{};

template <class Set>
bool is_name_in_set(std::string_view name) noexcept {
  using Variant = typename SetOf<Set>::Variant;
  return kNames<Variant>.find(name) != SubcommandNames<Variant>::kCount;
}

// `matches` converted into an `Alt`, made in place in `into`.
template <class Variant, class Alt>
Done convert_alternative(cmdline::Matches& matches, Variant& into) {
  return read_record(matches, into.template emplace<Alt>());
}

/// Takes the chosen subcommand out of `matches` and converts it, in `into`, into the record of the same
/// name.
template <class Variant>
Done update_set(cmdline::Matches& matches, Variant& into) {
  static constexpr auto kConvert = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Done (*)(cmdline::Matches&, Variant&), sizeof...(I)>{
        &convert_alternative<Variant, std::variant_alternative_t<I, Variant>>...};
  }
  (std::make_index_sequence<std::variant_size_v<Variant>>{});

  auto sub = matches.take_subcommand();
  if (!sub) return no_subcommand();
  // The parser says where the subcommand stands among its parent's; with the set's own declaration
  // that is the record's place, confirmed by its name. Matches of another declaration may put it
  // elsewhere: then the names are compared in set order.
  const std::size_t at = sub->index;
  const std::size_t alternative = at < kConvert.size() && same_name(sub->name, kNames<Variant>[at])
                                      ? at
                                      : kNames<Variant>.find(sub->name);
  if (alternative == kConvert.size()) return unrecognized(sub->name);
  return kConvert[alternative](sub->matches, into);
}

}  // namespace detail

/// Whether `name` is the subcommand name of one of the records of `Set` (aliases are not).
template <class Set>
bool is_subcommand_name(std::string_view name) noexcept {
  return detail::is_name_in_set<Set>(name);
}

/// Replaces what `set` holds with the chosen subcommand of `matches` and its values, made in place.
/// After an error it holds the chosen subcommand with the values read before it.
template <class Set>
requires detail::SetOf<Set>::kIsSet Done update_from_matches(cmdline::Matches& matches, Set& set) {
  return detail::update_set(matches, detail::variant_of(set));
}

namespace detail {

/// Whether `Record` is nothing but an optional set of subcommands (a root whose subcommand may be left
/// out): an aggregate of that one member, which its table names.
template <class Record>
constexpr bool is_bare_optional_set() {
  using Def = std::remove_cvref_t<decltype(kRecord<Record>)>;
  if constexpr (Def::kFieldCount == 1 && Def::kSetCount == 1) {
    using F = FieldAt<Record, 0>;
    return F::kOptional && std::is_aggregate_v<Record> && sizeof(Record) == sizeof(typename F::member_type);
  } else {
    return false;
  }
}

/// Such a record, made in the result with its set already holding a record when the matches name one
/// of its subcommands (an empty optional made first would have its room cleared, and the record then
/// made in it), and converted there.
template <class Record>
Result<Record> from_optional_set(cmdline::Matches& matches) {
  using F = FieldAt<Record, 0>;
  using Member = typename F::member_type;
  const auto name = matches.subcommand_name();
  const bool chosen = name && is_name_in_set<typename F::set_type>(*name);
  Result<Record> out(support::made_by([&] { return Record{chosen ? Member(std::in_place) : Member()}; }));
  if (chosen) {
    if (Done done = update_from_matches(matches, *((*out).*kFieldMember<Record, 0>)); !done)
      fail(out, std::move(done));
  }
  return out;
}

}  // namespace detail

/// The record `Record`, or the set of subcommands `Record`, converted from `matches`: those of its
/// command for a record, of the command above them for a set.
template <class Record>
requires(Described<Record> ||
         detail::SetOf<Record>::kIsSet) Result<Record> from_matches(cmdline::Matches& matches) {
  if constexpr (Described<Record>) {
    if constexpr (detail::is_bare_optional_set<Record>()) {
      return detail::from_optional_set<Record>(matches);
    } else {
      // The record is made in the result and converted there: it is never moved.
      Result<Record> out(std::in_place);
      if (Done done = detail::read_record(matches, *out); !done) detail::fail(out, std::move(done));
      return out;
    }
  } else {
    Result<Record> out(std::in_place);
    if (Done done = update_from_matches(matches, *out); !done) detail::fail(out, std::move(done));
    return out;
  }
}

}  // namespace cli_parse::record
