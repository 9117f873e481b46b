// Declaring vesk's grammar to the parser: the root and everything under it, worked out once, at compile
// time, from the records' tables, and checked there as it is built (a grammar that breaks a rule of
// cli_parse/cmdline/rules.hpp does not compile).

#include "cli_parse/record/declaration.hpp"
#include "cli/grammar.hpp"

namespace vesk {
namespace {

constexpr cli_parse::cmdline::Command kRoot = cli_parse::record::command<Cli>();

}  // namespace

cli_parse::cmdline::Command Cli::build_command() { return kRoot; }

}  // namespace vesk
