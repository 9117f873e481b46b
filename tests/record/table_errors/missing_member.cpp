// expect: does not compile
// expect line: 'pacakge'.*'app::Install'
#include <string>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Install {
  std::string package;
};
// the table names a member the record does not have
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return cli_parse::record::describe("install").fields(CLI_PARSE_POSITIONAL(pacakge));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Install>();
