// expect: does not compile
// expect first line: rule two_arguments_share_a_short_option in Install::simulate
#include <string>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Install {
  bool dry_run = false;
  bool simulate = false;
};
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return cli_parse::record::describe("install").fields(CLI_PARSE_OPTION(dry_run).short_name('n'),
                                                       CLI_PARSE_OPTION(simulate).short_name('n'));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Install>();
