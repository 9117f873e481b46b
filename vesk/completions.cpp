// vesk's shell completion, man pages and command-line reference, from its declared grammar.
//
//   $ vesk-completions bash > ~/.local/share/bash-completion/completions/vesk
//   $ vesk-completions man ~/.local/share/man/man1
//   $ vesk-completions reference > docs/cli.md
//
// The completion scripts are small stubs (completions/ in the sources, built in): on Tab they run
// `vesk-completions __complete vesk WORDS...` (hidden), which reads the words with vesk's own parser
// and prints what may follow (cmdline/completion.hpp). This program's own command line is declared and
// parsed like vesk's, and it reports like vesk (cmdline/report.hpp). Exit status: 0 when done (or for
// help), 2 for a command line it does not take, 1 when its output (a page included) could not be
// written or memory ran out.

#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cli/records.hpp"
#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/manual.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/support/escape.hpp"
#include "cli_parse/support/io.hpp"
#include "stubs.hpp"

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
constexpr Command kMan = Command("man").args(kManArgs).about(
    "Write vesk's man pages into DIR: vesk.1 and one page per subcommand");
constexpr Command kSubcommands[] = {
    Command("bash").about(
        "Print the bash completion script (save it as ~/.local/share/bash-completion/completions/vesk)"),
    Command("zsh").about(
        "Print the zsh completion script (save it as _vesk in a directory of $fpath, before compinit)"),
    Command("fish").about(
        "Print the fish completion script (save it as ~/.config/fish/completions/vesk.fish)"),
    kMan,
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

using cli_parse::cmdline::report_output;

// A path as messages show it: quoted, with what could drive a terminal escaped.
std::string shown(std::string_view path) { return "'" + cli_parse::support::display_word(path) + "'"; }

int complete(cli_parse::cmdline::Matches& matches, bool descriptions) {
  const auto paths = matches.take_many<std::filesystem::path>("words");
  std::vector<std::string_view> words;
  for (const std::filesystem::path& p : *paths) words.push_back(p.native());
  return report_output(cli_parse::cmdline::render_completion(
      cli_parse::cmdline::complete(vesk::Cli::build_command(), words), descriptions));
}

// Each page becomes a regular file of its own in `dir`, whatever had its name before (see
// support::replace_file): whoever else may write to the directory cannot make this program write
// anywhere else, nor wait.
int write_man_pages(cli_parse::cmdline::Matches& matches) {
  const std::filesystem::path dir = *matches.take_one<std::filesystem::path>("dir");
  if (dir.empty()) {
    // An empty name would be the working directory ("man $MANDIR" with the variable unset).
    const Command* path[] = {&kRoot, &kMan};
    return cli_parse::cmdline::report_error(
        cli_parse::cmdline::Error::raw(cli_parse::cmdline::ErrorKind::InvalidValue,
                                       "invalid value '' for '" +
                                           cli_parse::cmdline::describe_arg(kManArgs[0]) +
                                           "': a directory name cannot be empty")
            .format(path));
  }
  if (const auto made = cli_parse::support::make_directories(dir.native()); !made) {
    (void)cli_parse::support::write_all(2, "error: cannot create the directory " + shown(made.error().path) +
                                               ": " + std::strerror(made.error().error) + "\n");
    return cli_parse::cmdline::kExitFailure;
  }
  for (const cli_parse::cmdline::ManPage& page : cli_parse::cmdline::man_pages(vesk::Cli::build_command())) {
    const std::filesystem::path file = dir / page.file_name;
    if (const auto written = cli_parse::support::replace_file(file.native(), page.text); !written) {
      (void)cli_parse::support::write_all(
          2, cli_parse::support::write_error_text(shown(file.native()), written.error()));
      return cli_parse::cmdline::kExitFailure;
    }
  }
  return cli_parse::cmdline::kExitSuccess;
}

int run(int argc, char** argv) {
  const std::vector<std::string_view> words(argv, argv + argc);
  auto parsed = kRoot.try_parse(words);
  if (!parsed) return cli_parse::cmdline::report_error(parsed.error());
  auto sub = parsed->take_subcommand();
  const std::string_view name = sub->name;
  if (name == "bash") return report_output(vesk::kBashStub);
  if (name == "zsh") return report_output(vesk::kZshStub);
  if (name == "fish") return report_output(vesk::kFishStub);
  if (name == "man") return write_man_pages(sub->matches);
  if (name == "reference")
    return report_output(cli_parse::cmdline::markdown_reference(vesk::Cli::build_command()));
  return complete(sub->matches, name == "__complete");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    return cli_parse::cmdline::report_out_of_memory();
  }
}
