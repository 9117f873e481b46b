#pragma once
// The vocabulary the conformance cases are written in.
//
// A case parses a constant command line, takes the command out of it, checks which subcommand it
// is and then checks its fields one by one. Every helper raises its failure through the harness
// with the caller's source location, so a failing case points at its own line, and the first
// failure ends the case:
//
//   void parse_send(Words words) {                // words: {"vesk", "send", "target", "from"}
//     const vesk::Commands commands = parse_command(words);
//     const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
//     check_eq(send.target, "target");
//     check_eq(send.reply_to, std::nullopt);
//     cli_parse::harness::check(!send.deferred, "!deferred");
//   }

#include <concepts>
#include <initializer_list>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "cli/records.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/harness/case.hpp"
#include "cli_parse/record/debug_text.hpp"
#include "cli_parse/support/expected.hpp"

namespace vesk::suite {

/// What parsing a command line gives: the root record or the parser's error.
using ParseResult = cli_parse::support::Expected<vesk::Cli, cli_parse::cmdline::Error>;

/// Parses `words` (the first is the program name) with the vesk grammar.
ParseResult parse_args(std::span<const std::string_view> words);

/// Parses `words` (the first is the program name) with the vesk grammar.
ParseResult parse_args(std::initializer_list<std::string_view> words);

/// The one-line structural text of an error: `Error { kind: InvalidSubcommand, message: "..." }`.
std::string error_debug_text(const cli_parse::cmdline::Error& error);

/// The record of a successful parse; otherwise fails with "called `Result::unwrap()` on an `Err`
/// value: " and the error's debug text.
vesk::Cli unwrap_parsed(ParseResult parsed, std::source_location where = std::source_location::current());

/// The command the record names; otherwise fails with "called `Option::unwrap()` on a `None` value".
vesk::Commands unwrap_command(std::optional<vesk::Commands> command,
                              std::source_location where = std::source_location::current());

/// Parses `words` and unwraps both the result and its command.
vesk::Commands parse_command(std::span<const std::string_view> words,
                             std::source_location where = std::source_location::current());

/// Parses `words` and unwraps both the result and its command.
vesk::Commands parse_command(std::initializer_list<std::string_view> words,
                             std::source_location where = std::source_location::current());

/// Passes when `words` fail to parse (the error itself does not matter); fails with `message` when
/// they make a record.
void expect_parse_error(std::span<const std::string_view> words, std::string_view message,
                        std::source_location where = std::source_location::current());

/// Passes when `words` fail to parse (the error itself does not matter); fails with `message` when
/// they make a record.
void expect_parse_error(std::initializer_list<std::string_view> words, std::string_view message,
                        std::source_location where = std::source_location::current());

namespace detail {

template <class T, class Variant>
struct is_alternative : std::false_type {};
template <class T, class... Alternatives>
struct is_alternative<T, std::variant<Alternatives...>>
    : std::bool_constant<(std::same_as<T, Alternatives> || ...)> {};

}  // namespace detail

/// A subcommand record: a top-level one, or one of those under `live`.
template <class T>
concept Subcommand = detail::is_alternative<T, vesk::Commands::Variant>::value ||
                     detail::is_alternative<T, vesk::LiveCommands::Variant>::value;

/// The `T` that `commands` holds, or null. A live subcommand is looked for inside `Live`.
template <Subcommand T>
const T* find_variant(const vesk::Commands& commands) {
  if constexpr (detail::is_alternative<T, vesk::Commands::Variant>::value) {
    return std::get_if<T>(&commands.value);
  } else {
    const auto* live = std::get_if<vesk::Live>(&commands.value);
    return live == nullptr ? nullptr : std::get_if<T>(&live->command.value);
  }
}

/// The `T` that `commands` holds; otherwise fails with `message` followed by the debug text of the
/// whole of `commands`.
template <Subcommand T>
const T& expect_variant(const vesk::Commands& commands, std::string_view message,
                        std::source_location where = std::source_location::current()) {
  const T* found = find_variant<T>(commands);
  if (found == nullptr) cli_parse::harness::fail(std::string(message) + vesk::debug_text(commands), where);
  return *found;
}

/// As above, but the record must also satisfy `accept`; one that does not fails the same way.
template <Subcommand T, std::predicate<const T&> Accept>
const T& expect_variant(const vesk::Commands& commands, std::string_view message, Accept accept,
                        std::source_location where = std::source_location::current()) {
  const T* found = find_variant<T>(commands);
  if (found == nullptr || !accept(*found))
    cli_parse::harness::fail(std::string(message) + vesk::debug_text(commands), where);
  return *found;
}

// The record is found inside `commands`: a temporary would leave the reference dangling.
template <Subcommand T>
const T& expect_variant(const vesk::Commands&& commands, std::string_view message,
                        std::source_location where = std::source_location::current()) = delete;
template <Subcommand T, std::predicate<const T&> Accept>
const T& expect_variant(const vesk::Commands&& commands, std::string_view message, Accept accept,
                        std::source_location where = std::source_location::current()) = delete;

/// Fails with "assertion failed: " + `pattern` unless `commands` holds a `T`. The pattern is the
/// fixed text of the check and quotes nothing from the value.
template <Subcommand T>
void check_matches(const vesk::Commands& commands, std::string_view pattern,
                   std::source_location where = std::source_location::current()) {
  cli_parse::harness::check(find_variant<T>(commands) != nullptr, pattern, where);
}

/// As above, but the `T` must also satisfy `accept`.
template <Subcommand T, std::predicate<const T&> Accept>
void check_matches(const vesk::Commands& commands, Accept accept, std::string_view pattern,
                   std::source_location where = std::source_location::current()) {
  const T* found = find_variant<T>(commands);
  cli_parse::harness::check(found != nullptr && accept(*found), pattern, where);
}

/// Fails with the debug texts of both sides unless `actual == expected`. The expected value is
/// converted to the field's own type, so `"x"` is `Some("x")` for an optional and `std::nullopt` is
/// `None`.
template <class T>
void check_eq(const T& actual, const std::type_identity_t<T>& expected,
              std::source_location where = std::source_location::current()) {
  if (actual == expected) return;
  cli_parse::harness::check_eq_texts(false, cli_parse::record::debug_text(actual),
                                     cli_parse::record::debug_text(expected), where);
}

}  // namespace vesk::suite
