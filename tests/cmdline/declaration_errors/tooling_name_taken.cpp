// expect: does not compile, two_subcommands_share_a_name, "tool", "__generate"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/tooling.hpp"

using cli_parse::cmdline::Command;

// A subcommand of the program's own under a name that the tooling commands take.
constexpr Command kSubs[] = {Command("__generate")};
constexpr Command kRoot = Command("tool").subcommands(kSubs);
[[maybe_unused]] const Command& kRootWithTooling = cli_parse::cmdline::with_tooling<kRoot>();
