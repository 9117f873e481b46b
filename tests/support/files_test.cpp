// Directories made and files replaced (what a program's man pages are written with), the same on
// every system: names beyond ASCII, a file replaced whole with nothing left beside it, and the errors
// that name what could not be made.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cli_parse/support/io.hpp"
#include "cli_parse/support/path.hpp"

namespace {

namespace fs = std::filesystem;
using cli_parse::support::path_from_word;
using cli_parse::support::word_from_path;

// A directory of the test's own, removed with what is in it.
class Scratch {
 public:
  Scratch() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("cli_parse_files_" + std::to_string(random()));
    fs::create_directories(path_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // The word that names `name` in it.
  std::string word(const std::string& name) const { return word_from_path(path_) + "/" + name; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string contents(const std::string& word) {
  std::ifstream in(path_from_word(word), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> names_in(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(word_from_path(entry.path().filename()));
  return names;
}

TEST(Files, DirectoriesAndFilesWithNamesBeyondAscii) {
  const Scratch scratch;
  const std::string directory = scratch.word("man/\xe6\x97\xa5\xe6\x9c\xac/caf\xc3\xa9");
  ASSERT_TRUE(cli_parse::support::make_directories(directory));
  EXPECT_TRUE(fs::is_directory(path_from_word(directory)));
  EXPECT_TRUE(cli_parse::support::make_directories(directory)) << "a directory that is there is made";

  const std::string file = directory + "/pkgtool-\xc3\xa9.1";
  const std::string text = ".TH PKGTOOL 1\nline one\r\nno newline at the end";
  ASSERT_TRUE(cli_parse::support::replace_file(file, text));
  EXPECT_EQ(contents(file), text) << "the bytes as they are";
  ASSERT_TRUE(cli_parse::support::replace_file(file, "shorter\n"));
  EXPECT_EQ(contents(file), "shorter\n");
  EXPECT_EQ(names_in(path_from_word(directory)), std::vector<std::string>{"pkgtool-\xc3\xa9.1"})
      << "nothing left beside it";
}

TEST(Files, WhatCannotBeMadeIsNamed) {
  const Scratch scratch;
  const std::string file = scratch.word("a-file");
  ASSERT_TRUE(cli_parse::support::replace_file(file, "x"));

  // The first directory of the path that cannot be made is the one a file stands in place of.
  for (const std::string& path : {file, file + "/sub/dir"}) {
    const auto made = cli_parse::support::make_directories(path);
    ASSERT_FALSE(made) << path;
    EXPECT_EQ(made.error().path, file) << path;
    EXPECT_EQ(made.error().error, EEXIST) << path;
  }

  const auto missing = cli_parse::support::replace_file(scratch.word("missing/page.1"), "x");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), ENOENT);
  EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"a-file"}) << "nothing left behind";
}

}  // namespace
