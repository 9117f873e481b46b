// expect: does not compile
// expect line: the_command_breaks_a_rule_of_the_parser.*app::Install
#include <cstdint>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Install {
  std::uint32_t jobs = 4;
};
// a rule of the parser's, found on the root's whole command
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return cli_parse::record::describe<Install>("install").fields(
      CLI_PARSE_OPTION(Install, jobs).default_value("four"));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Install>();
