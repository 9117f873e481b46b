// expect: does not compile, a_group_names_an_undeclared_argument, "tool", "colour"
#include <string_view>

#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::ArgGroup;
using cli_parse::cmdline::Command;

// The groups come before the arguments they name, and are checked when the arguments are set.
constexpr std::string_view kMembers[] = {"json", "colour"};
constexpr ArgGroup kGroups[] = {{"format", kMembers, false}};
constexpr Arg kArgs[] = {Arg("json").long_name("json"), Arg("color").long_name("color")};
[[maybe_unused]] constexpr Command kRoot = Command("tool").groups(kGroups).args(kArgs);
