#pragma once
// The registry of the conformance cases: one descriptor per row of case_table.def, in its order
// (ascending by name), each running the case's body on the case's words.
//
// Each case is listed at the position recorded for it in `tests\cli_parse` (listings and JSON
// discovery report these), with the name starting at column 4.

#include <array>
#include <cstdint>
#include <string_view>

#include "cli_parse/case_table.hpp"
#include "cli_parse/cases.hpp"
#include "cli_parse/harness/case.hpp"

namespace vesk::suite {
namespace detail {

/// The descriptor of an integration case `name` on `line` of the case file, run by `function`.
consteval cli_parse::harness::CaseDescriptor case_at(std::string_view name, std::uint32_t line,
                                                     void (*function)()) {
  return cli_parse::harness::CaseDescriptor{
      .name = name,
      .source_file = "tests\\cli_parse",
      .start_line = line,
      .start_col = 4,
      .end_line = line,
      .end_col = 4 + static_cast<std::uint32_t>(name.size()),
      .ignored = false,
      .ignore_message = {},
      .expected = cli_parse::harness::Outcome::Pass,
      .compile_only = false,
      .no_run = false,
      .kind = cli_parse::harness::CaseKind::Integration,
      .function = function,
  };
}

}  // namespace detail

/// Every conformance case, ascending in byte order of name.
inline constexpr std::array kRegistry = {
#define CLI_PARSE_CASE(name, line, ...) detail::case_at(#name, line, [] { cases::name(case_words::name); }),
#include "cli_parse/case_table.def"
#undef CLI_PARSE_CASE
};

static_assert(cli_parse::harness::is_sorted_and_unique(kRegistry));

}  // namespace vesk::suite
