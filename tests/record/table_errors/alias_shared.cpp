// expect: does not compile
// expect first line: rule two_arguments_share_a_long_option in Install::simulate
#include <string>
#include <string_view>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Install {
  bool dry_run = false;
  bool simulate = false;
};
inline constexpr std::string_view kSimulateAliases[] = {"dry-run"};
// --simulate answers to --dry-run as well, which the first field is: the parser's rule, aliases included
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return cli_parse::record::describe("install").fields(CLI_PARSE_OPTION(dry_run),
                                                       CLI_PARSE_OPTION(simulate).aliases(kSimulateAliases));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Install>();
