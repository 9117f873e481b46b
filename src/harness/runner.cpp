#include "cli_parse/harness/runner.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "cli_parse/harness/case_thread.hpp"

namespace cli_parse::harness {
namespace {

// The one piece of per-thread state: the case running on this thread, for case_output().
thread_local detail::RunningCase* current_case = nullptr;

// Makes `running` the current case on this thread while in scope.
class RunningScope {
 public:
  explicit RunningScope(detail::RunningCase& running) : previous_(detail::enter_case(&running)) {}
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
  ~RunningScope() { detail::leave_case(previous_); }

 private:
  detail::RunningCase* previous_;
};

bool matches(std::string_view name, std::string_view pattern, bool exact) {
  return exact ? name == pattern : name.find(pattern) != std::string_view::npos;
}

bool matches_any(std::string_view name, const std::vector<std::string>& patterns, bool exact) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& pattern) { return matches(name, pattern, exact); });
}

// SplitMix64: tiny, well mixed, and fully specified, so a seed means the same order everywhere.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, bound), by rejecting the short last stretch of the 64-bit range.
  std::uint64_t below(std::uint64_t bound) {
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
      const std::uint64_t r = next();
      if (r >= threshold) return r % bound;
    }
  }

 private:
  std::uint64_t state_;
};

// Serialises the events of all threads and keeps the first exception the handler throws.
class Emitter {
 public:
  explicit Emitter(const EventHandler& handler) : handler_(handler) {}

  void emit(const Event& event) {
    const std::lock_guard lock(mutex_);
    if (error_) return;
    try {
      handler_(event);
    } catch (...) {
      error_ = std::current_exception();
      stop_.store(true);
    }
  }

  // Stops the run with `error`, which run_cases rethrows, unless an earlier one is already kept.
  void abort(std::exception_ptr error) noexcept {
    {
      const std::lock_guard lock(mutex_);
      if (!error_) error_ = std::move(error);
    }
    stop_.store(true);
  }

  void request_stop() { stop_.store(true); }
  bool stopped() const { return stop_.load(); }

  void rethrow_if_failed() {
    const std::lock_guard lock(mutex_);
    if (error_) std::rethrow_exception(error_);
  }

 private:
  const EventHandler& handler_;
  std::mutex mutex_;
  std::exception_ptr error_;
  std::atomic<bool> stop_{false};
};

// Calls the case, turning whatever it throws into a FailureInfo.
std::optional<FailureInfo> call_case(const CaseDescriptor& descriptor) {
  if (descriptor.function == nullptr) return FailureInfo{"case has no function to call", std::nullopt};
  try {
    descriptor.function();
  } catch (const Failure& failure) {
    return FailureInfo{std::string(failure.message()), failure.where()};
  } catch (const std::exception& error) {
    // what() promises a string, but a faulty exception class may still hand back null.
    const char* message = error.what();
    return FailureInfo{message != nullptr ? message : "case threw a std::exception without a message",
                       std::nullopt};
  } catch (...) {
    return FailureInfo{"case threw an exception that is not a std::exception", std::nullopt};
  }
  return std::nullopt;
}

// Adds a failure to `result`: its text goes into the captured output, or out at once without capture.
void add_failure(CaseResult& result, FailureInfo failure, const RunConfig& config, Emitter& emitter) {
  result.status = CaseStatus::Failed;
  const std::string text = describe_failure(result.descriptor->name, failure);
  if (config.capture) {
    result.output += text;
  } else {
    emitter.emit(CaseOutput{.descriptor = result.descriptor, .stream = OutputStream::Err, .text = text});
  }
  result.failure = std::move(failure);
}

// Ends a case's output when the case ends, however it ends: later writes are dropped.
class CaseOutputEnd {
 public:
  explicit CaseOutputEnd(detail::RunningCase& running) : running_(running) {}
  CaseOutputEnd(const CaseOutputEnd&) = delete;
  CaseOutputEnd& operator=(const CaseOutputEnd&) = delete;
  ~CaseOutputEnd() { (void)close(); }

