// one-call-builder: a builder's program read by the one call without tooling
// (cli_parse::cmdline::parse_or_exit), with a colour option of its own choices and name, for
// one_call_test.cpp. It prints its words, read from the matches the call returned (whose text is the
// words' that came back with them).

#include <string>
#include <vector>

#include "cli_parse/cmdline.hpp"

namespace {

namespace cl = cli_parse::cmdline;

enum class Paint { Off, Maybe, On };
constexpr cl::Choice kPaints[] = {{"never", Paint::Off}, {"auto", Paint::Maybe}, {"always", Paint::On}};
constexpr auto kPaint = cl::option<"paint", Paint>(kPaints).long_name("colour").default_value("auto");
constexpr auto kWords = cl::positional<"words", std::vector<std::string>>().required();
constexpr cl::Args kArgs{kPaint, kWords};
constexpr auto kRoot = cl::Command("one-call-builder").about("Says its words").args(kArgs.table());

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = cl::parse_or_exit(kRoot, argc, argv);
  std::string said;
  for (const std::string& word : kArgs.read(parsed.matches).get(kWords))
    said += (said.empty() ? "" : " ") + word;
  return cl::report_output(said + "\n");
}
