#pragma once
// What the fuzz targets check of every text a parse gives: valid UTF-8, decoded here on its own terms
// (not by the parser's validator, which is what is being checked), with no raw control character but
// those allowed, and no character that reorders text on a terminal that honours bidi.

#include <string>
#include <string_view>

namespace fuzz {

// Calls on_code_point for each character of `text`; false at the first ill-formed sequence.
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

inline bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

inline bool is_bidi_control(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// Valid UTF-8 in which the only control characters are those in `allowed`; `violated(what, text)`
// (which does not return) otherwise.
template <class Violated>
void check_clean(std::string_view what, std::string_view text, std::u32string_view allowed,
                 Violated violated) {
  bool clean = true;
  const bool valid = for_each_code_point(text, [&](char32_t c) {
    if ((is_control(c) && allowed.find(c) == std::u32string_view::npos) || is_bidi_control(c)) clean = false;
  });
  if (!valid) violated(std::string(what) + " is not valid UTF-8", text);
  if (!clean) violated(std::string(what) + " holds a raw control character", text);
}

}  // namespace fuzz
