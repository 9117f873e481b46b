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

// A program's colour option as color_choice reads it from the words: each spelling, a global one below
// its command, and words that are no option where they stand.
constexpr std::string_view kColourAliases[] = {"colour"};
constexpr cli_parse::cmdline::Arg kPaintArgs[] = {
    cli_parse::cmdline::Arg("color")
        .value_name("WHEN")
        .long_name("color")
        .short_name('c')
        .aliases(kColourAliases)
        .env("PAINT_COLOR")
        .global(),
    cli_parse::cmdline::Arg("message").value_name("TEXT").long_name("message").short_name('m'),
};
constexpr cli_parse::cmdline::Arg kRunArgs[] = {
    cli_parse::cmdline::Arg("words")
        .value_name("WORDS")
        .one_or_more()
        .action(cli_parse::cmdline::Action::Append)
        .rest_of_line(),
};
constexpr cli_parse::cmdline::Command kPaintSubs[] = {
    cli_parse::cmdline::Command("run").args(kRunArgs),
    cli_parse::cmdline::Command("draw"),
};
constexpr cli_parse::cmdline::Command kPaint =
    cli_parse::cmdline::Command("paint").args(kPaintArgs).subcommands(kPaintSubs);

TEST(Report, AProgramsColourOptionIsReadFromItsWords) {
  using cli_parse::support::ColorChoice;
  const struct {
    std::vector<std::string_view> words;
    ColorChoice choice;
  } table[] = {
      {{}, ColorChoice::Auto},
      {{"--color=never"}, ColorChoice::Never},
      {{"--color", "always", "draw"}, ColorChoice::Always},
      {{"--colour=never"}, ColorChoice::Never},
      {{"-cnever"}, ColorChoice::Never},
      {{"-c=always"}, ColorChoice::Always},
      {{"-c", "never", "bogus"}, ColorChoice::Never},      // the words before the one that does not parse
      {{"draw", "--color", "never"}, ColorChoice::Never},  // global: taken below its command
      {{"--color=never", "draw", "--color=auto"}, ColorChoice::Auto},  // the last one
      {{"--color=never", "--color=loud"}, ColorChoice::Auto},
      {{"--color"}, ColorChoice::Auto},
      // no option where they stand
      {{"bogus", "--color=never"}, ColorChoice::Auto},
      {{"--message", "--color=never"}, ColorChoice::Auto},
      {{"-m", "--color=never"}, ColorChoice::Auto},
      {{"run", "x", "--color=never"}, ColorChoice::Auto},
      {{"--", "--color=never"}, ColorChoice::Auto},
      {{"help", "--color=never"}, ColorChoice::Auto},
  };
  const cli_parse::cmdline::Environment none = cli_parse::cmdline::Environment::of({});
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    std::vector<std::string_view> words = row.words;
    words.insert(words.begin(), "paint");
    EXPECT_EQ(cli_parse::cmdline::color_choice(kPaint, words, "color", none), row.choice);
  }
  // Its variable, when the line does not give it (set and not empty, as the parser reads it).
  const struct {
    std::string_view value;
    std::vector<std::string_view> words;
    ColorChoice choice;
  } with_variable[] = {
      {"never", {"draw"}, ColorChoice::Never},
      {"never", {"--color=always"}, ColorChoice::Always},
      {"", {"draw"}, ColorChoice::Auto},
      {"loud", {}, ColorChoice::Auto},
  };
  for (const auto& row : with_variable) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    const cli_parse::cmdline::Environment::Variable variables[] = {{"PAINT_COLOR", row.value}};
    std::vector<std::string_view> words = row.words;
    words.insert(words.begin(), "paint");
    EXPECT_EQ(cli_parse::cmdline::color_choice(kPaint, words, "color",
                                               cli_parse::cmdline::Environment::of(variables)),
              row.choice);
  }
  EXPECT_EQ(cli_parse::cmdline::color_choice(kPaint, std::vector<std::string_view>{"paint", "--color=never"},
                                             "colour"),
            ColorChoice::Auto)
      << "no option has that id";
}

// The program's choice wins over the environment and the stream, on both streams.
TEST(Report, TheProgramsChoiceOfColourWinsOnBothStreams) {
  using cli_parse::support::ColorChoice;
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer ? "help" : "an error");
    const cli_parse::cmdline::Error error = error_of({answer ? "--help" : "nope"});
    const struct {
      cli_parse::support::StyleEnvironment environment;
      bool terminal;
      ColorChoice choice;
      bool color;
    } table[] = {
        {{.clicolor_force = "1"}, false, ColorChoice::Never, false},
        {{}, true, ColorChoice::Never, false},
        {{.no_color = "1"}, false, ColorChoice::Always, true},
        {{.term = "dumb"}, false, ColorChoice::Always, true},
        {{.clicolor_force = "1"}, false, ColorChoice::Auto, true},
    };
    for (const auto& row : table) {
      test_support::PseudoTerminal terminal(50);
      Pipe shown;
      Pipe other;
      const int stream = row.terminal ? terminal.terminal() : shown.fd();
      (void)cli_parse::cmdline::report_error(error, ReportStreams{.out = answer ? stream : other.fd(),
                                                                  .err = answer ? other.fd() : stream,
                                                                  .environment = row.environment,
                                                                  .color = row.choice});
      terminal.close_terminal();
      const std::string text = row.terminal ? terminal.read_until_closed() : shown.text();
      const std::size_t width = row.terminal ? 50 : 100;
      EXPECT_EQ(text, error.render({.width = width, .color = row.color}));
      EXPECT_EQ(other.text(), "");
    }
  }
}

}  // namespace
