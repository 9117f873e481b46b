// A program built on the harness as another project would build one: a case of every outcome, names
// awkward to carry through a command line, a CMake script or XML. Its JUnit report is read back by a real
// JUnit reader (junit_consumer_test.py); the installed package's test builds it alone, with CTest cases.

#include <ostream>
#include <stdexcept>

#include "cli_parse/harness/case.hpp"
#include "cli_parse/harness/console.hpp"

namespace {

void passes() { cli_parse::harness::check(1 + 1 == 2, "1 + 1 == 2"); }
void writes_and_passes() { cli_parse::harness::case_output() << "hello from a case\n"; }
void writes_and_fails() {
  cli_parse::harness::case_output() << "comparing the two\n";
  cli_parse::harness::check_eq_texts(false, "\"spin\"", "\"stop\"");
}
void throws() { throw std::runtime_error("disk on fire"); }
void never_runs() { cli_parse::harness::fail("an ignored case ran"); }

constexpr cli_parse::harness::CaseDescriptor at(std::string_view name, std::uint32_t line,
                                                void (*function)()) {
  return {.name = name,
          .source_file = "tests/harness/sample_cases/sample_cases.cpp",
          .start_line = line,
          .start_col = 1,
          .end_line = line,
          .end_col = 1,
          .function = function};
}

constexpr cli_parse::harness::CaseDescriptor ignored(std::string_view name, std::string_view why) {
  cli_parse::harness::CaseDescriptor descriptor = at(name, 20, never_runs);
  descriptor.ignored = true;
  descriptor.ignore_message = why;
  return descriptor;
}

// Ascending in byte order of name, as every registry is.
constexpr cli_parse::harness::CaseDescriptor kCases[] = {
    at("-starts with a dash", 13, passes),
    at("brackets ]=] ]==] [[x]] and a ;semicolon", 13, passes),
    at("cost ${x} $ENV{HOME} back\\slash \"quoted\"", 13, passes),
    at("fails_comparing", 15, writes_and_fails),
    at("fails_throwing", 19, throws),
    ignored("ignored", "waits for the next release"),
    at("passes", 13, passes),
    at("passes_writing", 14, writes_and_passes),
    at("xml <&>'", 13, passes),
};
static_assert(cli_parse::harness::is_sorted_and_unique(kCases));

}  // namespace

int main(int argc, char** argv) { return cli_parse::harness::run_main(kCases, argc, argv); }
