#pragma once
// Running a program the way a user would, and what it leaves behind.
//
//   const test_support::ProcessRun run = test_support::run_process({VESK_PATH, "--version"});
//   EXPECT_EQ(run.out, "vesk 1.10.14\n");

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

/// What a finished program wrote and how it ended.
struct ProcessRun {
  std::string out;
  std::string err;
  /// The exit status, or -1 when it did not exit normally (killed by a signal).
  int status = -1;
};

/// Runs `argv` (the program, found on PATH unless it names a path, then its arguments) and waits for it.
/// Its standard input reads `stdin_text`, or is /dev/null without one; its standard output and error go
/// to files, so neither can fill up and stall it. Throws std::runtime_error when it cannot be started.
ProcessRun run_process(const std::vector<std::string>& argv,
                       std::optional<std::string_view> stdin_text = std::nullopt);

/// Where a program's standard output goes.
enum class OutputTarget {
  File,  ///< a file, read back into ProcessRun::out
  /// /dev/full: every write fails with ENOSPC
  DevFull,
  /// closed: every write fails with EBADF
  Closed,
  /// a pipe of the smallest size the system allows, in non-blocking mode (a mode the program shares
  /// with whoever holds the pipe, as with a terminal or pipe left non-blocking by a parent), read by
  /// a reader that waits `reader_delay` first and then takes small bites: the program meets a full
  /// pipe (EAGAIN) and must wait for room. Read back into ProcessRun::out.
  SlowNonBlockingPipe,
  /// a pseudo-terminal (ProcessSetup::terminal_columns wide), read back into ProcessRun::out
  Terminal,
};

/// How to run a program, beyond its arguments.
struct ProcessSetup {
  /// Standard input's text; /dev/null without one.
  std::optional<std::string> stdin_text{};
  OutputTarget out = OutputTarget::File;
  /// Changes to this process's environment for the program: a value sets the variable, nullopt
  /// removes it.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment{};
  std::chrono::milliseconds reader_delay{200};
  /// Standard input and standard error as pseudo-terminals of their own (standard output is one with
  /// OutputTarget::Terminal); what is written to standard error's is read back into ProcessRun::err.
  bool stdin_terminal = false;
  bool stderr_terminal = false;
  unsigned short terminal_columns = 80;
  /// A limit on the program's address space (RLIMIT_AS), in bytes. Its stack limit is raised to 64 MiB
  /// first, so that a command line of up to 6 MiB can be passed. The program must be named by its path.
  std::optional<std::size_t> address_space_limit{};
  /// Where the program runs; this process's working directory without one.
  std::optional<std::string> working_directory{};
};

/// A program on a pseudo-terminal of its own (its standard input, output and error), for a test that
/// types to it as a user would: an interactive shell, say. What it shows is collected as it comes.
class TerminalSession {
 public:
  /// Starts `argv` with the environment, working directory and terminal width of `setup` (its other
  /// settings do not apply). Throws std::runtime_error when it cannot be started.
  TerminalSession(const std::vector<std::string>& argv, const ProcessSetup& setup);
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  /// Waits for the program; one still running after a few seconds is killed first.
  ~TerminalSession();

  /// Writes `text` to the terminal as if typed.
  void type(std::string_view text);
  /// Everything the program has shown so far.
  std::string transcript() const;
  /// Waits for the program to end; its exit status, or -1 when it did not exit normally.
  int wait();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// Whether this build runs under a sanitizer, whose runtime maps far more address space than a limit
/// on it (ProcessSetup::address_space_limit) leaves a program.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool kUnderSanitizer = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
inline constexpr bool kUnderSanitizer = false;
#endif

/// A command line too long to be read within 30 MB of address space: `args` followed by half a million
/// one-letter words (the most the system passes, with ProcessSetup::address_space_limit's larger stack).
std::vector<std::string> with_many_words(std::vector<std::string> args);

/// `run_process` with its standard output and environment set up as `setup` says.
ProcessRun run_process(const std::vector<std::string>& argv, const ProcessSetup& setup);

}  // namespace test_support
