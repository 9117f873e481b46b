// expect: does not compile, the_default_subcommand_is_not_declared, "logq", "search"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Command;

constexpr Command kSubs[] = {Command("query"), Command("tail")};
[[maybe_unused]] constexpr Command kRoot = Command("logq").subcommands(kSubs).default_subcommand("search");
