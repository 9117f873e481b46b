// UTF-16 to UTF-8 and back (the text of Windows's command line, file names and console), paths from
// words, and the command line as words.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/support/command_line.hpp"
#include "cli_parse/support/path.hpp"
#include "cli_parse/support/utf16.hpp"
#include "cli_parse/support/utf8.hpp"

namespace {

namespace utf16 = cli_parse::support::utf16;

TEST(Utf16, WellFormedTextGoesBothWaysUnchanged) {
  struct Row {
    std::u16string_view wide;
    std::string_view narrow;
  };
  const Row rows[] = {
      {u"", ""},
      {u"search", "search"},
      {u"caf\u00e9", "caf\xc3\xa9"},
      {u"\u65e5\u672c", "\xe6\x97\xa5\xe6\x9c\xac"},
      {u"\U0001F600!", "\xf0\x9f\x98\x80!"},  // a surrogate pair
      {u"\u07ff\u0800\uffff\U00010000\U0010FFFF",
       "\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
      {std::u16string_view(u"a\0b", 3), std::string_view("a\0b", 3)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(utf16::to_utf8(row.wide), row.narrow);
    EXPECT_EQ(utf16::from_utf8(row.narrow), row.wide);
    EXPECT_TRUE(cli_parse::support::utf8::is_valid(utf16::to_utf8(row.wide)));
  }
}

TEST(Utf16, AnUnpairedSurrogateComesBackAsItWasAndIsNoValidUtf8) {
  const std::u16string_view rows[] = {
      u"\xd800",              // a high surrogate alone
      u"x\xdc00y",            // a low one alone
      u"\xdc00\xd800",        // a pair in the wrong order
      u"\xd83d",              // the first half of a pair at the end
      u"\xd83d\xd83d\xde00",  // a high one, then a whole pair
  };
  for (const std::u16string_view wide : rows) {
    const std::string narrow = utf16::to_utf8(wide);
    EXPECT_FALSE(cli_parse::support::utf8::is_valid(narrow));
    EXPECT_EQ(utf16::from_utf8(narrow), wide);
  }
  EXPECT_EQ(utf16::to_utf8(std::u16string_view(u"\xd800")), "\xed\xa0\x80");
}

TEST(Utf16, BytesThatStartNoCharacterBecomeReplacementCharacters) {
  struct Row {
    std::string_view narrow;
    std::u16string_view wide;
  };
  const Row rows[] = {
      {"caf\xe9", u"caf\ufffd"},                          // the ANSI code page's é
      {"\xc3", u"\ufffd"},                                // a character cut short
      {"\xc0\xaf", u"\ufffd\ufffd"},                      // an overlong '/'
      {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // above U+10FFFF
      {"\xed\xa0", u"\ufffd\ufffd"},                      // a surrogate cut short
  };
  for (const Row& row : rows) EXPECT_EQ(utf16::from_utf8(row.narrow), row.wide) << row.narrow;
}

TEST(Paths, AWordBecomesAPathThatGivesTheWordBack) {
  using cli_parse::support::path_from_word;
  using cli_parse::support::word_from_path;
  const std::string_view words[] = {"plain", "caf\xc3\xa9/\xe6\x97\xa5.txt", "\xf0\x9f\x98\x80", "a b"};
  for (const std::string_view word : words) {
    const std::filesystem::path path = path_from_word(word);
    EXPECT_EQ(word_from_path(path), word);
    // The path names the characters, not the bytes: its UTF-8 form is the word.
    const std::u8string u8 = path.u8string();
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()), word);
  }
#ifdef _WIN32
  // A file name with an unpaired surrogate, which Windows allows, survives the round trip.
  const std::filesystem::path odd(std::wstring(L"x\xd800y"));
  EXPECT_EQ(path_from_word(word_from_path(odd)).native(), odd.native());
#else
  // POSIX paths are bytes: any word, valid UTF-8 or not, is the path's name.
  EXPECT_EQ(path_from_word("caf\xe9").native(), "caf\xe9");
#endif
}

TEST(CommandLine, TheProgramsNameIsItsFirstWordWithoutTheDirectory) {
  using cli_parse::support::program_name;
  EXPECT_EQ(program_name("pkgtool"), "pkgtool");
  EXPECT_EQ(program_name("./build/pkgtool"), "pkgtool");
  EXPECT_EQ(program_name("/usr/bin/"), "");
  EXPECT_EQ(program_name(""), "");
#ifdef _WIN32
  EXPECT_EQ(program_name("Z:\\work\\build\\pkgtool.exe"), "pkgtool");
  EXPECT_EQ(program_name("C:/tools/PKGTOOL.EXE"), "PKGTOOL");
  EXPECT_EQ(program_name("pkgtool.exe.bak"), "pkgtool.exe.bak");
  EXPECT_EQ(program_name(".exe"), ".exe");
#else
  // Backslashes and ".exe" are a POSIX file name's own.
  EXPECT_EQ(program_name("dir\\pkgtool.exe"), "dir\\pkgtool.exe");
#endif
}

#ifndef _WIN32
TEST(CommandLine, OnPosixIsArgvAsGivenAndBorrowed) {
  char program[] = "prog";
  char word[] = "caf\xe9";  // not UTF-8: bytes are bytes
  char* argv[] = {program, word, nullptr};
  const cli_parse::support::CommandLine line(2, argv);
  ASSERT_EQ(line.size(), 2U);
  EXPECT_EQ(line[0].data(), program);
  EXPECT_EQ(line[1], "caf\xe9");
  // Taken wherever a span of words is.
  const std::span<const std::string_view> words = line;
  EXPECT_EQ(words.size(), 2U);
  const std::vector<std::string_view> copied(line.begin(), line.end());
  EXPECT_EQ(copied, (std::vector<std::string_view>{"prog", "caf\xe9"}));

  EXPECT_TRUE(cli_parse::support::CommandLine(0, argv).empty());
  EXPECT_TRUE(cli_parse::support::CommandLine(3, nullptr).empty());
}
#else
TEST(CommandLine, OnWindowsIsTheProcesssOwnLineAsUtf8) {
  // argv is read only when the system gives no command line: these words are never the answer.
  char fake[] = "not-this-program";
  char* argv[] = {fake, fake, fake, nullptr};
  cli_parse::support::CommandLine line(3, argv);
  ASSERT_FALSE(line.empty());
  EXPECT_NE(line[0], "not-this-program");
  EXPECT_NE(line[0].find("support_platform_test"), std::string_view::npos) << line[0];
  for (const std::string_view word : line) EXPECT_TRUE(cli_parse::support::utf8::is_valid(word)) << word;
  // The words stay where they are when the object moves.
  const std::string_view* first = line.data();
  const cli_parse::support::CommandLine moved = std::move(line);
  EXPECT_EQ(moved.data(), first);
}
#endif

}  // namespace
