// expect: does not compile, a_range_is_wider_than_its_type, "tool", "n"
// 5000000000 is no std::uint32_t: the range would promise words its type refuses.
#include <cstdint>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kN = cl::option<"n", std::uint32_t>().range(0, 5000000000);
constexpr cl::Args kArgs{kN};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
