// The harness when things go wrong around it: cases that throw what no case should, text that no
// report format can hold as it is, a standard output that refuses the report, and a run far larger
// than the conformance suite.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli_parse/harness/case.hpp"
#include "cli_parse/harness/console.hpp"
#include "fixture.hpp"
#include "test_support/checkers.hpp"
#include "test_support/reports.hpp"

extern char** environ;

namespace {

using test_support::run_harness;
using Keys = std::vector<std::string>;

// The finished-case event of each case, by name; fails the test if a case finished twice.
std::map<std::string, test_support::JsonObject> results_by_name(
    const std::vector<test_support::JsonObject>& events) {
  std::map<std::string, test_support::JsonObject> results;
  for (const auto& event : events) {
    if (test_support::string_field(event, "type") != "test" ||
        test_support::string_field(event, "event") == "started")
      continue;
    const std::string name = test_support::string_field(event, "name");
    EXPECT_TRUE(results.emplace(name, event).second) << name << " finished twice";
  }
  return results;
}

// --- cases that throw what a case should not ---

struct NotAnException {
  int code = 7;
};
// An exception class whose what() breaks its promise of a string.
class NullWhat : public std::exception {
 public:
  const char* what() const noexcept override { return nullptr; }
};
class PrivatelyAnException : private std::runtime_error {
 public:
  PrivatelyAnException() : std::runtime_error("hidden") {}
};

void throws_c_string() { throw "a C string"; }
void throws_std_string() { throw std::string("a std::string"); }
void throws_plain_struct() { throw NotAnException{}; }
void throws_null_pointer() { throw nullptr; }
void throws_private_exception() { throw PrivatelyAnException(); }
void throws_null_what() { throw NullWhat(); }
void throws_exception_pointer() { throw std::make_exception_ptr(std::runtime_error("wrapped")); }
void throws_nested() {
  try {
    throw std::logic_error("inner");
  } catch (...) {
    std::throw_with_nested(std::runtime_error("outer"));
  }
}
void passes() {}

TEST(Thrown, WhateverACaseThrowsFailsThatCaseAloneOnEveryThread) {
  constexpr std::string_view kNotStd = "case threw an exception that is not a std::exception";
  const cli_parse::harness::CaseDescriptor registry[] = {
      {.name = "a_pass", .function = passes},
      {.name = "c_string", .function = throws_c_string},
      {.name = "exception_pointer", .function = throws_exception_pointer},
      {.name = "m_pass", .function = passes},
      {.name = "nested", .function = throws_nested},
      {.name = "null_pointer", .function = throws_null_pointer},
      {.name = "null_what", .function = throws_null_what},
      {.name = "plain_struct", .function = throws_plain_struct},
      {.name = "private_exception", .function = throws_private_exception},
      {.name = "std_string", .function = throws_std_string},
      {.name = "z_pass", .function = passes},
  };
  const std::map<std::string, std::string_view> expected_messages = {
      {"c_string", kNotStd},     {"exception_pointer", kNotStd},
      {"nested", "outer"},       {"null_pointer", kNotStd},
      {"plain_struct", kNotStd}, {"private_exception", kNotStd},
      {"std_string", kNotStd},   {"null_what", "case threw a std::exception without a message"},
  };
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    const auto run = run_harness(registry, {"--format", "json", "--test-threads", threads});
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.err, "");
    const auto events = test_support::json_lines(run.out);
    ASSERT_FALSE(events.empty());
    const auto results = results_by_name(events);
    ASSERT_EQ(results.size(), std::size(registry));
    for (const auto& [name, result] : results) {
      const auto expected = expected_messages.find(name);
      if (expected == expected_messages.end()) {
        EXPECT_EQ(test_support::string_field(result, "event"), "ok") << name;
        continue;
      }
      EXPECT_EQ(test_support::string_field(result, "event"), "failed") << name;
      EXPECT_EQ(test_support::string_field(result, "message"), expected->second) << name;
    }
    EXPECT_EQ(test_support::number_field(events.back(), "passed"), 3);
    EXPECT_EQ(test_support::number_field(events.back(), "failed"), 8);
  }
}

