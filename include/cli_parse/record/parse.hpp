#pragma once
// A command line parsed straight into a root record: the whole record layer in one header.
//
//   auto options = cli_parse::record::parse<app::Options>(words);    // Expected<Options, Error>
//   if (options) std::puts(cli_parse::record::debug_text(*options).c_str());
//   else write(options.error().is_success() ? 1 : 2, options.error().render(style));
//
// The root's command is `command<Options>()` (declaration.hpp), named as its table says; its errors,
// the parser's and the conversion's alike, are shown against it. Help and version requests come back
// as errors whose `is_success()` is true.

#include <span>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/record/conversion.hpp"
#include "cli_parse/record/debug_text.hpp"
#include "cli_parse/record/declaration.hpp"
#include "cli_parse/record/fields.hpp"
#include "cli_parse/record/subcommands.hpp"
#include "cli_parse/support/expected.hpp"

namespace cli_parse::record {

/// The record of `matches`, which a parse against `root` gave: for a program that parses its command
/// line itself, with `command<Record>()` or a root made from it (the one `cmdline::with_tooling` gives,
/// say). The conversion's own errors know no command: they are shown against `root`.
///
///   constexpr const cli_parse::cmdline::Command& kRoot = cli_parse::record::command<app::Options>();
///   auto matches = cli_parse::cmdline::with_tooling<kRoot>().try_parse(words);
///   if (!matches) return cli_parse::cmdline::report_error(matches.error());
///   if (const auto status = cli_parse::cmdline::run_tooling(kRoot, *matches)) return *status;
///   const auto options = cli_parse::record::read<app::Options>(kRoot, *matches);
template <Described Record>
Result<Record> read(const cmdline::Command& root, cmdline::Matches& matches) {
  auto out = from_matches<Record>(matches);
  if (!out && !out.error().is_formatted()) out.error().format(root);
  return out;
}

namespace detail {

template <class Record>
Result<Record> finish(const cmdline::Command& root, Result<cmdline::Matches>& matches) {
  if (!matches) return support::unexpected(std::move(matches).error());
  return read<Record>(root, *matches);
}

}  // namespace detail

/// `words` (the first is the program's name) parsed into a `Record`, the root of a program's records.
template <Described Record>
Result<Record> parse(std::span<const std::string_view> words) {
  const cmdline::Command& root = command<Record>();
  auto matches = root.try_parse(words);
  return detail::finish<Record>(root, matches);
}

/// `parse`, with the values of fields declared `.env(...)` looked up in `environment` rather than the
/// process's.
template <Described Record>
Result<Record> parse(std::span<const std::string_view> words, const cmdline::Environment& environment) {
  const cmdline::Command& root = command<Record>();
  auto matches = root.try_parse(words, environment);
  return detail::finish<Record>(root, matches);
}

}  // namespace cli_parse::record
