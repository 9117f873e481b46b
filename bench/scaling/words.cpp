// Long command lines, for the scaling figures (bench/scaling.sh): one small command, parsed with a line
// of COUNT words, TIMES times, in a function of its own that callgrind counts alone.
//
//   words KIND RULE COUNT TIMES
//     KIND  positional   COUNT values of a positional list ("x x x ...")
//           repeated     COUNT / 2 occurrences of an appending option ("--tag x --tag x ...")
//     RULE  none         the command declares no line rule
//           conflict     it declares a conflict between two options the line does not give
//           env          it declares an option read from an environment variable (left unset)

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"

namespace {

namespace cl = cli_parse::cmdline;

constexpr cl::Arg kPlain[] = {
    cl::Arg("verbose").long_name("verbose").short_name('v').action(cl::Action::SetTrue),
    cl::Arg("tag").long_name("tag").action(cl::Action::Append),
    cl::Arg("files").one_or_more(),
};
constexpr cl::Arg kConflict[] = {
    cl::Arg("verbose").long_name("verbose").short_name('v').action(cl::Action::SetTrue),
    cl::Arg("tag").long_name("tag").action(cl::Action::Append),
    cl::Arg("quiet").long_name("quiet").action(cl::Action::SetTrue).conflicts_with("loud"),
    cl::Arg("loud").long_name("loud").action(cl::Action::SetTrue),
    cl::Arg("files").one_or_more(),
};
constexpr cl::Arg kEnv[] = {
    cl::Arg("verbose").long_name("verbose").short_name('v').action(cl::Action::SetTrue),
    cl::Arg("tag").long_name("tag").action(cl::Action::Append),
    cl::Arg("color").long_name("color").env("CLI_PARSE_SCALING_UNSET"),
    cl::Arg("files").one_or_more(),
};
constexpr cl::Command kCommands[] = {
    cl::Command("words").args(kPlain),
    cl::Command("words").args(kConflict),
    cl::Command("words").args(kEnv),
};

}  // namespace

[[gnu::noinline]] int scaling_parse(const cl::Command& command, const std::vector<std::string_view>& words) {
  auto result = command.try_parse(words);
  if (result.has_value()) return 0;
  std::fprintf(stderr, "%s\n", result.error().message().c_str());
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: words positional|repeated none|conflict|env COUNT TIMES\n", stderr);
    return 2;
  }
  const std::string_view kind = argv[1];
  const std::string_view rule = argv[2];
  const long count = std::strtol(argv[3], nullptr, 10);
  const long times = std::strtol(argv[4], nullptr, 10);
  const std::size_t which = rule == "none" ? 0 : rule == "conflict" ? 1 : rule == "env" ? 2 : 3;
  if (which == 3 || (kind != "positional" && kind != "repeated") || count < 2 || times < 1) {
    std::fputs("words: bad arguments\n", stderr);
    return 2;
  }
  unsetenv("CLI_PARSE_SCALING_UNSET");
  std::vector<std::string_view> words{"words"};
  // A repeated option leaves the positional list one value, which it needs.
  if (kind == "repeated") {
    words.emplace_back("x");
    for (long i = 0; i + 1 < count; i += 2) words.insert(words.end(), {"--tag", "x"});
  } else {
    words.insert(words.end(), static_cast<std::size_t>(count), "x");
  }
  int status = 0;
  for (long k = 0; k < times; ++k) status |= scaling_parse(kCommands[which], words);
  return status;
}
