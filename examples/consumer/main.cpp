// A program of its own on cli_parse's parser (cli_parse::cmdline), as another project writes one: its
// command line is declared as constant tables, checked at compile time, parsed, and what was parsed is
// printed, the words it shows back escaped so that they cannot drive the terminal.
//
//   $ greet --times 2 hello world --from me
//   verbose: false
//   times: 2
//   command: hello
//   name: 'world'
//   from: 'me'
//
// Help and version requests print to standard output and exit 0; errors print to standard error and
// exit 2; output that cannot be written exits 1. Its completion scripts, man pages and reference come
// from one call (cli_parse/cmdline/tooling.hpp):
//
//   $ greet __generate bash > ~/.local/share/bash-completion/completions/greet

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/cmdline/tooling.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cli_parse/support/command_line.hpp"
#include "cli_parse/support/escape.hpp"
#include "cli_parse/version.hpp"

#if CLI_PARSE_VERSION_MAJOR == 0 && CLI_PARSE_VERSION_MINOR < 2
#error "greet needs cli_parse 0.2 or later"
#endif

namespace {

namespace cmdline = cli_parse::cmdline;

constexpr cmdline::Arg kHelloArgs[] = {
    cmdline::Arg("name").value_name("NAME").required(true).help("Who to greet"),
    cmdline::Arg("from").long_name("from").value_name("SENDER").help("Who the greeting is from"),
};

constexpr cmdline::Command kSubcommands[] = {
    cmdline::Command("hello").about("Greet someone").args(kHelloArgs),
};

constexpr cmdline::Arg kRootArgs[] = {
    cmdline::Arg("verbose")
        .long_name("verbose")
        .short_name('v')
        .action(cmdline::Action::SetTrue)
        .help("Say more"),
    cmdline::Arg("times")
        .long_name("times")
        .value_name("N")
        .value_type<std::uint32_t>()
        .default_value("1")
        .help("How many times to greet"),
};

constexpr cmdline::Command kRoot = cmdline::Command("greet")
                                       .about("Greets someone: cli_parse's parser in a project of its own")
                                       .version("1.0.0 (cli_parse " CLI_PARSE_VERSION_STRING ")")
                                       .args(kRootArgs)
                                       .subcommands(kSubcommands);
static_assert(cmdline::validate(kRoot).ok());

// A word of the command line as it is shown: between quotes, escaped.
std::string shown(std::string_view word) { return "'" + cli_parse::support::display_word(word) + "'"; }

// What was parsed, a line each.
std::string describe(cmdline::Matches& matches) {
  std::string out;
  const bool verbose = matches.take_one<bool>("verbose").value_or(false);
  out += std::string("verbose: ") + (verbose ? "true" : "false") + "\n";
  out += "times: " + std::to_string(matches.take_one<std::uint32_t>("times").value_or(1)) + "\n";
  auto sub = matches.take_subcommand();
  if (!sub) return out + "command: none\n";
  out += "command: " + std::string(sub->name) + "\n";
  out += "name: " + shown(sub->matches.take_one<std::string_view>("name").value_or("")) + "\n";
  const auto from = sub->matches.take_one<std::string_view>("from");
  out += "from: " + (from ? shown(*from) : std::string("none")) + "\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const cli_parse::support::CommandLine words(argc, argv);
    auto matches = cmdline::with_tooling<kRoot>().try_parse(words);
    if (!matches) return cmdline::report_error(matches.error());
    if (const std::optional<int> status = cmdline::run_tooling(kRoot, *matches)) return *status;
    return cmdline::report_output(describe(*matches));
  } catch (const std::bad_alloc&) {
    return cmdline::report_out_of_memory();
  }
}
