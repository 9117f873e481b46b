#pragma once
// Threads that a case starts, writing to the case's output.
//
//   void fans_out() {
//     auto worker = cli_parse::harness::case_thread([] {
//       cli_parse::harness::case_output() << "from a worker\n";
//     });
//   }  // joined here: the worker's text is in the case's output, after what the case wrote before
//
// A thread started some other way has no case: case_output() there is std::cout. It can still write
// through the case's own stream, handed to it (`std::ostream& out = cli_parse::harness::case_output();`);
// that text is captured too, but a std::ostream's formatting state is not safe for two threads writing at
// once, so a thread of its own is better served by case_thread.

#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

#include "cli_parse/harness/runner.hpp"

namespace cli_parse::harness {

#ifdef __cpp_lib_jthread
/// A thread joined when it goes: std::jthread.
using JoiningThread = std::jthread;
#else
/// A thread joined when it goes, where the standard library has no std::jthread (LLVM's libc++ before
/// version 18): std::jthread's constructor, moves and join, without its stop token.
class JoiningThread {
 public:
  JoiningThread() noexcept = default;
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, JoiningThread>) explicit JoiningThread(F&& function)
      : thread_(std::forward<F>(function)) {}
  JoiningThread(JoiningThread&&) noexcept = default;
  JoiningThread& operator=(JoiningThread&& other) noexcept {
    if (this != &other) {
      if (thread_.joinable()) thread_.join();
      thread_ = std::move(other.thread_);
    }
    return *this;
  }
  ~JoiningThread() {
    if (thread_.joinable()) thread_.join();
  }

  bool joinable() const noexcept { return thread_.joinable(); }
  void join() { thread_.join(); }
  std::thread::id get_id() const noexcept { return thread_.get_id(); }

 private:
  std::thread thread_;
};
#endif

/// The output of the case running on the calling thread, for a thread the case starts to take over.
/// Empty outside a case. Cheap to copy.
class CaseOutputBinding {
 public:
  CaseOutputBinding() = default;
  explicit operator bool() const noexcept { return sink_ != nullptr; }

 private:
  friend CaseOutputBinding bind_case_output();
  friend class AdoptCaseOutput;
  std::shared_ptr<detail::CaseSink> sink_{};
};

/// The output of the case running on this thread, or an empty binding outside a case.
CaseOutputBinding bind_case_output();

/// While it lives, case_output() on this thread writes to the bound case: captured with the case's
/// own output while the case runs, dropped once the case has ended (the stream stays valid as long
/// as this object). An empty binding changes nothing.
class AdoptCaseOutput {
 public:
  explicit AdoptCaseOutput(CaseOutputBinding binding);
  AdoptCaseOutput(const AdoptCaseOutput&) = delete;
  AdoptCaseOutput& operator=(const AdoptCaseOutput&) = delete;
  ~AdoptCaseOutput();

 private:
  detail::RunningCase running_;
  detail::RunningCase* previous_ = nullptr;
  bool active_ = false;
};

/// A thread running `function` (callable with no arguments) that writes to the output of the case
/// that starts it; joined when the returned object goes. As with any thread, an exception escaping
/// `function` ends the process.
template <class F>
JoiningThread case_thread(F&& function) {
  return JoiningThread([binding = bind_case_output(), function = std::forward<F>(function)]() mutable {
    const AdoptCaseOutput adopt(std::move(binding));
    function();
  });
}

}  // namespace cli_parse::harness