// --- text that the machine formats cannot carry as it is ---

// Text that neither JSON nor XML can carry as it is: an escape sequence, a C1 control, broken and
// forbidden UTF-8 (a lone continuation byte, an overlong '/', a UTF-16 surrogate, a code point past
// U+10FFFF, the noncharacter U+FFFE), the CDATA end marker and markup.
constexpr std::string_view kHostile =
    "esc[\x1b[31m] c1[\xc2\x9b] bad[\x80] overlong[\xc0\xaf] surrogate[\xed\xa0\x80] big[\xf4\x90\x80\x80] "
    "nonchar[\xef\xbf\xbe] end[]]>] markup[<a href=\"x\">&amp;</a>] ok[caf\xc3\xa9]";
// Output may hold NUL bytes too (a message cannot: it is a C string).
constexpr std::string_view kNul = std::string_view(" nul[\0]\n", 8);
constexpr std::string_view kNulInXml = " nul[\xEF\xBF\xBD]\n";

// kHostile as a JSON string decodes: each ill-formed byte is U+FFFD, everything else survives.
constexpr std::string_view kHostileInJson =
    "esc[\x1b[31m] c1[\xc2\x9b] bad[\xEF\xBF\xBD] overlong[\xEF\xBF\xBD\xEF\xBF\xBD] "
    "surrogate[\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD] big[\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD] "
    "nonchar[\xef\xbf\xbe] end[]]>] markup[<a href=\"x\">&amp;</a>] ok[caf\xc3\xa9]";

// kHostile as XML decodes: what XML 1.0 forbids (ESC, U+FFFE) is U+FFFD as well.
constexpr std::string_view kHostileInXml =
    "esc[\xEF\xBF\xBD[31m] c1[\xc2\x9b] bad[\xEF\xBF\xBD] overlong[\xEF\xBF\xBD\xEF\xBF\xBD] "
    "surrogate[\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD] big[\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD] "
    "nonchar[\xEF\xBF\xBD] end[]]>] markup[<a href=\"x\">&amp;</a>] ok[caf\xc3\xa9]";

void hostile_output_then_pass() { cli_parse::harness::case_output() << kHostile << kNul; }
void hostile_output_then_fail() {
  cli_parse::harness::case_output() << kHostile << kNul;
  throw std::runtime_error(std::string(kHostile));
}
void hostile_check() { cli_parse::harness::check_eq_texts(false, kHostile, "right"); }

constexpr cli_parse::harness::CaseDescriptor kHostileRegistry[] = {
    {.name = "check", .function = hostile_check},
    {.name = "ignored", .ignored = true, .ignore_message = "why\x1b[0m\xff\x01", .function = passes},
    {.name = "name\x1b[1m\xff\x01<&>\"", .function = passes},
    {.name = "output_fail", .function = hostile_output_then_fail},
    {.name = "output_pass", .function = hostile_output_then_pass},
};

TEST(HostileText, JsonLinesStayValidAndLoseOnlyBrokenBytes) {
  const auto run =
      run_harness(kHostileRegistry, {"--format", "json", "--show-output", "--test-threads", "2"});
  EXPECT_EQ(run.status, 101);
  // NUL and ESC travel as escapes, never raw.
  EXPECT_EQ(run.out.find('\0'), std::string::npos);
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  const auto results = results_by_name(test_support::json_lines(run.out));
  ASSERT_EQ(results.size(), std::size(kHostileRegistry));

  const std::string output = std::string(kHostileInJson) + std::string(kNul);
  EXPECT_EQ(test_support::string_field(results.at("output_pass"), "stdout"), output);
  EXPECT_EQ(test_support::string_field(results.at("output_fail"), "message"), kHostileInJson);
  EXPECT_TRUE(test_support::string_field(results.at("output_fail"), "stdout").starts_with(output));
  EXPECT_EQ(test_support::string_field(results.at("check"), "message"),
            "assertion `left == right` failed\n  left: " + std::string(kHostileInJson) + "\n right: right");
  EXPECT_EQ(test_support::string_field(results.at("ignored"), "message"), "why\x1b[0m\xEF\xBF\xBD\x01");
  EXPECT_EQ(test_support::string_field(results.at("name\x1b[1m\xEF\xBF\xBD\x01<&>\""), "event"), "ok");
}

