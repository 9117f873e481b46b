// logq: the command line of a tool that queries structured log files, declared by plain structs that
// carry their tables. It prints the record a command line becomes, as one line:
//
//   $ logq query a.log -l warn
//   Options { verbose: 0, quiet: false, color: auto, config: None, command: Query { files: ["a.log"], ... } }
//
// Its settings come from the command line, then the environment (LOGQ_<OPTION>), then a file of
// settings (the one --config names, else ~/.config/logq/config.toml and the other usual places), then
// the defaults; a word @FILE stands for the words in FILE. Help and version requests print to standard
// output and exit 0; errors print to standard error and exit 2, in the colour its --color asks for. Its
// completion scripts, man pages, reference and the template of its file come with the one call:
//
//   $ logq __generate bash > ~/.local/share/bash-completion/completions/logq
//   $ logq __generate config > ~/.config/logq/config.toml

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/config/record.hpp"
#include "cli_parse/record.hpp"

namespace logq {

namespace cl = cli_parse::cmdline;
using cli_parse::record::describe;
using Path = std::filesystem::path;

enum class Level { Trace, Debug, Info, Warn, Error };
constexpr cl::Choice kLevels[] = {{"trace"}, {"debug"}, {"info"}, {"warn"}, {"error"}};
constexpr std::span<const cl::Choice> cli_parse_choices(std::type_identity<Level>) { return kLevels; }

enum class Format { Table, Json, Csv };
constexpr cl::Choice kFormats[] = {{"table", Format::Table, "Aligned columns"},
                                   {"json", Format::Json, "One JSON object a line"},
                                   {"csv", Format::Csv, "Comma-separated values"}};
constexpr std::span<const cl::Choice> cli_parse_choices(std::type_identity<Format>) { return kFormats; }

enum class Sink { File, Http };
constexpr cl::Choice kSinks[] = {{"file"}, {"http"}};
constexpr std::span<const cl::Choice> cli_parse_choices(std::type_identity<Sink>) { return kSinks; }

// The fields every entry has, and those named in LOGQ_FIELDS (comma-separated), for completion.
void complete_fields(std::string_view /*typed*/, cl::Candidates& out) {
  out.add("ts", "When it happened");
  out.add("level", "How much it matters");
  out.add("msg", "What was said");
  out.add("host", "Where it happened");
  out.add("pid", "The process that said it");
  const char* more = std::getenv("LOGQ_FIELDS");
  for (std::string_view names = more != nullptr ? more : ""; !names.empty();) {
    const std::size_t comma = names.find(',');
    if (comma != 0) out.add(names.substr(0, comma), "from LOGQ_FIELDS");
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
}

constexpr std::string_view kQueryAliases[] = {"q"};
constexpr std::string_view kBetweenNames[] = {"FROM", "TO"};
constexpr std::string_view kBetweenConflicts[] = {"since", "until"};

struct Query {
  std::vector<Path> files;
  std::vector<std::string> fields;
  std::optional<std::string> since;
  std::optional<std::string> until;
  std::vector<std::string> between;
  std::optional<Level> level;
  std::optional<std::string> grep;
  Format format = Format::Table;
  std::optional<Path> output;
  std::uint32_t limit = 100;
  static constexpr auto cli_parse_record =
      describe(
          "query", "Query log files",
          CLI_PARSE_POSITIONAL(files)
              .required()
              .value_name("FILE")
              .path_check(cl::PathCheck::File)
              .allow_dash()
              .help("The files to read ('-': standard input)"),
          CLI_PARSE_OPTION(fields)
              .short_name('f')
              .value_name("FIELD")
              .value_delimiter(',')
              .completer(complete_fields)
              .help("The fields to show"),
          CLI_PARSE_OPTION(since).value_name("TIME").help_heading("Filters").help("Entries from TIME on"),
          CLI_PARSE_OPTION(until).value_name("TIME").help_heading("Filters").help("Entries up to TIME"),
          CLI_PARSE_OPTION(between)
              .values_at_once(2)
              .value_names(kBetweenNames)
              .conflicts_with_all(kBetweenConflicts)
              .help_heading("Filters")
              .help("Entries from FROM up to TO"),
          CLI_PARSE_OPTION(level).ignore_case().short_name('l').help_heading("Filters").help(
              "Entries of LEVEL"),
          CLI_PARSE_OPTION(grep).value_name("PATTERN").help_heading("Filters").help(
              "Entries whose message matches PATTERN"),
          CLI_PARSE_FLAG_CHOICE(format).help_heading("Output"),
          CLI_PARSE_OPTION(output)
              .short_name('o')
              .value_name("FILE")
              .value_hint(cl::ValueHint::File)
              .help_heading("Output")
              .help("Write to FILE"),
          CLI_PARSE_OPTION(limit)
              .last_wins()
              .short_name('n')
              .value_name("N")
              .range(1, 1000000)
              .help("Show at most N entries"))
          .visible_aliases(kQueryAliases)
          .after_long_help(
              "Examples:\n  logq app.log --level error\n  logq q -f ts,msg --since 09:00 app.log other.log");
};

struct Tail {
  Path file;
  std::uint64_t lines = 10;
  bool follow = true;
  bool retry = false;
  std::optional<std::chrono::milliseconds> retry_delay;
  static constexpr auto cli_parse_record =
      describe("tail", "Follow a log file as it grows",
               CLI_PARSE_POSITIONAL(file).path_check(cl::PathCheck::File).help("The file to follow"),
               CLI_PARSE_OPTION(lines).short_name('n').value_name("N").help("Start with the last N lines"),
               CLI_PARSE_OPTION(follow).negatable().help("Wait for more entries"),
               CLI_PARSE_OPTION(retry).help("Keep trying when the file cannot be read"),
               CLI_PARSE_OPTION(retry_delay)
                   .requires_arg("retry")
                   .value_name("DELAY")
                   .help("How long to wait between tries (500ms, 2s)"));
};

struct Stats {
  std::vector<Path> files;
  std::optional<std::string> by;
  bool total = false;
  std::optional<std::uint32_t> top;
  static constexpr auto cli_parse_record =
      describe("stats", "Count entries",
               CLI_PARSE_POSITIONAL(files).required().value_name("FILE").help("The files to read"),
               CLI_PARSE_OPTION(by)
                   .required_unless("total")
                   .value_name("FIELD")
                   .completer(complete_fields)
                   .help("Count by the values of FIELD"),
               CLI_PARSE_OPTION(total).help("Count all entries"),
               CLI_PARSE_OPTION(top).requires_arg("by").value_name("N").help("Show the N largest counts"));
};

struct Export {
  std::vector<Path> files;
  Sink sink = Sink::File;
  std::optional<Path> path;
  std::optional<std::string> url;
  bool quiet_errors = false;
  static constexpr auto cli_parse_record =
      describe("export", "Copy entries elsewhere",
               CLI_PARSE_POSITIONAL(files).required().value_name("FILE").help("The files to read"),
               CLI_PARSE_OPTION(sink).required().help("Where to send the entries"),
               CLI_PARSE_OPTION(path)
                   .required_if("sink", "file")
                   .value_name("FILE")
                   .path_check(cl::PathCheck::NotExists)
                   .help("The file to write (a file sink)"),
               CLI_PARSE_OPTION(url).required_if("sink", "http").help("Where to post (an http sink)"),
               CLI_PARSE_OPTION(quiet_errors)
                   .conflicts_with_global("verbose")
                   .help("Leave out entries that cannot be sent, silently"));
};

struct Options {
  std::uint8_t verbose = 0;
  bool quiet = false;
  cl::ColorChoice color = cl::ColorChoice::Auto;
  bool pager = true;
  std::optional<Path> config;
  std::variant<Query, Tail, Stats, Export> command;
  static constexpr auto cli_parse_record =
      describe("logq", "Query structured log files",
               CLI_PARSE_OPTION(verbose).short_name('v').count().global().help("Say more (repeatable)"),
               CLI_PARSE_OPTION(quiet).short_name('q').global().conflicts_with("verbose").help(
                   "Say nothing but the entries"),
               CLI_PARSE_OPTION(color)
                   .implicit_value("always")
                   .value_name("WHEN")
                   .env("LOGQ_COLOR")
                   .global()
                   .help("When to use colour"),
               CLI_PARSE_OPTION(pager).negatable().global().help("Page the output"),
               CLI_PARSE_OPTION(config).short_name('c').value_name("FILE").global().help(
                   "Read the settings from FILE"),
               CLI_PARSE_SUBCOMMANDS(command))
          .version("0.1.0")
          .default_subcommand("query")
          .env_prefix("LOGQ_")
          .response_files();
};

}  // namespace logq

int main(int argc, char** argv) {
  const auto options = cli_parse::config::parse_or_exit<logq::Options>(argc, argv, {.option = "config"});
  return cli_parse::cmdline::report_output(cli_parse::record::debug_text(options) + "\n");
}
