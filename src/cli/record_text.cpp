// Debug text and equality of vesk's sets of subcommands, from the records' tables.

#include "cli/grammar.hpp"
#include "cli_parse/record/debug_text.hpp"
#include "cli_parse/record/subcommands.hpp"

template void cli_parse::record::write(std::string&, const vesk::Commands&);
template void cli_parse::record::write(std::string&, const vesk::LiveCommands&);
template bool cli_parse::record::operator==(const vesk::Commands&, const vesk::Commands&);
template bool cli_parse::record::operator==(const vesk::LiveCommands&, const vesk::LiveCommands&);
