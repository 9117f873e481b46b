// The sets' operations but the top-level set's conversion (conversion.cpp): the conversion of the set
// under `live`, a fresh conversion of either set, and their names.

#include "cli/grammar.hpp"
#include "cli_parse/record/conversion.hpp"

template cli_parse::record::Result<vesk::Commands> cli_parse::record::from_matches<vesk::Commands>(
    cli_parse::cmdline::Matches&);
template bool cli_parse::record::is_subcommand_name<vesk::Commands>(std::string_view) noexcept;
template cli_parse::record::Result<vesk::LiveCommands> cli_parse::record::from_matches<vesk::LiveCommands>(
    cli_parse::cmdline::Matches&);
template cli_parse::record::Done cli_parse::record::update_from_matches(cli_parse::cmdline::Matches&,
                                                                        vesk::LiveCommands&);
template bool cli_parse::record::is_subcommand_name<vesk::LiveCommands>(std::string_view) noexcept;
