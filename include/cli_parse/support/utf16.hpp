#pragma once
// UTF-16, the text of Windows (its command line, file names and console), to and from the UTF-8 the
// library works in.
//
// Windows does not require its UTF-16 to be well-formed: a file name may hold a surrogate without its
// pair. Such a surrogate is written in the three-byte form UTF-8 would give its code point (the
// encoding known as WTF-8), so that a word or path read from Windows goes back to it unchanged. Such a
// word is not valid UTF-8 (support/utf8.hpp), and is shown and refused as any other invalid byte is.
// Every well-formed piece of UTF-16 becomes exactly its UTF-8.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "cli_parse/support/utf8.hpp"

namespace cli_parse::support::utf16 {

/// A 16-bit code unit: char16_t, or Windows's wchar_t.
template <class Unit>
concept CodeUnit = (sizeof(Unit) == 2 && (std::is_same_v<Unit, char16_t> || std::is_same_v<Unit, wchar_t>));

/// Appends `text` as UTF-8 (unpaired surrogates as WTF-8 does, see above).
template <CodeUnit Unit>
constexpr void append_utf8(std::string& out, std::basic_string_view<Unit> text) {
  const auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char16_t>(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      const char32_t low = static_cast<char16_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
}

/// `text` as UTF-8 (see append_utf8).
template <CodeUnit Unit>
constexpr std::string to_utf8(std::basic_string_view<Unit> text) {
  std::string out;
  out.reserve(text.size());
  append_utf8(out, text);
  return out;
}

/// The surrogate whose WTF-8 form starts at `text[at]` (ED A0..BF 80..BF), or 0.
constexpr char16_t surrogate_at(std::string_view text, std::size_t at) noexcept {
  if (text.size() - at < 3) return 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  if (byte(0) != 0xED || byte(1) < 0xA0 || byte(1) > 0xBF || (byte(2) & 0xC0) != 0x80) return 0;
  return static_cast<char16_t>(0xD000 | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F));
}

/// Appends `text` as UTF-16: well-formed UTF-8 and the surrogates append_utf8 writes come back as
/// they were; each byte that starts no character becomes U+FFFD.
template <CodeUnit Unit>
constexpr void append_utf16(std::basic_string<Unit>& out, std::string_view text) {
  const auto put = [&out](char32_t unit) { out.push_back(static_cast<Unit>(unit)); };
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      put(byte);
      ++i;
    } else if (const auto decoded = utf8::decode(text, i)) {
      const char32_t c = decoded->code_point;
      if (c < 0x10000) {
        put(c);
      } else {
        put(0xD800 + ((c - 0x10000) >> 10));
        put(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
      i += decoded->length;
    } else if (const char16_t surrogate = surrogate_at(text, i); surrogate != 0) {
      put(surrogate);
      i += 3;
    } else {
      put(0xFFFD);
      ++i;
    }
  }
}

/// `text` as UTF-16 (see append_utf16).
template <CodeUnit Unit = char16_t>
constexpr std::basic_string<Unit> from_utf8(std::string_view text) {
  std::basic_string<Unit> out;
  out.reserve(text.size());
  append_utf16(out, text);
  return out;
}

}  // namespace cli_parse::support::utf16
