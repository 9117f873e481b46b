#pragma once
// Records of a small tool, declared in a namespace of their own as a program would declare them, with
// a field of every kind the layer knows: flags and counting flags, text, paths, signed, unsigned and
// floating numbers, enums with and without values, a type of the program's own, optional values, lists
// (repeatable options, positional lists, the rest of the line), global options, environment
// fallbacks, defaults, ranges, minimum counts, conflicts, aliases, hidden fields, and sets of
// subcommands (an optional one at the root, a required one below, as a std::variant and as a
// Subcommands).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/value.hpp"
#include "cli_parse/record/fields.hpp"
#include "cli_parse/record/subcommands.hpp"

namespace sample::tool {

using cli_parse::cmdline::Choice;
using cli_parse::record::describe;

// Names by place in the table.
enum class Level { Low, Medium, High };
constexpr auto cli_parse_choices(std::type_identity<Level>) {
  return std::to_array<Choice>({"low", "medium", "high"});
}

// Names with values of their own, given as a span of a table kept elsewhere.
enum class Mode : std::int8_t { Fast = 10, Safe = -3 };
inline constexpr Choice kModes[] = {{"fast", Mode::Fast}, {"safe", Mode::Safe}};
constexpr std::span<const Choice> cli_parse_choices(std::type_identity<Mode>) { return kModes; }

/// A size in bytes, written "10", "10k" or "3M".
struct Size {
  std::uint64_t bytes = 0;
  bool operator==(const Size&) const = default;
};
inline bool cli_parse_value(std::string_view text, Size& size, std::string& error) {
  std::uint64_t unit = 1;
  if (text.ends_with('k')) unit = 1024;
  if (text.ends_with('M')) unit = 1024 * 1024;
  if (unit != 1) text.remove_suffix(1);
  const auto number = cli_parse::cmdline::parse_unsigned(text, UINT64_MAX / unit);
  if (!number) {
    error = "a size is a number of bytes, or of kibibytes (k) or mebibytes (M)";
    return false;
  }
  size.bytes = *number * unit;
  return true;
}
inline void write(std::string& out, const Size& size) { out += std::to_string(size.bytes) + " B"; }

struct Add {
  std::string name;
  std::vector<std::filesystem::path> files;
  std::vector<std::string> tags;
  bool force = false;
  bool keep = false;
};
inline constexpr std::string_view kForceAliases[] = {"overwrite"};
inline constexpr std::string_view kKeepConflicts[] = {"force"};
constexpr auto cli_parse_record(std::type_identity<Add>) {
  return describe("add")
      .about("Add files")
      .aliases("put")
      .fields(CLI_PARSE_POSITIONAL(name).help("What to call them"), CLI_PARSE_POSITIONAL(files).required(),
              CLI_PARSE_OPTION(tags).long_name("tag").short_name('t').value_name("TAG").min_values(2),
              CLI_PARSE_OPTION(force).short_name('f').aliases(kForceAliases).short_aliases("F"),
              CLI_PARSE_OPTION(keep).conflicts_with_all(kKeepConflicts));
}

struct Tune {
  Level level = Level::Medium;
  std::optional<Mode> mode;
  std::int32_t offset = 0;
  double ratio = 0;
  std::optional<Size> size;
  std::optional<std::int64_t> shift;
  std::vector<Level> also;
};
inline constexpr std::string_view kRatioAliases[] = {"scale"};
constexpr auto cli_parse_record(std::type_identity<Tune>) {
  return describe("tune")
      .about("Change settings")
      .fields(CLI_PARSE_OPTION(level).default_value("medium"), CLI_PARSE_OPTION(mode).help("How to go"),
              CLI_PARSE_OPTION(offset).range(-100, 100).default_value("0"),
              CLI_PARSE_OPTION(ratio).default_value("1.5").visible_aliases(kRatioAliases),
              CLI_PARSE_OPTION(size).env("TOOL_SIZE"), CLI_PARSE_OPTION(shift).hidden(),
              CLI_PARSE_OPTION(also));
}

struct Run {
  std::string program;
  std::vector<std::string> args;
};
constexpr auto cli_parse_record(std::type_identity<Run>) {
  return describe("run")
      .about("Run a program")
      .fields(CLI_PARSE_POSITIONAL(program), CLI_PARSE_POSITIONAL(args).rest_of_line());
}

struct Push {
  std::optional<std::string> branch;
};
constexpr auto cli_parse_record(std::type_identity<Push>) {
  return describe("push").about("Push a branch").fields(CLI_PARSE_POSITIONAL(branch));
}

struct Prune {};
constexpr auto cli_parse_record(std::type_identity<Prune>) {
  return describe("prune").about("Prune stale branches").debug_as("PruneAll").hidden();
}

/// A record with fields and a required set, held as a Subcommands.
struct Remote {
  bool dry_run = false;
  cli_parse::record::Subcommands<Push, Prune> command;
};
constexpr auto cli_parse_record(std::type_identity<Remote>) {
  return describe("remote")
      .about("Manage remotes")
      .fields(CLI_PARSE_OPTION(dry_run), CLI_PARSE_SUBCOMMANDS(command));
}

/// The root: global options and an optional set, held as a std::variant.
struct Tool {
  std::uint32_t verbose = 0;
  std::optional<std::string> config;
  std::optional<std::variant<Add, Tune, Run, Remote>> command;
};
constexpr auto cli_parse_record(std::type_identity<Tool>) {
  return describe("tool")
      .about("A tool with every kind of field")
      .version("3.1")
      .fields(CLI_PARSE_OPTION(verbose).short_name('v').count().global(),
              CLI_PARSE_OPTION(config).global().env("TOOL_CONFIG").value_name("FILE"),
              CLI_PARSE_SUBCOMMANDS(command));
}

}  // namespace sample::tool
