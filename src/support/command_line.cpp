// POSIX: the words are main's argv as given. (Windows reads them again: windows.cpp.)
#include "cli_parse/support/command_line.hpp"

#ifndef _WIN32

namespace cli_parse::support {

CommandLine::CommandLine(int argc, char** argv) {
  if (argv == nullptr || argc <= 0) return;
  words_.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) words_.emplace_back(argv[i]);
}

}  // namespace cli_parse::support

#endif  // _WIN32
