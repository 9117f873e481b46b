// expect: does not compile, the_default_value_does_not_parse_as_the_value_type, "tool", "color"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Choice;
using cli_parse::cmdline::Command;

// The default "sometimes" is none of the three declared choices, and a default has to pass the
// same check as a typed value.
constexpr Choice kWhen[] = {"auto", "always", "never"};
constexpr Arg kArgs[] = {Arg("color").long_name("color").choices(kWhen).default_value("sometimes")};
[[maybe_unused]] constexpr Command kRoot = Command("tool").args(kArgs);
