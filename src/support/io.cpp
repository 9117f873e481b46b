#include "cli_parse/support/io.hpp"

#include <cerrno>
#include <cstring>

#if __has_include(<unistd.h>)
#include <poll.h>
#include <unistd.h>
#endif

namespace cli_parse::support {

Expected<void, int> write_all([[maybe_unused]] int fd, std::string_view text) noexcept {
#if __has_include(<unistd.h>)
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
#else
  return text.empty() ? Expected<void, int>() : unexpected(ENOSYS);
#endif
}

bool write_result(std::string_view text) {
  constexpr int kStdout = 1;
  constexpr int kStderr = 2;
  const auto written = write_all(kStdout, text);
  if (written) return true;
  // If standard error refuses the reason as well, the exit status is all that is left to tell.
  (void)write_all(kStderr, write_error_text("standard output", written.error()));
  return false;
}

std::string write_error_text(std::string_view destination, int error) {
  std::string text = "error: cannot write to ";
  text += destination;
  text += ": ";
  text += std::strerror(error);
  text += '\n';
  return text;
}

}  // namespace cli_parse::support
