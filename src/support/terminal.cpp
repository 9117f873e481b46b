/*
 * Gathers facts for styling from the environment and a descriptor, leaving decisions to the
 * caller.
 */
#include "cli_parse/support/terminal.hpp"

#include <cstdlib>

#if __has_include(<unistd.h>)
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

StreamFacts stream_facts([[maybe_unused]] int fd) {
  StreamFacts facts;
#if __has_include(<unistd.h>)
  if (fd < 0 || ::isatty(fd) != 1) return facts;
  facts.is_terminal = true;
#ifdef TIOCGWINSZ
  winsize size{};
  // If this query fails, the stream still counts as a terminal and the width keeps its default.
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0) facts.terminal_width = size.ws_col;
#endif
#endif
  return facts;
}

}  // namespace cli_parse::support
