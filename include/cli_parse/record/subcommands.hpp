#pragma once
// A set of subcommands as a type of its own: a `std::variant` of records with the set's operations as
// its members, for a program that names its sets.
//
//   using Commands = cli_parse::record::Subcommands<Install, Remove, Search>;
//   constexpr auto kRoot = Commands::declare_subcommands(cli_parse::cmdline::Command("app"));
//   auto commands = Commands::from_matches(matches);       // Expected<Commands, Error>
//   std::get_if<Install>(&commands->value);
//
// A plain `std::variant` of records is a set as well, through the free functions of the same names
// (declaration.hpp, conversion.hpp), which these members call; a record's field may hold either.

#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/record/conversion.hpp"
#include "cli_parse/record/debug_text.hpp"
#include "cli_parse/record/declaration.hpp"
#include "cli_parse/support/expected.hpp"

namespace cli_parse::record {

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
