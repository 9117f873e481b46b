#include "harness/runner.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace harness {
namespace {

// The one piece of per-thread state: the case running on this thread, for case_output().
thread_local detail::RunningCase* current_case = nullptr;

// Makes `running` the current case on this thread while in scope.
class RunningScope {
 public:
  explicit RunningScope(detail::RunningCase& running) : previous_(std::exchange(current_case, &running)) {}
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
  ~RunningScope() { current_case = previous_; }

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

CaseResult run_one(const PlannedCase& planned, const RunConfig& config, Emitter& emitter) {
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
          [&](std::string_view text) {
            emitter.emit(CaseOutput{.descriptor = &descriptor, .stream = OutputStream::Out, .text = text});
          },
  };
  const auto start = std::chrono::steady_clock::now();
  std::optional<FailureInfo> failure;
  {
    const RunningScope scope(running);
    failure = call_case(descriptor);
  }
  result.duration = std::chrono::steady_clock::now() - start;

  if (descriptor.expected == Outcome::ShouldFail) {
    failure =
        failure ? std::nullopt : std::optional(FailureInfo{"case did not fail as expected", std::nullopt});
  }
  if (config.capture && running.output) result.output = running.output->take_captured();
  if (failure) {
    result.status = CaseStatus::Failed;
    const std::string text = describe_failure(descriptor.name, *failure);
    if (config.capture) {
      result.output += text;
    } else {
      emitter.emit(CaseOutput{.descriptor = &descriptor, .stream = OutputStream::Err, .text = text});
    }
    result.failure = std::move(failure);
  }
  return result;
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
  Emitter emitter(handler);
  const auto start = std::chrono::steady_clock::now();
  emitter.emit(RunStarted{.case_count = cases.size(), .shuffle_seed = config.shuffle_seed});

  std::atomic<std::size_t> next{0};
  const auto run_next = [&] {
    const std::size_t index = next.fetch_add(1);
    if (index >= cases.size()) return false;
    emitter.emit(CaseStarted{.descriptor = cases[index].descriptor});
    CaseResult result = run_one(cases[index], config, emitter);
    const bool failed = result.status == CaseStatus::Failed;
    emitter.emit(CaseFinished{.result = std::move(result)});
    if (failed && config.fail_fast) emitter.request_stop();
    return true;
  };
  const auto work = [&] {
    while (!emitter.stopped() && run_next()) {
    }
  };

  // The calling thread is one of the workers and starts the others when the time comes; if
  // the system refuses threads, the ones it gave (possibly none) share the work.
  const std::size_t workers = std::max<std::size_t>(1, std::min(config.threads, cases.size()));
  {
    std::vector<std::jthread> pool;
    bool pool_started = workers == 1;  // with a zero wait, the first pass starts it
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
  }

  emitter.emit(RunFinished{.elapsed = std::chrono::steady_clock::now() - start});
  emitter.rethrow_if_failed();
}

namespace detail {

RunningCase* running_case() noexcept { return current_case; }

}  // namespace detail

}  // namespace harness
