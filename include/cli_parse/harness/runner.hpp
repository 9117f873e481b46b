#pragma once
// Choosing the cases to run, ordering them, and running them on a pool of threads.
//
// The runner knows nothing about reports: it emits events, one at a time, and whoever
// listens turns them into text. Events are never emitted concurrently, so a listener
// needs no locking of its own.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli_parse/harness/case.hpp"
#include "cli_parse/harness/options.hpp"

namespace cli_parse::harness {

/// One selected case and whether it is to run or only to be reported ignored.
struct PlannedCase {
  const CaseDescriptor* descriptor = nullptr;
  bool run = true;
};

/// The cases a command line selects, in registry order, and how many it left out.
struct Plan {
  std::vector<PlannedCase> cases{};
  std::size_t filtered_out = 0;
};

/// Applies the filters, skips and ignored mode of `options` to `registry`.
Plan select_cases(std::span<const CaseDescriptor> registry, const Options& options);

/// Reorders `cases` deterministically from `seed` (the same on every platform).
void shuffle_cases(std::vector<PlannedCase>& cases, std::uint64_t seed);

/// How a finished case ended.
enum class CaseStatus : std::uint8_t { Passed, Failed, Ignored };

/// Why a case failed: the message and, for a `Failure`, where it was raised.
struct FailureInfo {
  std::string message{};
  std::optional<std::source_location> where{};
};

/// The text a failure adds to the case's output: "case 'NAME' failed at FILE:LINE:COL:\nMESSAGE\n".
std::string describe_failure(std::string_view case_name, const FailureInfo& failure);

/// Everything known about a case once it has finished.
struct CaseResult {
  const CaseDescriptor* descriptor = nullptr;
  CaseStatus status = CaseStatus::Passed;
  /// The captured output, failure text included; empty when output is not captured.
  std::string output{};
  std::optional<FailureInfo> failure{};
  std::chrono::nanoseconds duration{};
};

/// The run is about to start `case_count` cases.
struct RunStarted {
  std::size_t case_count = 0;
  std::optional<std::uint64_t> shuffle_seed{};
  /// When the run started, by the wall clock (reports give it as a timestamp).
  std::chrono::system_clock::time_point started{};
};

/// A case is about to run (or to be reported ignored).
struct CaseStarted {
  const CaseDescriptor* descriptor = nullptr;
};

/// Which stream uncaptured case text belongs on.
enum class OutputStream : std::uint8_t { Out, Err };

/// Text a case wrote while output is not captured, passed on as it is written.
struct CaseOutput {
  const CaseDescriptor* descriptor = nullptr;
  OutputStream stream = OutputStream::Out;
  std::string_view text{};
};

/// A case has finished.
struct CaseFinished {
  CaseResult result{};
};

/// Every case that was going to run has run (or --fail-fast stopped the rest).
struct RunFinished {
  std::chrono::nanoseconds elapsed{};
};

/// What the runner reports, in order: RunStarted, the case events, RunFinished.
using Event = std::variant<RunStarted, CaseStarted, CaseOutput, CaseFinished, RunFinished>;

/// Receives the events of a run; never called concurrently.
using EventHandler = std::function<void(const Event&)>;

/// How to run a plan.
struct RunConfig {
  std::size_t threads = 1;
  /// The other threads start once the run has taken this long (zero: at once). A thread costs
  /// more to start than a whole run of short cases, so a run that is over by then uses none.
  std::chrono::nanoseconds start_threads_after{};
  bool capture = true;
  bool fail_fast = false;
  std::optional<std::uint64_t> shuffle_seed{};  // only reported; the plan is already in order
};

/// Runs `cases` and emits their events to `handler`. With one thread the cases run on the
/// calling thread in order; with more, on a pool that the calling thread is part of, and
/// results arrive in completion order.
/// A case's failure never escapes; an exception thrown by `handler` stops the run and is
/// rethrown here once every thread has finished.
void run_cases(std::span<const PlannedCase> cases, const RunConfig& config, const EventHandler& handler);

namespace detail {

/// Where the output of one case goes, shared by every stream that writes for the case: the case's own
/// thread and any thread that took its output over (harness/case_thread.hpp). Safe to write to from
/// several threads at once. Open while the case runs; once the case has ended, writes are dropped.
class CaseSink {
 public:
  /// With `capture`, text is kept for the report; without, it is passed to `forward` as it comes.
  CaseSink(bool capture, std::function<void(std::string_view)> forward);
  CaseSink(const CaseSink&) = delete;
  CaseSink& operator=(const CaseSink&) = delete;

  void write(std::string_view text);
  /// Ends the case: returns the captured text (empty without capture) and drops every later write.
  std::string close() noexcept;

 private:
  std::mutex mutex_;
  bool open_ = true;
  bool capture_;
  std::string captured_;
  std::function<void(std::string_view)> forward_;
};

/// A stream onto a CaseSink, which it hands whole lines. Made by case_output() on a thread's first
/// write for a case, so that the runner itself needs no standard stream.
class CaseOutputStream {
 public:
  virtual ~CaseOutputStream() = default;
  virtual std::ostream& stream() = 0;
  /// Hands the sink what is held back of an unfinished line.
  virtual void pass_pending() noexcept = 0;
};

/// Keeps the streams of a run's cases until the run ends, so that a stream a case held on to (or
/// handed to a thread) stays valid after its case; writes to it then go nowhere.
class StreamStore {
 public:
  void keep(std::unique_ptr<CaseOutputStream> stream);

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<CaseOutputStream>> streams_;
};

/// What case_output() sees on a thread that writes for a case.
struct RunningCase {
  /// Whether the output is kept for the report rather than passed on as it is written.
  bool capture = true;
  /// Passes uncaptured text on, as a CaseOutput event.
  std::function<void(std::string_view)> forward{};
  /// The case's sink, made on first need (or given, on a thread that took a case's output over).
  std::shared_ptr<CaseSink> sink{};
  /// Where this thread's stream is kept: the run's store on the case's own thread; null on a
  /// thread that took the output over, which keeps its stream in `owned_stream`.
  StreamStore* store = nullptr;
  std::unique_ptr<CaseOutputStream> owned_stream{};
  /// This thread's stream for the case, once it has written.
  CaseOutputStream* stream = nullptr;

  /// The sink, made now if the case has none yet.
  const std::shared_ptr<CaseSink>& sink_for_writing();
};

/// The case running on this thread; null outside a case.
RunningCase* running_case() noexcept;

/// Makes `running` the case of this thread; returns the one it replaces, for leave_case().
RunningCase* enter_case(RunningCase* running) noexcept;
void leave_case(RunningCase* previous) noexcept;

}  // namespace detail

}  // namespace cli_parse::harness
