// The write routine every program's output goes through: all of the text or the reason why not.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "cli_parse/support/io.hpp"

namespace {

// A pipe whose ends close with it.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) == 0) read = ends[0], write = ends[1];
  }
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
  ASSERT_EQ(::fcntl(pipe.write, F_SETFL, ::fcntl(pipe.write, F_GETFL) | O_NONBLOCK), 0);
  // Far more than the pipe holds: the writer meets EAGAIN many times over.
  std::string text;
  for (int i = 0; text.size() < 300'000; ++i) text += "line " + std::to_string(i) + "\n";

  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char buffer[1000];
    for (ssize_t n; (n = ::read(pipe.read, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(n));
    }
  });
  const auto written = cli_parse::support::write_all(pipe.write, text);
  ::close(pipe.write);
  pipe.write = -1;
  reader.join();
  EXPECT_TRUE(written.has_value()) << (written ? 0 : written.error());
  EXPECT_EQ(received.size(), text.size());
  EXPECT_TRUE(received == text);
}

TEST(WriteAll, ReportsTheErrorOfAWriteThatFails) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const auto on_full = cli_parse::support::write_all(full, "text");
  ::close(full);
  ASSERT_FALSE(on_full.has_value());
  EXPECT_EQ(on_full.error(), ENOSPC);

  Pipe pipe;
  ASSERT_GE(pipe.write, 0);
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

}  // namespace
