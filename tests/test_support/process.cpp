#include "test_support/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;  // NOLINT: POSIX declares it nowhere else

namespace test_support {
namespace {

// A temporary file that is removed when the owner goes.
class TempFile {
 public:
  TempFile() {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/cli_parse_test.XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("mkstemp: " + std::string(std::strerror(errno)));
    ::close(fd);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { ::unlink(path_.c_str()); }

  const std::string& path() const noexcept { return path_; }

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

class FileActions {
 public:
  FileActions() { ::posix_spawn_file_actions_init(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }

  void open(int fd, const std::string& path, int flags) {
    ::posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0600);
  }
  void close(int fd) { ::posix_spawn_file_actions_addclose(&actions_, fd); }
  void dup2(int from, int to) { ::posix_spawn_file_actions_adddup2(&actions_, from, to); }
  const posix_spawn_file_actions_t* get() const noexcept { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// The environment of this process with `changes` made, as "NAME=value" strings.
std::vector<std::string> changed_environment(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    const bool changed =
        std::any_of(changes.begin(), changes.end(), [&](const auto& change) { return change.first == name; });
    if (!changed) entries.emplace_back(text);
  }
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
    if (::poll(&ready, 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const ::ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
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
  if (stdin_text) setup.stdin_text = std::string(*stdin_text);
  return run_process(argv, setup);
}

ProcessRun run_process(const std::vector<std::string>& argv, const ProcessSetup& setup) {
  if (argv.empty()) throw std::runtime_error("run_process: no program given");
  const TempFile in;
  const TempFile out;
  const TempFile err;
  FileActions actions;
  if (setup.stdin_text) {
    in.write(*setup.stdin_text);
    actions.open(STDIN_FILENO, in.path(), O_RDONLY);
  } else {
    actions.open(STDIN_FILENO, "/dev/null", O_RDONLY);
  }
  int pipe_ends[2] = {-1, -1};
  switch (setup.out) {
    case OutputTarget::File:
      actions.open(STDOUT_FILENO, out.path(), O_WRONLY | O_TRUNC);
      break;
    case OutputTarget::DevFull:
      actions.open(STDOUT_FILENO, "/dev/full", O_WRONLY);
      break;
    case OutputTarget::Closed:
      actions.close(STDOUT_FILENO);
      break;
    case OutputTarget::SlowNonBlockingPipe:
      if (::pipe2(pipe_ends, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
      ::fcntl(pipe_ends[1], F_SETPIPE_SZ, 4096);
      ::fcntl(pipe_ends[1], F_SETFL, ::fcntl(pipe_ends[1], F_GETFL) | O_NONBLOCK);
      actions.dup2(pipe_ends[1], STDOUT_FILENO);
      break;
  }
  actions.open(STDERR_FILENO, err.path(), O_WRONLY | O_TRUNC);

  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  std::vector<std::string> environment = changed_environment(setup.environment);
  std::vector<char*> environment_pointers;
  for (std::string& entry : environment) environment_pointers.push_back(entry.data());
  environment_pointers.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, words[0].c_str(), actions.get(), nullptr, pointers.data(),
                                     environment_pointers.data());
  if (pipe_ends[1] >= 0) ::close(pipe_ends[1]);
  if (spawned != 0) {
    if (pipe_ends[0] >= 0) ::close(pipe_ends[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }
  std::string piped;
  if (pipe_ends[0] >= 0) {
    piped = read_slowly(pipe_ends[0], setup.reader_delay);
    ::close(pipe_ends[0]);
  }
  int wait_status = 0;
  while (::waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid: " + std::string(std::strerror(errno)));
  }

  ProcessRun run;
  run.out = setup.out == OutputTarget::SlowNonBlockingPipe ? std::move(piped) : out.contents();
  run.err = err.contents();
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return run;
}

}  // namespace test_support
