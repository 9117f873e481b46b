// expect: does not compile
// expect first line: rule two_arguments_share_a_long_option in Query::class_
#include <string>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Query {
  std::string klass;
  std::string class_;
};
// class_ is --class once its underscore is dropped, which the first field already is
constexpr auto cli_parse_record(std::type_identity<Query>) {
  return cli_parse::record::describe("query").fields(CLI_PARSE_OPTION(klass).long_name("class"),
                                                     CLI_PARSE_OPTION(class_));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Query>();
