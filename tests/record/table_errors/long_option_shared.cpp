// expect: does not compile
// expect first line: rule two_arguments_share_a_long_option in Install::simulate
#include <string>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Install {
  bool dry_run = false;
  bool simulate = false;
};
// --dry-run twice: the second field's long option is set to the first's
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return cli_parse::record::describe("install").fields(CLI_PARSE_OPTION(dry_run),
                                                       CLI_PARSE_OPTION(simulate).long_name("dry-run"));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Install>();
