// expect: compiles
// The tables of the other files here, each with its fault mended.
#include <cstdint>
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

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Install>();
