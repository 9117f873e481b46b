// vesk's command line, parsed: the record a command line becomes, as one line of debug text.
//
//   $ vesk live start waffle --period 600
//   Live { command: Start { id: "waffle", period: Some(600) } }
//
// What it shows and its exit status follow the rule of every program on the parser
// (cli_parse/cmdline/report.hpp): help and version on standard output with status 0, every other error
// on standard error with status 2, output that cannot be written and memory that runs out reported
// with status 1.

#include <new>
#include <string_view>
#include <vector>

#include "cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/support/command_line.hpp"

namespace {

int run(int argc, char** argv) {
  const cli_parse::support::CommandLine words(argc, argv);
  const auto cli = vesk::Cli::parse_words(words);
  if (!cli) return cli_parse::cmdline::report_error(cli.error());
  if (!cli->command) {
    // A record without a command has no text: the parser answers every command line that names no
    // subcommand with the help, and so does vesk, should a record without one ever come back.
    const cli_parse::cmdline::Command root = vesk::Cli::build_command();
    const cli_parse::cmdline::Command* path[] = {&root};
    return cli_parse::cmdline::report_error(cli_parse::cmdline::Error(
        cli_parse::cmdline::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, path));
  }
  return cli_parse::cmdline::report_output(vesk::debug_text(*cli->command) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    return cli_parse::cmdline::report_out_of_memory();
  }
}
