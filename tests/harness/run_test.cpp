// Running: threads, isolation of failures and output, --fail-fast, shuffling, and what
// happens when the report cannot be written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "cli_parse/harness/console.hpp"
#include "cli_parse/harness/runner.hpp"
#include "fixture.hpp"
#include "test_support/checkers.hpp"
#include "test_support/pattern.hpp"
#include "test_support/reports.hpp"

namespace {

using harness_test::fixture;
using test_support::run_harness;

// Holds each arriving case until `width` cases are inside at once, so that cases really
// overlap. A deadline keeps a runner that never overlaps from hanging the test: the first
// missed meeting opens the rendezvous for good, and the test sees it as broken.
class Rendezvous {
 public:
  // Must not exceed the number of threads in the run that uses it: with fewer threads than this, a
  // meeting could never fill and would end at the deadline.
  static constexpr std::size_t kWidth = 4;

  // The one instance lives as long as the process, so counts or a broken state from an earlier run
  // would carry over. Call it before a run starts, while no case is waiting.
  void reset() {
    const std::lock_guard lock(mutex_);
    arrived_ = 0;
    meetings_ = 0;
    broken_ = false;
  }

  void arrive_and_wait() {
    std::unique_lock lock(mutex_);
    if (broken_) return;
    // Each waiter remembers the meeting it joined. It cannot watch arrived_ instead, because that
    // is back at zero, or already counting the next group, by the time the waiter wakes.
    const std::size_t meeting = meetings_;
    // The fourth arrival does not wait. It clears the count for the next group, marks the meeting
    // as held and wakes the other three.
    if (++arrived_ == kWidth) {
      arrived_ = 0;
      ++meetings_;
      met_.notify_all();
      return;
    }
    // wait_for releases the mutex while waiting, so others can arrive, and the condition guards
    // against wake-ups without cause. It returns false only if the time is up and the meeting
    // still has not been held.
    if (!met_.wait_for(lock, std::chrono::seconds(20), [&] { return meetings_ != meeting || broken_; })) {
      // Setting the flag and waking everyone lets other waiters go at once, and later arrivals
      // return at the top, so a broken run costs about one deadline and not one for each group.
      broken_ = true;
      met_.notify_all();
    }
  }

  // A broken rendezvous reports 0 even if earlier meetings were held, so comparing with the
  // expected count fails.
  std::size_t meetings() {
    const std::lock_guard lock(mutex_);
    return broken_ ? 0 : meetings_;
  }

