// expect: does not compile
// expect first line: rule a_conflict_names_an_undeclared_argument in Remove::keep_config
#include <string>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Remove {
  bool purge = false;
  bool keep_config = false;
};
// "purg" is no field of Remove
constexpr auto cli_parse_record(std::type_identity<Remove>) {
  return cli_parse::record::describe("remove").fields(CLI_PARSE_OPTION(purge),
                                                      CLI_PARSE_OPTION(keep_config).conflicts_with("purg"));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Remove>();
