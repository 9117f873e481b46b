// Writes the libFuzzer dictionary of vesk's grammar to standard output: every subcommand name and
// alias, every long and short option, at every level, plus the words every command understands.
// Usage: gen_dict > fuzz/vesk.dict   (scripts/regen-goldens.sh does this; the test
// fuzz.dictionary_up_to_date and scripts/fuzz.sh check that the committed one is current)

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"

namespace {

void collect(const cli_parse::cmdline::Command& command, std::set<std::string>& tokens) {
  for (const cli_parse::cmdline::Arg& arg : command.args()) {
    if (!arg.long_name().empty()) tokens.insert("--" + std::string(arg.long_name()));
    if (arg.short_name() != 0) tokens.insert(std::string{'-', arg.short_name()});
  }
  for (const cli_parse::cmdline::Command& sub : command.subcommands()) {
    tokens.insert(std::string(sub.name()));
    for (std::string_view alias : sub.aliases()) tokens.insert(std::string(alias));
    collect(sub, tokens);
  }
}

// A dictionary entry: a quoted string whose quotes, backslashes and non-printable bytes are escaped.
std::string entry(std::string_view token) {
  std::string out = "\"";
  for (const char c : token) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b >= 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

}  // namespace

int main() {
  std::set<std::string> tokens;
  collect(vesk::Cli::build_command(), tokens);
  // Understood by every command, declared by none.
  for (const char* word : {"help", "--help", "-h", "--version", "-V", "--", "-"}) tokens.insert(word);

  std::string out =
      "# vesk's subcommands and options, written by fuzz/gen_dict.cpp; words are separated by NUL.\n";
  for (const std::string& token : tokens) out += entry(token) + "\n";
  // Shapes the parser treats specially: inline values, the word separator, numbers at the edges.
  for (const char* token : {"=", "\\x00", "\\x00--", "18446744073709551615", "18446744073709551616",
                            "4294967295", "4294967296", "true", "false"}) {
    out += std::string("\"") + token + "\"\n";
  }
  return std::fputs(out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
