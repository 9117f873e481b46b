#pragma once
// A program's command line as words, the same call on every system:
//
//   int main(int argc, char** argv) {
//     const cli_parse::support::CommandLine words(argc, argv);
//     auto matches = kRoot.try_parse(words);  // words: UTF-8 on every system; the first is the program
//     ...
//   }
//
// On POSIX the words are argv as given, bytes the program was started with, borrowed: nothing is
// copied. On Windows argv holds them in the ANSI code page, which has no room for most characters
// ("café" may come as "caf\xe9", other scripts as "?"), so the words are read again from the command
// line as the system keeps it, UTF-16 (GetCommandLineW, split by CommandLineToArgvW), and held as
// UTF-8; an unpaired surrogate, which a Windows file name may hold, is kept in the form
// support/utf16.hpp gives it, and support/path.hpp turns such a word back into the same path.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace cli_parse::support {

/// The name a program was started by, from the first word of its command line: without the directory,
/// and on Windows (where '\\' and '/' both end a directory) without the ".exe" it was run as. Empty when
/// the word ends in a separator.
constexpr std::string_view program_name(std::string_view first_word) noexcept {
#ifdef _WIN32
  constexpr std::string_view kSeparators = "/\\";
#else
  constexpr std::string_view kSeparators = "/";
#endif
  const auto slash = first_word.find_last_of(kSeparators);
  std::string_view name = slash == std::string_view::npos ? first_word : first_word.substr(slash + 1);
#ifdef _WIN32
  constexpr std::string_view kExe = ".exe";
  if (name.size() > kExe.size()) {
    bool exe = true;  // in any case: "PKGTOOL.EXE" too
    for (std::size_t i = 0; i < kExe.size(); ++i) {
      const char c = name[name.size() - kExe.size() + i];
      exe = exe && (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == kExe[i];
    }
    if (exe) name.remove_suffix(kExe.size());
  }
#endif
  return name;
}

class CommandLine {
 public:
  /// The words of this process's command line; `argc` and `argv` are main's, and on POSIX must outlive
  /// this. On Windows argv is read only if the system cannot give the command line.
  CommandLine(int argc, char** argv);

  /// Moves keep the words where they are; a copy would have to make them again.
  CommandLine(CommandLine&&) noexcept = default;
  CommandLine& operator=(CommandLine&&) noexcept = default;
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;
  ~CommandLine() = default;

  /// The words, the program's name first: valid while this lives.
  std::span<const std::string_view> words() const noexcept { return words_; }

  // A contiguous range of words, so that it is taken wherever a std::span<const std::string_view> is.
  const std::string_view* data() const noexcept { return words_.data(); }
  std::size_t size() const noexcept { return words_.size(); }
  bool empty() const noexcept { return words_.empty(); }
  const std::string_view* begin() const noexcept { return words_.data(); }
  const std::string_view* end() const noexcept { return words_.data() + words_.size(); }
  std::string_view operator[](std::size_t i) const noexcept { return words_[i]; }

 private:
  // The words' text when it is this object's own (Windows), one word after another.
  std::unique_ptr<char[]> text_;
  std::vector<std::string_view> words_;
};

}  // namespace cli_parse::support
