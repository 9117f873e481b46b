// libFuzzer target over vesk's whole grammar: the input is a command line, its words separated by NUL
// bytes (as they would be in /proc/PID/cmdline), after the program name "vesk".
//
// Every input is parsed and its outcome rendered; the target aborts when an outcome breaks a promise
// the parser makes to its callers:
//   - a record renders as exactly one line of valid UTF-8 with no raw control character;
//   - an error has a non-empty message and a non-empty text, the text is valid UTF-8 and has no raw
//     control character but line breaks (words from the command line are shown escaped), and the
//     message of a usage error is one line;
//   - parsing the same words again gives the same outcome, and so does parsing them with another
//     text style (the style changes how errors look, never what the words mean).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/records.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/record/debug_text.hpp"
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
  std::string record;  // the debug text of the record, when ok
  cli_parse::cmdline::ErrorKind kind{};
  std::string message;
  std::string text;

  bool operator==(const Outcome&) const = default;
};

Outcome parse(std::span<const std::string_view> words, const cli_parse::cmdline::TextStyle& style) {
  auto cli = vesk::Cli::parse_words(words);
  Outcome outcome;
  if (cli) {
    outcome.ok = true;
    outcome.record = cli_parse::record::debug_text(cli->command);
    return outcome;
  }
  outcome.kind = cli.error().kind();
  outcome.message = cli.error().message();
  outcome.text = cli.error().render(style);
  return outcome;
}

// Help and version requests: their message is the help or version text, not a one-line message.
bool is_answer(cli_parse::cmdline::ErrorKind kind) {
  return kind == cli_parse::cmdline::ErrorKind::DisplayHelp ||
         kind == cli_parse::cmdline::ErrorKind::DisplayVersion ||
         kind == cli_parse::cmdline::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand;
}

void check(const Outcome& outcome) {
  if (outcome.ok) {
    if (outcome.record.empty()) violated("a record rendered as nothing", outcome.record);
    fuzz::check_clean("a record's debug text", outcome.record, U"", violated);
    return;
  }
  if (outcome.message.empty()) violated("an error has an empty message", outcome.text);
  if (outcome.text.empty()) violated("an error has an empty text", outcome.message);
  fuzz::check_clean("an error's text", outcome.text, U"\n", violated);
  if (!is_answer(outcome.kind)) fuzz::check_clean("a usage error's message", outcome.message, U"", violated);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> words{"vesk"};
  if (!input.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = input.find('\0', start);
      words.push_back(input.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }

  const Outcome first = parse(words, {});
  check(first);
  if (parse(words, {}) != first) violated("a second parse of the same words differs", input);

  // Narrow and coloured: only the look of error texts may change.
  const Outcome styled = parse(words, cli_parse::cmdline::TextStyle{.width = 20, .color = true});
  const bool answer = !first.ok && is_answer(first.kind);
  if (styled.ok != first.ok || styled.record != first.record || styled.kind != first.kind ||
      (!first.ok && !answer && styled.message != first.message) || (!first.ok && styled.text.empty())) {
    violated("the text style changed the outcome", input);
  }
  return 0;
}
