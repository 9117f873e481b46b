// The unions' copies, moves and destruction, compiled here once: a variant of 29 records costs much
// to instantiate, and every file that holds a record would otherwise do it again.

#include "cli_parse/cli/records.hpp"

namespace cli {

LiveCommands::LiveCommands() = default;
LiveCommands::LiveCommands(const LiveCommands&) = default;
LiveCommands::LiveCommands(LiveCommands&&) noexcept = default;
LiveCommands& LiveCommands::operator=(const LiveCommands&) = default;
LiveCommands& LiveCommands::operator=(LiveCommands&&) noexcept = default;
LiveCommands::~LiveCommands() = default;

Commands::Commands() = default;
Commands::Commands(const Commands&) = default;
Commands::Commands(Commands&&) noexcept = default;
Commands& Commands::operator=(const Commands&) = default;
Commands& Commands::operator=(Commands&&) noexcept = default;
Commands::~Commands() = default;

}  // namespace cli
