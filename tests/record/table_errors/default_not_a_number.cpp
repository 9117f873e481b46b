// expect: does not compile
// expect first line: rule the_default_value_does_not_parse_as_the_value_type in Install::jobs
#include <cstdint>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Install {
  std::uint32_t jobs = 4;
};
// a rule of the parser's, which the record layer names in the field's member
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return cli_parse::record::describe("install").fields(CLI_PARSE_OPTION(jobs).default_value("four"));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Install>();
