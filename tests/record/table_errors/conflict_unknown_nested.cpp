// expect: does not compile
// expect first line: rule a_conflict_names_an_undeclared_argument in Remove::keep_config
#include <string>
#include <type_traits>
#include <variant>

#include "cli_parse/record/declaration.hpp"

namespace app {

struct Remove {
  bool purge = false;
  bool keep_config = false;
};
inline constexpr std::string_view kConflicts[] = {"purge", "verbose"};
// "verbose" is a field of the root, not of Remove: a record's conflicts are among its own fields
constexpr auto cli_parse_record(std::type_identity<Remove>) {
  return cli_parse::record::describe("remove").fields(
      CLI_PARSE_OPTION(purge), CLI_PARSE_OPTION(keep_config).conflicts_with_all(kConflicts));
}

struct Options {
  bool verbose = false;
  std::variant<Remove> command;
};
constexpr auto cli_parse_record(std::type_identity<Options>) {
  return cli_parse::record::describe("tool").fields(CLI_PARSE_OPTION(verbose).global(),
                                                    CLI_PARSE_SUBCOMMANDS(command));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Options>();
