// expect: does not compile, only_a_flag_with_a_long_option_can_be_negated, "tool", "color"
// `--no-color` would turn off an option that takes a value: only a flag can be turned off.
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kColor = cl::option<"color", std::string>().negatable();
constexpr cl::Args kArgs{kColor};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
