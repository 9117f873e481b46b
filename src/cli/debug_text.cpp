#include "cli/debug_text.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>

#include "cli/unicode.hpp"
#include "support/utf8.hpp"

namespace cli::debug {
namespace {

constexpr std::string_view kLowerHex = "0123456789abcdef";
constexpr std::string_view kUpperHex = "0123456789ABCDEF";

unsigned char byte_at(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// ASCII that is copied as is: printable, and not one of the two characters quoting relies on.
bool is_plain_ascii(unsigned char b) { return b >= 0x20 && b < 0x7F && b != '"' && b != '\\'; }

// Whether a decoded non-ASCII character must be shown as \u{...}. A Grapheme_Extend character would
// otherwise fuse with the character before it (possibly the opening quote) and hide in the output.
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
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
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

// Invalid UTF-8 is written byte by byte: a byte that does not start a well-formed sequence (see
// support/utf8.hpp) is written as \xNN and decoding resumes at the very next byte. Continuation bytes
// never start a sequence, so every byte of an ill-formed subpart comes out as \xNN and the first byte
// that can start a character is decoded normally; no byte is dropped or consumed twice.
void write_quoted(std::string& out, std::string_view text) {
  out += '"';
  // text[copied, i) is verbatim output not yet appended; runs are appended whole at the next escape.
  std::size_t copied = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = byte_at(text, i);
    if (is_plain_ascii(b)) {
      ++i;
      continue;
    }
    std::size_t length = 1;
    if (b < 0x80) {
      out.append(text, copied, i - copied);
      write_ascii_escape(out, b);
    } else if (const auto decoded = support::utf8::decode(text, i)) {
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
  out += '"';
}

}  // namespace

void write(std::string& out, std::string_view value) { write_quoted(out, value); }

void write(std::string& out, const std::string& value) { write_quoted(out, value); }

void write(std::string& out, const char* value) { write_quoted(out, value); }

// POSIX paths are byte strings; their native form is exactly the bytes to show.
void write(std::string& out, const std::filesystem::path& path) { write_quoted(out, path.native()); }

void write(std::string& out, bool value) { out += value ? "true" : "false"; }

void write(std::string& out, std::uint64_t value) {
  std::array<char, 20> digits{};  // 18446744073709551615 has 20 digits
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

void write(std::string& out, std::uint32_t value) { write(out, std::uint64_t{value}); }

StructWriter::StructWriter(std::string& out, std::string_view name) : out_(&out) { out += name; }

void StructWriter::finish() {
  if (has_fields_) *out_ += " }";
  has_fields_ = false;
}

}  // namespace cli::debug
