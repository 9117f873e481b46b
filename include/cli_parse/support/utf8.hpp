#pragma once
// Reading UTF-8 that may be broken.
//
// A byte starts a character only when it and the bytes after it are well-formed in the sense of the
// Unicode standard's table of well-formed byte sequences:
//   00..7F
//   C2..DF 80..BF
//   E0 A0..BF 80..BF | E1..EC 80..BF 80..BF | ED 80..9F 80..BF | EE..EF 80..BF 80..BF
//   F0 90..BF 80..BF 80..BF | F1..F3 80..BF 80..BF 80..BF | F4 80..8F 80..BF 80..BF
// The narrowed second-byte ranges rule out overlong forms, surrogates and values above U+10FFFF.
// Callers treat a byte that starts no character as one invalid byte and go on with the next, so no
// byte is dropped or read twice.

#include <cstddef>
#include <optional>
#include <string_view>

namespace cli_parse::support::utf8 {

/// A character read from UTF-8: its code point and how many bytes it took.
struct Decoded {
  char32_t code_point;
  std::size_t length;
};

/// The character that starts at `text[at]`, or nothing when the bytes there are not well-formed.
constexpr std::optional<Decoded> decode(std::string_view text, std::size_t at) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t code_point = 0;
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0FU;
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07U;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  } else {
    return std::nullopt;
  }
  if (text.size() - at < length) return std::nullopt;
  if (byte(1) < second_min || byte(1) > second_max) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0U) != 0x80U) return std::nullopt;
    code_point = (code_point << 6) | (byte(k) & 0x3FU);
  }
  return Decoded{code_point, length};
}

/// Whether all of `text` is well-formed UTF-8.
constexpr bool is_valid(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {  // the common case, without decoding
      ++i;
      continue;
    }
    const auto decoded = decode(text, i);
    if (!decoded) return false;
    i += decoded->length;
  }
  return true;
}

}  // namespace cli_parse::support::utf8
