#pragma once
// What each conformance case's words must become, built directly from the words with no parsing at
// all: the floor that `Cli::parse_words` is measured against, and the check that the two agree.
// A case without a builder here is still parsed and timed, only without its floor.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cli_parse/case_table.hpp"
#include "cli_parse/checks.hpp"

namespace bench {

using cli_parse::Words;

/// Builds the outcome that parsing `words` must give: text fields are copied out of the words,
/// numbers and defaults are written as the values they stand for.
using Builder = cli_parse::ParseResult (*)(Words words);

/// The builder of each conformance case, at the case's position in cli_parse::kCases; null for a case
/// that has none.
extern const std::array<Builder, cli_parse::kCases.size()> kBuilders;

/// Why `parsed` differs from `expected` (kind of outcome, record, or error kind, message and text);
/// empty when they are the same.
std::string difference(const cli_parse::ParseResult& parsed, const cli_parse::ParseResult& expected);

}  // namespace bench
