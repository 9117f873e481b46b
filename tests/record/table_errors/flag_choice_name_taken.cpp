// expect: does not compile
// expect first line: rule two_arguments_share_a_long_option in Query::format
#include <array>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

enum class Format { Table, Json };
constexpr auto cli_parse_choices(std::type_identity<Format>) {
  return std::to_array<cli_parse::cmdline::Choice>({{"table", Format::Table}, {"json", Format::Json}});
}

// --json is a flag of the choice and an option of its own
struct Query {
  bool json_lines = false;
  Format format = Format::Table;
};
constexpr auto cli_parse_record(std::type_identity<Query>) {
  return cli_parse::record::describe("query").fields(CLI_PARSE_OPTION(json_lines).long_name("json"),
                                                     CLI_PARSE_FLAG_CHOICE(format));
}

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Query>();
