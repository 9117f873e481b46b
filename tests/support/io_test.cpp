// The write routine every program's output goes through: all of the text or the reason why not; and
// the files a program writes into a directory that others may write to.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_parse/support/io.hpp"

namespace {

// A pipe whose ends close with it.
struct Pipe {
  // -1 marks an end that was never opened or that a test has closed itself. The destructor skips
  // such an end, so a test that closes one must set it to -1.
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    // If pipe2 fails, both ends stay -1, which the tests catch by asserting on the write end.
    if (::pipe2(ends, O_CLOEXEC) == 0) read = ends[0], write = ends[1];
  }
  // A copy would close the same two descriptors a second time.
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    if (read >= 0) ::close(read);
    if (write >= 0) ::close(write);
  }
};

TEST(WriteAll, WaitsForASlowReaderOnANonBlockingDescriptor) {
  Pipe pipe;
  ASSERT_GE(pipe.write, 0);
  ::fcntl(pipe.write, F_SETPIPE_SZ, 4096);
  // The flags already set are read first and kept, as F_SETFL replaces the whole set.
  ASSERT_EQ(::fcntl(pipe.write, F_SETFL, ::fcntl(pipe.write, F_GETFL) | O_NONBLOCK), 0);
  // Far more than the pipe holds: the writer meets EAGAIN many times over.
  std::string text;
  for (int i = 0; text.size() < 300'000; ++i) text += "line " + std::to_string(i) + "\n";

  std::string received;
  // The pause lets the pipe fill before anything is read, so the writer has to wait instead of
  // finding room each time.
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char buffer[1000];
    // read returns 0 only after the last write end is closed, and that ends the loop.
    for (ssize_t n; (n = ::read(pipe.read, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(n));
    }
  });
  const auto written = cli_parse::support::write_all(pipe.write, text);
  ::close(pipe.write);
  // The write end is closed before the join, or the reader would wait for more text and the join
  // would never return. Setting -1 keeps the destructor from closing the number again.
  pipe.write = -1;
  reader.join();
  EXPECT_TRUE(written.has_value()) << (written ? 0 : written.error());
  EXPECT_EQ(received.size(), text.size());
  // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of 300,000 bytes.
  EXPECT_TRUE(received == text);
}

TEST(WriteAll, ReportsTheErrorOfAWriteThatFails) {
  // On Linux every write to /dev/full fails with ENOSPC, which gives a full disk without filling
  // one.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const auto on_full = cli_parse::support::write_all(full, "text");
  ::close(full);
  ASSERT_FALSE(on_full.has_value());
  EXPECT_EQ(on_full.error(), ENOSPC);

  Pipe pipe;
  ASSERT_GE(pipe.write, 0);
  // The number outlives the descriptor, so the next write goes to one that is known to be closed.
  // Nothing may open a file in between, since it could be given the same number.
  const int closed = pipe.write;
  ::close(pipe.write);
  pipe.write = -1;
  const auto on_closed = cli_parse::support::write_all(closed, "text");
  ASSERT_FALSE(on_closed.has_value());
  EXPECT_EQ(on_closed.error(), EBADF);

  EXPECT_TRUE(cli_parse::support::write_all(closed, "").has_value()) << "nothing to write is never a failure";
}

TEST(WriteAll, TheReasonReadsAsTheSystemSaysIt) {
  EXPECT_EQ(cli_parse::support::write_error_text("standard output", ENOSPC),
            "error: cannot write to standard output: No space left on device\n");
  EXPECT_EQ(cli_parse::support::write_error_text("standard output", EBADF),
            "error: cannot write to standard output: Bad file descriptor\n");
}

// --- files in a directory others may write to ---

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place, so the string must be writable and holds the real
    // directory name afterwards.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "support_files_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(std::string_view name) const { return (dir_ / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      found.push_back(entry.path().filename());
    // directory_iterator gives entries in no set order, so they are sorted to compare with a fixed
    // list.
    std::sort(found.begin(), found.end());
    return found;
  }

  std::filesystem::path dir_;
};

TEST_F(Files, AReplacedFileIsNewAndAFailedOneLeavesNothingBehind) {
  // The link dangles on purpose: a plain open for writing would follow it and create "elsewhere"
  // in this directory.
  ASSERT_EQ(::symlink("elsewhere", path("page").c_str()), 0);
  ASSERT_TRUE(cli_parse::support::replace_file(path("page"), "text\n").has_value());
  struct ::stat status {};
  // lstat looks at the entry itself, where stat would follow a link that was still there.
  ASSERT_EQ(::lstat(path("page").c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_FALSE(std::filesystem::exists(path("elsewhere"))) << "written through the link";
  // A new file's permissions: 0666 less the umask.
  const ::mode_t mask = ::umask(022);
  ::umask(mask);
  // The umask can only be read by setting it, so it is set and put straight back. With a umask of
  // 022 the expected mode is 0644.
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);

  std::filesystem::create_directory(path("taken"));
  const auto refused = cli_parse::support::replace_file(path("taken"), "text\n");
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), EISDIR);
  // The full listing also shows that the refused write left no temporary file.
  EXPECT_EQ(names(), (std::vector<std::string>{"page", "taken"}));
}

TEST_F(Files, DirectoriesAreMadeDownToTheFirstThatCannotBe) {
  ASSERT_TRUE(cli_parse::support::make_directories(path("a/b//c/")).has_value());
  EXPECT_TRUE(std::filesystem::is_directory(path("a/b/c")));
  ASSERT_TRUE(cli_parse::support::make_directories(path("a/b")).has_value()) << "one that exists is made";
  std::ofstream(path("file")) << "x";
  // "file" is a regular file, so the walk stops there and the error names that path, not the
  // deeper "file/d" or "file/d/e".
  const auto refused = cli_parse::support::make_directories(path("file/d/e"));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().path, path("file"));
  EXPECT_EQ(refused.error().error, EEXIST);
}

}  // namespace
