// Declaring vesk's grammar to the parser.

#include "cli_parse/cli/grammar.hpp"

namespace cli {

cmdline::Command Cli::build_command() { return grammar::declare_root(cmdline::Command("vesk")); }

cmdline::Command Commands::declare_subcommands(cmdline::Command command) {
  return grammar::declare_top_level_subcommands(command);
}

cmdline::Command LiveCommands::declare_subcommands(cmdline::Command command) {
  return grammar::declare_live_subcommands(command);
}

}  // namespace cli
