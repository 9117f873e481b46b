// expect: does not compile, a_required_positional_follows_an_optional_one, "copy", "dest"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;

constexpr Arg kArgs[] = {Arg("source").required(false), Arg("dest").required(true)};
[[maybe_unused]] constexpr Command kRoot = Command("copy").args(kArgs);
