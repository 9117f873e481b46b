// expect: does not compile
// expect line: a_flag_or_an_optional_field_is_never_required.*Tool::name
#include <optional>
#include <string>

#include "cli_parse/record/declaration.hpp"

namespace app {

// an optional field may be left out: it cannot be required too
struct Tool {
  std::optional<std::string> name;
  static constexpr auto cli_parse_record =
      cli_parse::record::describe("tool", CLI_PARSE_OPTION(name).required());
};

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Tool>();
