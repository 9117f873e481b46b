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

using vesk::suite::Words;

/// Builds the outcome that parsing `words` must give: text fields are copied out of the words,
/// numbers and defaults are written as the values they stand for.
using Builder = vesk::suite::ParseResult (*)(Words words);

/// The builder of each conformance case, at the case's position in vesk::suite::kCases; null for a case
/// that has none.
extern const std::array<Builder, vesk::suite::kCases.size()> kBuilders;

/// Why `parsed` differs from `expected` (kind of outcome, record, or error kind, message and text);
/// empty when they are the same.
std::string difference(const vesk::suite::ParseResult& parsed, const vesk::suite::ParseResult& expected);

}  // namespace bench
