/*
 * Supplies registries of cases with known outcomes, for tests to run through the harness and
 * compare with its reports. One constant table holds functions that pass, print, fail a check or
 * throw, another holds a single case with awkward text, and make_registry generates numbered cases
 * at run time. raise_site and raised_at call an entry of the first table directly and yield the
 * place where its Failure arose, so expected positions follow the code.
 */
#include "fixture.hpp"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "cli_parse/harness/console.hpp"

namespace harness_test {
namespace {

void check_eq_fails() { cli_parse::harness::check_eq_texts(false, "\"spin\"", "\"stop\""); }
void check_fails() { cli_parse::harness::check(1 + 1 == 3, "1 + 1 == 3"); }
// The line of the fail() call below; the location tests compare against it.
constexpr std::uint_least32_t kFailLine = __LINE__ + 3;
void fails_with_failure() {
  cli_parse::harness::case_output() << "before the failure\n";
  cli_parse::harness::fail("the widget did not spin");
}
void ignored_case() { cli_parse::harness::case_output() << "ignored case ran\n"; }
void passes() {}
void passes_with_output() { cli_parse::harness::case_output() << "hello from a case\n"; }
void throws_int() { throw 42; }
void throws_runtime_error() { throw std::runtime_error("disk on fire"); }

constexpr cli_parse::harness::CaseDescriptor kFixture[] = {
    {.name = "check_eq_fails",
     .source_file = "tests/fixture.rs",
     .start_line = 3,
     .function = check_eq_fails},
    {.name = "check_fails", .source_file = "tests/fixture.rs", .start_line = 4, .function = check_fails},
    {.name = "fails_with_failure",
     .source_file = "tests/fixture.rs",
     .start_line = 5,
     .function = fails_with_failure},
    {.name = "ignored_case",
     .source_file = "tests/fixture.rs",
     .start_line = 6,
     .ignored = true,
     .ignore_message = "needs a network",
     .function = ignored_case},
    {.name = "ignored_plain", .source_file = "tests/fixture.rs", .ignored = true, .function = passes},
    {.name = "passes",
     .source_file = "tests/fixture.rs",
     .start_line = 21,
     .start_col = 4,
     .end_line = 21,
     .end_col = 10,
     .function = passes},
    {.name = "passes_with_output", .source_file = "tests/fixture.rs", .function = passes_with_output},
    {.name = "throws_int",
     .source_file = "tests/fixture.rs",
     .kind = cli_parse::harness::CaseKind::Unit,
     .function = throws_int},
    {.name = "throws_runtime_error", .source_file = "tests/fixture.rs", .function = throws_runtime_error},
};
// A duplicate name or an entry out of name order stops the build here.
static_assert(cli_parse::harness::is_sorted_and_unique(kFixture));

}  // namespace

// kFailLine is its own line number plus three, so the fail() call must stay exactly three lines
// below that constant; a line added or removed between them makes this value wrong.
const std::uint_least32_t kFailsWithFailureLine = kFailLine;

std::span<const cli_parse::harness::CaseDescriptor> fixture() { return kFixture; }

namespace {

// A blank, a backslash or the closing quote must follow each hex escape, since the escape would
// otherwise swallow following hex digits, such as the "de" of "del".
void nasty_failure() {
  cli_parse::harness::case_output() << "out \"quoted\" \x01\n";
  cli_parse::harness::fail(
      "quote \" backslash \\ newline \n tab \t bell \x07 del \x7f bad \xff\xfe caf\xC3\xA9 ]]> <&>'");
}

constexpr cli_parse::harness::CaseDescriptor kNasty[] = {
    {.name = "odd \"name\"\\", .ignore_message = "", .function = nasty_failure},
};

}  // namespace

std::span<const cli_parse::harness::CaseDescriptor> nasty() { return kNasty; }

std::source_location raise_site(std::string_view name) {
  const auto* it = std::find_if(std::begin(kFixture), std::end(kFixture),
                                [&](const cli_parse::harness::CaseDescriptor& c) { return c.name == name; });
  if (it == std::end(kFixture)) throw std::logic_error("no fixture case named " + std::string(name));
  // case_output() outside a run is std::cout: keep what the case writes out of the test log.
  std::ostringstream swallowed;
  // The destructor puts the old buffer back on a return and on a throw alike. Being declared after
  // `swallowed`, this object is destroyed first, so std::cout never points at a dead buffer.
  struct Restore {
    std::streambuf* saved;
    ~Restore() { std::cout.rdbuf(saved); }
  } restore{std::cout.rdbuf(swallowed.rdbuf())};
  try {
    // Only a Failure is caught: what throws_int or throws_runtime_error raises passes on to the
    // caller.
    it->function();
  } catch (const cli_parse::harness::Failure& failure) {
    return failure.where();
  }
  throw std::logic_error("fixture case did not raise a Failure: " + std::string(name));
}

std::string raised_at(std::string_view name) {
  const std::source_location site = raise_site(name);
  return std::string(site.file_name()) + ":" + std::to_string(site.line()) + ":" +
         std::to_string(site.column());
}

OwnedRegistry make_registry(std::size_t count, void (*function)()) {
  OwnedRegistry registry;
  registry.names.reserve(count);  // the descriptors point into these strings
  for (std::size_t i = 0; i < count; ++i) {
    std::string number = std::to_string(i);
    // Pads to three digits: 7 gets two zeros and becomes c007, 1234 gets none and becomes c1234.
    // Name order therefore matches number order only up to 1000 cases.
    registry.names.push_back("c" + std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number);
  }
  // Starts once `names` is complete, so no later growth can move a string that a descriptor refers
  // to. Moving the registry keeps these references good; a copy's descriptors would still refer to
  // the original's strings.
  for (const std::string& name : registry.names) {
    registry.cases.push_back({.name = name, .source_file = "generated", .function = function});
  }
  return registry;
}

}  // namespace harness_test
