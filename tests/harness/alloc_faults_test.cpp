// The runner when memory runs out in its own code around a case: this program's operator new can be
// told to refuse the next allocations of the calling thread, which a case does just before it
// throws, so that the runner's handling of the throw is what meets the refusal.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <thread>

#include "cli_parse/harness/case.hpp"
#include "test_support/checkers.hpp"
#include "test_support/reports.hpp"

namespace {

thread_local int refused_allocations = 0;

void* allocate(std::size_t size) {
  if (refused_allocations > 0) {
    --refused_allocations;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// Every form that pairs with free(), so that a sanitizer sees matching allocation and release.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

void passes() {}

// The exception itself needs no operator new; the text the runner makes of it does.
void memory_runs_out_in_the_runner() {
  refused_allocations = 1;
  throw 42;
}

// The first refusal meets the runner's handling of the throw, the second its report of that.
void memory_stays_out() {
  refused_allocations = 2;
  throw 42;
}

// --- the same refusal on a pool thread: what escapes a worker there must stop the run ---

// The thread the harness runs on (the test's own); a case anywhere else runs on a pool thread.
std::thread::id harness_thread;
std::atomic<int> cases_started{0};
std::atomic<bool> pool_worker_ended{false};

// Made on the pool thread whose case fails; gone when that thread ends, after its worker returned.
struct PoolThreadEnd {
  PoolThreadEnd() = default;
  PoolThreadEnd(const PoolThreadEnd&) = delete;
  PoolThreadEnd& operator=(const PoolThreadEnd&) = delete;
  ~PoolThreadEnd() { pool_worker_ended.store(true); }
};

// On a pool thread: memory stays out, so the exception escapes that thread's worker. On the harness's
// thread: waits until the pool thread has ended (10 s at most), so that the failure is over before the
// harness's thread looks for its next case.
void fails_off_the_harness_thread() {
  ++cases_started;
  if (std::this_thread::get_id() != harness_thread) {
    thread_local const PoolThreadEnd end;
    refused_allocations = 2;
    throw 42;
  }
  for (int waited = 0; waited < 10'000 && !pool_worker_ended.load(); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

constexpr cli_parse::harness::CaseDescriptor kOnEveryThread[] = {
    {.name = "c1", .function = fails_off_the_harness_thread},
    {.name = "c2", .function = fails_off_the_harness_thread},
    {.name = "c3", .function = fails_off_the_harness_thread},
    {.name = "c4", .function = fails_off_the_harness_thread},
    {.name = "c5", .function = fails_off_the_harness_thread},
    {.name = "c6", .function = fails_off_the_harness_thread},
    {.name = "c7", .function = fails_off_the_harness_thread},
    {.name = "c8", .function = fails_off_the_harness_thread},
};

constexpr cli_parse::harness::CaseDescriptor kOnce[] = {
    {.name = "a_passes", .function = passes},
    {.name = "m_memory_runs_out", .function = memory_runs_out_in_the_runner},
    {.name = "z_passes", .function = passes},
};
constexpr cli_parse::harness::CaseDescriptor kTwice[] = {
    {.name = "m_memory_stays_out", .function = memory_stays_out},
};

TEST(OutOfMemory, ARefusalInTheRunnerFailsThatCaseAndTheRunGoesOn) {
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    const auto run = test_support::run_harness(kOnce, {"--format", "json", "--test-threads", threads});
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.err, "");
    std::map<std::string, test_support::JsonObject> finished;
    for (const auto& event : test_support::json_lines(run.out)) {
      if (test_support::string_field(event, "type") == "test" &&
          test_support::string_field(event, "event") != "started") {
        finished[test_support::string_field(event, "name")] = event;
      }
    }
    ASSERT_EQ(finished.size(), 3u) << run.out;
    EXPECT_EQ(test_support::string_field(finished.at("a_passes"), "event"), "ok");
    EXPECT_EQ(test_support::string_field(finished.at("z_passes"), "event"), "ok");
    const auto& failed = finished.at("m_memory_runs_out");
    EXPECT_EQ(test_support::string_field(failed, "event"), "failed");
    EXPECT_EQ(test_support::string_field(failed, "message"),
              "the harness could not finish the case: std::bad_alloc");
  }
}

TEST(OutOfMemory, WhenEvenTheFailureCannotBeMadeTheRunFailsWithAMessage) {
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    const auto run = test_support::run_harness(kTwice, {"--test-threads", threads});
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.err, "error: out of memory\n");
  }
}

TEST(OutOfMemory, WhatEscapesAPoolThreadFailsTheRunAndStopsTheOtherThreads) {
  harness_thread = std::this_thread::get_id();
  const auto run = test_support::run_harness(kOnEveryThread, {"--test-threads", "2"});
  EXPECT_TRUE(pool_worker_ended.load()) << "no case ran on a pool thread";
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.err, "error: out of memory\n") << run.out;
  // The failing case and at most the one the harness's thread was running when it failed.
  EXPECT_LE(cases_started.load(), 2) << run.out;
}

}  // namespace
