#include "harness/escape.hpp"

#include <optional>

namespace harness {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// One step through possibly broken UTF-8: the code point starting at `text[pos]` and its
// length in bytes, or nothing when the byte at `pos` does not begin a well-formed sequence
// (then the caller consumes that single byte).
struct Decoded {
  char32_t code_point;
  std::size_t length;
};

std::optional<Decoded> decode_utf8(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return Decoded{lead, 1};

  std::size_t length = 0;
  char32_t code_point = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code_point = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code_point = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code_point = lead & 0x07u, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (pos + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return std::nullopt;
    code_point = (code_point << 6) | (byte(i) & 0x3Fu);
  }
  // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not valid UTF-8.
  if (code_point < minimum || (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
    return std::nullopt;
  }
  return Decoded{code_point, length};
}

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
    if (const auto decoded = decode_utf8(text, pos)) {
      emit(std::optional<char32_t>(decoded->code_point), text.substr(pos, decoded->length));
      pos += decoded->length;
    } else {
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
      out += "]]><![CDATA[>";
      return;
    }
    out += bytes;
  });
  out += "]]>";
  return out;
}

}  // namespace harness