 private:
  // Guards the three counters below, which the cases change from several threads.
  std::mutex mutex_;
  std::condition_variable met_;
  std::size_t arrived_ = 0;
  std::size_t meetings_ = 0;
  bool broken_ = false;
};

// The cases are plain functions without arguments, so they can reach shared state only through
// something global. Initialisation of a local static is thread-safe, so the first callers may
// arrive together.
Rendezvous& rendezvous() {
  static Rendezvous instance;
  return instance;
}

// Case I writes "case I" and fails when I % 7 == 3, so every case's output is its own.
// The overlapping variant meets three other cases between its two writes.
template <std::size_t I, bool Overlap>
void numbered_case() {
  // Inside a case this stream belongs to that case. The second write comes after the meeting, when
  // other cases have written too, so output mixed between threads would show up in the report.
  cli_parse::harness::case_output() << "case " << I << "\n";
  if constexpr (Overlap) {
    rendezvous().arrive_and_wait();
    cli_parse::harness::case_output() << "done " << I << "\n";
  }
  // The failure comes after the meeting. If a case failed before arriving, its group would be one
  // short and the other three would wait for the deadline.
  if (I % 7 == 3) cli_parse::harness::fail("number " + std::to_string(I));
}

constexpr std::size_t kNumbered = 200;
// With a remainder, the last group could never fill. 200 cases in groups of 4 make exactly 50
// meetings.
static_assert(kNumbered % Rendezvous::kWidth == 0);

template <bool Overlap, std::size_t... I>
harness_test::OwnedRegistry make_numbered(std::index_sequence<I...>) {
  // The registry is first made with no function at all, and the loop below gives each case its
  // own.
  harness_test::OwnedRegistry registry = harness_test::make_registry(kNumbered, nullptr);
  // A function pointer carries no data, so the index has to be a template argument and each case
  // gets its own instantiation. The sequence must have kNumbered entries, since the loop reads
  // that many.
  void (*functions[])() = {&numbered_case<I, Overlap>...};
  for (std::size_t i = 0; i < kNumbered; ++i) registry.cases[i].function = functions[i];
  return registry;
}

const harness_test::OwnedRegistry& numbered() {
  // Built on first use and then shared by the tests. It is const, so no test can change the cases
  // another one sees.
  static const harness_test::OwnedRegistry registry =
      make_numbered<false>(std::make_index_sequence<kNumbered>());
  return registry;
}

const harness_test::OwnedRegistry& overlapping() {
  static const harness_test::OwnedRegistry registry =
      make_numbered<true>(std::make_index_sequence<kNumbered>());
  return registry;
}

// Repeats the condition in numbered_case and has to change along with it. Below 200 it holds for
// 3, 10, 17 and so on up to 199, which is 29 cases.
bool numbered_fails(std::size_t i) { return i % 7 == 3; }

// Gives the names in the order of the report's result lines. On one thread that is the order in
// which the cases ran.
std::vector<std::string> names_in_order(const std::string& pretty_report) {
  std::vector<std::string> names;
  for (const auto& [name, result] : test_support::pretty_results(pretty_report)) names.push_back(name);
  return names;
}

TEST(Threads, EveryCaseIsReportedOnceWithItsOwnOutput) {
  rendezvous().reset();
  // Four threads match the rendezvous width, and --show-output puts the output of passing cases
  // into the report so that it can be compared as well.
  const auto run =
      run_harness(overlapping().cases, {"--test-threads", "4", "--format", "json", "--show-output"});
  // Every case met three others mid-way, so four really ran at once the whole time.
  EXPECT_EQ(rendezvous().meetings(), kNumbered / Rendezvous::kWidth);
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.err, "");
  const auto events = test_support::json_lines(run.out);
  // A start and a result for each case, plus the two suite events.
  ASSERT_EQ(events.size(), 2 + 2 * kNumbered);

  std::map<std::string, int> started;
  std::map<std::string, int> finished;
  std::size_t expected_failures = 0;
  for (const auto& event : events) {
    // The suite's opening and closing events have no case name to look up.
    if (test_support::string_field(event, "type") != "test") continue;
    const std::string name = test_support::string_field(event, "name");
    const std::string kind = test_support::string_field(event, "event");
    if (kind == "started") {
      ++started[name];
      continue;
    }
    ++finished[name];
    // The digits after the first character of the name are the case's index. stoul reads them in
    // base ten, so leading zeros would not matter.
    const std::size_t number = std::stoul(name.substr(1));
    std::string expected_output =
        "case " + std::to_string(number) + "\ndone " + std::to_string(number) + "\n";
    if (numbered_fails(number)) {
      EXPECT_EQ(kind, "failed") << name;
      EXPECT_EQ(test_support::string_field(event, "message"), "number " + std::to_string(number));
      expected_output += "case '" + name + "' failed at ";
      // The place of the failure stands in the middle of the text, so the parts before and after
      // it are checked separately.
      EXPECT_TRUE(test_support::string_field(event, "stdout").starts_with(expected_output)) << name;
      EXPECT_TRUE(test_support::string_field(event, "stdout")
                      .ends_with(":\nnumber " + std::to_string(number) + "\n"));
    } else {
      EXPECT_EQ(kind, "ok") << name;
      EXPECT_EQ(test_support::string_field(event, "stdout"), expected_output) << name;
    }
  }
  for (std::size_t i = 0; i < kNumbered; ++i) {
    const std::string& name = overlapping().names[i];
    // A name that never appeared reads as 0 from the map, so this catches lost cases as well as
    // repeated ones.
    EXPECT_EQ(started[name], 1) << name;
    EXPECT_EQ(finished[name], 1) << name;
    if (numbered_fails(i)) ++expected_failures;
  }
  const auto& summary = events.back();
  EXPECT_EQ(test_support::string_field(summary, "event"), "failed");
  EXPECT_EQ(test_support::number_field(summary, "failed"), static_cast<double>(expected_failures));
  EXPECT_EQ(test_support::number_field(summary, "passed"),
            static_cast<double>(kNumbered - expected_failures));
}