TEST(HostileText, JunitStaysWellFormedXml) {
  const auto run = run_harness(kHostileRegistry, {"--format", "junit", "--test-threads", "2"});
  EXPECT_EQ(run.status, 101);
  const auto document = test_support::parse_xml_document(run.out);
  ASSERT_TRUE(document.has_value()) << document.error() << "\n" << run.out;
  const auto suites = document->children_named("testsuite");
  ASSERT_EQ(suites.size(), 1u);
  std::map<std::string, const test_support::XmlElement*> cases;
  for (const auto* testcase : suites[0]->children_named("testcase"))
    cases[testcase->attribute("name")] = testcase;
  // XML can hold neither NUL nor ESC nor a noncharacter: each becomes U+FFFD, as broken bytes do.
  const std::string r = "\xEF\xBF\xBD";
  ASSERT_EQ(cases.count("name" + r + "[1m" + r + r + "<&>\""), 1u) << run.out;
  const auto* failed = cases.at("output_fail");
  const auto failure = failed->children_named("failure");
  ASSERT_EQ(failure.size(), 1u);
  EXPECT_EQ(failure[0]->attribute("message"), kHostileInXml);
  const auto system_out = failed->children_named("system-out");
  ASSERT_EQ(system_out.size(), 1u);
  EXPECT_TRUE(system_out[0]->text.starts_with(std::string(kHostileInXml) + std::string(kNulInXml)))
      << system_out[0]->text;
  EXPECT_EQ(cases.at("check")->children_named("failure").size(), 1u);
}

// --- a standard output that refuses the report ---

// How a child process ended, and what it wrote to standard error.
struct Ended {
  bool exited = false;
  int status = -1;  // the exit status, or the signal that ended it
  std::string err;
};

Ended wait_for(pid_t pid, int err_fd) {
  Ended ended;
  char buffer[4096];
  for (ssize_t n; (n = ::read(err_fd, buffer, sizeof buffer)) > 0;)
    ended.err.append(buffer, static_cast<std::size_t>(n));
  ::close(err_fd);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  ended.exited = WIFEXITED(status);
  ended.status = ended.exited ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  return ended;
}

// Starts cli_parse with `args`, its standard output set up by `out_actions`, its standard error a pipe
// returned in `err_fd`, and SIGPIPE at its default (fatal) disposition whatever this process has.
pid_t start_cli_parse(const std::vector<std::string>& args, posix_spawn_file_actions_t& out_actions,
                      int& err_fd) {
  int err_pipe[2];
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_adddup2(&out_actions, err_pipe[1], STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv{const_cast<char*>(CLI_PARSE_EXECUTABLE)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, CLI_PARSE_EXECUTABLE, &out_actions, &attributes, argv.data(), environ) != 0)
    pid = -1;
  posix_spawnattr_destroy(&attributes);
  ::close(err_pipe[1]);
  err_fd = err_pipe[0];
  return pid;
}

