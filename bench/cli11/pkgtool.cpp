// examples/pkgtool written with CLI11 2.1.2 (Debian's libcli11-dev) as a CLI11 user would write it: the
// same command line, read into the same values and printed as the same one-line record. It is one side
// of bench/program_lines.sh (lines, compile time and memory, program size); bench/cli11/pkgtool.lines
// holds the command lines both programs are run on.
//
// What CLI11 2.1.2 does not do, and what stands here instead:
// - The `help` subcommand (`pkgtool help config get`): a subcommand of its own whose words main looks up.
// - A repeated flag, and a flag given a value (`--dry-run=false`), are refused by settings here;
//   `--dry-run=true` is still taken.
// - Help and error texts are CLI11's own: no "[default: 4]" or "[possible values: ...]" layout, no
//   global options in a subcommand's help, no usage line and "try --help" tip of the command
//   concerned, no suggestion of the nearest name, and no colour, nor a --color that decides it.
//   Nothing to do (`pkgtool`, `pkgtool config`) is an error ("A subcommand is required") rather than
//   the help on standard error; the status is 2 all the same.
// - No completion scripts, man pages or reference (`__complete`, `__generate`).
// - Numbers: CLI11 reads 010 as octal 8, 0x10 as 16, and "+5" and " 5" as 5 (cli_parse: 10, and the
//   others refused); an unsigned 64-bit value beyond the largest (18446744073709551616) is read as the
//   largest. Negative values are refused by the check below (CLI11 alone reads --limit=-1 as
//   18446744073709551615).
// - Text is not checked for valid UTF-8; the record's text escapes the ASCII control characters only
//   (cli_parse's also escapes the other non-printable characters and malformed UTF-8).
// - Output that cannot be written is not noticed (cli_parse's exits 1).

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

struct Install {
  std::vector<std::string> packages;
  std::optional<std::filesystem::path> prefix;
  bool dry_run = false;
  std::uint32_t jobs = 4;
  std::vector<std::string> tags;
};

struct Remove {
  std::string package;
  bool purge = false;
  bool keep_config = false;
};

struct Search {
  std::string term;
  std::optional<std::uint64_t> limit;
};

struct Get {
  std::string key;
};

struct Set {
  std::string key;
  std::string value;
};

struct Config {
  std::variant<Get, Set> command;
};

struct DebugDump {};

struct Options {
  bool verbose = false;
  std::string color = "auto";
  std::variant<Install, Remove, Search, Config, DebugDump> command;
};