TEST(Summary, FailuresAreListedInNameOrderWhateverTheCompletionOrder) {
  // Shuffled on one thread, the cases finish out of name order every time.
  const auto run = run_harness(numbered().cases, {"--test-threads=1", "--shuffle-seed=7"});
  EXPECT_EQ(run.status, 101);
  const auto names = names_in_order(run.out);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), kNumbered);
  EXPECT_EQ(names.size(), kNumbered);
  // Guards the test itself: if the cases had finished in name order, a sorted list of failures
  // would prove nothing.
  EXPECT_FALSE(std::is_sorted(names.begin(), names.end()));

  // The names list after the second "failures:" header, and the captured blocks before it.
  const auto second_header = run.out.rfind("\nfailures:\n");
  ASSERT_NE(second_header, std::string::npos);
  std::vector<std::string> listed;
  // 11 is the length of "\nfailures:\n": nine characters and two line breaks. Reading stops at the
  // first line without the four-space indent, which is the blank line before the result.
  std::istringstream tail(run.out.substr(second_header + 11));
  for (std::string line; std::getline(tail, line) && line.starts_with("    ");)
    listed.push_back(line.substr(4));
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < kNumbered; ++i) {
    if (!numbered_fails(i)) continue;
    expected.push_back(numbered().names[i]);
    // The block must hold the case's own line directly followed by its own failure header, so
    // output from another case would break the match.
    const std::string block = "---- " + numbered().names[i] + " stdout ----\ncase " + std::to_string(i) +
                              "\ncase '" + numbered().names[i] + "' failed at ";
    EXPECT_NE(run.out.find(block), std::string::npos) << block;
  }
  EXPECT_EQ(listed, expected);
}

void always_fails() { cli_parse::harness::fail("stop here"); }

TEST(FailFast, OneThreadStopsAfterTheFirstFailure) {
  const auto run = run_harness(fixture(), {"--fail-fast", "--test-threads", "1"});
  EXPECT_EQ(run.status, 101);
  // check_eq_fails comes first in name order and fails, so the other eight cases get no result
  // line.
  EXPECT_EQ(test_support::pretty_results(run.out),
            (std::vector<std::pair<std::string, std::string>>{{"check_eq_fails", "FAILED"}}));
  // Cases that never started are not counted anywhere: the five numbers add up to 1 and not to 9,
  // and filtered out stays 0.
  EXPECT_NE(run.out.find("test result: FAILED. 0 passed; 1 failed; 0 ignored; 0 measured; 0 filtered out;"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\nfailures:\n    check_eq_fails\n"), std::string::npos);

  // Without a failure nothing is cut short.
  const auto passing = run_harness(fixture(), {"--fail-fast", "--test-threads", "1", "pass", "ignored"});
  EXPECT_EQ(passing.status, 0);
  EXPECT_EQ(test_support::pretty_results(passing.out).size(), 4u);
}

TEST(FailFast, ThreadsStartNoNewCaseAfterAFailure) {
  const auto registry = harness_test::make_registry(100, always_fails);
  const auto run = run_harness(registry.cases, {"--fail-fast", "--test-threads", "4"});
  EXPECT_EQ(run.status, 101);
  // Each worker's first case fails, so no worker can start a second one.
  const auto results = test_support::pretty_results(run.out);
  // How many cases start depends on timing: a worker that sees the first failure before taking a
  // case starts none. Only the bounds, one and the four threads, are certain.
  EXPECT_GE(results.size(), 1u);
  EXPECT_LE(results.size(), 4u) << run.out;
  for (const auto& [name, result] : results) EXPECT_EQ(result, "FAILED") << name;
}

TEST(Shuffle, AFixedSeedGivesTheSameOrderAndIsShown) {
  const std::vector<std::string_view> args = {"--test-threads", "1", "--shuffle-seed", "42"};
  const auto first = run_harness(numbered().cases, args);
  const auto second = run_harness(numbered().cases, args);
  EXPECT_TRUE(first.out.starts_with("\nrunning 200 tests (shuffle seed: 42)\n")) << first.out.substr(0, 80);
  const auto order = names_in_order(first.out);
  EXPECT_EQ(order, names_in_order(second.out));
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), kNumbered);
  // An order equal to the registry's would mean the seed was shown but no shuffling was done.
  EXPECT_NE(order, numbered().names);
  EXPECT_NE(order,
            names_in_order(run_harness(numbered().cases, {"--test-threads=1", "--shuffle-seed=43"}).out));

  // In JSON the seed is a field of the opening suite event. Only that line is compared, so the
  // thread count does not matter here.
  const auto json = run_harness(numbered().cases, {"--shuffle-seed", "42", "--format", "json"});
  EXPECT_TRUE(
      json.out.starts_with(R"({ "type": "suite", "event": "started", "test_count": 200, "shuffle_seed": 42 })"
                           "\n"));
}

