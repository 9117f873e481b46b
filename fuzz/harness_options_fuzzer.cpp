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

namespace {

[[noreturn]] void violated(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "property violated: %.*s\n--- text ---\n%.*s\n------------\n",
               static_cast<int>(what.size()), what.data(), static_cast<int>(text.size()), text.data());
  std::abort();
}

// Decodes UTF-8 on its own terms (not the shared decoder, whose users are what is being checked):
// calls on_code_point for each character and returns false at the first ill-formed sequence.
template <class F>
bool for_each_code_point(std::string_view text, F on_code_point) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07u;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3Fu);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    on_code_point(c);
    i += length;
  }
  return true;
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The characters that reorder text on a terminal that honours bidi.
bool is_bidi_control(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// Valid UTF-8 whose only control characters are line breaks (when `lines` is set), and no bidi control.
void check_clean(std::string_view what, std::string_view text, bool lines) {
  bool clean = true;
  const bool valid = for_each_code_point(text, [&](char32_t c) {
    if ((is_control(c) && !(lines && c == '\n')) || is_bidi_control(c)) clean = false;
  });
  if (!valid) violated(std::string(what) + " is not valid UTF-8", text);
  if (!clean) violated(std::string(what) + " holds a raw control character", text);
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
    check_clean("an error's message", first.error, /*lines=*/false);
  } else if (first.options.help) {
    const std::string help = cli_parse::harness::help_text(words[0]);
    check_clean("the help text", help, /*lines=*/true);
    if (cli_parse::harness::help_text(words[0]) != help) violated("a second help text differs", input);
  }
  if (parse(words) != first) violated("a second parse of the same words differs", input);
  return 0;
}
