// expect: does not compile, a_requirement_names_an_undeclared_argument, "tool", "retry_delay"
// `--retry-delay` requires an argument the command does not declare.
#include <string>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

constexpr auto kDelay = cl::option<"retry_delay", std::string>().requires_arg("retry");
constexpr cl::Args kArgs{kDelay};
[[maybe_unused]] constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
