// expect: does not compile, a_flag_that_cannot_be_negated_has_a_default_value, "tool", "color"
// A flag is false unless given: a default of "true" could never be undone.
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kColor = cl::flag<"color">().default_value("true");
constexpr cl::Args kArgs{kColor};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
