// The unions' move assignments (see records.cpp).

#include "cli_parse/cli/records.hpp"

namespace vesk {

LiveCommands& LiveCommands::operator=(LiveCommands&&) noexcept = default;
Commands& Commands::operator=(Commands&&) noexcept = default;

}  // namespace vesk
