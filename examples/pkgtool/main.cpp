// pkgtool: the command line of a small package manager, declared by plain structs that carry their
// tables. It prints the record a command line becomes, as one line:
//
//   $ pkgtool search vim
//   Options { verbose: false, color: auto, command: Search { term: "vim", limit: None } }
//
// Help and version requests print to standard output and exit 0; errors print to standard error and
// exit 2, in the colour its --color asks for; output that cannot be written exits 1. Its completion
// scripts, man pages and reference come with the one call (cli_parse/cmdline/tooling.hpp):
//
//   $ pkgtool __generate bash > ~/.local/share/bash-completion/completions/pkgtool

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli_parse/record.hpp"

namespace pkgtool {

using cli_parse::record::describe;

struct Install {
  std::vector<std::string> packages;
  std::optional<std::filesystem::path> prefix;
  bool dry_run = false;
  std::uint32_t jobs = 4;
  std::vector<std::string> tags;
  static constexpr auto cli_parse_record =
      describe("install", "Install packages",
               CLI_PARSE_POSITIONAL(packages).required().value_name("PACKAGE").help("What to install"),
               CLI_PARSE_OPTION(prefix).value_name("DIR").help("Where to install"),
               CLI_PARSE_OPTION(dry_run).help("Show what would be done, and do nothing"),
               CLI_PARSE_OPTION(jobs).range(1, UINT32_MAX).help("Downloads at once"),
               CLI_PARSE_OPTION(tags).long_name("tag").value_name("TAG").help("Tag what is installed"));
};

struct Remove {
  std::string package;
  bool purge = false;
  bool keep_config = false;
  static constexpr auto cli_parse_record =
      describe("remove", "Remove a package", CLI_PARSE_POSITIONAL(package).help("What to remove"),
               CLI_PARSE_OPTION(purge).help("Remove its configuration too"),
               CLI_PARSE_OPTION(keep_config).conflicts_with("purge").help("Keep its configuration"));
};

struct Search {
  std::string term;
  std::optional<std::uint64_t> limit;
  static constexpr auto cli_parse_record =
      describe("search", "Search the package index", CLI_PARSE_POSITIONAL(term).help("What to look for"),
               CLI_PARSE_OPTION(limit).help("Show at most this many results"));
};

struct Get {
  std::string key;
  static constexpr auto cli_parse_record = describe("get", "Print a setting", CLI_PARSE_POSITIONAL(key));
};

struct Set {
  std::string key;
  std::string value;
  static constexpr auto cli_parse_record =
      describe("set", "Change a setting", CLI_PARSE_POSITIONAL(key), CLI_PARSE_POSITIONAL(value));
};

struct Config {
  std::variant<Get, Set> command;
  static constexpr auto cli_parse_record =
      describe("config", "Read or change settings", CLI_PARSE_SUBCOMMANDS(command));
};

// Hidden: parsed as usual, shown nowhere.
struct DebugDump {
  static constexpr auto cli_parse_record = describe("debug-dump", "Print the internal state").hidden();
};

struct Options {
  bool verbose = false;
  cli_parse::cmdline::ColorChoice color = cli_parse::cmdline::ColorChoice::Auto;
  std::variant<Install, Remove, Search, Config, DebugDump> command;
  static constexpr auto cli_parse_record =
      describe("pkgtool", "A small package manager",
               CLI_PARSE_OPTION(verbose).short_name('v').global().help("Say more"),
               CLI_PARSE_OPTION(color).global().help("When to use colour"), CLI_PARSE_SUBCOMMANDS(command))
          .version("0.1.0");
};

}  // namespace pkgtool

int main(int argc, char** argv) {
  const auto options = cli_parse::record::parse_or_exit<pkgtool::Options>(argc, argv);
  return cli_parse::cmdline::report_output(cli_parse::record::debug_text(options) + "\n");
}
