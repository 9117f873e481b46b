// The JUnit report: well formed whatever the text, with the right counts, times, source places and
// the run's moment and host.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_parse/harness/console.hpp"
#include "fixture.hpp"
#include "test_support/checkers.hpp"
#include "test_support/pattern.hpp"
#include "test_support/reports.hpp"

namespace {

using harness_test::fixture;
using harness_test::raised_at;
using test_support::run_harness;

// A JUnit report with the run's own facts (times, the moment, the host) masked.
std::string junit_masked(std::string report) {
  // Six decimals are required, so a time in another shape stays unmasked and fails the comparison.
  // The pattern cannot hit the timestamp attribute, where "stamp" and not an equals sign follows
  // "time".
  static const test_support::Pattern time(R"(time="\d+\.\d{6}")");
  static const test_support::Pattern timestamp(R"(timestamp="\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+00:00")");
  static const test_support::Pattern hostname(R"(hostname="[^"]+")");
  report = time.replace(report, "time=\"T\"");
  report = timestamp.replace(report, "timestamp=\"S\"");
  return hostname.replace(report, "hostname=\"H\"");
}

// The size passed is one less than the array, so the last byte stays zero and the name is
// terminated even if it was cut short.
std::string this_host() {
  char name[256] = {};
  EXPECT_EQ(::gethostname(name, sizeof name - 1), 0);
  return name;
}

TEST(Junit, FullRunIsWellFormedWithTheRightCounts) {
  // Rounded down because the report's timestamp has whole seconds: a run begun at 12:00:05.9 is
  // stamped 12:00:05, which would otherwise seem to precede this moment.
  const auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto run = run_harness(fixture(), {"--format", "junit", "--test-threads", "1"});
  const auto after = std::chrono::system_clock::now();
  // The five failing cases make the whole run return 101.
  EXPECT_EQ(run.status, 101);
  // The nine cases are five failures, two skipped and two passed. Cases that throw an int or a
  // runtime_error count as failures, so errors stays 0.
  EXPECT_TRUE(junit_masked(run.out).starts_with(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<testsuites name=\"cli_parse\" tests=\"9\" failures=\"5\" errors=\"0\" skipped=\"2\" time=\"T\">\n"
      "<testsuite name=\"cli_parse\" tests=\"9\" failures=\"5\" errors=\"0\" skipped=\"2\" time=\"T\" "
      "timestamp=\"S\" hostname=\"H\">\n"))
      << run.out;

  const auto document = test_support::parse_xml_document(run.out);
  ASSERT_TRUE(document.has_value()) << document.error();
  ASSERT_EQ(document->name, "testsuites");
  const auto suites = document->children_named("testsuite");
  ASSERT_EQ(suites.size(), 1u);
  // This reference, like the pointers collected below, leads into `document`, which has to stay
  // alive and unchanged while they are used.
  const test_support::XmlElement& suite = *suites[0];
  EXPECT_EQ(suite.attribute("hostname"), this_host());
  // The timestamp is the run's start, to the second, in UTC.
  std::tm parts{};
  std::istringstream stamp(suite.attribute("timestamp"));
  // The format ends at the seconds, so the "+00:00" is left unread here; the masking pattern above
  // is what demands that offset.
  stamp >> std::get_time(&parts, "%Y-%m-%dT%H:%M:%S");
  ASSERT_FALSE(stamp.fail()) << suite.attribute("timestamp");
  // Built from calendar fields as a UTC time point, so the machine's time zone plays no part.
  // std::tm counts years from 1900 and months from 0, hence the two corrections.
  const auto started = std::chrono::sys_days(std::chrono::year_month_day(
                           std::chrono::year(parts.tm_year + 1900),
                           std::chrono::month(static_cast<unsigned>(parts.tm_mon + 1)),
                           std::chrono::day(static_cast<unsigned>(parts.tm_mday)))) +
                       std::chrono::hours(parts.tm_hour) + std::chrono::minutes(parts.tm_min) +
                       std::chrono::seconds(parts.tm_sec);
  EXPECT_LE(before, started);
  EXPECT_LE(started, after);

  std::vector<std::string> names;
  // Indexes the elements by name for the lookups below; `at` throws if a case is absent, where
  // operator[] would give a null pointer.
  std::map<std::string, const test_support::XmlElement*> cases;
  for (const auto* testcase : suite.children_named("testcase")) {
    names.push_back(testcase->attribute("name"));
    cases[names.back()] = testcase;
    // Every case is grouped under the program that ran it.
    EXPECT_EQ(testcase->attribute("classname"), "cli_parse") << names.back();
    EXPECT_EQ(testcase->attribute("file"), "tests/fixture.rs") << names.back();
  }
  // Also fixes the order: with one thread, the cases appear in the registry's order.
  EXPECT_EQ(names, (std::vector<std::string>{"check_eq_fails", "check_fails", "fails_with_failure",
                                             "ignored_case", "ignored_plain", "passes", "passes_with_output",
                                             "throws_int", "throws_runtime_error"}));

  // A failure: a one-line message, and a body with the whole message and where the check failed.
  const auto eq_failure = cases.at("check_eq_fails")->children_named("failure");
  ASSERT_EQ(eq_failure.size(), 1u);
  // The attribute carries only the first line of the message; the left and right values appear in
  // the body alone.
  EXPECT_EQ(eq_failure[0]->attribute("message"), "assertion `left == right` failed");
  EXPECT_EQ(eq_failure[0]->attribute("type"), "assert");
  // The position comes from raised_at, which runs the same function outside the harness, so edits
  // to the fixture that move the check need no change here.
  EXPECT_EQ(eq_failure[0]->text,
            "case 'check_eq_fails' failed at " + raised_at("check_eq_fails") +
                ":\nassertion `left == right` failed\n  left: \"spin\"\n right: \"stop\"\n");
  // What the case wrote is its output; the failure is not repeated there, and a case that wrote
  // nothing has none.
  EXPECT_TRUE(cases.at("check_eq_fails")->children_named("system-out").empty());
  const auto written = cases.at("fails_with_failure")->children_named("system-out");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0]->text, "before the failure\n");
  EXPECT_EQ(cases.at("fails_with_failure")->children_named("failure")[0]->text,
            "case 'fails_with_failure' failed at " + raised_at("fails_with_failure") +
                ":\nthe widget did not spin\n");
  // What a case throws on its own has no position, and says so in its type.
  const auto thrown = cases.at("throws_runtime_error")->children_named("failure");
  ASSERT_EQ(thrown.size(), 1u);
  EXPECT_EQ(thrown[0]->attribute("message"), "disk on fire");
  EXPECT_EQ(thrown[0]->attribute("type"), "exception");
  EXPECT_EQ(thrown[0]->text, "case 'throws_runtime_error' failed:\ndisk on fire\n");
  // Counts the failure elements themselves, so that the total announced in the header is checked
  // against what the suite really contains.
  std::size_t failures = 0;
  for (const auto& [name, testcase] : cases) failures += testcase->children_named("failure").size();
  EXPECT_EQ(failures, 5u);

