#include "cli_parse/support/terminal.hpp"

#include <cstdlib>

#ifndef _WIN32
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace cli_parse::support {
namespace {

// Set but empty gives an empty view, not nullopt. The view points into the environment, so
// changing the variable later can invalidate it.
std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

}  // namespace

StyleEnvironment read_style_environment() {
  return StyleEnvironment{.no_color = variable("NO_COLOR"),
                          .clicolor_force = variable("CLICOLOR_FORCE"),
                          .term = variable("TERM"),
                          .columns = variable("COLUMNS")};
}

// POSIX; Windows's is in windows.cpp.
#ifndef _WIN32

StreamFacts stream_facts(int fd) {
  StreamFacts facts;
  if (fd < 0 || ::isatty(fd) != 1) return facts;
  facts.is_terminal = true;
#ifdef TIOCGWINSZ
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0) facts.terminal_width = size.ws_col;
#endif
  return facts;
}

#endif  // _WIN32

}  // namespace cli_parse::support
