#include "cli_parse/support/escape.hpp"

#include <array>
#include <cstddef>

#include "cli_parse/support/unicode.hpp"
#include "cli_parse/support/utf8.hpp"

namespace cli_parse::support {
namespace {

constexpr std::string_view kLowerHex = "0123456789abcdef";
constexpr std::string_view kUpperHex = "0123456789ABCDEF";

// Whether a decoded non-ASCII character must be shown as \u{...}.
bool needs_unicode_escape(char32_t c) {
  return (c > 0x2FF && unicode::is_grapheme_extend(c)) || !unicode::is_printable(c);
}

void write_unicode_escape(std::string& out, char32_t c) {
  // Up to 6 hex digits (U+10FFFF), gathered least significant first.
  std::array<char, 8> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = kLowerHex[c & 0xF];
    c >>= 4;
  } while (c != 0);
  out += "\\u{";
  while (count > 0) out += digits[--count];
  out += '}';
}

void write_byte_escape(std::string& out, unsigned char b) {
  const std::array<char, 4> escape{'\\', 'x', kUpperHex[b >> 4], kUpperHex[b & 0xF]};
  out.append(escape.data(), escape.size());
}

void write_ascii_escape(std::string& out, unsigned char b) {
  switch (b) {
    case '"':
    case '\'':
    case '\\':
      out += '\\';
      out += static_cast<char>(b);
      break;
    case '\t':
      out += "\\t";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\0':
      out += "\\0";
      break;
    default:
      write_unicode_escape(out, b);
      break;
  }
}

}  // namespace

// Invalid UTF-8 is written byte by byte: a byte that does not start a well-formed sequence (see
// support/utf8.hpp) is written as \xNN and decoding resumes at the very next byte. Continuation bytes
// never start a sequence, so every byte of an ill-formed subpart comes out as \xNN and the first byte
// that can start a character is decoded normally; no byte is dropped or consumed twice.
void write_escaped(std::string& out, std::string_view text, char quote) {
  // text[copied, i) is verbatim output not yet appended; runs are appended whole at the next escape.
  std::size_t copied = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Printable ASCII other than the quote in use and the backslash is copied as is.
    if (b >= 0x20 && b < 0x7F && b != static_cast<unsigned char>(quote) && b != '\\') {
      ++i;
      continue;
    }
    std::size_t length = 1;
    if (b < 0x80) {
      out.append(text, copied, i - copied);
      write_ascii_escape(out, b);
    } else if (const auto decoded = utf8::decode(text, i)) {
      length = decoded->length;
      if (!needs_unicode_escape(decoded->code_point)) {
        i += length;
        continue;
      }
      out.append(text, copied, i - copied);
      write_unicode_escape(out, decoded->code_point);
    } else {
      out.append(text, copied, i - copied);
      write_byte_escape(out, b);
    }
    i += length;
    copied = i;
  }
  out.append(text, copied, text.size() - copied);
}

std::string display_word(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  write_escaped(out, word, '\'');
  return out;
}

}  // namespace cli_parse::support
