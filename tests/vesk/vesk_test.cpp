// The vesk executable as a user runs it: which stream, what text, which exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string drain(int fd) {
  std::string text;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;)
    text.append(buffer.data(), static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// Runs vesk with `args`; standard error goes to a file so that neither pipe can fill and block.
Outcome run_vesk(std::vector<std::string> args) {
  args.insert(args.begin(), VESK_PATH);
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  char err_path[] = "/tmp/vesk_test_err_XXXXXX";
  const int err = mkstemp(err_path);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  Outcome run;
  run.out = drain(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  lseek(err, 0, SEEK_SET);
  run.err = drain(err);
  unlink(err_path);
  return run;
}

TEST(Vesk, PrintsTheRecordOnStandardOutput) {
  const Outcome run = run_vesk({"live", "start", "waffle", "--period", "600"});
  EXPECT_EQ(run.out, "Live { command: Start { id: \"waffle\", period: Some(600) } }\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Vesk, HelpAndVersionAreAnswersOnStandardOutput) {
  const Outcome help = run_vesk({"help", "live", "start"});
  EXPECT_EQ(help.out.rfind("Start a live agent\n\nUsage: vesk live start [OPTIONS] <ID>\n", 0), 0u)
      << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, 0);
  const Outcome version = run_vesk({"--version"});
  EXPECT_EQ(version.out, "vesk 1.10.14\n");
  EXPECT_EQ(version.status, 0);
}

TEST(Vesk, UsageErrorsGoToStandardErrorWithStatusTwo) {
  const Outcome run = run_vesk({"sned", "x"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "error: unrecognized subcommand 'sned' for 'vesk'\n"
            "\n"
            "  tip: a similar subcommand exists: 'send'\n"
            "\n"
            "Usage: vesk [COMMAND]\n"
            "\n"
            "For more information, try 'vesk --help'.\n");
  EXPECT_EQ(run.status, 2);
}

TEST(Vesk, NothingToDoShowsHelpOnStandardErrorWithStatusTwo) {
  const Outcome run = run_vesk({});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("Carrier vesk messaging for Claude Code\n\nUsage: vesk [COMMAND]\n", 0), 0u)
      << run.err;
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run_vesk({"live"}).status, 2);
}

TEST(Vesk, NoColourWhenNotATerminal) {
  const Outcome run = run_vesk({"--help"});
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run_vesk({"nope"}).err.find('\x1b'), std::string::npos);
}

}  // namespace
