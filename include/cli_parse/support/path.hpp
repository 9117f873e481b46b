#pragma once
// Paths from words and back, without loss on any system.
//
// On POSIX a path is bytes, and so is a word: the path holds the word's bytes as they are. On Windows a
// path is UTF-16, while words are UTF-8 (support/command_line.hpp): `std::filesystem::path` made from a
// `std::string` there reads it in the ANSI code page, which holds few characters, so the word is
// converted here instead (support/utf16.hpp), and a file name with an unpaired surrogate comes back as
// the same name.

#include <filesystem>
#include <string>
#include <string_view>

#include "cli_parse/support/utf16.hpp"

namespace cli_parse::support {

/// The path a word names.
inline std::filesystem::path path_from_word(std::string_view word) {
#ifdef _WIN32
  return std::filesystem::path(utf16::from_utf8<wchar_t>(word));
#else
  return std::filesystem::path(std::string(word));
#endif
}

/// A path as a word: the inverse of path_from_word.
inline std::string word_from_path(const std::filesystem::path& path) {
#ifdef _WIN32
  return utf16::to_utf8(std::wstring_view(path.native()));
#else
  return path.native();
#endif
}

}  // namespace cli_parse::support
