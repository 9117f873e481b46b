// vesk's command line, parsed: the record a command line becomes, as one line of debug text.
//
//   $ vesk live start waffle --period 600
//   Live { command: Start { id: "waffle", period: Some(600) } }
//
// Help and version requests print to standard output and exit 0; every other error prints to standard
// error and exits 2.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/records.hpp"
#include "terminal.hpp"

namespace {

bool write_all(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv, argv + argc);
  const cmdline::TextStyle out_style = vesk::style_for(stdout);
  auto cli = cli::Cli::parse_words(words, out_style);
  if (cli) {
    // An empty command line after "--" names no subcommand.
    const std::string line = cli->command ? cli::debug_text(*cli->command) + "\n" : "None\n";
    return write_all(stdout, line) ? 0 : 1;
  }
  if (cli.error().is_success()) return write_all(stdout, cli.error().text()) ? 0 : 1;

  // Errors go to standard error, which may be styled differently from standard output.
  const cmdline::TextStyle err_style = vesk::style_for(stderr);
  if (err_style.color != out_style.color || err_style.width != out_style.width) {
    cli = cli::Cli::parse_words(words, err_style);
  }
  write_all(stderr, cli.error().text());
  return cli.error().exit_code();
}
