#pragma once
// The conformance cases as data: each case's name, recorded line and command line, taken from the
// rows of case_table.def. Constant, so the registry, the benchmarks and the tests can check what they
// take from it while compiling.
//
//   for (const vesk::suite::CaseRow& row : vesk::suite::kCases) parse(row.words);
//   vesk::suite::case_words::parse_setup          // {"vesk", "setup", "testid"}
//   vesk::suite::kCases[vesk::suite::case_index("parse_setup")]

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vesk::suite {

/// A command line: the program name, then the words.
using Words = std::span<const std::string_view>;

/// Each case's command line under the case's own name.
namespace case_words {
#define CLI_PARSE_CASE(name, line, ...) inline constexpr std::string_view name[] = {__VA_ARGS__};
#include "cli_parse/case_table.def"
#undef CLI_PARSE_CASE
}  // namespace case_words

/// One case: its name, the line its name is recorded at in `tests\cli_parse`, and its command line.
struct CaseRow {
  std::string_view name;
  std::uint32_t line = 0;
  Words words;
};

/// Every case, ascending in byte order of name.
inline constexpr std::array kCases = {
#define CLI_PARSE_CASE(name, line, ...) CaseRow{#name, line, case_words::name},
#include "cli_parse/case_table.def"
#undef CLI_PARSE_CASE
};

/// Whether `a` comes before `b` in byte order.
constexpr bool byte_order_before(std::string_view a, std::string_view b) noexcept {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

/// The position of the case `name` in kCases, or kCases.size() when no case has that name.
constexpr std::size_t find_case(std::string_view name) noexcept {
  std::size_t i = 0;
  while (i < kCases.size() && kCases[i].name != name) ++i;
  return i;
}

/// The position of the case `name` in kCases; a name no row has does not compile.
consteval std::size_t case_index(std::string_view name) {
  const std::size_t i = find_case(name);
  if (i == kCases.size()) throw "no row of cli_parse/case_table.def has this name";
  return i;
}

/// A case named in code, found in the table while compiling: `words_of("parse_setup")`.
class CaseName {
 public:
  /// The case `name`; a name no row has does not compile.
  consteval CaseName(const char* name)  // NOLINT(google-explicit-constructor): written as a literal
      : index_(case_index(name)) {}

  /// The case's row.
  constexpr const CaseRow& row() const noexcept { return kCases[index_]; }
  /// Its position in kCases.
  constexpr std::size_t index() const noexcept { return index_; }

 private:
  std::size_t index_;
};

namespace detail {

consteval bool names_ascend() {
  for (std::size_t i = 1; i < kCases.size(); ++i)
    if (!byte_order_before(kCases[i - 1].name, kCases[i].name)) return false;
  return true;
}

consteval bool lines_distinct() {
  for (std::size_t i = 0; i < kCases.size(); ++i)
    for (std::size_t k = i + 1; k < kCases.size(); ++k)
      if (kCases[i].line == kCases[k].line) return false;
  return true;
}

consteval bool lines_begin_with_the_program() {
  for (const CaseRow& row : kCases)
    if (row.words.empty() || row.words.front() != "vesk") return false;
  return true;
}

}  // namespace detail

static_assert(detail::names_ascend(),
              "case_table.def: rows must ascend in byte order of name, each name once");
static_assert(detail::lines_distinct(), "case_table.def: two cases are recorded on the same line");
static_assert(detail::lines_begin_with_the_program(), "case_table.def: a command line begins with \"vesk\"");

}  // namespace vesk::suite
