// Parses its own command line with vesk's grammar and prints the record it becomes:
//
//   $ vesk-consumer live start waffle --period 600
//   Live { command: Start { id: "waffle", period: Some(600) } }
//
// Help and version requests print to standard output and exit 0; errors print to standard error and
// exit 2.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cli/records.hpp"
#include "cli_parse/cmdline/error.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv, argv + argc);
  const auto cli = vesk::Cli::parse_words(words);
  if (!cli) {
    std::fputs(cli.error().text().c_str(), cli.error().is_success() ? stdout : stderr);
    return cli.error().exit_code();
  }
  const std::string line = cli->command ? vesk::debug_text(*cli->command) : "None";
  std::printf("%s\n", line.c_str());
  return 0;
}
