// one-call: a program of records whose whole reading of its command line is the one call
// (cli_parse::record::parse_or_exit), for one_call_test.cpp. Its own work takes next to no memory, so
// that memory that runs out runs out in the call.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "cli_parse/record.hpp"

namespace app {

using cli_parse::record::describe;

struct Run {
  std::vector<std::string> words;
  static constexpr auto cli_parse_record =
      describe("run", "Run words", CLI_PARSE_POSITIONAL(words).required());
};

struct Show {
  static constexpr auto cli_parse_record = describe("show", "Show nothing");
};

struct Tool {
  cli_parse::cmdline::ColorChoice color = cli_parse::cmdline::ColorChoice::Auto;
  std::uint32_t level = 3;
  std::variant<Run, Show> command;
  static constexpr auto cli_parse_record =
      describe("one-call", "Runs and shows", CLI_PARSE_OPTION(color).global(), CLI_PARSE_OPTION(level),
               CLI_PARSE_SUBCOMMANDS(command))
          .version("2.0");
};

}  // namespace app

int main(int argc, char** argv) {
  const auto tool = cli_parse::record::parse_or_exit<app::Tool>(argc, argv);
  const auto* run = std::get_if<app::Run>(&tool.command);
  return cli_parse::cmdline::report_output(run != nullptr ? "level " + std::to_string(tool.level) + ", " +
                                                                std::to_string(run->words.size()) + " words\n"
                                                          : "shown\n");
}
