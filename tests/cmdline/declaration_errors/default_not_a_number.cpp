// expect: does not compile, the_default_value_does_not_parse_as_the_value_type, "tool", "count"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;

constexpr Arg kArgs[] = {
    Arg("count").long_name("count").value_type<std::uint32_t>().default_value("4294967296")};
[[maybe_unused]] constexpr Command kRoot = Command("tool").args(kArgs);
