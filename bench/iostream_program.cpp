// Writes nothing through the standard streams, but starts them: the share of a C++ program's start-up
// that comes from the standard library's streams and locale, for telling it apart from cli_parse's own.
#include <iostream>

int main() {
  std::cout.flush();
  return 0;
}
