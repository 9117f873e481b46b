// Declaring vesk's grammar to the parser: the root and everything under it, worked out once, at compile
// time, by the declaring functions of the records, and checked there.

#include "cli_parse/cli/declaration.hpp"
#include "cli_parse/cmdline/validate.hpp"

namespace vesk {
namespace {

constexpr cli_parse::cmdline::Command kRoot = grammar::declare_root(cli_parse::cmdline::Command("vesk"));

static_assert(cli_parse::cmdline::validate(kRoot).ok(), "the grammar is inconsistent");

}  // namespace

cli_parse::cmdline::Command Cli::build_command() { return kRoot; }

}  // namespace vesk
