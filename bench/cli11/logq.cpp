// logq, "Query structured log files", written with CLI11 2.1.2 (Debian's libcli11-dev) as a CLI11 user
// would write it: the command line examples/logq declares, read into the same values and printed as the
// same one-line record. It is one side of bench/program_lines.sh; bench/cli11/logq.lines holds the
// command lines it is checked on.
//
// What CLI11 2.1.2 does not do, and what stands here instead:
// - A default subcommand: main puts `query` before the first operand when that names no subcommand
//   (logq's own options take no separate value, so its first word that is no option is an operand).
//   Help does not say which subcommand is the default, but in query's description.
// - The group `--table | --json | --csv` read as one value: one flag of three names, each with the
//   value it gives (CLI11's `--json{json}`), given at most once.
// - `--color[=WHEN]`: a flag whose bare form gives `always` and that takes `--color=WHEN`.
// - `--by` required unless `--total`, `--path` required if `--sink file`, `--url` required if
//   `--sink http`: checked by the subcommand's callback, with errors of CLI11's kind.
// - Long help: `-h` shows query's examples as `--help` does.
// - A duration: CLI11's number with a unit, in milliseconds (`500ms`, `2s`, `1m`, `1h`).
// - No completion (`__complete`, the field completer and LOGQ_FIELDS, value hints), man pages or
//   reference; no colour; help, usage (which lists no required option) and errors in CLI11's layout.
// - A delimited value is split at every comma: no escaped or quoted comma is kept.
// - A file of settings only where --config names it (CLI11's own format, TOML or INI), not the usual
//   places; no `@FILE` response files; no prefix for the variables (LOGQ_COLOR alone is read).
// - The `help` subcommand, flags that take no value, numbers, text and output as in
//   bench/cli11/pkgtool.cpp (`--json=json` taken, octal and hexadecimal numbers read, UTF-8
//   unchecked, output that cannot be written not noticed).

#include <CLI/CLI.hpp>

#include <algorithm>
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

struct Query {
  std::vector<std::filesystem::path> files;
  std::vector<std::string> fields;
  std::optional<std::string> since;
  std::optional<std::string> until;
  std::vector<std::string> between;
  std::optional<std::string> level;
  std::optional<std::string> grep;
  std::string format = "table";
  std::optional<std::filesystem::path> output;
  std::uint32_t limit = 100;
};

struct Tail {
  std::filesystem::path file;
  std::uint64_t lines = 10;
  bool follow = true;
  bool retry = false;
  std::optional<std::uint64_t> retry_delay;  // milliseconds
};

struct Stats {
  std::vector<std::filesystem::path> files;
  std::optional<std::string> by;
  bool total = false;
  std::optional<std::uint32_t> top;
};

struct Export {
  std::vector<std::filesystem::path> files;
  std::string sink;
  std::optional<std::filesystem::path> path;
  std::optional<std::string> url;
  bool quiet_errors = false;
};

struct Options {
  int verbose = 0;
  bool quiet = false;
  std::string color = "auto";
  bool pager = true;
  std::optional<std::filesystem::path> config;
  std::variant<Query, Tail, Stats, Export> command;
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
// A choice, written as its name.
std::string choice(const std::optional<std::string>& value) {
  return value ? "Some(" + *value + ")" : "None";
}
std::string text(const Query& r) {
  return "Query { files: " + text(r.files) + ", fields: " + text(r.fields) + ", since: " + text(r.since) +
         ", until: " + text(r.until) + ", between: " + text(r.between) + ", level: " + choice(r.level) +
         ", grep: " + text(r.grep) + ", format: " + r.format + ", output: " + text(r.output) +
         ", limit: " + text(r.limit) + " }";
}
std::string text(const Tail& r) {
  return "Tail { file: " + text(r.file) + ", lines: " + text(r.lines) + ", follow: " + text(r.follow) +
         ", retry: " + text(r.retry) +
         ", retry_delay: " + (r.retry_delay ? "Some(" + text(*r.retry_delay) + "ms)" : "None") + " }";
}
std::string text(const Stats& r) {
  return "Stats { files: " + text(r.files) + ", by: " + text(r.by) + ", total: " + text(r.total) +
         ", top: " + text(r.top) + " }";
}
std::string text(const Export& r) {
  return "Export { files: " + text(r.files) + ", sink: " + r.sink + ", path: " + text(r.path) +
         ", url: " + text(r.url) + ", quiet_errors: " + text(r.quiet_errors) + " }";
}
std::string text(const Options& r) {
  return "Options { verbose: " + text(r.verbose) + ", quiet: " + text(r.quiet) + ", color: " + r.color +
         ", pager: " + text(r.pager) + ", config: " + text(r.config) +
         ", command: " + std::visit([](const auto& c) { return text(c); }, r.command) + " }";
}
// END record text

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Query structured log files", "logq"};
  app.set_version_flag("-V,--version", "logq 0.1.0");
  app.require_subcommand(1);
  app.option_defaults()->disable_flag_override();
  const auto once = CLI::MultiOptionPolicy::Throw;
  Options options;
  auto* verbose = app.add_flag("-v,--verbose", options.verbose, "Say more (repeat for more)");
  app.add_flag("-q,--quiet", options.quiet, "Say nothing but errors")
      ->excludes(verbose)
      ->multi_option_policy(once);
  app.add_flag("--color{always}", options.color, "When to use colour: auto, always or never")
      ->check(CLI::IsMember({"auto", "always", "never"}))
      ->disable_flag_override(false)
      ->envname("LOGQ_COLOR")
      ->multi_option_policy(once);
  app.add_flag("--pager,!--no-pager", options.pager, "Page the output (default: on)");
  auto* config = app.set_config("-c,--config", "", "Read the settings from FILE");

