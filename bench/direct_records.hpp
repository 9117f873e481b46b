#pragma once
// What each conformance case's words must become, built directly from the words with no parsing at
// all: the floor that `Cli::parse_words` is measured against, and the check that the two agree.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cli_parse/checks.hpp"

namespace bench {

using Words = std::span<const std::string_view>;

/// Builds the outcome that parsing `words` must give: text fields are copied out of the words,
/// numbers and defaults are written as the values they stand for.
using Builder = cli_parse::ParseResult (*)(Words words);

/// A case's name and the builder of its outcome.
struct DirectRecord {
  std::string_view name;
  Builder build;
};

/// One builder per conformance case, in the order of the registry.
extern const std::array<DirectRecord, 43> kDirectRecords;

/// Why `parsed` differs from `expected` (kind of outcome, record, or error kind, message and text);
/// empty when they are the same.
std::string difference(const cli_parse::ParseResult& parsed, const cli_parse::ParseResult& expected);

}  // namespace bench
