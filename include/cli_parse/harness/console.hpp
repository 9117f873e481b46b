#pragma once
// The harness's entry point: parse the command line, run or list the selected cases, and
// turn the outcome into an exit status.
//
//   constexpr cli_parse::harness::CaseDescriptor kCases[] = {...};
//   static_assert(cli_parse::harness::is_sorted_and_unique(kCases));
//   int main(int argc, char** argv) { return cli_parse::harness::run_main(kCases, argc, argv); }

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string_view>

#include "cli_parse/harness/case.hpp"
#include "cli_parse/harness/formatters/formatter.hpp"
#include "cli_parse/harness/output.hpp"
#include "cli_parse/harness/runner.hpp"
#include "cli_parse/support/text_style.hpp"

namespace cli_parse::harness {

/// Exit status of a run in which every selected case passed (or of --help and --list).
inline constexpr int kExitSuccess = 0;
/// Exit status when a case failed, the options were invalid, or the report could not be written.
inline constexpr int kExitFailure = 101;

/// Folds the events of a run into the summary and hands them to a formatter. Uncaptured
/// case output is written straight to the output and error streams.
class Console {
 public:
  /// Writes through `formatter`; `filtered_out` is how many cases the selection left out.
  Console(Formatter& formatter, Output& out, Output& err, std::size_t filtered_out, bool show_output);

  /// Takes the next event of the run.
  void handle(const Event& event);

  /// The totals so far; complete once RunFinished has been handled.
  const RunSummary& summary() const noexcept { return summary_; }

 private:
  void finish_case(const CaseResult& result);

  Formatter& formatter_;
  Output& out_;
  Output& err_;
  bool show_output_;
  RunSummary summary_;
};

/// Runs the cases of `registry` as `args` asks (args[0] is the program name), writing the
/// report to `out` and errors to `err`. Without --color, whether the report is coloured follows the
/// project's rule (support/text_style.hpp) from `out_is_terminal` and `environment`, which the
/// caller reads: run() itself looks at no environment variable.
/// Returns kExitSuccess or kExitFailure.
int run(std::span<const CaseDescriptor> registry, std::span<const std::string_view> args, Output& out,
        Output& err, bool out_is_terminal = false, const support::StyleEnvironment& environment = {});

/// `run` writing to standard streams of the caller's choosing.
int run(std::span<const CaseDescriptor> registry, std::span<const std::string_view> args, std::ostream& out,
        std::ostream& err, bool out_is_terminal = false, const support::StyleEnvironment& environment = {});

/// `run` on the process's command line, environment and standard output and error, for `main`.
/// Ignores SIGPIPE so that a closed standard output shows up as a failed write (exit 101) rather
/// than a kill.
int run_main(std::span<const CaseDescriptor> registry, int argc, char** argv);

}  // namespace cli_parse::harness
