// expect: does not compile, two_arguments_share_a_long_option, "report", "json"
#include <array>
#include <type_traits>

#include "cli_parse/cmdline/handle.hpp"

namespace cl = cli_parse::cmdline;

enum class Format { Table, Json };
constexpr auto cli_parse_choices(std::type_identity<Format>) {
  return std::to_array<cl::Choice>({{"table", Format::Table}, {"json", Format::Json}});
}

// --json is a flag of the choice and a flag of its own
constexpr auto kJsonLines = cl::flag<"json_lines">().long_name("json");
constexpr auto kFormat = cl::flag_choice<"format", Format>();
constexpr cl::Args kArgs{kJsonLines, kFormat};
[[maybe_unused]] constexpr auto kRoot = cl::Command("report").args(kArgs.table()).groups(kArgs.groups());
