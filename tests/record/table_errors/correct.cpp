// expect: compiles
// The tables of the other files here, each with its fault mended.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Install {
  std::string package;
  bool dry_run = false;
  bool simulate = false;
  bool keep = false;
  std::uint32_t jobs = 4;
};
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return cli_parse::record::describe("install").fields(
      CLI_PARSE_POSITIONAL(package), CLI_PARSE_OPTION(dry_run).short_name('n'),
      CLI_PARSE_OPTION(simulate).long_name("simulate").short_name('s'),
      CLI_PARSE_OPTION(keep).conflicts_with("dry_run"), CLI_PARSE_OPTION(jobs).default_value("4"));
}

// required_optional.cpp and range_on_text.cpp: a required plain value, a range on a number
struct Tool {
  std::string name;
  std::optional<std::uint32_t> level;
  static constexpr auto cli_parse_record = cli_parse::record::describe(
      "tool", CLI_PARSE_OPTION(name).required(), CLI_PARSE_OPTION(level).range(1, 9));
};

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Install>();
[[maybe_unused]] constexpr auto kTool = cli_parse::record::command<app::Tool>();
