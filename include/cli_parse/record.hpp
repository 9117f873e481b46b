#pragma once
// The record layer, whole: a command line declared from plain structs and parsed into them, with their
// one-line debug text and equality. (Each part can also be included alone, as
// cli_parse/record/<part>.hpp.)
//
//   #include "cli_parse/record.hpp"
//   const auto options = cli_parse::record::parse_or_exit<app::Options>(argc, argv);

#include "cli_parse/record/conversion.hpp"    // records read from a parse's matches
#include "cli_parse/record/debug_text.hpp"    // one-line debug text and equality
#include "cli_parse/record/declaration.hpp"   // a record's command, from its table
#include "cli_parse/record/fields.hpp"        // field tables read for their structs, and the naming scheme
#include "cli_parse/record/kept_default.hpp"  // a field's default as its struct holds it
#include "cli_parse/record/parse.hpp"         // a command line parsed straight into a root record
#include "cli_parse/record/subcommands.hpp"   // sets of subcommands
#include "cli_parse/record/table.hpp"         // how a table is written: describe, CLI_PARSE_OPTION, ...
