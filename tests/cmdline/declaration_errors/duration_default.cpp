// expect: does not compile, the_default_value_does_not_parse_as_the_value_type, "tool", "timeout"
// 250ms is no whole number of seconds: a duration's parse runs at compile time.
#include <chrono>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kTimeout = cl::option<"timeout", std::chrono::seconds>().default_value("250ms");
constexpr cl::Args kArgs{kTimeout};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
