// expect: does not compile, a_flag_that_cannot_be_negated_has_a_default_value, "tool", "v"
// A counting flag is 0 unless given: a default could never be undone.
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kVerbose = cl::counter<"v">().default_value("2");
constexpr cl::Args kArgs{kVerbose};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
