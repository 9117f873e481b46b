// The one rule by which a program on the parser reports: which stream, in which style, with which exit
// status. Run in-process on descriptors of the test's own: pipes, /dev/full and pseudo-terminals.

#include "cli_parse/cmdline/report.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "test_grammar.hpp"
#include "test_support/terminal.hpp"

namespace {

using cli_parse::cmdline::ReportStreams;

// A pipe whose ends close with it; what was written is read back once the writing end is closed.
class Pipe {
 public:
  Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) == 0) read_ = ends[0], write_ = ends[1];
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close_writing();
    if (read_ >= 0) ::close(read_);
  }

  int fd() const noexcept { return write_; }
  std::string text() {
    close_writing();
    std::string text;
    char buffer[4096];
    for (::ssize_t n; (n = ::read(read_, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }

 private:
  void close_writing() {
    if (write_ >= 0) ::close(write_);
    write_ = -1;
  }
  int read_ = -1;
  int write_ = -1;
};

cli_parse::cmdline::Error error_of(std::vector<std::string_view> words) {
  words.insert(words.begin(), "tool");
  auto result = test_grammar::kTool.try_parse(words);
  EXPECT_FALSE(result.has_value());
  return std::move(result).error();
}

struct Reported {
  int status;
  std::string out;
  std::string err;
};

Reported report(const cli_parse::cmdline::Error& error) {
  Pipe out;
  Pipe err;
  const int status = cli_parse::cmdline::report_error(error, ReportStreams{.out = out.fd(), .err = err.fd()});
  return {status, out.text(), err.text()};
}

TEST(Report, AnswersGoToStandardOutputAndErrorsToStandardError) {
  const struct {
    std::vector<std::string_view> words;
    bool answer;
    int status;
  } table[] = {
      {{"--help"}, true, 0},
      {{"-V"}, true, 0},
      {{"help", "add"}, true, 0},
      {{"nope"}, false, 2},
      {{"add", "--frobnicate"}, false, 2},
      {{}, false, 2},  // nothing to do: the help, as an error
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    const cli_parse::cmdline::Error error = error_of(row.words);
    const Reported reported = report(error);
    EXPECT_EQ(reported.status, row.status);
    EXPECT_EQ(row.answer ? reported.out : reported.err, error.text());
    EXPECT_EQ(row.answer ? reported.err : reported.out, "");
  }
  Pipe out;
  Pipe err;
  EXPECT_EQ(cli_parse::cmdline::report_output("a result\n", ReportStreams{.out = out.fd(), .err = err.fd()}),
            0);
  EXPECT_EQ(out.text(), "a result\n");
  EXPECT_EQ(err.text(), "");
}

TEST(Report, OutputThatCannotBeWrittenIsSaidOnStandardErrorWithStatusOne) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  Pipe err;
  const ReportStreams streams{.out = full, .err = err.fd()};
  EXPECT_EQ(cli_parse::cmdline::report_error(error_of({"--help"}), streams), 1);
  EXPECT_EQ(cli_parse::cmdline::report_output("a result\n", streams), 1);
  // An error goes to standard error, which takes it.
  EXPECT_EQ(cli_parse::cmdline::report_error(error_of({"nope"}), streams), 2);
  ::close(full);
  const std::string no_space = "error: cannot write to standard output: No space left on device\n";
  EXPECT_EQ(err.text(), no_space + no_space + error_of({"nope"}).text());

  Pipe oom;
  EXPECT_EQ(cli_parse::cmdline::report_out_of_memory(oom.fd()), 1);
  EXPECT_EQ(oom.text(), "error: out of memory\n");
}

// Each stream is styled by what it is: the terminal's width and colour on the one that is a terminal,
// the plain 100 columns on the other.
TEST(Report, EachStreamIsStyledByItsOwnTerminal) {
  const cli_parse::cmdline::TextStyle on_terminal{.width = 50, .color = true};
  const cli_parse::cmdline::TextStyle plain{};
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer ? "help" : "an error");
    const cli_parse::cmdline::Error error = error_of({answer ? "--help" : "nope"});
    test_support::PseudoTerminal terminal(50);
    Pipe other;
    const ReportStreams streams{.out = answer ? terminal.terminal() : other.fd(),
                                .err = answer ? other.fd() : terminal.terminal()};
    (void)cli_parse::cmdline::report_error(error, streams);
    terminal.close_terminal();
    EXPECT_EQ(terminal.read_until_closed(), error.render(on_terminal));
    EXPECT_EQ(other.text(), "");
    // The same stream, not a terminal: plain.
    Pipe out;
    Pipe err;
    (void)cli_parse::cmdline::report_error(error, ReportStreams{.out = out.fd(), .err = err.fd()});
    EXPECT_EQ(answer ? out.text() : err.text(), error.render(plain));
  }
  // The environment the rule reads is the one given: NO_COLOR turns a terminal's colour off.
  test_support::PseudoTerminal terminal(50);
  Pipe err;
  (void)cli_parse::cmdline::report_error(
      error_of({"--help"}),
      ReportStreams{.out = terminal.terminal(), .err = err.fd(), .environment = {.no_color = "1"}});
  terminal.close_terminal();
  EXPECT_EQ(terminal.read_until_closed(), error_of({"--help"}).render({.width = 50, .color = false}));
}

}  // namespace
