// expect: does not compile, a_negatable_flag_has_a_default_other_than_true_or_false, "tool", "pager"
// A negatable flag is on or off when it is not given: its default is "true" or "false".
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kPager = cl::flag<"pager">().negatable().default_value("on");
constexpr cl::Args kArgs{kPager};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
