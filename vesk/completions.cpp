// vesk's shell completion, man pages and command-line reference, from its declared grammar: the
// library's tooling commands for vesk (cmdline/tooling.hpp), as a program of their own.
//
//   $ vesk-completions bash > ~/.local/share/bash-completion/completions/vesk
//   $ vesk-completions man ~/.local/share/man/man1
//   $ vesk-completions reference > docs/cli.md
//
// On Tab, the scripts run `vesk-completions __complete vesk WORDS...` (hidden), which reads the words
// with vesk's own parser and prints what may follow (cmdline/completion.hpp). This program's own
// command line is declared and parsed like vesk's, and it reports like vesk (cmdline/report.hpp). Exit
// status: 0 when done (or for help), 2 for a command line it does not take, 1 when its output (a page
// included) could not be written or memory ran out.

#include <new>

#include "cli/records.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/cmdline/tooling.hpp"

int main(int argc, char** argv) {
  namespace cl = cli_parse::cmdline;
  try {
    auto parsed = cl::parse_or_exit(cl::tooling_program<"vesk-completions", "vesk">(), argc, argv);
    return cl::run_tooling_program(vesk::Cli::build_command(), parsed.matches);
  } catch (const std::bad_alloc&) {  // a page or an answer too big to be made
    return cl::report_out_of_memory();
  }
}
