// expect: does not compile, a_command_with_a_default_subcommand_has_a_positional, "logq", "file"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;

constexpr Arg kArgs[] = {Arg("file").value_name("FILE")};
constexpr Command kSubs[] = {Command("query"), Command("tail")};
// (the arguments set last: the rule holds whatever the order)
[[maybe_unused]] constexpr Command kRoot =
    Command("logq").subcommands(kSubs).default_subcommand("query").args(kArgs);
