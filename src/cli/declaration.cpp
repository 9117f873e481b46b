// Declaring vesk's grammar to the parser: the root and everything under it, worked out once, at compile
// time, from the records' tables, and checked there.

#include "cli_parse/record/declaration.hpp"
#include "cli/grammar.hpp"
#include "cli_parse/cmdline/validate.hpp"

namespace vesk {
namespace {

constexpr cli_parse::cmdline::Command kRoot = cli_parse::record::command<Cli>();

static_assert(cli_parse::cmdline::validate(kRoot).ok(), "the grammar is inconsistent");

}  // namespace

cli_parse::cmdline::Command Cli::build_command() { return kRoot; }

}  // namespace vesk
