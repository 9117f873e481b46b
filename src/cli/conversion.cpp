// From words and matches to records.

#include "cli/grammar.hpp"

namespace cli {

support::Expected<Cli, cmdline::Error> Cli::parse_words(std::span<const std::string_view> words,
                                                        const cmdline::TextStyle& style) {
  const cmdline::Command root = build_command();
  auto matches = root.try_parse(words, style);
  if (!matches) return support::unexpected(std::move(matches).error());
  auto cli = from_matches(*matches);
  // The conversion's own errors know no command; they are shown against a freshly built root.
  if (!cli) return support::unexpected(std::move(cli).error().format(build_command(), style));
  return cli;
}

support::Expected<Cli, cmdline::Error> Cli::from_matches(cmdline::Matches& matches) {
  Cli cli;
  const auto name = matches.subcommand_name();
  if (!name || !Commands::is_subcommand_name(*name)) return cli;
  if (auto error = fields::dispatch_into<Commands, LiveCommands>(matches, cli.command.emplace())) {
    return support::unexpected(std::move(*error));
  }
  return cli;
}

support::Expected<Commands, cmdline::Error> Commands::from_matches(cmdline::Matches& matches) {
  return fields::dispatch<Commands, LiveCommands>(matches);
}

support::Expected<LiveCommands, cmdline::Error> LiveCommands::from_matches(cmdline::Matches& matches) {
  return fields::dispatch<LiveCommands, LiveCommands>(matches);
}

bool Commands::is_subcommand_name(std::string_view name) noexcept {
  return fields::is_subcommand_name<Variant>(name);
}

}  // namespace cli
