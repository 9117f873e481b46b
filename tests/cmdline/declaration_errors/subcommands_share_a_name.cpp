// expect: does not compile, two_subcommands_share_a_name, "remote", "push"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Command;

// one level down, inside the root's own declaration
constexpr Command kRemoteSubs[] = {Command("push"), Command("pull"), Command("push").about("again")};
constexpr Command kSubs[] = {Command("remote").subcommands(kRemoteSubs)};
[[maybe_unused]] constexpr Command kRoot = Command("tool").subcommands(kSubs);
