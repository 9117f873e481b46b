// vesk's shell completion, man pages and command-line reference, from its declared grammar.
//
//   $ vesk-completions bash > ~/.local/share/bash-completion/completions/vesk
//   $ vesk-completions man ~/.local/share/man/man1
//   $ vesk-completions reference > docs/cli.md
//
// The completion scripts are small stubs (completions/ in the sources, built in): on Tab they run
// `vesk-completions __complete vesk WORDS...` (hidden), which reads the words with vesk's own parser
// and prints what may follow (cmdline/completion.hpp). This program's own command line is declared and
// parsed like vesk's, so its help and errors look alike. Exit status: 0 when done (or for help), 2 for
// a command line it does not take, 1 when its output could not be written.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/records.hpp"
#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/manual.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/support/io.hpp"
#include "cli_parse/support/terminal.hpp"
#include "stubs.hpp"
#include "terminal.hpp"

namespace {

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;

constexpr Arg kManArgs[] = {
    Arg("dir")
        .value_name("DIR")
        .required(true)
        .value_type(cli_parse::cmdline::ValueType::Path)
        .help("The directory to write the pages into (made when missing)"),
};
// The words of vesk's command line up to the cursor, vesk's name first: the first word is never an
// option, so every word after it is taken as it is. Paths: any bytes are taken.
constexpr Arg kCompleteArgs[] = {
    Arg("words")
        .value_name("WORDS")
        .required(true)
        .value_type(cli_parse::cmdline::ValueType::Path)
        .action(cli_parse::cmdline::Action::Append)
        .one_or_more()
        .takes_rest_of_line()
        .help("vesk's name, the words before the cursor, and the word under it"),
};
constexpr Command kSubcommands[] = {
    Command("bash").about(
        "Print the bash completion script (save it as ~/.local/share/bash-completion/completions/vesk)"),
    Command("zsh").about(
        "Print the zsh completion script (save it as _vesk in a directory of $fpath, before compinit)"),
    Command("fish").about(
        "Print the fish completion script (save it as ~/.config/fish/completions/vesk.fish)"),
    Command("man").args(kManArgs).about(
        "Write vesk's man pages into DIR: vesk.1 and one page per subcommand"),
    Command("reference").about("Print the reference of vesk's whole command line, in Markdown"),
    Command("__complete")
        .args(kCompleteArgs)
        .hidden()
        .about("Print what may follow the words, with descriptions (the scripts ask this on Tab)"),
    Command("__completeNoDesc").args(kCompleteArgs).hidden().about("Print what may follow the words"),
};
constexpr Command kRoot =
    Command("vesk-completions")
        .about(
            "Shell completion, man pages and the command-line reference of vesk, from its declared grammar")
        .subcommands(kSubcommands)
        .subcommand_required()
        .arg_required_else_help();

constexpr int kStdout = 1;
constexpr int kStderr = 2;
constexpr int kExitWriteFailed = 1;

int print(std::string_view text) { return cli_parse::support::write_result(text) ? 0 : kExitWriteFailed; }

int complete(cli_parse::cmdline::Matches& matches, bool descriptions) {
  const auto paths = matches.take_many<std::filesystem::path>("words");
  std::vector<std::string_view> words;
  for (const std::filesystem::path& p : *paths) words.push_back(p.native());
  return print(cli_parse::cmdline::render_completion(
      cli_parse::cmdline::complete(vesk::Cli::build_command(), words), descriptions));
}

int write_man_pages(cli_parse::cmdline::Matches& matches) {
  const std::filesystem::path dir = *matches.take_one<std::filesystem::path>("dir");
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  for (const cli_parse::cmdline::ManPage& page : cli_parse::cmdline::man_pages(vesk::Cli::build_command())) {
    const std::filesystem::path file = dir / page.file_name;
    std::ofstream out(file, std::ios::binary);
    out << page.text;
    out.close();
    if (!out) {
      const int code = errno != 0 ? errno : EIO;
      (void)cli_parse::support::write_all(kStderr, cli_parse::support::write_error_text(file.string(), code));
      return kExitWriteFailed;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv, argv + argc);
  const cli_parse::support::StyleEnvironment environment = cli_parse::support::read_style_environment();
  auto parsed = kRoot.try_parse(words);
  if (!parsed) {
    // Help is an answer, on standard output; errors go to standard error.
    const cli_parse::cmdline::Error& error = parsed.error();
    if (error.is_success()) return print(error.render(vesk::style_for(kStdout, environment)));
    (void)cli_parse::support::write_all(kStderr, error.render(vesk::style_for(kStderr, environment)));
    return error.exit_code();
  }
  auto sub = parsed->take_subcommand();
  const std::string_view name = sub->name;
  if (name == "bash") return print(vesk::kBashStub);
  if (name == "zsh") return print(vesk::kZshStub);
  if (name == "fish") return print(vesk::kFishStub);
  if (name == "man") return write_man_pages(sub->matches);
  if (name == "reference") return print(cli_parse::cmdline::markdown_reference(vesk::Cli::build_command()));
  return complete(sub->matches, name == "__complete");
}
