// expect: does not compile, an_alias_is_already_taken, "tool", "rm"
#include <string_view>

#include "cli_parse/cmdline/command.hpp"

using cli_parse::cmdline::Command;

// Two sibling subcommands claim the alias "rm"; each is valid alone, so the clash can only show
// once "tool" takes both together.
constexpr std::string_view kRemoveAliases[] = {"rm"};
constexpr std::string_view kRenameAliases[] = {"mv", "rm"};
constexpr Command kSubs[] = {Command("remove").aliases(kRemoveAliases),
                             Command("rename").aliases(kRenameAliases)};
[[maybe_unused]] constexpr Command kRoot = Command("tool").subcommands(kSubs);
