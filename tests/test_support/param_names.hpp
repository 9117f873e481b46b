#pragma once
// Names and printed values of parameterised tests that read the same on every run: a row's place in
// its table and what it holds, never the bytes of the parameter object (which GoogleTest prints for a
// type it cannot print, and which CTest would then take into the test's name).

#include <cctype>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace test_support {

/// "<index>_<words>", the words kept to letters, digits and single underscores (all a GoogleTest name
/// may hold) and the whole to 64 characters: row 3 holding {"add", "--count=-1"} is "3_add_count_1",
/// a row without words "3_no_words". The index keeps names unique where words reduce alike.
inline std::string row_name(std::size_t index, std::span<const std::string_view> words) {
  constexpr std::size_t kMaxLength = 64;
  std::string name = std::to_string(index);
  const std::size_t prefix = name.size();
  bool gap = true;  // an underscore goes before the next letter or digit
  for (const std::string_view word : words) {
    for (const char c : word) {
      if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
        gap = true;
        continue;
      }
      if (gap) name += '_';
      name += c;
      gap = false;
    }
    gap = true;
  }
  if (name.size() == prefix) name += "_no_words";
  if (name.size() > kMaxLength) name.resize(kMaxLength);
  while (name.back() == '_') name.pop_back();
  return name;
}

/// `words` as a parameter is shown in GoogleTest's report: {"add", "--count=-1"}.
inline void print_words(std::span<const std::string_view> words, std::ostream& out) {
  out << '{';
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i != 0) out << ", ";
    out << '"';
    for (const char c : words[i]) {
      if (c == '"' || c == '\\') out << '\\';
      if (std::isprint(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80) {
        out << c;
      } else {
        out << "\\x"
            << "0123456789abcdef"[(c >> 4) & 0xF] << "0123456789abcdef"[c & 0xF];
      }
    }
    out << '"';
  }
  out << '}';
}

}  // namespace test_support
