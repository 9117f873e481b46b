#pragma once
// The conformance cases of the vesk grammar: each parses its command line (its row in
// case_table.def) and checks the record it becomes, failing through the harness at the first
// mismatch. The bodies are in cases.cpp; the registry runs each on its own words.

#include "cli_parse/case_table.hpp"

namespace vesk::suite::cases {

// One declaration per row of the table, so that a row without a body does not link.
#define CLI_PARSE_CASE(name, line, ...) void name(Words words);
#include "cli_parse/case_table.def"
#undef CLI_PARSE_CASE

}  // namespace vesk::suite::cases
