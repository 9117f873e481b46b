// libFuzzer target over the harness's command line: the input is an argument vector, its words
// separated by NUL bytes, the first word being the program name (which --help shows).
//
// What the harness prints that comes from its arguments is the error of a refused command line
// ("error: " and the message) and the --help text (with the program name); everything else it prints
// comes from the registry and the run. For every input the target aborts when
//   - an error's message is empty, not one line, not valid UTF-8, or holds a raw control character or
//     a bidi control (words are shown escaped);
//   - the help text is not valid UTF-8 or holds a raw control character other than line breaks, or
//     a bidi control;
//   - parsing the same words again gives another outcome, or the help text differs the second time.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/harness/options.hpp"
#include "text_checks.hpp"

namespace {

[[noreturn]] void violated(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "property violated: %.*s\n--- text ---\n%.*s\n------------\n",
               static_cast<int>(what.size()), what.data(), static_cast<int>(text.size()), text.data());
  std::abort();
}

// The outcome of a parse, reduced to what must not vary between two parses of the same words.
struct Outcome {
  bool ok = false;
  cli_parse::harness::Options options;
  std::string error;

  bool operator==(const Outcome&) const = default;
};

Outcome parse(const std::vector<std::string_view>& words) {
  auto parsed = cli_parse::harness::parse_options(words);
  Outcome outcome;
  if (parsed) {
    outcome.ok = true;
    outcome.options = *std::move(parsed);
  } else {
    outcome.error = std::move(parsed).error();
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = input.find('\0', start);
    words.push_back(input.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  const Outcome first = parse(words);
  if (!first.ok) {
    if (first.error.empty()) violated("an error has an empty message", input);
    fuzz::check_clean("an error's message", first.error, U"", violated);
  } else if (first.options.help) {
    const std::string help = cli_parse::harness::help_text(words[0]);
    fuzz::check_clean("the help text", help, U"\n", violated);
    if (cli_parse::harness::help_text(words[0]) != help) violated("a second help text differs", input);
  }
  if (parse(words) != first) violated("a second parse of the same words differs", input);
  return 0;
}
