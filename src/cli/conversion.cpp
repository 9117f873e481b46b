// From words and matches to records.

#include "cli_parse/cli/grammar.hpp"

namespace cli {
namespace {

using Result = support::Expected<Cli, cmdline::Error>;

// A root record with no command, made where it is converted to: inside the result.
struct EmptyCli {
  operator Cli() const noexcept { return Cli{}; }  // NOLINT(google-explicit-constructor)
};

// A root record holding a fresh `Alt`, likewise made inside the result: the command is built as that
// alternative from the start, never first as an empty optional that is then filled.
template <class Alt>
struct CliHolding {
  operator Cli() const {  // NOLINT(google-explicit-constructor)
    return Cli{std::optional<Commands>(std::in_place, std::in_place_type<Alt>)};
  }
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

namespace {

// The root record for matches whose chosen subcommand is `Alt`.
template <class Alt>
Result convert_chosen(cmdline::Matches& matches) {
  Result cli(CliHolding<Alt>{});
  std::optional<cmdline::Error> error;
  auto sub = matches.take_subcommand();
  Alt& record = *std::get_if<Alt>(&cli->command->value);
  if (!fields::convert_into<Alt, LiveCommands>(sub->matches, record, error)) fail(cli, std::move(*error));
  return cli;
}

}  // namespace

support::Expected<Cli, cmdline::Error> Cli::from_matches(cmdline::Matches& matches) {
  static constexpr auto kConvert = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Result (*)(cmdline::Matches&), sizeof...(I)>{
        &convert_chosen<std::variant_alternative_t<I, Commands::Variant>>...};
  }
  (std::make_index_sequence<std::variant_size_v<Commands::Variant>>{});
  // A name that is none of the 29 leaves the record empty and the matches as they are.
  const auto name = matches.subcommand_name();
  const std::size_t index = name ? fields::kNameIndex<Commands::Variant>.find(*name) : kConvert.size();
  if (index == kConvert.size()) return Result(EmptyCli{});
  return kConvert[index](matches);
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
