/*
 * Makes arbitrary bytes fit to embed in JSON strings, XML text or attributes, and CDATA sections.
 * The three public functions share one walk over the text, which hands each a decoded character
 * with its bytes, or an empty code point for a byte that is not well-formed UTF-8. Each function
 * then copies the bytes, writes an escape, or puts U+FFFD in their place.
 */
#include "cli_parse/harness/escape.hpp"

#include <optional>

#include "cli_parse/support/utf8.hpp"

namespace cli_parse::harness {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Characters outside these ranges, such as 0x1B, cannot appear in XML 1.0 even as references, so
// callers replace them instead of escaping them.
constexpr bool allowed_in_xml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void append_hex4(std::string& out, unsigned value) {
  constexpr std::string_view digits = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> static_cast<unsigned>(shift)) & 0xFu];
}

// Calls `emit(code_point, bytes)` for each well-formed character and `emit(nullopt, byte)`
// for each byte that is not.
template <class Emit>
void for_each_char(std::string_view text, Emit emit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (const auto decoded = support::utf8::decode(text, pos)) {
      emit(std::optional<char32_t>(decoded->code_point), text.substr(pos, decoded->length));
      pos += decoded->length;
    } else {
      // One byte is consumed per failure, so decoding resumes at the very next byte and the loop
      // always advances; two bad bytes in a row give two replacements.
      emit(std::optional<char32_t>(), text.substr(pos, 1));
      ++pos;
    }
  }
}

}  // namespace

std::string json_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for_each_char(text, [&](std::optional<char32_t> c, std::string_view bytes) {
    if (!c) {
      out += "\\ufffd";
      return;
    }
    switch (*c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // DEL is escaped along with the remaining control characters, though JSON does not demand
        // it; everything above it keeps its UTF-8 bytes.
        if (*c < 0x20 || *c == 0x7F) {
          append_hex4(out, static_cast<unsigned>(*c));
        } else {
          out += bytes;
        }
    }
  });
  return out;
}

std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for_each_char(text, [&](std::optional<char32_t> c, std::string_view bytes) {
    if (!c || !allowed_in_xml(*c)) {
      out += kReplacementUtf8;
      return;
    }
    switch (*c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      // Written as references so that attribute normalisation keeps them.
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += bytes;
    }
  });
  return out;
}

std::string xml_cdata(std::string_view text) {
  std::string out = "<![CDATA[";
  out.reserve(text.size() + 12);
  for_each_char(text, [&](std::optional<char32_t> c, std::string_view bytes) {
    if (!c || !allowed_in_xml(*c)) {
      out += kReplacementUtf8;
      return;
    }
    // "]]>" would end the section early: close it after "]]" and start a new one before ">".
    if (*c == '>' && out.size() >= 2 && out.ends_with("]]")) {
      // The test looks at what was already written, so it works across separate calls of the
      // lambda: a]]>b becomes <![CDATA[a]]]]><![CDATA[>b]]>.
      out += "]]><![CDATA[>";
      return;
    }
    // A reader turns a carriage return inside the section into a line feed: write it as a reference
    // between two sections.
    if (*c == '\r') {
      out += "]]>&#13;<![CDATA[";
      return;
    }
    out += bytes;
  });
  out += "]]>";
  return out;
}

}  // namespace cli_parse::harness
