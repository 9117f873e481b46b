#pragma once
// A set of subcommands as a type of its own: a `std::variant` of records with the set's operations as
// its members, for a program that names its sets.
//
//   using Commands = cli_parse::record::Subcommands<Install, Remove, Search>;
//   constexpr auto kRoot = Commands::declare_subcommands(cli_parse::cmdline::Command("app"));
//   auto commands = Commands::from_matches(matches);       // Expected<Commands, Error>
//   std::get_if<Install>(&commands->value);
//
// A plain `std::variant` of records is a set as well, through the free functions of the same names,
// which these members call; a record's field may hold either.
//
// This header declares the set's operations; their definitions are in declaration.hpp and
// conversion.hpp (parse.hpp has them all), so that a program that compiles them once, elsewhere (with
// `extern template`), can hold its sets in headers that cost little to include.

#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/record/debug_text.hpp"
#include "cli_parse/record/fields.hpp"
#include "cli_parse/support/expected.hpp"

namespace cli_parse::cmdline {
class Matches;
}  // namespace cli_parse::cmdline

namespace cli_parse::record {

template <class T>
using Result = support::Expected<T, cmdline::Error>;
using Done = support::Expected<void, cmdline::Error>;

/// `command` with the subcommands of `Set` (a `std::variant` of records or a `Subcommands`) added in
/// the set's order (declaration.hpp).
template <class Set>
constexpr cmdline::Command declare_subcommands(cmdline::Command command);
/// Whether `name` is the subcommand name of one of the records of `Set` (conversion.hpp).
template <class Set>
bool is_subcommand_name(std::string_view name) noexcept;
/// Replaces what `set` holds with the chosen subcommand of `matches` (conversion.hpp).
template <class Set>
requires detail::SetOf<Set>::kIsSet Done update_from_matches(cmdline::Matches& matches, Set& set);
/// A record or a set converted from `matches` (conversion.hpp).
template <class Record>
requires(Described<Record> ||
         detail::SetOf<Record>::kIsSet) Result<Record> from_matches(cmdline::Matches& matches);

template <class... Records>
class Subcommands {
 public:
  using Variant = std::variant<Records...>;

  /// Holds the first record with empty values. (Provided, so that a set made in place is not
  /// cleared before it is made.)
  Subcommands() noexcept(std::is_nothrow_default_constructible_v<Variant>) {}  // NOLINT
  /// Holds `record`, one of the set's.
  template <class T>
  requires(std::is_same_v<std::remove_cvref_t<T>, Records> || ...)
      Subcommands(T&& record)  // NOLINT(google-explicit-constructor, bugprone-forwarding-reference-overload)
      : value(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(record)) {}

  /// `command` with one subcommand per record added, in the set's order.
  static constexpr cmdline::Command declare_subcommands(cmdline::Command command) {
    return record::declare_subcommands<Subcommands>(command);
  }
  /// Takes the chosen subcommand and its values out of `matches` (those of the command above).
  static support::Expected<Subcommands, cmdline::Error> from_matches(cmdline::Matches& matches) {
    return record::from_matches<Subcommands>(matches);
  }
  /// Replaces this value with the chosen subcommand and its values, made in place (what
  /// `from_matches` does, into a value that already exists). After an error this holds the chosen
  /// subcommand with the values read before it.
  support::Expected<void, cmdline::Error> update_from_matches(cmdline::Matches& matches) {
    return record::update_from_matches(matches, *this);
  }
  /// Whether `name` is the name of one of the set's subcommands (aliases are not).
  static bool is_subcommand_name(std::string_view name) noexcept {
    return record::is_subcommand_name<Subcommands>(name);
  }

  Variant value;
};

/// Equal when the same subcommand holds equal values.
template <class... Records>
bool operator==(const Subcommands<Records...>& a, const Subcommands<Records...>& b) {
  return equal(a, b);
}

}  // namespace cli_parse::record
