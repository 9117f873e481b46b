// The runner when memory runs out in its own code around a case: this program's operator new can be
// told to refuse the next allocations of the calling thread, which a case does just before it
// throws, so that the runner's handling of the throw is what meets the refusal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <new>
#include <string>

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
    EXPECT_EQ(run.err, "error: std::bad_alloc\n");
  }
}

}  // namespace
