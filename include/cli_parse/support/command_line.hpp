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