  // What the case captured, the end of an unfinished last line included; empty when it wrote nothing
  // or output is not captured.
  std::string close() noexcept {
    if (running_.stream != nullptr) running_.stream->pass_pending();
    return running_.sink ? running_.sink->close() : std::string();
  }

 private:
  detail::RunningCase& running_;
};

CaseResult run_one(const PlannedCase& planned, const RunConfig& config, Emitter& emitter,
                   detail::StreamStore& streams) {
  const CaseDescriptor& descriptor = *planned.descriptor;
  CaseResult result{.descriptor = &descriptor};
  if (!planned.run) {
    result.status = CaseStatus::Ignored;
    return result;
  }
  if (descriptor.compile_only || descriptor.no_run) return result;

  detail::RunningCase running{
      .capture = config.capture,
      .forward =
          [&emitter, &descriptor](std::string_view text) {
            emitter.emit(CaseOutput{.descriptor = &descriptor, .stream = OutputStream::Out, .text = text});
          },
      .store = &streams,
  };
  CaseOutputEnd output_end(running);
  const auto start = std::chrono::steady_clock::now();
  std::optional<FailureInfo> failure;
  {
    const RunningScope scope(running);
    failure = call_case(descriptor);
  }
  result.duration = std::chrono::steady_clock::now() - start;
  // The case is over: what its threads write from now on is dropped.
  result.output = output_end.close();

  if (descriptor.expected == Outcome::ShouldFail) {
    failure =
        failure ? std::nullopt : std::optional(FailureInfo{"case did not fail as expected", std::nullopt});
  }
  if (failure) add_failure(result, std::move(*failure), config, emitter);
  return result;
}

// The message of an exception that escaped the running of a case.
std::string describe_exception(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    const char* what = e.what();
    return what != nullptr ? what : "a std::exception without a message";
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

// The result of a case whose running threw (memory ran out, say) outside the case's own code: the
// case failed. Throws when even that cannot be built; the run then fails as a whole.
CaseResult unfinished_case(const PlannedCase& planned, const RunConfig& config, Emitter& emitter,
                           const std::exception_ptr& error) {
  CaseResult result{.descriptor = planned.descriptor};
  add_failure(result, FailureInfo{"the harness could not finish the case: " + describe_exception(error), {}},
              config, emitter);
  return result;
}

// run_one, with whatever escapes it turned into a failed case.
CaseResult run_guarded(const PlannedCase& planned, const RunConfig& config, Emitter& emitter,
                       detail::StreamStore& streams) {
  try {
    return run_one(planned, config, emitter, streams);
  } catch (...) {
    return unfinished_case(planned, config, emitter, std::current_exception());
  }
}

}  // namespace

Plan select_cases(std::span<const CaseDescriptor> registry, const Options& options) {
  Plan plan;
  for (const CaseDescriptor& descriptor : registry) {
    const bool wanted =
        (options.filters.empty() || matches_any(descriptor.name, options.filters, options.exact)) &&
        !matches_any(descriptor.name, options.skips, options.exact) &&
        (options.ignored != IgnoredMode::Only || descriptor.ignored);
    if (!wanted) {
      ++plan.filtered_out;
      continue;
    }
    const bool run = options.ignored != IgnoredMode::Report || !descriptor.ignored;
    plan.cases.push_back(PlannedCase{.descriptor = &descriptor, .run = run});
  }
  return plan;
}

void shuffle_cases(std::vector<PlannedCase>& cases, std::uint64_t seed) {
  SplitMix64 random(seed);
  for (std::size_t i = cases.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(random.below(i));
    std::swap(cases[i - 1], cases[j]);
  }
}

std::string describe_failure(std::string_view case_name, const FailureInfo& failure) {
  std::string text = "case '";
  text += case_name;
  text += "' failed";
  if (failure.where) {
    text += " at ";
    text += failure.where->file_name();
    text += ':';
    text += std::to_string(failure.where->line());
    text += ':';
    text += std::to_string(failure.where->column());
  }
  text += ":\n";
  text += failure.message;
  text += '\n';
  return text;
}