  // An ignored case is a skipped test case, with its reason when it has one.
  const auto skipped = cases.at("ignored_case")->children_named("skipped");
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0]->attribute("message"), "needs a network");
  EXPECT_EQ(cases.at("ignored_plain")->children_named("skipped").size(), 1u);

  const auto& tail = suite.children;
  // Guards the index below: with fewer than two children the unsigned subtraction would wrap round
  // to a huge value.
  ASSERT_GE(tail.size(), 2u);
  // The suite's own output elements have to come last, after all test cases, in this order.
  EXPECT_EQ(tail[tail.size() - 2].name, "system-out");
  EXPECT_EQ(tail.back().name, "system-err");
}

TEST(Junit, HostileTextStaysWellFormed) {
  const auto run = run_harness(harness_test::nasty(), {"--format", "junit"});
  const auto document = test_support::parse_xml_document(run.out);
  ASSERT_TRUE(document.has_value()) << document.error() << "\n" << run.out;
  const auto testcase = document->children_named("testsuite")[0]->children_named("testcase");
  ASSERT_EQ(testcase.size(), 1u);
  EXPECT_EQ(testcase[0]->attribute("name"), "odd \"name\"\\");
  // U+FFFD in UTF-8. It stands in for control characters that XML 1.0 cannot hold, even escaped,
  // and for bytes that are not UTF-8.
  const std::string replacement = "\xEF\xBF\xBD";
  const auto failure = testcase[0]->children_named("failure");
  ASSERT_EQ(failure.size(), 1u);
  // The message is cut at its first newline, and the blank before that newline is kept.
  EXPECT_EQ(failure[0]->attribute("message"), "quote \" backslash \\ newline ");
  // Tab, newline and \x7f are legal in XML 1.0 and survive, while \x07 is replaced. The bytes
  // \xff\xfe give two replacements, one for each byte, and the valid two-byte é is untouched. The
  // "]]>" must come back whole, although it would end a CDATA section.
  EXPECT_TRUE(failure[0]->text.ends_with("quote \" backslash \\ newline \n tab \t bell " + replacement +
                                         " del \x7f bad " + replacement + replacement +
                                         " caf\xC3\xA9 ]]> <&>'\n"))
      << failure[0]->text;
  EXPECT_EQ(testcase[0]->children_named("system-out")[0]->text, "out \"quoted\" " + replacement + "\n");
}

