// Declaring vesk's grammar to the parser: the root and everything under it, worked out once, at compile
// time, by the declaring functions of the records, and checked there as it is built (a grammar that
// breaks a rule of cli_parse/cmdline/rules.hpp does not compile).

#include "cli_parse/cli/declaration.hpp"

namespace vesk {
namespace {

constexpr cli_parse::cmdline::Command kRoot = grammar::declare_root(cli_parse::cmdline::Command("vesk"));

}  // namespace

cli_parse::cmdline::Command Cli::build_command() { return kRoot; }

}  // namespace vesk
