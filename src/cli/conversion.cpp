// From words and matches to records.

#include "cli/grammar.hpp"

namespace cli {
namespace {

using Result = support::Expected<Cli, cmdline::Error>;

// A root record with no command, made where it is converted to: inside the result.
struct EmptyCli {
  operator Cli() const noexcept { return Cli{}; }  // NOLINT(google-explicit-constructor)
};

// The root that `Cli::build_command()` returns, made once, at compile time: a parse then copies no
// declaration.
constexpr cmdline::Command kRoot = grammar::declare_root(cmdline::Command("vesk"));

// The failures, out of line: the way through a parse that succeeds stays short.
[[gnu::cold]] void fail(Result& result, cmdline::Error&& error) {
  result = Result(support::unexpected(std::move(error)));
}

}  // namespace

support::Expected<Cli, cmdline::Error> Cli::parse_words(std::span<const std::string_view> words,
                                                        const cmdline::TextStyle& style) {
  auto matches = kRoot.try_parse(words, style);
  // One result object, returned from one place, so the record is never moved.
  auto cli = matches ? from_matches(*matches) : Result(support::unexpected(std::move(matches).error()));
  // The conversion's own errors know no command; they are shown against a freshly built root.
  if (!cli && !cli.error().is_formatted()) fail(cli, std::move(cli).error().format(build_command(), style));
  return cli;
}

support::Expected<Cli, cmdline::Error> Cli::from_matches(cmdline::Matches& matches) {
  // Filled where it is returned from, so the record is never moved.
  Result cli(EmptyCli{});
  const auto name = matches.subcommand_name();
  if (!name) return cli;
  // A name that is none of the 29 leaves the record empty and the matches as they are.
  const std::size_t index = fields::kNameIndex<Commands::Variant>.find(*name);
  if (index == fields::NameIndex<Commands::Variant>::kCount) return cli;
  std::optional<cmdline::Error> error;
  if (!fields::convert_subcommand<Commands, LiveCommands>(matches, index, cli->command, error)) {
    fail(cli, std::move(*error));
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
