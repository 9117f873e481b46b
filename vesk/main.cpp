// vesk's command line, parsed: the record a command line becomes, as one line of debug text.
//
//   $ vesk live start waffle --period 600
//   Live { command: Start { id: "waffle", period: Some(600) } }
//
// Help and version requests print to standard output and exit 0; every other error prints to standard
// error and exits 2. Output that cannot be written is reported on standard error with exit status 1.

#include <string>
#include <string_view>
#include <vector>

#include "cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/support/io.hpp"
#include "cli_parse/support/terminal.hpp"
#include "terminal.hpp"

namespace {

constexpr int kStdout = 1;
constexpr int kStderr = 2;
// The result could not be written to standard output (cli_parse::support::write_result said why).
constexpr int kExitWriteFailed = 1;

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv, argv + argc);
  const cli_parse::support::StyleEnvironment environment = cli_parse::support::read_style_environment();
  const auto cli = vesk::Cli::parse_words(words);
  if (cli && cli->command)
    return cli_parse::support::write_result(vesk::debug_text(*cli->command) + "\n") ? 0 : kExitWriteFailed;
  if (cli) {
    // A record without a command has no text: the parser answers every command line that names no
    // subcommand with the help, and so does vesk, should a record without one ever come back.
    const cli_parse::cmdline::Command root = vesk::Cli::build_command();
    const cli_parse::cmdline::Command* path[] = {&root};
    (void)cli_parse::support::write_all(
        kStderr, cli_parse::cmdline::render_help(path, vesk::style_for(kStderr, environment)));
    return 2;
  }
  // Help and version requests are answers, on standard output; errors go to standard error. Each is
  // rendered in the style of the stream it goes to.
  const cli_parse::cmdline::Error& error = cli.error();
  if (error.is_success())
    return cli_parse::support::write_result(error.render(vesk::style_for(kStdout, environment)))
               ? 0
               : kExitWriteFailed;
  // Standard error that refuses the message leaves nowhere to say so: the status tells.
  (void)cli_parse::support::write_all(kStderr, error.render(vesk::style_for(kStderr, environment)));
  return error.exit_code();
}
