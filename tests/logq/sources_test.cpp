// Where logq's values come from besides its command line: the environment (LOGQ_ and an option's long
// name), a file of settings (the one --config names, else the usual places) and response files
// (@FILE), each beaten by the one before it, and the errors of each, which say where.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logq_run.hpp"
#include "test_support/process.hpp"

namespace {

using logq_test::run_logq;
using logq_test::setup_with;
using logq_test::work_dir;
using logq_test::write_file;
using test_support::ProcessRun;

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The part of a record's text that holds `field`: "limit: 50".
std::string field_of(const std::string& record, const std::string& field) {
  const std::size_t at = record.find(" " + field + ": ");
  if (at == std::string::npos) return "";
  const std::size_t end = record.find_first_of(",}", at);
  std::string text = record.substr(at + 1, end - at - 1);
  while (text.ends_with(' ')) text.pop_back();
  return text;
}

// For each value, the command line beats the environment, the environment the file, the file the
// default; a file in the usual places is read when --config names none.
TEST(LogqSources, EachSourceBeatsTheNext) {
  write_file("settings.toml",
             "color = \"never\"\nverbose = 2\n[query]\nlimit = 50\nlevel = \"warn\"\n"
             "[tail]\nretry-delay = \"2s\"\n");
  std::filesystem::create_directories(work_dir() / "home-config" / "logq");
  write_file("home-config/logq/config.toml", "[query]\nlimit = 60\ngrep = \"usual place\"\n");
  const struct {
    std::vector<std::string> words;
    Environment environment;
    std::string field;
    std::string expected;
  } table[] = {
      // the default, the usual place, the named file, the environment, the command line
      {{"tail", "a.log"}, {}, "lines", "lines: 10"},
      {{"query", "a.log"}, {}, "limit", "limit: 60"},
      {{"query", "a.log"}, {}, "grep", R"(grep: Some("usual place"))"},
      {{"query", "a.log", "-c", "settings.toml"}, {}, "limit", "limit: 50"},
      {{"query", "a.log", "-c", "settings.toml"}, {}, "grep", "grep: None"},  // a named file alone
      {{"query", "a.log"}, {{"LOGQ_CONFIG", "settings.toml"}}, "limit", "limit: 50"},
      {{"-c", "settings.toml", "query", "a.log"}, {}, "level", "level: Some(warn)"},
      {{"-c", "settings.toml", "query", "a.log", "-l", "error"}, {}, "level", "level: Some(error)"},
      {{"-c", "settings.toml", "query", "a.log"}, {}, "color", "color: never"},
      {{"-c", "settings.toml", "query", "a.log"}, {{"LOGQ_COLOR", "always"}}, "color", "color: always"},
      {{"-c", "settings.toml", "query", "a.log", "--color=auto"},
       {{"LOGQ_COLOR", "always"}},
       "color",
       "color: auto"},
      // the prefix names every root option that has no variable of its own
      {{"-c", "settings.toml", "query", "a.log"}, {}, "verbose", "verbose: 2"},
      {{"-c", "settings.toml", "query", "a.log"}, {{"LOGQ_VERBOSE", "3"}}, "verbose", "verbose: 3"},
      {{"-c", "settings.toml", "query", "a.log", "-v"}, {{"LOGQ_VERBOSE", "3"}}, "verbose", "verbose: 1"},
      {{"query", "a.log"}, {{"LOGQ_QUIET", "true"}}, "quiet", "quiet: true"},
      // a duration from the file, read as the command line reads it
      {{"tail", "a.log", "-c", "settings.toml"}, {}, "retry_delay", "retry_delay: Some(2000ms)"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    const ProcessRun run = run_logq(row.words, setup_with(row.environment));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(field_of(run.out, row.field), row.expected) << run.out;
  }
  std::filesystem::remove_all(work_dir() / "home-config");
}

// Each error of a file through logq: the file, the line and the column, the key and what it takes.
TEST(LogqSources, FileErrorsSayWhere) {
  const struct {
    std::string text;
    std::string expected;  // the first line of the error
  } table[] = {
      {"[query]\nlimit = 0\n",
       "error: invalid value '0' for 'limit' in bad.toml:2:9: expected a whole number from 1 to 1000000"},
      {"[query]\nlimit = \"5\"\n",
       "error: invalid value '5' for 'limit' in bad.toml:2:9: expected a whole number from 1 to 1000000"},
      {"[query]\nlevel = \"loud\"\n",
       "error: invalid value 'loud' for 'level' in bad.toml:2:9: expected one "
       "of trace, debug, info, warn, error"},
      {"[query]\nlimt = 5\n", "error: unknown key 'limt' for 'logq query' in bad.toml:2:1"},
      {"[tail]\nretry-delay = \"soon\"\n",
       "error: invalid value 'soon' for 'retry-delay' in bad.toml:2:15: expected a duration such as 90s, 2m, "
       "1h30m or 250ms, in whole milliseconds"},
      {"[querry]\n", "error: unknown table 'querry' for 'logq' in bad.toml:1:2"},
      {"limit = = 1\n",
       "error: invalid TOML in bad.toml:1:9: Error while parsing value: could not determine value type"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    write_file("bad.toml", row.text);
    const ProcessRun run = run_logq({"query", "a.log", "--config", "bad.toml"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), row.expected) << run.err;
    EXPECT_EQ(run.status, 2);
  }
  // A file the user named must be there; the usual places need not be.
  const ProcessRun missing = run_logq({"query", "a.log", "-c", "missing.toml"});
  EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')),
            "error: cannot read the file of settings 'missing.toml': No such file or directory");
  EXPECT_EQ(missing.status, 2);
}

// The template of logq's file, read back as it is, gives what no file gives; each key taken out of its
// comment sets the default it shows, and a changed value is read.
TEST(LogqSources, TheTemplateReadsBack) {
  const ProcessRun generated = run_logq({"__generate", "config"});
  ASSERT_EQ(generated.status, 0) << generated.err;
  EXPECT_NE(generated.out.find("\n[query]\n"), std::string::npos);
  EXPECT_NE(generated.out.find("\n# limit = 100\n"), std::string::npos) << generated.out;
  EXPECT_NE(generated.out.find("\n# color = \"auto\"\n"), std::string::npos) << generated.out;
  EXPECT_EQ(generated.out.find("# config ="), std::string::npos);  // the option that names the file
  write_file("template.toml", generated.out);
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"query", "a.log"}, {"tail", "a.log"}, {"stats", "a.log", "--total"}}) {
    std::vector<std::string> with_file = words;
    with_file.insert(with_file.end(), {"-c", "template.toml"});
    const std::string plain = run_logq(words).out;
    EXPECT_EQ(run_logq(with_file).out, plain.substr(0, plain.find("config: None")) +
                                           "config: Some(\"template.toml\")" +
                                           plain.substr(plain.find("config: None") + 12));
  }
  std::string uncommented = generated.out;
  for (const std::string key : {"limit = 100", "lines = 10", "color = \"auto\""}) {
    const std::size_t at = uncommented.find("\n# " + key + "\n");
    ASSERT_NE(at, std::string::npos) << key;
    uncommented.erase(at + 1, 2);
  }
  write_file("uncommented.toml", uncommented);
  EXPECT_EQ(field_of(run_logq({"query", "a.log", "-c", "uncommented.toml"}).out, "limit"), "limit: 100");
  const std::size_t limit = uncommented.find("\nlimit = 100\n");
  write_file("changed.toml", uncommented.replace(limit, 13, "\nlimit = 42\n"));
  EXPECT_EQ(field_of(run_logq({"query", "a.log", "-c", "changed.toml"}).out, "limit"), "limit: 42");
}

