// From words and matches to records.
//
// One dispatch serves both unions: the chosen subcommand is taken out of the matches, its alternative
// found (the parser says where the subcommand stands among its parent's, and that place is checked
// against the union's names), and the record's fields are read from the subcommand's own matches in
// field order, as its table lists them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "cli_parse/cli/grammar.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"

namespace vesk {
namespace {

template <class T>
using Result = cli_parse::support::Expected<T, cli_parse::cmdline::Error>;
using Done = cli_parse::support::Expected<void, cli_parse::cmdline::Error>;

// --- failures ---

// The conversion's failures, out of line and cold: the way through a conversion that succeeds stays
// short, and the code that makes an error is not repeated in the reader of every record.
[[gnu::cold, gnu::noinline]] Done missing(std::string_view id) {
  return cli_parse::support::unexpected(
      cli_parse::cmdline::Error::raw(cli_parse::cmdline::ErrorKind::MissingRequiredArgument,
                                     "the following required argument was not provided: " + std::string(id)));
}
[[gnu::cold, gnu::noinline]] Done no_subcommand() {
  return cli_parse::support::unexpected(cli_parse::cmdline::Error::raw(
      cli_parse::cmdline::ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided"));
}
[[gnu::cold, gnu::noinline]] Done unrecognized(std::string_view name) {
  return cli_parse::support::unexpected(
      cli_parse::cmdline::Error::raw(cli_parse::cmdline::ErrorKind::InvalidSubcommand,
                                     "the subcommand '" + std::string(name) + "' wasn't recognized"));
}
// `result` failed as `done` did.
template <class T>
[[gnu::cold, gnu::noinline]] void fail(Result<T>& result, Done&& done) {
  result = cli_parse::support::unexpected(std::move(done).error());
}

// --- fields ---

// Reads one field out of `matches` into `out`; false when a required field has no value. Text is taken
// as a view and copied once, straight into the field.
template <class Member>
bool read(cli_parse::cmdline::Matches& matches, std::string_view id, Member& out) {
  if constexpr (std::is_same_v<Member, std::vector<std::string>>) {
    if (auto values = matches.take_many<std::string>(id)) out = std::move(*values);
  } else if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
    if (const auto value = matches.take_one<std::string_view>(id)) out.emplace(*value);
  } else if constexpr (fields::kIsOptional<Member>) {
    out = matches.take_one<typename Member::value_type>(id);
  } else {
    using Taken = std::conditional_t<std::is_same_v<Member, std::string>, std::string_view, Member>;
    const auto value = matches.take_one<Taken>(id);
    if (!value) return false;
    if constexpr (std::is_same_v<Member, std::string>) {
      out.append(*value);
    } else {
      out = *value;
    }
  }
  return true;
}

// Reads the fields of `record` from `matches` in field order. The first failure ends the conversion.
template <class Record>
Done read_fields(cli_parse::cmdline::Matches& matches, Record& record) {
  return std::apply(
      [&](const auto&... f) -> Done {
        std::string_view failed;
        (void)(... && (read(matches, f.name(), record.*f.member) || (failed = f.name(), false)));
        if (!failed.empty()) return missing(failed);
        return {};
      },
      fields::kRecord<Record>.fields);
}

// --- subcommands ---

// Equal names. The parser records a subcommand by the very name the declaration holds, so equal
// names are usually the same characters, found without comparing them.
constexpr bool same_name(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

// The subcommand names of a union's alternatives, in table order, and the same places grouped by the
// length of their names (table order within a length): a name is compared only with names as long as
// it. The names of a union are distinct, so the one found is the first equal name in table order.
template <class Union>
class SubcommandNames {
 public:
  static constexpr std::size_t kCount = std::variant_size_v<typename Union::Variant>;

  consteval SubcommandNames() {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((names_[I] = fields::subcommand_name<std::variant_alternative_t<I, typename Union::Variant>>()), ...);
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
        if (names_[i] == names_[j]) throw "two alternatives of a union have the same subcommand name";
  }

  constexpr std::string_view operator[](std::size_t i) const noexcept { return names_[i]; }

  /// The alternative whose subcommand is `name`, or kCount. The names are distinct, so the name held
  /// at the same address is the one: addresses are compared first, characters only when none is.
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
      ((longest = std::max(
            longest,
            fields::subcommand_name<std::variant_alternative_t<I, typename Union::Variant>>().size())),
       ...);
    }
    (std::make_index_sequence<kCount>{});
    return longest;
  }();

  std::array<std::string_view, kCount> names_{};
  std::array<std::uint8_t, kCount> by_length_{};    // places, by length of name, then in table order
  std::array<std::uint8_t, kLongest + 2> first_{};  // where the names of each length begin in by_length_
};

template <class Union>
inline constexpr SubcommandNames<Union> kNames{};

// `matches` converted into an `Alt`, made in place in `into`.
template <class Union, class Alt>
Done convert_alternative(cli_parse::cmdline::Matches& matches, Union& into) {
  Alt& record = into.value.template emplace<Alt>();
  if constexpr (fields::kRecord<Alt>.kHasSubcommands) {
    // A record that holds a nested union holds nothing else: the union is converted from the same
    // matches, in place, by its own `update_from_matches`.
    static_assert(fields::kRecord<Alt>.kFieldCount == 1, "a record with subcommands has no other field");
    constexpr auto field = std::get<0>(fields::kRecord<Alt>.fields);
    return (record.*field.member).update_from_matches(matches);
  } else {
    return read_fields(matches, record);
  }
}

// Takes the chosen subcommand out of `matches` and converts it, in `into`, into the alternative of
// `Union` of the same name.
template <class Union>
Done dispatch(cli_parse::cmdline::Matches& matches, Union& into) {
  using Variant = typename Union::Variant;
  static constexpr auto kConvert = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Done (*)(cli_parse::cmdline::Matches&, Union&), sizeof...(I)>{
        &convert_alternative<Union, std::variant_alternative_t<I, Variant>>...};
  }
  (std::make_index_sequence<std::variant_size_v<Variant>>{});

