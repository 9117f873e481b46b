#pragma once
// The record layer, whole: a command line declared from plain structs and parsed into them, with their
// one-line debug text and equality. (Each part can also be included alone, as
// cli_parse/record/<part>.hpp.)
//
//   #include "cli_parse/record.hpp"
//   auto options = cli_parse::record::parse<app::Options>(words);

#include "cli_parse/record/conversion.hpp"   // records read from a parse's matches
#include "cli_parse/record/debug_text.hpp"   // one-line debug text and equality
#include "cli_parse/record/declaration.hpp"  // a record's command, from its table
#include "cli_parse/record/fields.hpp"       // field tables and the naming scheme
#include "cli_parse/record/parse.hpp"        // a command line parsed straight into a root record
#include "cli_parse/record/subcommands.hpp"  // sets of subcommands