// BEGIN record text: the one-line text of the records (text double-quoted and escaped, Some(...) or
// None, [a, b]), which cli_parse's records have from their tables.
std::string text(const std::string& value) {
  static const std::map<char, std::string> escapes{{'"', "\\\""}, {'\\', "\\\\"}, {'\t', "\\t"},
                                                   {'\n', "\\n"}, {'\r', "\\r"},  {'\0', "\\0"}};
  std::string out = "\"";
  for (const char c : value) {
    if (escapes.contains(c)) {
      out += escapes.at(c);
    } else if ((c >= 0 && c < 0x20) || c == 0x7f) {
      out += "\\u{" + (std::ostringstream() << std::hex << int{c}).str() + "}";
    } else {
      out += c;
    }
  }
  return out + "\"";
}
std::string text(const std::filesystem::path& path) { return text(path.string()); }
std::string text(bool value) { return value ? "true" : "false"; }
template <std::integral T>
std::string text(T value) {
  return std::to_string(value);
}
template <class T>
std::string text(const std::vector<T>& values) {
  std::string out = "[";
  for (const T& value : values) out += (out.size() > 1 ? ", " : "") + text(value);
  return out + "]";
}
template <class T>
std::string text(const std::optional<T>& value) {
  return value ? "Some(" + text(*value) + ")" : "None";
}
std::string text(const Install& r) {
  return "Install { packages: " + text(r.packages) + ", prefix: " + text(r.prefix) +
         ", dry_run: " + text(r.dry_run) + ", jobs: " + text(r.jobs) + ", tags: " + text(r.tags) + " }";
}
std::string text(const Remove& r) {
  return "Remove { package: " + text(r.package) + ", purge: " + text(r.purge) +
         ", keep_config: " + text(r.keep_config) + " }";
}
std::string text(const Search& r) {
  return "Search { term: " + text(r.term) + ", limit: " + text(r.limit) + " }";
}
std::string text(const Get& r) { return "Get { key: " + text(r.key) + " }"; }
std::string text(const Set& r) { return "Set { key: " + text(r.key) + ", value: " + text(r.value) + " }"; }
std::string text(const Config& r) {
  return "Config { command: " + std::visit([](const auto& c) { return text(c); }, r.command) + " }";
}
std::string text(const DebugDump&) { return "DebugDump"; }
std::string text(const Options& r) {
  return "Options { verbose: " + text(r.verbose) + ", color: " + r.color +
         ", command: " + std::visit([](const auto& c) { return text(c); }, r.command) + " }";
}
// END record text

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"A small package manager", "pkgtool"};
  app.set_version_flag("-V,--version", "pkgtool 0.1.0");
  app.require_subcommand(1);
  app.option_defaults()->disable_flag_override();
  const auto once = CLI::MultiOptionPolicy::Throw;
  Options options;
  app.add_flag("-v,--verbose", options.verbose, "Say more")->multi_option_policy(once);
  app.add_option("--color", options.color, "When to use colour")
      ->check(CLI::IsMember({"auto", "always", "never"}))
      ->capture_default_str();

  Install install;
  auto* install_command = app.add_subcommand("install", "Install packages")->fallthrough();
  install_command->add_option("PACKAGE", install.packages, "What to install")->required();
  install_command->add_option("--prefix", install.prefix, "Where to install")->type_name("DIR");
  install_command->add_flag("--dry-run", install.dry_run, "Show what would be done, and do nothing")
      ->multi_option_policy(once);
  install_command->add_option("--jobs", install.jobs, "Downloads at once")
      ->check(CLI::Range(std::uint32_t{1}, UINT32_MAX))
      ->capture_default_str();
  install_command->add_option("--tag", install.tags, "Tag what is installed")
      ->type_name("TAG")
      ->allow_extra_args(false);

  Remove remove;
  auto* remove_command = app.add_subcommand("remove", "Remove a package")->fallthrough();
  remove_command->add_option("PACKAGE", remove.package, "What to remove")->required();
  auto* purge = remove_command->add_flag("--purge", remove.purge, "Remove its configuration too")
                    ->multi_option_policy(once);
  remove_command->add_flag("--keep-config", remove.keep_config, "Keep its configuration")
      ->excludes(purge)
      ->multi_option_policy(once);

  Search search;
  auto* search_command = app.add_subcommand("search", "Search the package index")->fallthrough();
  search_command->add_option("TERM", search.term, "What to look for")->required();
  search_command->add_option("--limit", search.limit, "Show at most this many results")
      ->check(CLI::NonNegativeNumber);

  Get get;
  Set set;
  auto* config_command = app.add_subcommand("config", "Read or change settings")->fallthrough();
  config_command->require_subcommand(1);
  auto* get_command = config_command->add_subcommand("get", "Print a setting")->fallthrough();
  get_command->add_option("KEY", get.key)->required();
  auto* set_command = config_command->add_subcommand("set", "Change a setting")->fallthrough();
  set_command->add_option("KEY", set.key)->required();
  set_command->add_option("VALUE", set.value)->required();

  app.add_subcommand("debug-dump", "Print the internal state")->group("");
  std::vector<std::string> topic;
  auto* help = app.add_subcommand("help", "Print this message or the help of the given subcommand(s)");
  help->add_option("command", topic);

  try {
    app.parse(argc, argv);
    if (*help) {
      const CLI::App* shown = &app;
      std::string path = "pkgtool";
      for (const std::string& name : topic) {
        shown = shown->get_subcommand(name);
        path += " " + name;
      }
      std::cout << app.get_formatter()->make_help(shown, path, CLI::AppFormatMode::Normal);
      return 0;
    }
  } catch (const CLI::Error& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (*install_command) {
    options.command = install;
  } else if (*remove_command) {
    options.command = remove;
  } else if (*search_command) {
    options.command = search;
  } else if (*get_command) {
    options.command = Config{get};
  } else if (*set_command) {
    options.command = Config{set};
  } else {
    options.command = DebugDump{};
  }
  std::cout << text(options) << '\n';
}
