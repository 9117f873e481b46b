// expect: does not compile
// expect first line: a_table_describes_another_record
#include <string>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Install {
  std::string package;
};
struct Remove {
  std::string package;
};
constexpr auto cli_parse_record(std::type_identity<Install>) {
  return cli_parse::record::describe<Install>("install").fields(CLI_PARSE_POSITIONAL(package));
}
// copied from Install's, and the record left as it was
constexpr auto cli_parse_record(std::type_identity<Remove>) {
  return cli_parse::record::describe<Install>("remove").fields(CLI_PARSE_POSITIONAL(package));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Remove>();
