// expect: does not compile, the_help_option_is_built_in, "tool", "human"
// `-h` is the help flag's letter unless the command gives the help flag another (`help_flag`).
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kHuman = cl::flag<"human">().short_name('h');
constexpr cl::Args kArgs{kHuman};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
