// The unions' copies (see records.cpp).

#include "cli_parse/cli/records.hpp"

namespace vesk {

LiveCommands::LiveCommands(const LiveCommands&) = default;
Commands::Commands(const Commands&) = default;

}  // namespace vesk