TEST(Shuffle, ARandomSeedIsShownAndReplays) {
  const auto run = run_harness(numbered().cases, {"--test-threads", "1", "--shuffle"});
  // The first group captures the digits of the seed, which the second run gets back unchanged as
  // text.
  static const test_support::Pattern seed_line(R"(running 200 tests \(shuffle seed: (\d+)\))");
  const auto match = seed_line.search(run.out);
  // The match is dereferenced next, so a missing seed line has to stop the test here.
  ASSERT_TRUE(match) << run.out.substr(0, 80);
  const std::string seed = (*match)[1];
  const auto replay = run_harness(numbered().cases, {"--test-threads", "1", "--shuffle-seed", seed});
  EXPECT_EQ(names_in_order(run.out), names_in_order(replay.out));
}

TEST(Shuffle, OrderIsSplitMix64FisherYates) {
  // Worked out independently of the code, so that a saved seed replays on any build.
  const std::pair<std::uint64_t, std::vector<std::size_t>> cases[] = {
      {1, {4, 2, 8, 1, 9, 3, 0, 6, 7, 5}},
      {42, {0, 9, 5, 8, 6, 4, 7, 2, 1, 3}},
      {0, {6, 3, 2, 9, 8, 1, 4, 7, 0, 5}},
  };
  // The function is never called, because the cases are only planned and shuffled and not run.
  const auto registry = harness_test::make_registry(10, always_fails);
  for (const auto& [seed, expected] : cases) {
    std::vector<cli_parse::harness::PlannedCase> planned;
    // The loop variable must be a reference: the plan stores the address of the descriptor, and
    // the subtraction below is valid only for pointers into this vector.
    for (const auto& descriptor : registry.cases) planned.push_back({.descriptor = &descriptor, .run = true});
    cli_parse::harness::shuffle_cases(planned, seed);
    std::vector<std::size_t> order;
    for (const auto& p : planned)
      order.push_back(static_cast<std::size_t>(p.descriptor - registry.cases.data()));
    EXPECT_EQ(order, expected) << "seed " << seed;
  }
}

// Stands behind the flags that forbid a call, so a runner that ignored them would turn "ok" into
// "FAILED".
void compile_only_fails_if_called() { cli_parse::harness::fail("compile-only case was called"); }
void quiet_pass() {}

TEST(Descriptor, FlagsDecideWhetherAndHowACaseRuns) {
  // Without a function a case fails with a message and is not called. ShouldFail turns the outcome
  // round: a failure is reported as ok, and a quiet pass as FAILED.
  constexpr cli_parse::harness::CaseDescriptor registry[] = {
      {.name = "compile_only", .compile_only = true, .function = compile_only_fails_if_called},
      {.name = "no_function"},
      {.name = "no_run", .no_run = true, .function = compile_only_fails_if_called},
      {.name = "should_fail_fails",
       .expected = cli_parse::harness::Outcome::ShouldFail,
       .function = always_fails},
      {.name = "should_fail_passes",
       .expected = cli_parse::harness::Outcome::ShouldFail,
       .function = quiet_pass},
  };
  // Checked at compile time, so a new entry in the wrong place or with a repeated name does not
  // build.
  static_assert(cli_parse::harness::is_sorted_and_unique(registry));
  const auto run = run_harness(registry, {"--test-threads", "1"});
  EXPECT_EQ(test_support::pretty_results(run.out),
            (std::vector<std::pair<std::string, std::string>>{{"compile_only", "ok"},
                                                              {"no_function", "FAILED"},
                                                              {"no_run", "ok"},
                                                              {"should_fail_fails", "ok"},
                                                              {"should_fail_passes", "FAILED"}}));
  EXPECT_NE(run.out.find("case 'no_function' failed:\ncase has no function to call\n"), std::string::npos);
  EXPECT_NE(run.out.find("case 'should_fail_passes' failed:\ncase did not fail as expected\n"),
            std::string::npos);
  EXPECT_EQ(run.status, 101);
}

