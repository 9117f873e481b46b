// A case's output stream over its whole life: written from threads the case starts, kept after the
// case has ended, written to late. Cases run one at a time in name order here, so that each can
// rely on the one before it having ended.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "cli_parse/harness/case.hpp"
#include "cli_parse/harness/case_thread.hpp"
#include "test_support/checkers.hpp"
#include "test_support/reports.hpp"

namespace {

// What the cases below hand on to each other.
struct Shared {
  std::ostream* kept = nullptr;
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  cli_parse::harness::JoiningThread late_case_thread;
  std::thread late_plain_thread;

  void wait_for_release() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return released; });
  }
  void release() {
    const std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
};

Shared& shared() {
  static Shared instance;
  return instance;
}

void a_keeps_its_stream() {
  Shared& s = shared();
  cli_parse::harness::case_output() << "a wrote this\n";
  s.kept = &cli_parse::harness::case_output();
}

void b_writes_to_the_kept_stream() {
  *shared().kept << "DROPPED kept stream\n";
  cli_parse::harness::case_output() << "b wrote this\n";
}

void c_writes_through_a_case_thread() {
  cli_parse::harness::case_output() << "before\n";
  cli_parse::harness::case_thread([] { cli_parse::harness::case_output() << "from the thread\n"; }).join();
  cli_parse::harness::case_output() << "after\n";
}

void d_hands_its_stream_to_a_thread() {
  std::ostream& out = cli_parse::harness::case_output();
  std::thread([&out] { out << "handed over\n"; }).join();
}

void e_starts_late_writers() {
  Shared& s = shared();
  s.released = false;
  std::ostream& out = cli_parse::harness::case_output();
  s.late_case_thread = cli_parse::harness::case_thread([&s] {
    s.wait_for_release();
    cli_parse::harness::case_output() << "DROPPED case thread\n";
  });
  s.late_plain_thread = std::thread([&s, &out] {
    s.wait_for_release();
    out << "DROPPED handed stream\n";
  });
  out << "e wrote this\n";
}

void f_releases_the_late_writers() {
  Shared& s = shared();
  s.release();
  s.late_case_thread.join();
  s.late_plain_thread.join();
  cli_parse::harness::case_output() << "f wrote this\n";
}

// The case and a thread of its own write at once, each on its own stream.
void g_writes_together_with_its_thread() {
  constexpr int kLines = 500;
  auto worker = cli_parse::harness::case_thread([] {
    for (int i = 0; i < kLines; ++i) cli_parse::harness::case_output() << "thread " << i << "\n";
  });
  for (int i = 0; i < kLines; ++i) cli_parse::harness::case_output() << "case " << i << "\n";
}

// A last line without its line break still reaches the output, after what the case's thread wrote.
void h_leaves_its_last_line_unfinished() {
  cli_parse::harness::case_output() << "unfinished";
  cli_parse::harness::case_thread([] { cli_parse::harness::case_output() << "whole\n"; }).join();
}

constexpr cli_parse::harness::CaseDescriptor kRegistry[] = {
    {.name = "a_keeps_its_stream", .function = a_keeps_its_stream},
    {.name = "b_writes_to_the_kept_stream", .function = b_writes_to_the_kept_stream},
    {.name = "c_writes_through_a_case_thread", .function = c_writes_through_a_case_thread},
    {.name = "d_hands_its_stream_to_a_thread", .function = d_hands_its_stream_to_a_thread},
    {.name = "e_starts_late_writers", .function = e_starts_late_writers},
    {.name = "f_releases_the_late_writers", .function = f_releases_the_late_writers},
    {.name = "g_writes_together_with_its_thread", .function = g_writes_together_with_its_thread},
    {.name = "h_leaves_its_last_line_unfinished", .function = h_leaves_its_last_line_unfinished},
};
static_assert(cli_parse::harness::is_sorted_and_unique(kRegistry));

bool has_key(const test_support::JsonObject& object, std::string_view key) {
  for (const std::string& name : test_support::keys(object)) {
    if (name == key) return true;
  }
  return false;
}

// Each case's captured output, by name, from a JSON report with --show-output.
std::map<std::string, std::string> outputs(const std::string& report) {
  std::map<std::string, std::string> by_name;
  for (const auto& event : test_support::json_lines(report)) {
    if (test_support::string_field(event, "type") != "test" ||
        test_support::string_field(event, "event") != "ok")
      continue;
    by_name[test_support::string_field(event, "name")] =
        has_key(event, "stdout") ? test_support::string_field(event, "stdout") : "";
  }
  return by_name;
}

TEST(CaseStream, ThreadsACaseStartsWriteToItsOutputAndLateWritesAreDropped) {
  const auto run =
      test_support::run_harness(kRegistry, {"--test-threads", "1", "--format", "json", "--show-output"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const auto by_name = outputs(run.out);
  ASSERT_EQ(by_name.size(), std::size(kRegistry)) << run.out;
  EXPECT_EQ(by_name.at("a_keeps_its_stream"), "a wrote this\n");
  EXPECT_EQ(by_name.at("b_writes_to_the_kept_stream"), "b wrote this\n");
  EXPECT_EQ(by_name.at("c_writes_through_a_case_thread"), "before\nfrom the thread\nafter\n");
  EXPECT_EQ(by_name.at("d_hands_its_stream_to_a_thread"), "handed over\n");
  EXPECT_EQ(by_name.at("e_starts_late_writers"), "e wrote this\n");
  EXPECT_EQ(by_name.at("f_releases_the_late_writers"), "f wrote this\n");
  EXPECT_EQ(run.out.find("DROPPED"), std::string::npos) << "a write after its case ended is dropped";
  EXPECT_EQ(by_name.at("h_leaves_its_last_line_unfinished"), "whole\nunfinished");

  // Every line of the case and of its thread, whole (each is written in three pieces) and in each
  // writer's order.
  const std::string together = by_name.at("g_writes_together_with_its_thread");
  int next_case = 0;
  int next_thread = 0;
  for (const std::string& line : test_support::lines(together)) {
    if (line == "case " + std::to_string(next_case)) {
      ++next_case;
    } else if (line == "thread " + std::to_string(next_thread)) {
      ++next_thread;
    } else {
      ADD_FAILURE() << "unexpected line: " << line;
    }
  }
  EXPECT_EQ(next_case, 500);
  EXPECT_EQ(next_thread, 500);
}

TEST(CaseStream, WithoutCaptureACaseThreadsTextGoesOutAsItIsWritten) {
  const auto run = test_support::run_harness(
      kRegistry, {"--test-threads", "1", "--nocapture", "--exact", "c_writes_through_a_case_thread",
                  "e_starts_late_writers", "f_releases_the_late_writers"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("before\nfrom the thread\nafter\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("e wrote this\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("DROPPED"), std::string::npos) << run.out;
}

TEST(CaseStream, OutsideACaseACaseThreadWritesToStandardOutput) {
  EXPECT_FALSE(cli_parse::harness::bind_case_output());
  std::ostream* seen = nullptr;
  cli_parse::harness::case_thread([&] { seen = &cli_parse::harness::case_output(); }).join();
  EXPECT_EQ(seen, &std::cout);
}

}  // namespace