struct FileActions {
  posix_spawn_file_actions_t actions;
  FileActions() { posix_spawn_file_actions_init(&actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

const std::vector<std::string> kReportArgs = {"--format",      "json",           "--report-time",
                                              "--show-output", "--test-threads", "8"};

// Starts cli_parse with kReportArgs writing its report into the pipe end `out_write`, which is closed
// here once the child holds it; its standard error is returned in `err_fd`.
pid_t start_reporting_into(int out_write, int& err_fd) {
  FileActions files;
  posix_spawn_file_actions_adddup2(&files.actions, out_write, STDOUT_FILENO);
  const pid_t pid = start_cli_parse(kReportArgs, files.actions, err_fd);
  ::close(out_write);
  return pid;
}

TEST(RefusedReport, ClosedOrFullStandardOutputFailsTheRunWithStatus101) {
  // The same run with a reader that takes everything passes, so 101 below can only be the refused report.
  {
    int out_pipe[2];
    ASSERT_EQ(::pipe2(out_pipe, O_CLOEXEC), 0);
    int err_fd = -1;
    const pid_t pid = start_reporting_into(out_pipe[1], err_fd);
    ASSERT_GT(pid, 0);
    std::thread drain([fd = out_pipe[0]] {
      char buffer[4096];
      while (::read(fd, buffer, sizeof buffer) > 0) {
      }
      ::close(fd);
    });
    const Ended ended = wait_for(pid, err_fd);
    drain.join();
    EXPECT_TRUE(ended.exited);
    EXPECT_EQ(ended.status, 0) << ended.err;
  }

  struct Case {
    std::string_view label;
    bool close_stdout = false;
    bool close_stderr_too = false;
    bool dev_full = false;
    bool readerless_pipe = false;
  };
  const Case cases[] = {
      {.label = "standard output closed", .close_stdout = true},
      {.label = "standard output and error closed", .close_stdout = true, .close_stderr_too = true},
      {.label = "standard output a full device", .dev_full = true},
      {.label = "standard output a pipe nobody reads", .readerless_pipe = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FileActions files;
    int out_pipe[2] = {-1, -1};
    if (c.close_stdout) posix_spawn_file_actions_addclose(&files.actions, STDOUT_FILENO);
    if (c.dev_full) posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    if (c.readerless_pipe) {
      ASSERT_EQ(::pipe2(out_pipe, O_CLOEXEC), 0);
      ::close(out_pipe[0]);
      posix_spawn_file_actions_adddup2(&files.actions, out_pipe[1], STDOUT_FILENO);
    }
    int err_fd = -1;
    pid_t pid = -1;
    if (c.close_stderr_too) {
      // Standard error closed as well: the run must still end with 101, having nowhere to say why.
      posix_spawn_file_actions_addclose(&files.actions, STDERR_FILENO);
      std::vector<char*> argv{const_cast<char*>(CLI_PARSE_EXECUTABLE), nullptr};
      ASSERT_EQ(::posix_spawn(&pid, CLI_PARSE_EXECUTABLE, &files.actions, nullptr, argv.data(), environ), 0);
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
      EXPECT_EQ(WEXITSTATUS(status), 101);
      continue;
    }
    pid = start_cli_parse(kReportArgs, files.actions, err_fd);
    if (out_pipe[1] >= 0) ::close(out_pipe[1]);
    ASSERT_GT(pid, 0);
    const Ended ended = wait_for(pid, err_fd);
    ASSERT_TRUE(ended.exited) << "ended by signal " << ended.status;
    EXPECT_EQ(ended.status, 101);
    EXPECT_EQ(ended.err, "error: failed to write the report\n");
  }
}

TEST(RefusedReport, AReaderThatLeavesMidReportFailsTheRunWithoutASignal) {
  int out_pipe[2];
  ASSERT_EQ(::pipe2(out_pipe, O_CLOEXEC), 0);
  // The smallest pipe the system allows, so that the report cannot fit and the writer must wait.
  ::fcntl(out_pipe[1], F_SETPIPE_SZ, 4096);
  const int capacity = ::fcntl(out_pipe[1], F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  int err_fd = -1;
  const pid_t pid = start_reporting_into(out_pipe[1], err_fd);
  ASSERT_GT(pid, 0);

  // Once the pipe is full the writer is stuck mid-report; then the reader goes away.
  int available = 0;
  bool exited_early = false;
  while (::ioctl(out_pipe[0], FIONREAD, &available) == 0 && available < capacity) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      exited_early = true;
      break;
    }
    std::this_thread::yield();
  }
  ::close(out_pipe[0]);
  ASSERT_FALSE(exited_early) << "the report fitted in the pipe; the test needs a longer one";
  const Ended ended = wait_for(pid, err_fd);
  ASSERT_TRUE(ended.exited) << "ended by signal " << ended.status;
  EXPECT_EQ(ended.status, 101);
  EXPECT_EQ(ended.err, "error: failed to write the report\n");
}

// --- a run far larger than the suite ---

void fails() { cli_parse::harness::fail("planned failure"); }
void writes() { cli_parse::harness::case_output() << "some output\n"; }

TEST(LargeRun, TenThousandCasesOnEightThreadsAreEachReportedOnce) {
  constexpr std::size_t kCount = 10'000;
  harness_test::OwnedRegistry registry;
  registry.names.reserve(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    std::string number = std::to_string(i);
    registry.names.push_back("case" + std::string(5 - number.size(), '0') + number);
  }
  // Every 7th case fails, every 11th is ignored (unless it also fails), every 3rd writes output.
  const auto fate = [](std::size_t i) { return i % 7 == 3 ? "failed" : i % 11 == 0 ? "ignored" : "ok"; };
  std::size_t failed = 0, ignored = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    cli_parse::harness::CaseDescriptor c{.name = registry.names[i], .function = i % 3 == 0 ? writes : passes};
    if (fate(i) == std::string_view("failed")) c.function = fails, ++failed;
    if (fate(i) == std::string_view("ignored")) c.ignored = true, ++ignored;
    registry.cases.push_back(c);
  }
  const std::size_t passed = kCount - failed - ignored;

  const auto json = run_harness(registry.cases, {"--format", "json", "--test-threads", "8", "--show-output"});
  EXPECT_EQ(json.status, 101);
  const auto events = test_support::json_lines(json.out);
  ASSERT_EQ(events.size(), 2 + 2 * kCount);
  std::map<std::string, int> started;
  for (const auto& event : events)
    if (test_support::string_field(event, "event") == "started" &&
        test_support::string_field(event, "type") == "test")
      ++started[test_support::string_field(event, "name")];
  const auto results = results_by_name(events);
  ASSERT_EQ(results.size(), kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string& name = registry.names[i];
    EXPECT_EQ(started[name], 1) << name;
    const auto& result = results.at(name);
    EXPECT_EQ(test_support::string_field(result, "event"), fate(i)) << name;
    if (fate(i) == std::string_view("ok") && i % 3 == 0) {
      EXPECT_EQ(test_support::string_field(result, "stdout"), "some output\n") << name;
    }
  }
  EXPECT_EQ(test_support::number_field(events.back(), "passed"), static_cast<double>(passed));
  EXPECT_EQ(test_support::number_field(events.back(), "failed"), static_cast<double>(failed));
  EXPECT_EQ(test_support::number_field(events.back(), "ignored"), static_cast<double>(ignored));

  // The other formats agree: one line per case in the pretty report, one element in JUnit.
  const auto pretty = run_harness(registry.cases, {"--test-threads", "8"});
  std::map<std::string, std::string> pretty_results;
  for (const auto& [name, result] : test_support::pretty_results(pretty.out))
    EXPECT_TRUE(pretty_results.emplace(name, result).second) << name << " reported twice";
  EXPECT_EQ(pretty_results.size(), kCount);
  EXPECT_NE(pretty.out.find("test result: FAILED. " + std::to_string(passed) + " passed; " +
                            std::to_string(failed) + " failed; " + std::to_string(ignored) + " ignored;"),
            std::string::npos);

  const auto junit = run_harness(registry.cases, {"--format", "junit", "--test-threads", "8"});
  const auto document = test_support::parse_xml_document(junit.out);
  ASSERT_TRUE(document.has_value()) << document.error();
  const auto testcases = document->children_named("testsuite").at(0)->children_named("testcase");
  EXPECT_EQ(testcases.size(), kCount);
  std::size_t junit_failures = 0;
  std::size_t junit_skipped = 0;
  for (const auto* testcase : testcases) {
    junit_failures += testcase->children_named("failure").size();
    junit_skipped += testcase->children_named("skipped").size();
  }
  EXPECT_EQ(junit_failures, failed);
  EXPECT_EQ(junit_skipped, ignored);
}

}  // namespace
