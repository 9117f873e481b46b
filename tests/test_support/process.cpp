/*
 * Starts programs as child processes and collects what they print and how they end. run_process
 * turns its setup into a list of stream plans, starts the child through posix_spawnp, or through
 * fork and exec when memory is limited, reads any pipe or terminal while the child runs, then
 * waits and gathers the results. TerminalSession instead keeps one child on a pseudo-terminal,
 * with a thread adding its output to a shared transcript under a mutex. In both, the parent must
 * close its own copies of the child's descriptors after the start, or reading would not see the
 * end.
 */
#include "test_support/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "test_support/terminal.hpp"

extern char** environ;  // NOLINT: POSIX declares it nowhere else

namespace test_support {
namespace {

// A temporary file that is removed when the owner goes.
class TempFile {
 public:
  TempFile() {
    const char* dir = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkstemp overwrites the X's in place, so path_
    // holds the real name afterwards; the descriptor is closed because the file is later opened by
    // that name.
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/cli_parse_test.XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("mkstemp: " + std::string(std::strerror(errno)));
    ::close(fd);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { ::unlink(path_.c_str()); }

  const std::string& path() const noexcept { return path_; }

  // The stream closes on return, so the text is in the file before a child is started to read it.
  void write(std::string_view text) const {
    std::ofstream out(path_, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
  }

 private:
  std::string path_;
};

// What becomes of one of the child's standard streams: a file opened on it, another descriptor
// duplicated onto it, or nothing (closed); or, with ChangeDirectory, where the child runs.
struct StreamPlan {
  enum class Kind { Open, Duplicate, Close, ChangeDirectory } kind;
  int target;
  // Used by Open and ChangeDirectory; flags belongs to Open and from to Duplicate.
  std::string path{};
  int flags = 0;
  int from = -1;
};

class FileActions {
 public:
  explicit FileActions(const std::vector<StreamPlan>& plans) {
    ::posix_spawn_file_actions_init(&actions_);
    // The actions run in the child in the order they are added, so the order of the plans matters.
    for (const StreamPlan& plan : plans) {
      switch (plan.kind) {
        case StreamPlan::Kind::Open:
          ::posix_spawn_file_actions_addopen(&actions_, plan.target, plan.path.c_str(), plan.flags, 0600);
          break;
        case StreamPlan::Kind::Duplicate:
          ::posix_spawn_file_actions_adddup2(&actions_, plan.from, plan.target);
          break;
        case StreamPlan::Kind::Close:
          ::posix_spawn_file_actions_addclose(&actions_, plan.target);
          break;
        case StreamPlan::Kind::ChangeDirectory:
          ::posix_spawn_file_actions_addchdir_np(&actions_, plan.path.c_str());
          break;
      }
    }
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }

  const posix_spawn_file_actions_t* get() const noexcept { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// In the child of fork(), before exec: only calls that are safe there. Returns false on failure.
bool apply_in_child(const std::vector<StreamPlan>& plans) {
  for (const StreamPlan& plan : plans) {
    switch (plan.kind) {
      case StreamPlan::Kind::Open: {
        const int fd = ::open(plan.path.c_str(), plan.flags, 0600);
        if (fd < 0) return false;
        // open returns the lowest free descriptor, which is the target itself if that one was
        // closed. Closing it then would undo the plan.
        if (fd != plan.target) {
          if (::dup2(fd, plan.target) < 0) return false;
          ::close(fd);
        }
        break;
      }
      case StreamPlan::Kind::Duplicate:
        if (::dup2(plan.from, plan.target) < 0) return false;
        break;
      case StreamPlan::Kind::Close:
        ::close(plan.target);
        break;
      case StreamPlan::Kind::ChangeDirectory:
        if (::chdir(plan.path.c_str()) != 0) return false;
        break;
    }
  }
  return true;
}

// Starts `argv[0]` (by its path) with its address space limited, through fork and exec: posix_spawn
// has no way to set a limit in the child alone.
pid_t spawn_limited(std::vector<char*>& argv, std::vector<char*>& environment,
                    const std::vector<StreamPlan>& plans, std::size_t limit) {
  const pid_t pid = ::fork();
  // Covers both the parent, which gets the child's pid, and a failed fork, which gives -1 with
  // errno left for the caller.
  if (pid != 0) return pid;
  rlimit stack{};
  if (::getrlimit(RLIMIT_STACK, &stack) == 0) {
    // This is 64 MiB. Linux bounds the arguments and environment by a quarter of the soft stack
    // limit, up to a fixed cap: 8 MiB allows 2 MiB, while 500,000 one-letter words take about
    // 5,000,000 bytes with 8-byte pointers. The soft limit is raised as far as the hard one
    // permits.
    const rlim_t wanted = rlim_t{64} << 20;
    if (stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur < wanted) {
      stack.rlim_cur = stack.rlim_max == RLIM_INFINITY || stack.rlim_max >= wanted ? wanted : stack.rlim_max;
      ::setrlimit(RLIMIT_STACK, &stack);
    }
  }
  const rlimit space{.rlim_cur = limit, .rlim_max = limit};
  // The memory limit comes last, after the plans are carried out, and stays in force across exec.
  // _exit skips the exit handlers and stdio buffers copied from the parent. A failure here reaches
  // the caller as exit status 127, not as an exception.
  if (!apply_in_child(plans) || ::setrlimit(RLIMIT_AS, &space) != 0) ::_exit(127);
  ::execve(argv[0], argv.data(), environment.data());
  ::_exit(127);
}

// The environment of this process with `changes` made, as "NAME=value" strings.
std::vector<std::string> changed_environment(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    // Without an '=' find gives npos, and the whole entry counts as the name.
    const std::string_view name = text.substr(0, text.find('='));
    const bool changed =
        std::any_of(changes.begin(), changes.end(), [&](const auto& change) { return change.first == name; });
    if (!changed) entries.emplace_back(text);
  }
  // The old entries of changed names are gone by now, so a value replaces and nullopt just
  // removes: with A=0 inherited, {"A", "1"} leaves A=1 and {"A", nullopt} leaves no A.
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// Reads `fd` to its end after `delay`, a few bytes at a time with a pause between reads.
std::string read_slowly(int fd, std::chrono::milliseconds delay) {
  std::this_thread::sleep_for(delay);
  std::string text;
  char buffer[512];
  for (;;) {
    ::pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    // Waits without a time limit, so a non-blocking descriptor does not make this loop spin. A
    // hang-up also wakes it, and read then returns 0.
    if (::poll(&ready, 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const ::ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      // At most 512 bytes go per pause, so emptying 4096 bytes takes at least eight reads and a
      // fast writer finds the pipe full.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    break;
  }
  return text;
}

}  // namespace

ProcessRun run_process(const std::vector<std::string>& argv, std::optional<std::string_view> stdin_text) {
  ProcessSetup setup;
  // No text leaves the child on /dev/null, whereas an empty text gives it an empty file.
  if (stdin_text) setup.stdin_text = std::string(*stdin_text);
  return run_process(argv, setup);
}

std::vector<std::string> with_many_words(std::vector<std::string> args) {
  args.insert(args.end(), 500'000, "x");
  return args;
}

ProcessRun run_process(const std::vector<std::string>& argv, const ProcessSetup& setup) {
  if (argv.empty()) throw std::runtime_error("run_process: no program given");
  // All three are made whichever streams are used, and are removed on return or on an exception.
  const TempFile in;
  const TempFile out;
  const TempFile err;
  std::vector<StreamPlan> plans;
  using Kind = StreamPlan::Kind;
  std::unique_ptr<PseudoTerminal> in_terminal;
  std::unique_ptr<PseudoTerminal> out_terminal;
  std::unique_ptr<PseudoTerminal> err_terminal;
  // A terminal takes precedence: stdin_text is not used when both are set.
  if (setup.stdin_terminal) {
    in_terminal = std::make_unique<PseudoTerminal>(setup.terminal_columns);
    plans.push_back({.kind = Kind::Duplicate, .target = STDIN_FILENO, .from = in_terminal->terminal()});
  } else if (setup.stdin_text) {
    in.write(*setup.stdin_text);
    plans.push_back({.kind = Kind::Open, .target = STDIN_FILENO, .path = in.path(), .flags = O_RDONLY});
  } else {
    plans.push_back({.kind = Kind::Open, .target = STDIN_FILENO, .path = "/dev/null", .flags = O_RDONLY});
  }
  int pipe_ends[2] = {-1, -1};
  switch (setup.out) {
    case OutputTarget::File:
      plans.push_back(
          {.kind = Kind::Open, .target = STDOUT_FILENO, .path = out.path(), .flags = O_WRONLY | O_TRUNC});
      break;
    case OutputTarget::DevFull:
      // Each write to this device fails with ENOSPC, as on a full disk.
      plans.push_back({.kind = Kind::Open, .target = STDOUT_FILENO, .path = "/dev/full", .flags = O_WRONLY});
      break;
    case OutputTarget::Closed:
      plans.push_back({.kind = Kind::Close, .target = STDOUT_FILENO});
      break;
    case OutputTarget::SlowNonBlockingPipe:
      // With O_CLOEXEC neither original end survives exec in the child; the copy that dup2 puts on
      // stdout does, as dup2 clears the flag.
      if (::pipe2(pipe_ends, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
      ::fcntl(pipe_ends[1], F_SETPIPE_SZ, 4096);
      ::fcntl(pipe_ends[1], F_SETFL, ::fcntl(pipe_ends[1], F_GETFL) | O_NONBLOCK);
      // The duplicate shares its open file description with this end, so O_NONBLOCK holds for the
      // child's stdout too. The small pipe size makes it fill early.
      plans.push_back({.kind = Kind::Duplicate, .target = STDOUT_FILENO, .from = pipe_ends[1]});
      break;
    case OutputTarget::Terminal:
      out_terminal = std::make_unique<PseudoTerminal>(setup.terminal_columns);
      plans.push_back({.kind = Kind::Duplicate, .target = STDOUT_FILENO, .from = out_terminal->terminal()});
      break;
  }
  if (setup.stderr_terminal) {
    err_terminal = std::make_unique<PseudoTerminal>(setup.terminal_columns);
    plans.push_back({.kind = Kind::Duplicate, .target = STDERR_FILENO, .from = err_terminal->terminal()});
  } else {
    plans.push_back(
        {.kind = Kind::Open, .target = STDERR_FILENO, .path = err.path(), .flags = O_WRONLY | O_TRUNC});
  }

  // Added after the stream plans, so a relative temporary path is still opened from the parent's
  // directory.
  if (setup.working_directory)
    plans.push_back({.kind = Kind::ChangeDirectory, .target = -1, .path = *setup.working_directory});

  // exec wants writable char pointers, so the words are copied. The pointers lead into these
  // strings, which must stay unchanged until the child has started.
  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  std::vector<std::string> environment = changed_environment(setup.environment);
  std::vector<char*> environment_pointers;
  for (std::string& entry : environment) environment_pointers.push_back(entry.data());
  environment_pointers.push_back(nullptr);

  pid_t pid = 0;
  int spawned = 0;
  if (setup.address_space_limit) {
    pid = spawn_limited(pointers, environment_pointers, plans, *setup.address_space_limit);
    // fork reports through errno, while posix_spawnp returns its error number; both end up in
    // spawned.
    if (pid < 0) spawned = errno;
  } else {
    const FileActions actions(plans);
    spawned = ::posix_spawnp(&pid, words[0].c_str(), actions.get(), nullptr, pointers.data(),
                             environment_pointers.data());
  }
  // While the parent held this end, read_slowly would wait for ever for the end of the pipe.
  if (pipe_ends[1] >= 0) ::close(pipe_ends[1]);
  // The child holds the terminals now: reading one ends when the child lets it go.
  for (const auto& terminal : {in_terminal.get(), out_terminal.get(), err_terminal.get()})
    if (terminal != nullptr) terminal->close_terminal();
  if (spawned != 0) {
    if (pipe_ends[0] >= 0) ::close(pipe_ends[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }
  // A terminal holds little: it is read while the program runs.
  std::string shown_out;
  std::string shown_err;
  std::thread out_reader;
  std::thread err_reader;
  // Each thread fills its own string, which is read again after the join, so no lock is needed.
  if (out_terminal) out_reader = std::thread([&] { shown_out = out_terminal->read_until_closed(); });
  if (err_terminal) err_reader = std::thread([&] { shown_err = err_terminal->read_until_closed(); });
  std::string piped;
  if (pipe_ends[0] >= 0) {
    // Reading comes before waitpid, and ends when the last holder of the write end has closed it.
    piped = read_slowly(pipe_ends[0], setup.reader_delay);
    ::close(pipe_ends[0]);
  }
  int wait_status = 0;
  int wait_error = 0;
  while (::waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) {
      // Kept aside because the joins may change errno, and throwing at once would destroy joinable
      // threads, which ends the test program.
      wait_error = errno;
      break;
    }
  }
  if (out_reader.joinable()) out_reader.join();
  if (err_reader.joinable()) err_reader.join();
  if (wait_error != 0) throw std::runtime_error("waitpid: " + std::string(std::strerror(wait_error)));

  ProcessRun run;
  // The child has been waited for, so its file can be read. For DevFull and Closed the temporary
  // file was not used, and the result is "".
  run.out = setup.out == OutputTarget::SlowNonBlockingPipe ? std::move(piped)
            : setup.out == OutputTarget::Terminal          ? std::move(shown_out)
                                                           : out.contents();
  run.err = setup.stderr_terminal ? std::move(shown_err) : err.contents();
  // A child ended by a signal gives -1, which no exit status can equal.
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return run;
}

// Lives on the heap because the reader thread keeps a plain pointer to it; it must outlast that
// thread. The mutex guards shown, the text that the reader adds to and transcript() copies.
struct TerminalSession::State {
  PseudoTerminal terminal;
  pid_t pid = -1;
  std::optional<int> status{};
  mutable std::mutex mutex{};
  std::string shown{};
  std::thread reader{};

  explicit State(unsigned short columns) : terminal(columns, /*raw=*/false) {}
};

TerminalSession::TerminalSession(const std::vector<std::string>& argv, const ProcessSetup& setup)
    : state_(std::make_unique<State>(setup.terminal_columns)) {
  if (argv.empty()) throw std::runtime_error("TerminalSession: no program given");
  using Kind = StreamPlan::Kind;
  std::vector<StreamPlan> plans;
  // All three streams share one terminal, so output and errors land in the transcript together.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    plans.push_back({.kind = Kind::Duplicate, .target = fd, .from = state_->terminal.terminal()});
  if (setup.working_directory)
    plans.push_back({.kind = Kind::ChangeDirectory, .target = -1, .path = *setup.working_directory});
  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  std::vector<std::string> environment = changed_environment(setup.environment);
  std::vector<char*> environment_pointers;
  for (std::string& entry : environment) environment_pointers.push_back(entry.data());
  environment_pointers.push_back(nullptr);
  const FileActions actions(plans);
  const int spawned = ::posix_spawnp(&state_->pid, words[0].c_str(), actions.get(), nullptr, pointers.data(),
                                     environment_pointers.data());
  // Without this the parent's own copy would keep the terminal open, and the reader would not see
  // the hang-up that ends it.
  state_->terminal.close_terminal();
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  // Started after the spawn check, so a failed start throws with no thread running.
  state_->reader = std::thread([state = state_.get()] {
    for (;;) {
      const std::string text = state->terminal.read_for(std::chrono::milliseconds(50));
      if (!text.empty()) {
        // The lock is taken just to append, not during the read, so transcript() is not held up
        // for the 50 ms.
        const std::lock_guard lock(state->mutex);
        state->shown += text;
        continue;
      }
      // Nothing for a while: over once the program has let the terminal go.
      ::pollfd ready{.fd = state->terminal.controller(), .events = POLLIN, .revents = 0};
      // The zero timeout makes this a glance. POLLHUP and POLLERR are reported without being asked
      // for; a program that is merely quiet shows neither, and the loop goes round again.
      if (::poll(&ready, 1, 0) > 0 && (ready.revents & (POLLHUP | POLLERR)) != 0) return;
    }
  });
}

// Gives a child that was not waited for 50 tries 100 ms apart, about 5 seconds, to end by itself
// before killing it. The reader is joined last, while the state it uses still exists.
TerminalSession::~TerminalSession() {
  if (!state_->status) {
    for (int waited = 0; waited < 50; ++waited) {
      int wait_status = 0;
      if (::waitpid(state_->pid, &wait_status, WNOHANG) == state_->pid) {
        // Just marks the child as reaped, so that it is neither killed nor waited for below.
        state_->status = 0;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!state_->status) {
      ::kill(state_->pid, SIGKILL);
      (void)wait();
    }
  }
  if (state_->reader.joinable()) state_->reader.join();
}

void TerminalSession::type(std::string_view text) { state_->terminal.type(text); }

// A copy of what the reader has stored so far, so a test looking for a given text may have to ask
// again.
std::string TerminalSession::transcript() const {
  const std::lock_guard lock(state_->mutex);
  return state_->shown;
}

int TerminalSession::wait() {
  // A child can be reaped just once, so the first result is kept and later calls return it without
  // waiting.
  if (!state_->status) {
    int wait_status = 0;
    while (::waitpid(state_->pid, &wait_status, 0) < 0) {
      if (errno != EINTR) throw std::runtime_error("waitpid: " + std::string(std::strerror(errno)));
    }
    state_->status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  }
  return *state_->status;
}

}  // namespace test_support
