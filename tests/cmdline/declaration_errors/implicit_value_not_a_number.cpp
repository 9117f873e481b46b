// expect: does not compile, the_implicit_value_does_not_parse_as_the_value_type, "tool", "jobs"
// A bare `--jobs` would take "all", which is no number.
#include <cstdint>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kJobs = cl::option<"jobs", std::uint32_t>().implicit_value("all");
constexpr cl::Args kArgs{kJobs};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
