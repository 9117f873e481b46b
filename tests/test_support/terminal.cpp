/*
 * Opens a pseudo-terminal pair and moves bytes through its controller side for a test. The
 * constructor sets mode and size before a child can be given the terminal's side; typing and
 * reading then use the controller alone. Call close_terminal once the child has its copy, because
 * one left open here keeps read_until_closed waiting.
 */
#include "test_support/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace test_support {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

PseudoTerminal::PseudoTerminal(unsigned short columns, bool raw) {
  controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (controller_ < 0) fail("posix_openpt");
  char name[128];
  // The destructor does not run when a constructor throws, so each failure from here on closes the
  // controller itself.
  if (::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0 ||
      ::ptsname_r(controller_, name, sizeof name) != 0) {
    ::close(controller_);
    fail("a pseudo-terminal");
  }
  terminal_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal_ < 0) {
    ::close(controller_);
    fail(std::string("open ") + name);
  }
  termios mode{};
  if (raw && ::tcgetattr(terminal_, &mode) == 0) {
    ::cfmakeraw(&mode);
    ::tcsetattr(terminal_, TCSANOW, &mode);
  }
  winsize size{};
  size.ws_col = columns;
  size.ws_row = 24;
  ::ioctl(terminal_, TIOCSWINSZ, &size);
}

PseudoTerminal::~PseudoTerminal() {
  close_terminal();
  if (controller_ >= 0) ::close(controller_);
}

void PseudoTerminal::close_terminal() noexcept {
  if (terminal_ >= 0) ::close(terminal_);
  // Marked as closed so that a second call, such as the destructor's, cannot close a descriptor
  // number reused since.
  terminal_ = -1;
}

void PseudoTerminal::type(std::string_view text) const {
  while (!text.empty()) {
    const ::ssize_t n = ::write(controller_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("writing to a pseudo-terminal");
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string PseudoTerminal::read_for(std::chrono::milliseconds wait) const {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + wait;
  char buffer[4096];
  for (;;) {
    // Worked out anew on each pass against a fixed end, so neither interruptions nor steady output
    // stretch the wait. A remainder under 1 ms rounds to 0, and poll then still picks up what has
    // already arrived.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() < 0) break;
    ::pollfd ready{.fd = controller_, .events = POLLIN, .revents = 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    const ::ssize_t n = ::read(controller_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // EIO: no process holds the terminal's side any more.
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::string PseudoTerminal::read_until_closed() const {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ::ssize_t n = ::read(controller_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // On Linux the read fails with EIO once the last copy of the terminal's side is closed, so an
    // error is the normal end here and does not throw.
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace test_support
