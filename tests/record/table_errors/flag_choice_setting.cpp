// expect: does not compile
// expect line: a_flag_choice_takes_a_heading_hidden_and_required_alone.*Query::format
#include <array>
#include <type_traits>

#include "cli_parse/record/declaration.hpp"

namespace app {

enum class Format { Table, Json };
constexpr auto cli_parse_choices(std::type_identity<Format>) {
  return std::to_array<cli_parse::cmdline::Choice>({{"table", Format::Table}, {"json", Format::Json}});
}

// a long option of its own would be no flag's: each flag is named by its choice
struct Query {
  Format format = Format::Table;
  static constexpr auto cli_parse_record =
      cli_parse::record::describe("query", CLI_PARSE_FLAG_CHOICE(format).long_name("output"));
};

}  // namespace app

[[maybe_unused]] constexpr auto kCommand = cli_parse::record::command<app::Query>();
