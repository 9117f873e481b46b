#include "cli_parse/support/system.hpp"

#ifndef _WIN32

#include <unistd.h>

#include <array>

namespace cli_parse::support {

std::string host_name() {
  std::array<char, 256> buffer{};
  // A name longer than the buffer may come back cut and without its NUL: the last byte stays one.
  if (::gethostname(buffer.data(), buffer.size() - 1) != 0 || buffer[0] == '\0') return "localhost";
  return buffer.data();
}

}  // namespace cli_parse::support

#endif  // _WIN32
