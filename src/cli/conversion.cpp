// From words and matches to vesk's records, by the record layer (cli_parse/record/conversion.hpp): the
// chosen subcommand is made in place where its set is kept, its fields read in table order. The root
// and the top-level set are converted here; the rest of the sets' operations are in sets.cpp (apart,
// each unit needs less memory to compile).

#include "cli_parse/record/conversion.hpp"
#include "cli/grammar.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"

template cli_parse::record::Done cli_parse::record::update_from_matches(cli_parse::cmdline::Matches&,
                                                                        vesk::Commands&);

namespace vesk {

cli_parse::support::Expected<Cli, cli_parse::cmdline::Error> Cli::parse_words(
    std::span<const std::string_view> words) {
  auto matches = build_command().try_parse(words);
  auto cli = matches
                 ? from_matches(*matches)
                 : cli_parse::record::Result<Cli>(cli_parse::support::unexpected(std::move(matches).error()));
  // The conversion's own errors know no command; they are shown against a freshly built root.
  if (!cli && !cli.error().is_formatted()) cli.error().format(build_command());
  return cli;
}

cli_parse::support::Expected<Cli, cli_parse::cmdline::Error> Cli::from_matches(
    cli_parse::cmdline::Matches& matches) {
  // A name that names no subcommand leaves the record empty and the matches as they are. Otherwise the
  // command is made in the record, which is made in the result, and converted there: neither is moved.
  return cli_parse::record::from_matches<Cli>(matches);
}

}  // namespace vesk