TEST(Junit, PassingRunHasSkippedAndEmptyTestcases) {
  // The two filters match parts of names and a case needs to match just one: "passes" picks passes
  // and passes_with_output, "ignored" picks ignored_case and ignored_plain, which makes the four
  // tests expected below.
  const auto run = run_harness(fixture(), {"--format", "junit", "--test-threads", "1", "passes", "ignored"});
  EXPECT_EQ(run.status, 0);
  // A descriptor without a start line gets no line attribute, as ignored_plain shows, and one
  // without an ignore message gets a bare skipped element. passes_with_output has no system-out
  // although it writes a line, so the output of a passing case is left out here.
  EXPECT_EQ(
      junit_masked(run.out),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<testsuites name=\"cli_parse\" tests=\"4\" failures=\"0\" errors=\"0\" skipped=\"2\" time=\"T\">\n"
      "<testsuite name=\"cli_parse\" tests=\"4\" failures=\"0\" errors=\"0\" skipped=\"2\" time=\"T\" "
      "timestamp=\"S\" hostname=\"H\">\n"
      "  <testcase classname=\"cli_parse\" name=\"ignored_case\" time=\"T\" file=\"tests/fixture.rs\" "
      "line=\"6\">\n"
      "    <skipped message=\"needs a network\"/>\n"
      "  </testcase>\n"
      "  <testcase classname=\"cli_parse\" name=\"ignored_plain\" time=\"T\" file=\"tests/fixture.rs\">\n"
      "    <skipped/>\n"
      "  </testcase>\n"
      "  <testcase classname=\"cli_parse\" name=\"passes\" time=\"T\" file=\"tests/fixture.rs\" "
      "line=\"21\"/>\n"
      "  <testcase classname=\"cli_parse\" name=\"passes_with_output\" time=\"T\" "
      "file=\"tests/fixture.rs\"/>\n"
      "  <system-out/>\n"
      "  <system-err/>\n"
      "</testsuite>\n"
      "</testsuites>\n");
}

// The program's name as the harness shows it: the JUnit suite and the class of its cases are its name
// as run, without its directory; the help's usage names it as it was run. With no name, "cli_parse".
TEST(Junit, SuiteIsNamedAfterTheProgram) {
  struct Row {
    std::string_view program;
    std::string_view name;  // as the XML decodes
    std::string_view usage;
  };
  const Row rows[] = {
      {"/opt/tools/bin/my_cases", "my_cases", "/opt/tools/bin/my_cases"},
      {"my_cases", "my_cases", "my_cases"},
      {"./odd <&\"> name", "odd <&\"> name", "./odd <&\"> name"},
      {"", "cli_parse", "cli_parse"},
      {"dir/", "cli_parse", "dir/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program);
    const std::string_view args[] = {row.program, "--format", "junit", "passes"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli_parse::harness::run(fixture(), args, out, err), 0) << err.str();
    const auto document = test_support::parse_xml_document(out.str());
    ASSERT_TRUE(document.has_value()) << document.error() << "\n" << out.str();
    EXPECT_EQ(document->attribute("name"), row.name);
    const auto suite = document->children_named("testsuite");
    ASSERT_EQ(suite.size(), 1u);
    EXPECT_EQ(suite[0]->attribute("name"), row.name);
    for (const auto* testcase : suite[0]->children_named("testcase")) {
      EXPECT_EQ(testcase->attribute("classname"), row.name);
    }
    const std::string_view help[] = {row.program, "--help"};
    std::ostringstream help_out;
    EXPECT_EQ(cli_parse::harness::run(fixture(), help, help_out, err), 0) << err.str();
    EXPECT_TRUE(help_out.str().starts_with("Usage: " + std::string(row.usage) + " [OPTIONS] [FILTERS...]\n"))
        << help_out.str();
  }
}

}  // namespace
