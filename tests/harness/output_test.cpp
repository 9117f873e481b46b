// The report's own output layer: buffering, failed writes, integers, and the seconds texts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "cli_parse/harness/formatters/text_common.hpp"
#include "cli_parse/harness/output.hpp"

namespace {

// Records every write it is handed, so buffering shows.
class RecordingSink final : public cli_parse::harness::Sink {
 public:
  // Text is recorded even when it is refused, so `writes` shows attempts and not successes.
  bool write(std::string_view text) override {
    writes.emplace_back(text);
    return !refuse;
  }
  std::vector<std::string> writes;
  bool refuse = false;
};

TEST(Output, HoldsTextBackUntilFlushOrALineWhenLineBuffered) {
  RecordingSink sink;
  {
    cli_parse::harness::Output out(sink);
    // Five pieces become one write. The null pointer adds nothing, and the newline does not
    // trigger a write in the default mode.
    out << "a" << 'b' << static_cast<const char*>(nullptr) << std::string("c") << "\n";
    EXPECT_TRUE(sink.writes.empty());
    EXPECT_TRUE(out.flush());
    ASSERT_EQ(sink.writes.size(), 1u);
    EXPECT_EQ(sink.writes[0], "abc\n");
    out << "left";
  }
  // The inner scope has ended by now, which is what forces out "left" without a flush.
  ASSERT_EQ(sink.writes.size(), 2u) << "the destructor passes on what is left";
  EXPECT_EQ(sink.writes[1], "left");

  RecordingSink lines;
  cli_parse::harness::Output out(lines, /*line_buffered=*/true);
  out << "partial";
  EXPECT_TRUE(lines.writes.empty());
  // The newline releases the earlier piece along with this one, as a single write.
  out << " line\n";
  ASSERT_EQ(lines.writes.size(), 1u);
  EXPECT_EQ(lines.writes[0], "partial line\n");
}

TEST(Output, PassesLongTextOnWithoutAFlush) {
  RecordingSink sink;
  cli_parse::harness::Output out(sink);
  // Long enough that the text must go on by itself; it has to arrive whole, in one write.
  const std::string block(10000, 'x');
  out << block;
  ASSERT_EQ(sink.writes.size(), 1u);
  EXPECT_EQ(sink.writes[0], block);
}

TEST(Output, AFailedWriteStaysFailed) {
  RecordingSink sink;
  sink.refuse = true;
  cli_parse::harness::Output out(sink);
  out << "lost";
  EXPECT_FALSE(out.flush());
  // The sink works again from here, but the first refusal must keep ok() and later flushes false.
  sink.refuse = false;
  out << "kept";
  EXPECT_FALSE(out.flush()) << "a report with a hole in it is still a failed report";
  EXPECT_FALSE(out.ok());
}

TEST(Output, WritesIntegersInDecimal) {
  std::ostringstream text;
  cli_parse::harness::StreamSink sink(text);
  cli_parse::harness::Output out(sink);
  // These are the extremes: the largest unsigned 64-bit value, and the smallest signed one, whose
  // magnitude does not fit in its own type, so negating it before printing would overflow.
  out << std::uint64_t{18446744073709551615u} << ' ' << std::int32_t{-42} << ' ' << std::size_t{0} << ' '
      << std::numeric_limits<std::int64_t>::min();
  ASSERT_TRUE(out.flush());
  EXPECT_EQ(text.str(), "18446744073709551615 -42 0 -9223372036854775808");
}

TEST(Output, StreamSinkFailsWithItsStream) {
  std::ostringstream text;
  // The stream is already broken before the sink gets it, so the failure shows at the first flush.
  text.setstate(std::ios::badbit);
  cli_parse::harness::StreamSink sink(text);
  cli_parse::harness::Output out(sink);
  out << "x";
  EXPECT_FALSE(out.flush());
}

TEST(Output, DescriptorSinkWritesAllAndReportsARefusal) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    cli_parse::harness::DescriptorSink sink(fds[1]);
    cli_parse::harness::Output out(sink);
    out << "through the pipe\n";
    EXPECT_TRUE(out.flush());
  }
  char buffer[64] = {};
  // The 17 bytes are already in the pipe after the flush, so this read does not block.
  const auto n = ::read(fds[0], buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "through the pipe\n");
  ::close(fds[0]);
  ::close(fds[1]);

  // Opening this Linux device works but writing to it fails as if the disk were full. Where it is
  // absent the test is marked skipped, after the pipe checks have run.
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full here";
  cli_parse::harness::DescriptorSink sink(full);
  cli_parse::harness::Output out(sink);
  out << "nowhere to go";
  EXPECT_FALSE(out.flush());
  ::close(full);
}

TEST(SecondsText, IsExactFromWholeNanoseconds) {
  using std::chrono::nanoseconds;
  struct Case {
    std::int64_t ns;
    int decimals;
    const char* fixed;
    const char* shortest;
  };
  // Fixed texts round half up: 4'999'999 ns is just under half a hundredth and gives 0.00, while
  // 5'000'000 gives 0.01. Rounding may carry into the seconds, as 0.9996 becomes 1.000. The
  // shortest text drops trailing zeros but keeps every nanosecond. Negative durations show as
  // zero, without a sign.
  const Case cases[] = {
      {0, 2, "0.00", "0"},
      {1, 3, "0.000", "0.000000001"},
      {1'200, 3, "0.000", "0.0000012"},
      {4'999'999, 2, "0.00", "0.004999999"},
      {5'000'000, 2, "0.01", "0.005"},
      {123'456'789, 3, "0.123", "0.123456789"},
      {999'600'000, 3, "1.000", "0.9996"},
      {1'000'000'000, 2, "1.00", "1"},
      {61'500'000'000, 0, "62", "61.5"},
      {-5, 2, "0.00", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli_parse::harness::text::fixed_seconds(nanoseconds(c.ns), c.decimals), c.fixed) << c.ns;
    EXPECT_EQ(cli_parse::harness::text::shortest_seconds(nanoseconds(c.ns)), c.shortest) << c.ns;
  }
}

}  // namespace