  auto sub = matches.take_subcommand();
  if (!sub) return no_subcommand();
  // The parser says where the subcommand stands among its parent's; with the union's own declaration
  // that is the alternative's place, confirmed by its name. Matches of another declaration may put it
  // elsewhere: then the names are compared in table order.
  const std::size_t at = sub->index;
  const std::size_t alternative =
      at < kConvert.size() && same_name(sub->name, kNames<Union>[at]) ? at : kNames<Union>.find(sub->name);
  if (alternative == kConvert.size()) return unrecognized(sub->name);
  return kConvert[alternative](sub->matches, into);
}

// A fresh union converted from `matches`: its `update_from_matches` on a value made in the result.
template <class Union>
Result<Union> fresh(cli_parse::cmdline::Matches& matches) {
  Result<Union> out(std::in_place);
  if (Done done = out->update_from_matches(matches); !done) fail(out, std::move(done));
  return out;
}

}  // namespace

cli_parse::support::Expected<Cli, cli_parse::cmdline::Error> Cli::parse_words(
    std::span<const std::string_view> words) {
  auto matches = build_command().try_parse(words);
  auto cli = matches ? from_matches(*matches)
                     : Result<Cli>(cli_parse::support::unexpected(std::move(matches).error()));
  // The conversion's own errors know no command; they are shown against a freshly built root.
  if (!cli && !cli.error().is_formatted()) cli.error().format(build_command());
  return cli;
}

cli_parse::support::Expected<Cli, cli_parse::cmdline::Error> Cli::from_matches(
    cli_parse::cmdline::Matches& matches) {
  // A name that names no subcommand leaves the record empty and the matches as they are. Otherwise the
  // command is made in the record, which is made in the result, and converted there: neither is moved.
  const auto name = matches.subcommand_name();
  const bool chosen = name && Commands::is_subcommand_name(*name);
  Result<Cli> cli(cli_parse::support::made_by(
      [&] { return Cli{chosen ? std::optional<Commands>(std::in_place) : std::nullopt}; }));
  if (chosen) {
    if (Done done = cli->command->update_from_matches(matches); !done) fail(cli, std::move(done));
  }
  return cli;
}

cli_parse::support::Expected<Commands, cli_parse::cmdline::Error> Commands::from_matches(
    cli_parse::cmdline::Matches& matches) {
  return fresh<Commands>(matches);
}

cli_parse::support::Expected<LiveCommands, cli_parse::cmdline::Error> LiveCommands::from_matches(
    cli_parse::cmdline::Matches& matches) {
  return fresh<LiveCommands>(matches);
}

cli_parse::support::Expected<void, cli_parse::cmdline::Error> Commands::update_from_matches(
    cli_parse::cmdline::Matches& matches) {
  return dispatch(matches, *this);
}

cli_parse::support::Expected<void, cli_parse::cmdline::Error> LiveCommands::update_from_matches(
    cli_parse::cmdline::Matches& matches) {
  return dispatch(matches, *this);
}

bool Commands::is_subcommand_name(std::string_view name) noexcept {
  return kNames<Commands>.find(name) != SubcommandNames<Commands>::kCount;
}

}  // namespace vesk
