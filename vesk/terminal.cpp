#include "terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace vesk {

cmdline::TextStyle style_for(std::FILE* stream) {
  cmdline::TextStyle style;
  const int fd = fileno(stream);
  if (fd < 0 || isatty(fd) == 0) return style;
  const char* no_color = std::getenv("NO_COLOR");  // https://no-color.org: any non-empty value
  style.color = no_color == nullptr || *no_color == '\0';
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20) style.width = size.ws_col;
  return style;
}

}  // namespace vesk
