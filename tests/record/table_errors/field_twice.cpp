// expect: does not compile
// expect first line: rule two_arguments_share_an_id in Install::package
#include <string>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Install {
  std::string package;
};
// one member, declared twice
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return cli_parse::record::describe("install").fields(CLI_PARSE_POSITIONAL(package),
                                                       CLI_PARSE_OPTION(package));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Install>();
