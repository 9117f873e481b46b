// Parses one case's words (or every case's) a given number of times: a steady loop for counting
// instructions per parse under callgrind (see bench/instructions.sh).
//
//   parse_loop <case name | all | long:N | direct:CASE> <times>
//
// direct:CASE builds the case's record directly instead (bench::direct_record), the floor a parse is
// compared with.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/direct_records.hpp"
#include "cli/records.hpp"
#include "cli_parse/case_table.hpp"

namespace bench {

// Kept out of line so that callgrind can count it alone.
[[gnu::noinline]] vesk::suite::ParseResult direct_record(Builder build, Words words) { return build(words); }

}  // namespace bench

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: parse_loop <case name | all | long:N | direct:CASE> <times>\n", stderr);
    return 2;
  }
  const std::string_view which = argv[1];
  const long times = std::strtol(argv[2], nullptr, 10);
  if (which.starts_with("direct:")) {
    const std::size_t i = vesk::suite::find_case(which.substr(7));
    if (i == vesk::suite::kCases.size() || bench::kBuilders[i] == nullptr) {
      std::fprintf(stderr, "no case named %s with a directly built record\n", argv[1] + 7);
      return 2;
    }
    for (long k = 0; k < times; ++k)
      (void)bench::direct_record(bench::kBuilders[i], vesk::suite::kCases[i].words);
    return 0;
  }
  std::vector<std::span<const std::string_view>> lines;
  std::vector<std::string_view> long_line;
  if (which.starts_with("long:")) {
    long_line = {"vesk", "new-alarm", "s", "600"};
    long_line.resize(long_line.size() + std::strtoul(argv[1] + 5, nullptr, 10), "word");
    lines.emplace_back(long_line);
  }
  for (const vesk::suite::CaseRow& row : vesk::suite::kCases)
    if (which == "all" || which == row.name) lines.push_back(row.words);
  if (lines.empty()) {
    std::fprintf(stderr, "no case named %s\n", argv[1]);
    return 2;
  }
  std::size_t parsed = 0;
  for (long k = 0; k < times; ++k)
    for (const auto& words : lines)
      if (vesk::Cli::parse_words(words).has_value()) ++parsed;
  std::printf("%zu parses, %zu records\n", lines.size() * static_cast<std::size_t>(times), parsed);
  return 0;
}
