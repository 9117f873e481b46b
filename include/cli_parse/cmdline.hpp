#pragma once
// The parser, whole: what a program includes to declare its command line, parse it, read it and
// report on it. (Each part can also be included alone, as cli_parse/cmdline/<part>.hpp.)
//
//   #include "cli_parse/cmdline.hpp"
//   namespace cl = cli_parse::cmdline;

#include "cli_parse/cmdline/arg.hpp"           // an argument's declaration
#include "cli_parse/cmdline/command.hpp"       // a command's declaration, and the parse
#include "cli_parse/cmdline/completion.hpp"    // what may follow the words before the cursor
#include "cli_parse/cmdline/environment.hpp"   // where values from the environment are looked up
#include "cli_parse/cmdline/error.hpp"         // what a parse gives instead of matches
#include "cli_parse/cmdline/handle.hpp"        // typed handles
#include "cli_parse/cmdline/help.hpp"          // help, usage and version text
#include "cli_parse/cmdline/manual.hpp"        // man pages and the Markdown reference
#include "cli_parse/cmdline/matches.hpp"       // what a parse found, by argument id or place
#include "cli_parse/cmdline/report.hpp"        // help, errors and results on the right stream
#include "cli_parse/cmdline/tooling.hpp"       // completion scripts, man pages and reference, in one call
#include "cli_parse/cmdline/validate.hpp"      // the declaration rules, run as a function
#include "cli_parse/cmdline/value_parser.hpp"  // values of a type of the program's own, by a hook
#include "cli_parse/cmdline/value_traits.hpp"  // value types: the built-in ones, and how to add one
#include "cli_parse/support/command_line.hpp"  // the command line as words (UTF-8), the same call everywhere
