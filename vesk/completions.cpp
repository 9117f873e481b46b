// Prints the script that completes vesk's command line in a shell.
//
//   $ vesk-completions bash > ~/.local/share/bash-completion/completions/vesk
//
// The script is generated from vesk's declared grammar, so it always matches the vesk it was built
// with. `--help` prints the usage and exits 0; a missing or unknown shell prints it to standard error
// and exits 2.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/records.hpp"
#include "cmdline/completion.hpp"
#include "support/escape.hpp"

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
    "  -h, --help  Print help\n";

bool write_all(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

int usage_error(std::string_view message) {
  std::string text = "error: ";
  text.append(message).append("\n\n").append(kUsage);
  write_all(stderr, text);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return usage_error(argc < 2 ? "a shell is required" : "only one shell may be given");
  const std::string_view word = argv[1];
  if (word == "--help" || word == "-h") return write_all(stdout, kUsage) ? 0 : 1;
  const std::optional<cmdline::Shell> shell = cmdline::parse_shell(word);
  if (!shell) return usage_error("unknown shell '" + support::display_word(word) + "'");
  const std::string script = cmdline::completion_script(cli::Cli::build_command(), *shell);
  return write_all(stdout, script) ? 0 : 1;
}
