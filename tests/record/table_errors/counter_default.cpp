// expect: does not compile
// expect first line: rule a_flag_that_cannot_be_negated_has_a_default_value in Tool::verbose
#include <cstdint>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Tool {
  std::uint32_t verbose = 0;
};
// a counting flag is 0 unless given: a default could never be undone
constexpr auto cli_parse_record(std::type_identity<Tool>) {
  return cli_parse::record::describe("tool").fields(
      CLI_PARSE_OPTION(verbose).short_name('v').count().default_value("1"));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Tool>();
