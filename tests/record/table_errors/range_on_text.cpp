// expect: does not compile
// expect line: only_a_whole_number_has_a_range.*Tool::name
#include <string>

#include "cli_parse/record/declaration.hpp"

namespace app {

// a range bounds a number, and text is none
struct Tool {
  std::string name;
  static constexpr auto cli_parse_record =
      cli_parse::record::describe("tool", CLI_PARSE_OPTION(name).range(1, 9));
};

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Tool>();
