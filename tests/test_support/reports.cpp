/*
 * Runs the harness in-process and picks its text reports apart for tests. run_harness collects
 * both output streams as strings, and the functions that read whole reports split them with
 * lines() before matching each line. result_line passes its find through mask_time, so the outcome
 * can be compared with a fixed string.
 */
#include "test_support/reports.hpp"

#include <sstream>

#include "cli_parse/harness/console.hpp"
#include "test_support/pattern.hpp"

namespace test_support {

HarnessRun run_harness(std::span<const cli_parse::harness::CaseDescriptor> registry,
                       std::vector<std::string_view> args) {
  args.insert(args.begin(), "cli_parse");
  std::ostringstream out;
  std::ostringstream err;
  HarnessRun run;
  run.status = cli_parse::harness::run(registry, args, out, err);
  run.out = std::move(out).str();
  run.err = std::move(err).str();
  return run;
}

std::string mask_time(const std::string& report) {
  static const Pattern time(R"(finished in \d+\.\d\ds)");
  return time.replace(report, "finished in X.XXs");
}

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> result;
  while (!text.empty()) {
    const auto end = text.find('\n');
    result.emplace_back(text.substr(0, end));
    // A last line without a line break is kept, while a break at the very end adds no empty line:
    // "a\n\nb" gives "a", "" and "b", but "a\n" gives just "a".
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return result;
}

std::vector<std::pair<std::string, std::string>> pretty_results(std::string_view report) {
  static const Pattern line_pattern(R"(^test (\S+) \.\.\. (.*)$)");
  std::vector<std::pair<std::string, std::string>> results;
  for (const std::string& line : lines(report)) {
    if (auto match = line_pattern.match(line))
      results.emplace_back(std::move((*match)[1]), std::move((*match)[2]));
  }
  return results;
}

std::vector<std::string> failure_names(std::string_view report) {
  // The names follow the second "failures:" heading, one per line, four spaces in.
  const auto heading = report.rfind("\nfailures:\n");
  if (heading == std::string_view::npos) return {};
  std::vector<std::string> names;
  // The heading is 11 characters long with both its line breaks, so this starts at the first name.
  // The first line without the indent, such as a blank one, ends the list.
  for (const std::string& line : lines(report.substr(heading + 11))) {
    if (!line.starts_with("    ")) break;
    names.push_back(line.substr(4));
  }
  return names;
}

std::string result_line(const std::string& report) {
  for (const std::string& line : lines(report)) {
    if (line.starts_with("test result: ")) return mask_time(line);
  }
  return "";
}

}  // namespace test_support
