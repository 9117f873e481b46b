// A program built on the harness whose cases carry each control character (U+0000 to U+001F and DEL)
// everywhere a report repeats text: in the case's name, its output, its failure message and the
// reason it is ignored. report_escapes_test.py reads its JSON and JUnit reports with real parsers.
//
// For each character C, with XX its code in two hex digits:
//   "fXX [C]"  writes "[C]" and fails with the message "[C]"
//   "iXX [C]"  is ignored because "[C]"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "cli_parse/harness/case.hpp"
#include "cli_parse/harness/console.hpp"

namespace {

constexpr std::array<unsigned char, 33> kControls = [] {
  std::array<unsigned char, 33> codes{};
  for (unsigned char c = 0; c < 0x20; ++c) codes[c] = c;
  codes[0x20] = 0x7F;
  return codes;
}();

constexpr char hex_digit(unsigned value) { return "0123456789abcdef"[value & 0xFu]; }

template <char Prefix, unsigned char Code>
struct Named {
  // "fXX [C]" without a terminator (C may be NUL)
  static constexpr char kName[] = {
      Prefix, hex_digit(Code >> 4u), hex_digit(Code), ' ', '[', static_cast<char>(Code), ']'};
  static constexpr std::string_view name() { return {kName, sizeof kName}; }
  static constexpr std::string_view bracketed() { return name().substr(4); }
};

template <unsigned char Code>
void writes_and_fails() {
  constexpr std::string_view text = Named<'f', Code>::bracketed();
  cli_parse::harness::case_output() << text;
  cli_parse::harness::fail(std::string(text));
}

void never_runs() { cli_parse::harness::fail("an ignored case ran"); }

template <std::size_t... I>
constexpr auto make_cases(std::index_sequence<I...>) {
  constexpr std::size_t n = sizeof...(I);
  std::array<cli_parse::harness::CaseDescriptor, 2 * n> cases{};
  std::size_t i = 0;
  // every "f" name sorts before every "i" name, and within each the codes ascend
  ((cases[i++] = {.name = Named<'f', kControls[I]>::name(), .function = writes_and_fails<kControls[I]>}),
   ...);
  ((cases[i++] = {.name = Named<'i', kControls[I]>::name(),
                  .ignored = true,
                  .ignore_message = Named<'i', kControls[I]>::bracketed(),
                  .function = never_runs}),
   ...);
  return cases;
}

constexpr auto kCases = make_cases(std::make_index_sequence<kControls.size()>());
static_assert(cli_parse::harness::is_sorted_and_unique(kCases));

}  // namespace

int main(int argc, char** argv) { return cli_parse::harness::run_main(kCases, argc, argv); }