// @FILE stands for the words in FILE: quotes and backslashes as GCC reads them, files that name
// others, a loop refused, and a plain word after "--".
TEST(LogqSources, ResponseFiles) {
  write_file("words.txt", "query a.log\n--grep \"disk full\" -l warn\n@more.txt\n");
  write_file("more.txt", "--since '09:00 am' --until 10\\ pm\n");
  const ProcessRun run = run_logq({"@words.txt", "-n", "5"});
  EXPECT_EQ(run.err, "");
  for (const std::string field : {R"(grep: Some("disk full"))", R"(since: Some("09:00 am"))",
                                  R"(until: Some("10 pm"))", "level: Some(warn)", "limit: 5"})
    EXPECT_NE(run.out.find(field), std::string::npos) << field << "\n" << run.out;

  write_file("loop1.txt", "@loop2.txt\n");
  write_file("loop2.txt", "query @loop1.txt\n");
  const ProcessRun loop = run_logq({"@loop1.txt"});
  EXPECT_EQ(loop.err.substr(0, loop.err.find('\n')),
            "error: the response file 'loop1.txt' names itself (named at loop2.txt:1): loop1.txt → loop2.txt "
            "→ loop1.txt");
  EXPECT_EQ(loop.status, 2);

  write_file("open.txt", "query \"a.log\n");
  const ProcessRun open = run_logq({"@open.txt"});
  EXPECT_EQ(open.err.substr(0, open.err.find('\n')), "error: unterminated double quote in open.txt:1");
  EXPECT_EQ(open.status, 2);

  const ProcessRun missing = run_logq({"@missing.txt"});
  EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')),
            "error: cannot read the response file 'missing.txt': No such file or directory");

  // after "--", a word that begins with '@' is a file's name as any other
  write_file("@words.txt", "");
  const ProcessRun after_dashes = run_logq({"query", "--", "@words.txt"});
  EXPECT_NE(after_dashes.out.find(R"(files: ["@words.txt"])"), std::string::npos) << after_dashes.err;
}

}  // namespace
