#include "cli_parse/checks.hpp"

#include <utility>

namespace vesk::suite {

ParseResult parse_args(std::span<const std::string_view> words) { return vesk::Cli::parse_words(words); }

ParseResult parse_args(std::initializer_list<std::string_view> words) {
  return parse_args(std::span<const std::string_view>(words.begin(), words.size()));
}

std::string error_debug_text(const cli_parse::cmdline::Error& error) {
  // The kind is written as a bare name, the message as escaped text, so the whole stays on one line
  // even for a help text.
  std::string text = "Error { kind: ";
  text += cli_parse::cmdline::kind_name(error.kind());
  text += ", message: ";
  cli_parse::record::write(text, error.message());
  text += " }";
  return text;
}

vesk::Cli unwrap_parsed(ParseResult parsed, std::source_location where) {
  if (!parsed) {
    cli_parse::harness::fail(
        "called `Result::unwrap()` on an `Err` value: " + error_debug_text(parsed.error()), where);
  }
  return std::move(parsed).value();
}

vesk::Commands unwrap_command(std::optional<vesk::Commands> command, std::source_location where) {
  if (!command) cli_parse::harness::fail("called `Option::unwrap()` on a `None` value", where);
  return std::move(*command);
}

vesk::Commands parse_command(std::span<const std::string_view> words, std::source_location where) {
  return unwrap_command(unwrap_parsed(parse_args(words), where).command, where);
}

vesk::Commands parse_command(std::initializer_list<std::string_view> words, std::source_location where) {
  return parse_command(std::span<const std::string_view>(words.begin(), words.size()), where);
}

void expect_parse_error(std::span<const std::string_view> words, std::string_view message,
                        std::source_location where) {
  // Which error it is does not matter here; only that the words make no record.
  cli_parse::harness::check_message(!parse_args(words).has_value(), message, where);
}

void expect_parse_error(std::initializer_list<std::string_view> words, std::string_view message,
                        std::source_location where) {
  expect_parse_error(std::span<const std::string_view>(words.begin(), words.size()), message, where);
}

}  // namespace vesk::suite
