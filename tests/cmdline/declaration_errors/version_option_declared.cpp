// expect: does not compile, the_version_option_is_built_in, "tool", "show_version"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;

// The arguments are fine until the version comes after them, and its setter checks them again.
constexpr Arg kArgs[] = {Arg("show_version").short_name('V').action(Action::SetTrue)};
[[maybe_unused]] constexpr Command kRoot = Command("tool").args(kArgs).about("A tool").version("1.0");
