#pragma once
// A command line parsed straight into a root record: the whole record layer in one header.
//
//   int main(int argc, char** argv) {
//     const auto options = cli_parse::record::parse_or_exit<app::Options>(argc, argv);
//     return run(options);
//   }
//
// `parse_or_exit` is the one call (cmdline/report.hpp): the root record, or help, the version, the
// error, or a tooling command's output (`with_tooling`: completion scripts and their answers, man pages,
// the reference) shown on its stream, in the colour the program's own colour option asks for, and the
// process ended with its status. A program that shows its errors itself:
//
//   auto options = cli_parse::record::try_parse<app::Options>(argc, argv);  // Expected<Options, Error>
//   auto options = cli_parse::record::parse<app::Options>(words);           // the same, from words
//
// The root's command is `command<Options>()` (declaration.hpp), named as its table says; its errors,
// the parser's and the conversion's alike, are shown against it. Help and version requests come back
// as errors whose `is_success()` is true.

#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/cmdline/tooling.hpp"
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

/// The command line of main (`argc`, `argv`) parsed into a `Record`, the root of a program's records,
/// or its error, help and version requests included, shown nowhere.
template <Described Record>
Result<Record> try_parse(int argc, char** argv) {
  const support::CommandLine words(argc, argv);
  return parse<Record>(words);
}

namespace detail {

template <class Record>
inline constexpr const cmdline::Command& kRootOf = command<Record>();

/// `done`, its error shown against `root` when it knows no command (out of line: conversion.cpp).
Done shown_against(const cmdline::Command& root, Done&& done);

// The record read from the matches of the one call into `into`, the record the call returns (made
// there with its struct's values, and converted in place: it is neither moved nor kept in a result).
template <class Record>
Done read_into(cmdline::Matches& matches, void* into) {
  return shown_against(kRootOf<Record>, read_record(matches, *static_cast<Record*>(into)));
}

/// The one call's work for a `Record`: the command line of main parsed against `program` (the root
/// with its tooling commands), each step as `steps` says (a layer's own parse and tooling, the
/// configuration layer's say: config/record.hpp), the record read in place.
template <class Record>
Record parse_or_exit_with(const cmdline::Command& program, int argc, char** argv,
                          const cmdline::detail::OneCallSteps& steps = {}) {
  Record record{};
  std::optional<cmdline::ParsedLine> unused;
  if (const std::optional<int> status = cmdline::detail::parse_reporting(
          program, &kRootOf<Record>, argc, argv, &read_into<Record>, &record, unused, steps))
    cmdline::detail::exit_with(*status);
  return record;
}

}  // namespace detail

/// The one call: the command line of main parsed into a `Record`, the root of a program's records, with
/// the tooling commands of `cmdline::with_tooling`; or what the line asks for (help, the version, a
/// completion script, man pages...) or its error shown, and the process ended with its status (see
/// above).
template <Described Record>
Record parse_or_exit(int argc, char** argv) {
  return detail::parse_or_exit_with<Record>(cmdline::with_tooling<detail::kRootOf<Record>>(), argc, argv);
}

}  // namespace cli_parse::record
