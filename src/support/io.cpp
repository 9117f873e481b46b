#include "cli_parse/support/io.hpp"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace cli_parse::support {

std::string write_error_text(std::string_view destination, int error) {
  std::string text = "error: cannot write to ";
  text += destination;
  text += ": ";
  text += std::strerror(error);
  text += '\n';
  return text;
}

std::string read_error_text(ReadError error) {
  if (error.error == ReadError::kNotRegularFile) return "not a regular file";
  return std::strerror(error.error);
}

// POSIX; Windows's are in windows.cpp.
#ifndef _WIN32

Expected<void, int> write_all(int fd, std::string_view text) noexcept {
  while (!text.empty()) {
    const ::ssize_t written = ::write(fd, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return unexpected(errno);
    // Full for now (or nothing taken): wait until the descriptor can take more. An error or hang-up
    // reported by poll shows in the next write.
    ::pollfd wanted{.fd = fd, .events = POLLOUT, .revents = 0};
    while (::poll(&wanted, 1, -1) < 0) {
      if (errno != EINTR && errno != EAGAIN) return unexpected(errno);
    }
    if ((wanted.revents & POLLNVAL) != 0) return unexpected(EBADF);
  }
  return {};
}

namespace {

// A descriptor closed when it goes, unless it was closed (and its error seen) before.
class OpenFile {
 public:
  explicit OpenFile(int fd) noexcept : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  int fd() const noexcept { return fd_; }
  // 0, or the errno value of a close that failed (a write the file system reports late).
  int close() noexcept {
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int fd_;
};

// A name that is removed when it goes, unless it was kept.
class TemporaryName {
 public:
  explicit TemporaryName(std::string path) : path_(std::move(path)) {}
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  ~TemporaryName() {
    if (!kept_) ::unlink(path_.c_str());
  }

  const std::string& path() const noexcept { return path_; }
  void keep() noexcept { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

std::uint64_t random_number() {
  try {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  } catch (const std::exception&) {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

}  // namespace

Expected<void, PathError> make_directories(std::string_view path) {
  if (path.empty()) return unexpected(PathError{std::string(path), ENOENT});
  // Each directory from the top down: "a", "a/b", "a/b/c" (leading and repeated slashes kept).
  for (std::size_t end = 0; end < path.size();) {
    end = path.find('/', path.find_first_not_of('/', end));
    if (end == std::string_view::npos) end = path.size();
    const std::string directory(path.substr(0, end));
    if (::mkdir(directory.c_str(), 0777) == 0) continue;
    const int error = errno;
    struct ::stat status {};
    if (error == EEXIST && ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) continue;
    return unexpected(PathError{directory, error});
  }
  return {};
}

Expected<void, int> replace_file(std::string_view path, std::string_view text) {
  const std::string target(path);
  const auto slash = target.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
  // A new name beside it; O_EXCL refuses any name that exists, a link included.
  std::uint64_t random = random_number();
  int fd = -1;
  std::string temporary;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt, ++random) {
    temporary = directory + "." + base + "." + std::to_string(random % 1'000'000'000) + ".tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return unexpected(errno);
  }
  if (fd < 0) return unexpected(EEXIST);
  TemporaryName name(std::move(temporary));
  OpenFile file(fd);
  if (const auto written = write_all(file.fd(), text); !written) return unexpected(written.error());
  if (const int error = file.close(); error != 0) return unexpected(error);
  if (::rename(name.path().c_str(), target.c_str()) != 0) return unexpected(errno);
  name.keep();
  return {};
}

Expected<std::string, ReadError> read_file(std::string_view path, std::size_t limit) {
  const std::string name(path);
  // Opened without waiting (a FIFO with no writer would block an open for reading) and looked at
  // before a byte is read.
  int fd = -1;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return unexpected(ReadError{errno});
  OpenFile file(fd);
  struct ::stat status {};
  if (::fstat(fd, &status) != 0) return unexpected(ReadError{errno});
  if (S_ISDIR(status.st_mode)) return unexpected(ReadError{EISDIR});
  if (!S_ISREG(status.st_mode)) return unexpected(ReadError{ReadError::kNotRegularFile});
  if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > limit)
    return unexpected(ReadError{EFBIG});
  std::string text;
  text.resize(static_cast<std::size_t>(status.st_size));
  std::size_t size = 0;
  // The file may grow while it is read: at most one byte past the limit is asked for, to see it.
  for (;;) {
    if (size == text.size()) {
      if (text.size() > limit) return unexpected(ReadError{EFBIG});
      text.resize(text.size() < 4096 ? 4096 : text.size() + text.size() / 2);
      if (text.size() > limit + 1) text.resize(limit + 1);
    }
    const ::ssize_t got = ::read(fd, text.data() + size, text.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return unexpected(ReadError{errno});
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  if (size > limit) return unexpected(ReadError{EFBIG});
  text.resize(size);
  return text;
}

#endif  // _WIN32

}  // namespace cli_parse::support