// Compares addresses: it has to be the very same stream object and not another one that ends up in
// the same place.
TEST(CaseOutput, OutsideACaseIsStandardOutput) { EXPECT_EQ(&cli_parse::harness::case_output(), &std::cout); }

// A stream buffer on which every write fails, like a full disk or a closed pipe.
class FailingBuf : public std::streambuf {
 protected:
  // The buffer sets up no put area, so a single character ends up here and eof reports the
  // failure. A block goes to xsputn, where 0 characters written is less than was asked for. Either
  // way the stream sets badbit.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(ReportStream, AFailedWriteFailsTheRun) {
  // The selected case passes, so only the report can make these runs fail. --list and --help run
  // no case and still have to report the failed write.
  const std::vector<std::vector<std::string_view>> command_lines = {
      {"cli_parse", "passes", "--exact"},
      {"cli_parse", "passes", "--exact", "--format", "json"},
      {"cli_parse", "passes", "--exact", "--format", "junit"},
      {"cli_parse", "--list"},
      {"cli_parse", "--help"},
  };
  for (const auto& args : command_lines) {
    const std::string label = ::testing::PrintToString(args);
    {
      std::ostringstream out;
      // Here the stream is bad before the first write.
      out.setstate(std::ios::badbit);
      std::ostringstream err;
      EXPECT_EQ(cli_parse::harness::run(fixture(), args, out, err), 101) << label;
      EXPECT_EQ(err.str(), "error: failed to write the report\n") << label;
    }
    {
      FailingBuf buffer;
      // Here the stream starts out good and turns bad during the first write, without throwing.
      std::ostream out(&buffer);
      std::ostringstream err;
      EXPECT_EQ(cli_parse::harness::run(fixture(), args, out, err), 101) << label;
    }
    {
      FailingBuf buffer;
      std::ostream out(&buffer);
      // Now the failed write throws from inside the report code. The run has to turn that into a
      // status and not let it escape. Only the start of the message is compared, because the rest
      // may come from the exception.
      out.exceptions(std::ios::badbit);
      std::ostringstream err;
      EXPECT_EQ(cli_parse::harness::run(fixture(), args, out, err), 101) << label;
      EXPECT_TRUE(err.str().starts_with("error: ")) << label;
    }
  }
}

TEST(ReportStream, ClosedStandardOutputGivesAFailedRunNotASignal) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);  // nobody will read: writing raises SIGPIPE unless it is ignored
  // Text still waiting in the buffers belongs to the real output. Without these flushes it would
  // go to the pipe after the switch.
  std::cout.flush();
  std::fflush(stdout);
  // Keeps a second descriptor for the real output, so that it can be put back once the run is
  // over.
  const int saved = ::dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  // run_main is given no stream, so the descriptor itself has to be replaced.
  ASSERT_GE(::dup2(fds[1], STDOUT_FILENO), 0);
  ::close(fds[1]);

  // A selection that passes, so only the failed write can make the run fail.
  const char* argv[] = {"cli_parse", "--test-threads", "1", "passes", "--exact"};
  // The 5 must match the number of entries in argv.
  const int code = cli_parse::harness::run_main(fixture(), 5, const_cast<char**>(argv));

  // The failed write leaves an error state on std::cout, and a stream in that state drops what is
  // written later. The C stream's own error flag is cleared separately below.
  std::cout.clear();
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  std::clearerr(stdout);
  EXPECT_EQ(code, 101);
}

// Cases that note the thread they ran on and take a few milliseconds.
std::mutex thread_ids_mutex;
// A set, so its size is the number of different threads that ran a case, however many cases each
// one took.
std::set<std::thread::id> thread_ids;

