// Parses pkgtool's command lines into its records (examples/pkgtool, compiled in as it is) a given
// number of times: a steady loop for counting instructions per parse under callgrind
// (bench/instructions.sh BUILD_DIR pkgtool, which compiles it against that build's sources).
//
//   pkgtool_loop <line> <times>       line: 0 to 3 (below)

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#define main pkgtool_main  // the example's own
#include "examples/pkgtool/main.cpp"
#undef main

namespace bench {

// Kept out of line so that callgrind can count it alone.
[[gnu::noinline]] bool parse_pkgtool(std::span<const std::string_view> words) {
  return cli_parse::record::parse<pkgtool::Options>(words).has_value();
}

}  // namespace bench

int main(int argc, char** argv) {
  static const std::vector<std::vector<std::string_view>> kLines = {
      {"pkgtool", "install", "vim", "emacs", "--jobs", "8", "--tag", "a", "-v"},
      {"pkgtool", "config", "set", "key", "value", "--color", "never"},
      {"pkgtool", "search", "vim", "--limit", "5"},
      {"pkgtool", "remove", "vim", "--purge"},
  };
  if (argc != 3) {
    std::fputs("usage: pkgtool_loop <line 0-3> <times>\n", stderr);
    return 2;
  }
  const auto& words = kLines.at(std::strtoul(argv[1], nullptr, 10));
  const long times = std::strtol(argv[2], nullptr, 10);
  long parsed = 0;
  for (long k = 0; k < times; ++k) parsed += bench::parse_pkgtool(words) ? 1 : 0;
  std::printf("%ld records\n", parsed);
  return parsed == times ? 0 : 1;
}
