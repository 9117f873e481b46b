// expect: does not compile, a_conflict_names_an_undeclared_argument, "tool", "quiet"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;

// "verbose" is the id of no argument (its long option is "loud")
constexpr Arg kArgs[] = {Arg("loud").long_name("verbose").action(Action::SetTrue),
                         Arg("quiet").long_name("quiet").action(Action::SetTrue).conflicts_with("verbose")};
[[maybe_unused]] constexpr Command kRoot = Command("tool").args(kArgs);
