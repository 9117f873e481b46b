#pragma once
// Declaring vesk's grammar to the parser: each record's subcommand after the declaration scheme,
// from its field table (grammar.hpp), and the declaring functions of the unions and the root.
//
// Everything here is constexpr and is worked out where it is used: including this header declares
// the whole grammar at compile time, which costs memory and time. `Cli::build_command` does it once,
// in src/cli/declaration.cpp; other code asks it for the root instead of including this.

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>

#include "cli_parse/cli/fields.hpp"
#include "cli_parse/cli/grammar.hpp"
#include "cli_parse/cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"

namespace vesk::fields {

// --- declaration ---

template <class F>
constexpr auto arg_of(const F& f) {
  if constexpr (kIsSubcommands<F>) {
    return std::tuple<>{};
  } else {
    return std::tuple<cli_parse::cmdline::Arg>{f.arg()};
  }
}

/// The arguments a record declares, one per field that is not a union, in field order.
template <class Record>
inline constexpr auto kArgs = std::apply(
    [](const auto&... args) { return std::array<cli_parse::cmdline::Arg, sizeof...(args)>{args...}; },
    std::apply([](const auto&... f) { return std::tuple_cat(arg_of(f)...); }, kRecord<Record>.fields));

template <class Record>
inline constexpr auto kGroupMembers = [] {
  std::array<std::string_view, kArgs<Record>.size()> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kArgs<Record>[i].id();
  return ids;
}();

template <class Record>
inline constexpr cli_parse::cmdline::ArgGroup kGroups[] = {
    {kRecord<Record>.name, kGroupMembers<Record>, true}};

/// The union a record's subcommands field holds (void when it has none).
template <class... Fields>
struct NestedUnion {
  using type = void;
};
template <class F, class... Rest>
struct NestedUnion<F, Rest...> {
  using type =
      std::conditional_t<kIsSubcommands<F>, typename F::member_type, typename NestedUnion<Rest...>::type>;
};

template <class Record, class... Fields>
constexpr auto nested_union(const RecordDef<Record, Fields...>&) -> typename NestedUnion<Fields...>::type;

/// The subcommand a record declares; a nested union declares its own subcommands inside it.
template <class Record>
constexpr cli_parse::cmdline::Command declare(cli_parse::cmdline::Command c) {
  constexpr const auto& def = kRecord<Record>;
  using Def = std::remove_cvref_t<decltype(def)>;
  // A record with fields declares a group named after it, even when its only field is a union.
  if constexpr (Def::kFieldCount > 0) c = c.groups(kGroups<Record>);
  if constexpr (Def::kArgCount > 0) c = c.args(kArgs<Record>);
  if constexpr (Def::kHasSubcommands) {
    using Nested = decltype(nested_union(def));
    c = Nested::declare_subcommands(c).subcommand_required().arg_required_else_help();
  }
  c = c.about(def.about_text);
  if (!def.alias_name.empty()) c = c.aliases({&def.alias_name, 1});
  if (def.hidden) c = c.hidden();
  return c;
}

template <class Union, std::size_t... I>
constexpr auto declare_all(std::index_sequence<I...>) {
  using Variant = typename Union::Variant;
  return std::array<cli_parse::cmdline::Command, sizeof...(I)>{
      declare<std::variant_alternative_t<I, Variant>>(
          cli_parse::cmdline::Command(subcommand_name<std::variant_alternative_t<I, Variant>>()))...};
}

/// One subcommand per alternative of a union, in order. A template, so that it is worked out only
/// where it is used.
template <class Union>
inline constexpr auto kSubcommands =
    declare_all<Union>(std::make_index_sequence<std::variant_size_v<typename Union::Variant>>{});

}  // namespace vesk::fields

namespace vesk {

constexpr cli_parse::cmdline::Command LiveCommands::declare_subcommands(cli_parse::cmdline::Command command) {
  return command.subcommands(fields::kSubcommands<LiveCommands>);
}

constexpr cli_parse::cmdline::Command Commands::declare_subcommands(cli_parse::cmdline::Command command) {
  return command.subcommands(fields::kSubcommands<Commands>);
}

namespace grammar {

/// The root record declares a group with no members.
inline constexpr cli_parse::cmdline::ArgGroup kCliGroups[] = {{"Cli", {}, true}};

/// The root declaration, applied to a new command named "vesk". `Cli::build_command` returns what it
/// gives, worked out once, at compile time.
constexpr cli_parse::cmdline::Command declare_root(cli_parse::cmdline::Command c) {
  return Commands::declare_subcommands(c.groups(kCliGroups))
      .about("Carrier vesk messaging for Claude Code")
      .version("1.10.14")
      .arg_required_else_help();
}

}  // namespace grammar
}  // namespace vesk
