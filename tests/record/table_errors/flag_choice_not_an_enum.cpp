// expect: does not compile
// expect line: a_flag_choice_is_held_as_an_enum.*Query::format
#include <string>

#include "cli_parse/record/declaration.hpp"

namespace app {

// the flags stand for the values of an enum, and text is none
struct Query {
  std::string format;
  static constexpr auto cli_parse_record =
      cli_parse::record::describe("query", CLI_PARSE_FLAG_CHOICE(format));
};

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Query>();
