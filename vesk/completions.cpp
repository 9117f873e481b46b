// Prints the script that completes vesk's command line in a shell.
//
//   $ vesk-completions bash > ~/.local/share/bash-completion/completions/vesk
//
// The script is generated from vesk's declared grammar, so it always matches the vesk it was built
// with. `--help` prints the usage and exits 0; a missing or unknown shell prints it to standard error
// and exits 2; output that cannot be written is reported on standard error with exit status 1.

#include <optional>
#include <string>
#include <string_view>

#include "cli_parse/cli/records.hpp"
#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/support/escape.hpp"
#include "cli_parse/support/io.hpp"

namespace {

constexpr std::string_view kUsage =
    "Usage: vesk-completions <SHELL>\n"
    "\n"
    "Prints the script that completes vesk's command line in SHELL: bash, zsh or fish.\n"
    "\n"
    "  bash  vesk-completions bash > ~/.local/share/bash-completion/completions/vesk\n"
    "  zsh   vesk-completions zsh > ~/.zfunc/_vesk   (with fpath+=(~/.zfunc) before compinit)\n"
    "  fish  vesk-completions fish > ~/.config/fish/completions/vesk.fish\n"
    "\n"
    "Options:\n"
    "  -h, --help  Print help\n"
    "\n"
    "Exit status: 0 when the script (or this help) was written; 1 when it could not be written (the\n"
    "reason goes to standard error); 2 when the shell is missing or unknown.\n";

constexpr int kStderr = 2;
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;

int usage_error(std::string_view message) {
  std::string text = "error: ";
  text.append(message).append("\n\n").append(kUsage);
  (void)support::write_all(kStderr, text);
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return usage_error(argc < 2 ? "a shell is required" : "only one shell may be given");
  const std::string_view word = argv[1];
  if (word == "--help" || word == "-h") return support::write_result(kUsage) ? 0 : kExitWriteFailed;
  const std::optional<cmdline::Shell> shell = cmdline::parse_shell(word);
  if (!shell) return usage_error("unknown shell '" + support::display_word(word) + "'");
  const std::string script = cmdline::completion_script(cli::Cli::build_command(), *shell);
  return support::write_result(script) ? 0 : kExitWriteFailed;
}
