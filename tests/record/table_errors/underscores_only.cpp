// expect: does not compile
// expect first line: "__".*a_name_is_underscores_alone|a_name_is_underscores_alone.*"__"
#include <string>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Query {
  std::string __;
};
// nothing is left of the name once its underscores are dropped
constexpr auto cli_parse_record(std::type_identity<Query>) {
  return cli_parse::record::describe("query").fields(CLI_PARSE_OPTION(__));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Query>();