void run_cases(std::span<const PlannedCase> cases, const RunConfig& config, const EventHandler& handler) {
  // Outlives every worker: a case's stream stays valid until the run is over.
  detail::StreamStore streams;
  Emitter emitter(handler);
  const auto start = std::chrono::steady_clock::now();
  emitter.emit(RunStarted{.case_count = cases.size(),
                          .shuffle_seed = config.shuffle_seed,
                          .started = std::chrono::system_clock::now()});

  std::atomic<std::size_t> next{0};
  const auto run_next = [&] {
    const std::size_t index = next.fetch_add(1);
    if (index >= cases.size()) return false;
    emitter.emit(CaseStarted{.descriptor = cases[index].descriptor});
    CaseFinished finished{.result = run_guarded(cases[index], config, emitter, streams)};
    const bool failed = finished.result.status == CaseStatus::Failed;
    emitter.emit(std::move(finished));
    if (failed && config.fail_fast) emitter.request_stop();
    return true;
  };
  // Nothing may escape a worker (that would end the process): what does stops the run, and
  // run_cases rethrows it below.
  const auto work = [&]() noexcept {
    try {
      while (!emitter.stopped() && run_next()) {
      }
    } catch (...) {
      emitter.abort(std::current_exception());
    }
  };

  // The calling thread is one of the workers and starts the others when the time comes; if
  // the system refuses threads, the ones it gave (possibly none) share the work.
  const std::size_t workers = std::max<std::size_t>(1, std::min(config.threads, cases.size()));
  {
    std::vector<JoiningThread> pool;
    bool pool_started = workers == 1;  // with a zero wait, the first pass starts it
    try {
      while (!emitter.stopped()) {
        if (!pool_started && std::chrono::steady_clock::now() - start >= config.start_threads_after) {
          pool_started = true;
          try {
            pool.reserve(workers - 1);
            for (std::size_t i = 1; i < workers; ++i) pool.emplace_back(work);
          } catch (const std::exception&) {
            // Run with the threads already started.
          }
        }
        if (!run_next()) break;
      }
    } catch (...) {
      emitter.abort(std::current_exception());
    }
  }

  emitter.emit(RunFinished{.elapsed = std::chrono::steady_clock::now() - start});
  emitter.rethrow_if_failed();
}

namespace detail {

CaseSink::CaseSink(bool capture, std::function<void(std::string_view)> forward)
    : capture_(capture), forward_(std::move(forward)) {}

void CaseSink::write(std::string_view text) {
  const std::lock_guard lock(mutex_);
  if (!open_) return;
  if (capture_) {
    captured_ += text;
  } else if (forward_) {
    forward_(text);
  }
}

std::string CaseSink::close() noexcept {
  const std::lock_guard lock(mutex_);
  open_ = false;
  forward_ = nullptr;  // it refers to the run, which may end before this sink does
  return std::exchange(captured_, {});
}

void StreamStore::keep(std::unique_ptr<CaseOutputStream> stream) {
  const std::lock_guard lock(mutex_);
  streams_.push_back(std::move(stream));
}

const std::shared_ptr<CaseSink>& RunningCase::sink_for_writing() {
  if (!sink) sink = std::make_shared<CaseSink>(capture, forward);
  return sink;
}

RunningCase* running_case() noexcept { return current_case; }

RunningCase* enter_case(RunningCase* running) noexcept { return std::exchange(current_case, running); }

void leave_case(RunningCase* previous) noexcept { current_case = previous; }

}  // namespace detail

CaseOutputBinding bind_case_output() {
  CaseOutputBinding binding;
  if (detail::RunningCase* running = detail::running_case()) binding.sink_ = running->sink_for_writing();
  return binding;
}

AdoptCaseOutput::AdoptCaseOutput(CaseOutputBinding binding) : active_(binding.sink_ != nullptr) {
  if (!active_) return;
  running_.sink = std::move(binding.sink_);
  previous_ = detail::enter_case(&running_);
}

AdoptCaseOutput::~AdoptCaseOutput() {
  if (active_) detail::leave_case(previous_);
}

}  // namespace cli_parse::harness