void note_thread_and_wait() {
  {
    const std::lock_guard lock(thread_ids_mutex);
    thread_ids.insert(std::this_thread::get_id());
  }
  // Sleeps after the lock is released. Holding it would make the cases wait for each other and
  // hide the overlap.
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

TEST(Threads, TheOthersStartOnlyOnceARunHasTakenItsTime) {
  const harness_test::OwnedRegistry registry = harness_test::make_registry(8, &note_thread_and_wait);
  // The plan points at descriptors in the registry, so the registry has to outlive it. Default
  // options select all eight cases.
  const cli_parse::harness::Plan plan =
      cli_parse::harness::select_cases(registry.cases, cli_parse::harness::Options{});
  // Runs the same plan with a given delay before the extra threads start, and returns how many
  // threads took a case.
  const auto threads_used = [&](std::chrono::nanoseconds start_threads_after) {
    // No case is running between calls, so the set is cleared without the mutex.
    thread_ids.clear();
    std::size_t finished = 0;
    cli_parse::harness::run_cases(plan.cases, {.threads = 4, .start_threads_after = start_threads_after},
                                  [&](const cli_parse::harness::Event& event) {
                                    if (std::holds_alternative<cli_parse::harness::CaseFinished>(event))
                                      ++finished;
                                  });
    // All eight cases have to finish whatever number of threads took part.
    EXPECT_EQ(finished, 8u);
    return thread_ids.size();
  };
  EXPECT_EQ(threads_used(std::chrono::hours(1)), 1u) << "a run over before the threads are due keeps to one";
  // Each case sleeps 3 ms, so the 1 ms delay is over while the first case is still running and
  // seven are left for the other threads.
  EXPECT_GT(threads_used(std::chrono::milliseconds(1)), 1u) << "a longer run gets the others";
  EXPECT_GT(threads_used(std::chrono::nanoseconds::zero()), 1u) << "zero starts them at once";
}

// --- a handler that throws ---

std::atomic<int> cases_run{0};
void count_the_run() { ++cases_run; }
void prints_then_counts() {
  cli_parse::harness::case_output() << "hello\n";
  ++cases_run;
}

// A handler that throws on its third event stops the run: no event reaches it after that (nor the
// run's end), no case starts after it, and what it threw reaches the caller of run_cases.
TEST(Handler, ThrowingOnItsThirdEventStopsTheRunAndReachesTheCaller) {
  const harness_test::OwnedRegistry registry = harness_test::make_registry(8, &count_the_run);
  const cli_parse::harness::Plan plan =
      cli_parse::harness::select_cases(registry.cases, cli_parse::harness::Options{});
  for (const std::size_t threads : {std::size_t{1}, std::size_t{4}}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    cases_run = 0;
    int events = 0;
    int started = 0;
    bool finished = false;
    std::string caught;
    try {
      cli_parse::harness::run_cases(plan.cases, {.threads = threads},
                                    [&](const cli_parse::harness::Event& event) {
                                      ++events;
                                      if (std::holds_alternative<cli_parse::harness::CaseStarted>(event))
                                        ++started;
                                      if (std::holds_alternative<cli_parse::harness::RunFinished>(event))
                                        finished = true;
                                      if (events == 3) throw std::runtime_error("refused the third event");
                                    });
    } catch (const std::runtime_error& error) {
      caught = error.what();
    }
    EXPECT_EQ(caught, "refused the third event");
    EXPECT_EQ(events, 3);
    EXPECT_FALSE(finished);
    // The third event is the first case's end, or, on several threads, another case's start: the run
    // stops there, and only the cases the threads had in hand run.
    EXPECT_LE(started, 2);
    EXPECT_LE(cases_run.load(), static_cast<int>(threads));
  }
}

// A stream buffer that throws on every write, as a stream of a caller's may.
class ThrowingBuf : public std::streambuf {
 protected:
  int_type overflow(int_type) override { throw std::runtime_error("the disk is on fire"); }
  std::streamsize xsputn(const char*, std::streamsize) override {
    throw std::runtime_error("the disk is on fire");
  }
};

// The console's handler, writing the case's own output as it comes (the run's third event) to a stream
// that throws: the run stops there, and it fails with the reason on standard error.
TEST(Handler, AReportThatThrowsFailsTheRunWithItsReason) {
  const cli_parse::harness::CaseDescriptor cases[] = {
      {.name = "a_prints", .function = prints_then_counts},
      {.name = "b_counts", .function = count_the_run},
      {.name = "c_counts", .function = count_the_run},
  };
  cases_run = 0;
  ThrowingBuf buffer;
  std::ostream out(&buffer);
  out.exceptions(std::ios::badbit);
  std::ostringstream err;
  const std::vector<std::string_view> args = {"cli_parse", "--nocapture", "--test-threads", "1"};
  EXPECT_EQ(cli_parse::harness::run(cases, args, out, err), 101);
  EXPECT_EQ(err.str(), "error: the disk is on fire\n");
  EXPECT_EQ(cases_run.load(), 1) << "a case ran after the report failed";
}

}  // namespace
