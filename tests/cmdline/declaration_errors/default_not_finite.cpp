// expect: does not compile, the_default_value_does_not_parse_as_the_value_type, "tool", "ratio"
// 1e999 is no double: the floating type's check runs at compile time, where its parse cannot.
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kRatio = cl::option<"ratio", double>().default_value("1e999");
constexpr cl::Args kArgs{kRatio};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
