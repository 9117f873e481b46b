// expect: does not compile
// expect first line: rule a_range_is_wider_than_its_type in Fetch::retries
#include <cstdint>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Fetch {
  std::uint32_t retries = 3;
};
// 5000000000 is no std::uint32_t
constexpr auto cli_parse_record(std::type_identity<Fetch>) {
  return cli_parse::record::describe("fetch").fields(
      CLI_PARSE_OPTION(retries).default_value("3").range(0, 5000000000));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Fetch>();
