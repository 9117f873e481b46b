#pragma once
// The one interface every report format implements. A formatter only writes text: the
// counting and the deciding are done before it is called.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/harness/case.hpp"
#include "cli_parse/harness/options.hpp"
#include "cli_parse/harness/output.hpp"
#include "cli_parse/harness/runner.hpp"

namespace cli_parse::harness {

/// A case's name with the output it captured.
struct NamedOutput {
  std::string_view name{};
  std::string output{};
};

/// The totals of a finished run and the captured output the summary shows.
struct RunSummary {
  std::size_t passed = 0;
  std::size_t failed = 0;
  std::size_t ignored = 0;
  std::size_t measured = 0;
  std::size_t filtered_out = 0;
  std::chrono::nanoseconds elapsed{};
  /// Every failed case, in ascending name order.
  std::vector<NamedOutput> failures{};
  /// With --show-output, the passing cases that wrote output, in ascending name order.
  std::vector<NamedOutput> successes{};

  /// True when no case failed.
  bool ok() const noexcept { return failed == 0; }
};

/// The totals of a --list.
struct ListSummary {
  std::size_t cases = 0;
  std::size_t ignored = 0;
};

/// Choices that change how results are written but not what they are.
struct FormatterSettings {
  bool color = false;
  bool report_time = false;
  bool show_output = false;
  /// Cases run one at a time, so a case's line can be started before it runs.
  bool one_thread = false;
  /// The program's name without its directory: the JUnit report's suite, and the class of its cases.
  std::string program = "cli_parse";
};

/// Writes a run or a listing in one format.
class Formatter {
 public:
  virtual ~Formatter() = default;

  /// Before the first listed case.
  virtual void write_list_start() = 0;
  /// One listed case.
  virtual void write_list_entry(const CaseDescriptor& descriptor) = 0;
  /// After the last listed case.
  virtual void write_list_end(const ListSummary& summary) = 0;

  /// Before any case runs.
  virtual void write_run_start(const RunStarted& event) = 0;
  /// When a case starts.
  virtual void write_case_start(const CaseDescriptor& descriptor) = 0;
  /// When a case has finished.
  virtual void write_case_result(const CaseResult& result) = 0;
  /// After the last case, with the totals.
  virtual void write_run_end(const RunSummary& summary) = 0;
};

/// The formatter for `format`, writing to `out`, which must outlive it.
std::unique_ptr<Formatter> make_formatter(Format format, Output& out, const FormatterSettings& settings);

}  // namespace cli_parse::harness