  Query query;
  auto* query_command = app.add_subcommand("query", "Print the entries that match (the default subcommand)")
                            ->alias("q")
                            ->fallthrough();
  query_command->add_option("FILE", query.files, "Files to read (- for standard input)")
      ->required()
      ->check(CLI::ExistingFile | CLI::IsMember({"-"}));
  query_command->add_option("-f,--fields", query.fields, "Fields to print, comma-separated")
      ->type_name("FIELD")
      ->delimiter(',')
      ->allow_extra_args(false);
  auto* since = query_command->add_option("--since", query.since, "Entries from this time")->group("Filters");
  auto* until =
      query_command->add_option("--until", query.until, "Entries up to this time")->group("Filters");
  query_command->add_option("--between", query.between, "Entries between two times")
      ->type_name("FROM TO")
      ->expected(2)
      ->excludes(since)
      ->excludes(until)
      ->group("Filters");
  query_command->add_option("-l,--level", query.level, "Entries of this level")
      ->transform(CLI::IsMember({"trace", "debug", "info", "warn", "error"}, CLI::ignore_case))
      ->group("Filters");
  query_command->add_option("--grep", query.grep, "Entries whose message matches")
      ->type_name("PATTERN")
      ->group("Filters");
  query_command
      ->add_flag("--table{table},--json{json},--csv{csv}", query.format, "Output format (default: table)")
      ->multi_option_policy(once)
      ->group("Output");
  query_command->add_option("-o,--output", query.output, "Write to this file")
      ->type_name("FILE")
      ->group("Output");
  query_command->add_option("-n,--limit", query.limit, "Print at most this many entries")
      ->check(CLI::Range(1, 1000000))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->capture_default_str();
  query_command->footer(
      "Examples:\n  logq app.log --level error\n  logq q -f ts,msg --json --since 09:00 app.log other.log");

  Tail tail;
  auto* tail_command =
      app.add_subcommand("tail", "Print the last entries, and those that follow")->fallthrough();
  tail_command->add_option("FILE", tail.file, "The file to read")->required()->check(CLI::ExistingFile);
  tail_command->add_option("-n,--lines", tail.lines, "Entries to print first")->capture_default_str();
  tail_command->add_flag("--follow,!--no-follow", tail.follow, "Wait for more entries (default: on)");
  auto* retry = tail_command->add_flag("--retry", tail.retry, "Open the file again when it goes")
                    ->multi_option_policy(once);
  tail_command->add_option("--retry-delay", tail.retry_delay, "Time between tries (500ms, 2s)")
      ->type_name("DELAY")
      ->transform(CLI::AsNumberWithUnit(
          std::map<std::string, std::uint64_t>{{"ms", 1}, {"s", 1000}, {"m", 60000}, {"h", 3600000}},
          CLI::AsNumberWithUnit::UNIT_REQUIRED))
      ->needs(retry);

  Stats stats;
  auto* stats_command = app.add_subcommand("stats", "Count the entries")->fallthrough();
  stats_command->add_option("FILE", stats.files, "Files to read")->required();
  auto* by = stats_command->add_option("--by", stats.by, "Count by this field")->type_name("FIELD");
  stats_command->add_flag("--total", stats.total, "Count all entries")->multi_option_policy(once);
  stats_command->add_option("--top", stats.top, "Show the largest counts only")->type_name("N")->needs(by);
  stats_command->callback([&] {
    if (!stats.by && !stats.total) throw CLI::RequiredError("--by (unless --total)");
  });

  Export exported;
  auto* export_command = app.add_subcommand("export", "Send the entries elsewhere")->fallthrough();
  export_command->add_option("FILE", exported.files, "Files to read")->required();
  export_command->add_option("--sink", exported.sink, "Where to send them")
      ->required()
      ->check(CLI::IsMember({"file", "http"}));
  export_command->add_option("--path", exported.path, "The file to write (--sink file)")
      ->type_name("FILE")
      ->check(CLI::NonexistentPath);
  export_command->add_option("--url", exported.url, "Where to post them (--sink http)");
  export_command->add_flag("--quiet-errors", exported.quiet_errors, "Do not report entries that fail")
      ->excludes(verbose)
      ->multi_option_policy(once);
  export_command->callback([&] {
    if (exported.sink == "file" && !exported.path) throw CLI::RequiredError("--path (with --sink file)");
    if (exported.sink == "http" && !exported.url) throw CLI::RequiredError("--url (with --sink http)");
  });

  std::vector<std::string> topic;
  auto* help = app.add_subcommand("help", "Print this message or the help of the given subcommand(s)");
  help->add_option("command", topic);

  // CLI11 has no default subcommand: a line whose first operand names none is query's.
  std::vector<std::string> words(argv + 1, argv + argc);
  const auto operand = std::find_if(words.begin(), words.end(), [](const std::string& word) {
    return !word.starts_with('-') || word == "-" || word == "--";
  });
  if (operand != words.end() &&
      app.get_subcommands([&](CLI::App* command) { return command->check_name(*operand); }).empty())
    words.insert(operand, "query");
  std::reverse(words.begin(), words.end());

  try {
    app.parse(words);
    if (*help) {
      const CLI::App* shown = &app;
      std::string path = "logq";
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
  if (*config) options.config = config->as<std::string>();
  if (*query_command) {
    options.command = query;
  } else if (*tail_command) {
    options.command = tail;
  } else if (*stats_command) {
    options.command = stats;
  } else {
    options.command = exported;
  }
  std::cout << text(options) << '\n';
}
