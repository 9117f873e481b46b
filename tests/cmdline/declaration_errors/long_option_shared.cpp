// expect: does not compile, two_arguments_share_a_long_option, "tool", "beta"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;

constexpr Arg kArgs[] = {Arg("alpha").long_name("name"), Arg("beta").long_name("name")};
[[maybe_unused]] constexpr Command kRoot = Command("tool").args(kArgs);
