// pkgtool: the command line of a small package manager, declared from plain structs. It prints the
// record a command line becomes, as one line:
//
//   $ pkgtool search vim
//   Options { verbose: false, color: auto, command: Search { term: "vim", limit: None } }
//
// Help and version requests print to standard output and exit 0; errors print to standard error and
// exit 2; output that cannot be written exits 1. Its completion scripts, man pages and reference come
// from one call (cli_parse/cmdline/tooling.hpp):
//
//   $ pkgtool __generate bash > ~/.local/share/bash-completion/completions/pkgtool

#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli_parse/cmdline.hpp"
#include "cli_parse/record.hpp"

namespace pkgtool {

using cli_parse::record::describe;

enum class Color { Auto, Always, Never };
constexpr auto cli_parse_choices(std::type_identity<Color>) {
  return std::to_array<cli_parse::cmdline::Choice>(
      {{"auto", Color::Auto}, {"always", Color::Always}, {"never", Color::Never}});
}

struct Install {
  std::vector<std::string> packages;
  std::optional<std::filesystem::path> prefix;
  bool dry_run = false;
  std::uint32_t jobs = 4;
  std::vector<std::string> tags;
};
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return describe("install")
      .about("Install packages")
      .fields(
          CLI_PARSE_POSITIONAL(packages).required().value_name("PACKAGE").help("What to install"),
          CLI_PARSE_OPTION(prefix).value_name("DIR").help("Where to install"),
          CLI_PARSE_OPTION(dry_run).help("Show what would be done, and do nothing"),
          CLI_PARSE_OPTION(jobs).default_value("4").range(1, UINT32_MAX).help("Downloads at once"),
          CLI_PARSE_OPTION(tags).long_name("tag").value_name("TAG").help("Tag what is installed"));
}

struct Remove {
  std::string package;
  bool purge = false;
  bool keep_config = false;
};
constexpr auto cli_parse_record(std::type_identity<Remove>) {
  return describe("remove")
      .about("Remove a package")
      .fields(CLI_PARSE_POSITIONAL(package).help("What to remove"),
              CLI_PARSE_OPTION(purge).help("Remove its configuration too"),
              CLI_PARSE_OPTION(keep_config).conflicts_with("purge").help("Keep its configuration"));
}

struct Search {
  std::string term;
  std::optional<std::uint64_t> limit;
};
constexpr auto cli_parse_record(std::type_identity<Search>) {
  return describe("search")
      .about("Search the package index")
      .fields(CLI_PARSE_POSITIONAL(term).help("What to look for"),
              CLI_PARSE_OPTION(limit).help("Show at most this many results"));
}

struct Get {
  std::string key;
};
constexpr auto cli_parse_record(std::type_identity<Get>) {
  return describe("get").about("Print a setting").fields(CLI_PARSE_POSITIONAL(key));
}

struct Set {
  std::string key;
  std::string value;
};
constexpr auto cli_parse_record(std::type_identity<Set>) {
  return describe("set")
      .about("Change a setting")
      .fields(CLI_PARSE_POSITIONAL(key), CLI_PARSE_POSITIONAL(value));
}

struct Config {
  std::variant<Get, Set> command;
};
constexpr auto cli_parse_record(std::type_identity<Config>) {
  return describe("config")
      .about("Read or change settings")
      .fields(CLI_PARSE_SUBCOMMANDS(command));
}

struct DebugDump {};
constexpr auto cli_parse_record(std::type_identity<DebugDump>) {
  return describe("debug-dump").about("Print the internal state").hidden();
}

struct Options {
  bool verbose = false;
  Color color = Color::Auto;
  std::variant<Install, Remove, Search, Config, DebugDump> command;
};
constexpr auto cli_parse_record(std::type_identity<Options>) {
  return describe("pkgtool")
      .about("A small package manager")
      .version("0.1.0")
      .fields(CLI_PARSE_OPTION(verbose).short_name('v').global().help("Say more"),
              CLI_PARSE_OPTION(color).global().default_value("auto").help("When to use colour"),
              CLI_PARSE_SUBCOMMANDS(command));
}

}  // namespace pkgtool

int main(int argc, char** argv) {
  namespace cmdline = cli_parse::cmdline;
  // The root its records declare; with_tooling adds the hidden commands that complete and document it
  // (`pkgtool __generate bash`, `__generate man DIR`, ...).
  static constexpr const cmdline::Command& kRoot = cli_parse::record::command<pkgtool::Options>();
  try {
    const cli_parse::support::CommandLine words(argc, argv);
    // Its --color decides for what it reports, on both streams, even when the line does not parse.
    const auto streams = cmdline::ReportStreams::standard(
        cmdline::color_choice(cmdline::with_tooling<kRoot>(), words, "color"));
    auto matches = cmdline::with_tooling<kRoot>().try_parse(words);
    if (!matches) return cmdline::report_error(matches.error(), streams);
    if (const std::optional<int> status = cmdline::run_tooling(kRoot, *matches, streams)) return *status;
    const auto options = cli_parse::record::read<pkgtool::Options>(kRoot, *matches);
    if (!options) return cmdline::report_error(options.error(), streams);
    return cmdline::report_output(cli_parse::record::debug_text(*options) + "\n", streams);
  } catch (const std::bad_alloc&) {
    return cmdline::report_out_of_memory();
  }
}
