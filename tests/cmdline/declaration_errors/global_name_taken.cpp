// expect: does not compile, a_name_is_taken_by_a_global_option_above, "get", "loud"
#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;

// -v is the root's global option, so a subcommand two levels down may not take it for itself.
constexpr Arg kRootArgs[] = {
    Arg("verbose").long_name("verbose").short_name('v').action(Action::SetTrue).global()};
constexpr Arg kGetArgs[] = {Arg("loud").long_name("loud").short_name('v').action(Action::SetTrue)};
constexpr Command kConfigSubs[] = {Command("get").args(kGetArgs)};
constexpr Command kSubs[] = {Command("config").subcommands(kConfigSubs)};
[[maybe_unused]] constexpr Command kRoot = Command("tool").args(kRootArgs).subcommands(kSubs);
