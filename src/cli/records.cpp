// The unions' making, moving, destruction and assignment, compiled once in src/cli rather than in every
// file that holds a record: a variant of every top-level record costs much to instantiate. Its operations are
// spread over three files (this one, records_copy.cpp, records_assign.cpp), as together they would
// need much more memory to compile than apart.

#include "cli_parse/cli/records.hpp"

namespace vesk {

LiveCommands::LiveCommands() noexcept = default;
LiveCommands::LiveCommands(LiveCommands&&) noexcept = default;
LiveCommands::~LiveCommands() = default;
// A copy, then a move assignment: two operations the variant has already.
LiveCommands& LiveCommands::operator=(const LiveCommands& other) { return *this = LiveCommands(other); }

Commands::Commands() noexcept = default;
Commands::Commands(Commands&&) noexcept = default;
Commands::~Commands() = default;
Commands& Commands::operator=(const Commands& other) { return *this = Commands(other); }

}  // namespace vesk
