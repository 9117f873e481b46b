// Response files (`@FILE`, Command::response_files) and environment prefixes (Command::env_prefix), on
// sift: the words as GCC splits them, nesting and loops, where `@` is a plain word, errors that name
// the file and line, matches that outlive the files, completion; variables named by a prefix.

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "sift.hpp"

namespace {

namespace cl = cli_parse::cmdline;

class ResponseFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("cli_parse_response_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, std::string_view text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  std::string at(const std::string& name) const { return "@" + (dir_ / name).string(); }

  cli_parse::support::Expected<cl::Matches, cl::Error> parse(
      std::vector<std::string> words, std::vector<cl::Environment::Variable> variables = {}) {
    words_ = std::move(words);
    words_.insert(words_.begin(), "sift");
    views_.assign(words_.begin(), words_.end());
    variables_ = std::move(variables);
    return sift::kRoot.try_parse(views_, cl::Environment::of(variables_));
  }
  // The fields and files of `query` the words give.
  std::vector<std::string> fields(std::vector<std::string> words) {
    words.insert(words.begin(), "query");
    auto parsed = parse(std::move(words));
    if (!parsed) return {"error: " + parsed.error().message()};
    cl::Matches query = std::move(parsed->take_subcommand()->matches);
    std::vector<std::string> out = query.get_many<std::string>("fields");
    for (const auto& f : query.get_many<std::filesystem::path>("files")) out.push_back("file " + f.string());
    return out;
  }
  std::string error_message(std::vector<std::string> words) {
    auto parsed = parse(std::move(words));
    if (parsed) return "(parsed)";
    EXPECT_EQ(parsed.error().kind(), cl::ErrorKind::InvalidFile);
    EXPECT_EQ(parsed.error().exit_code(), 2);
    return parsed.error().message();
  }

  std::filesystem::path dir_;
  std::vector<std::string> words_;
  std::vector<std::string_view> views_;
  std::vector<cl::Environment::Variable> variables_;
};

TEST_F(ResponseFiles, WordsAreSplitAsGccSplitsThem) {
  struct Row {
    std::string text;
    std::vector<std::string> fields;
  };
  const Row rows[] = {
      {"-f a -f b", {"a", "b"}},
      {"  -f\ta\n\n-f\r\nb\f-f\vc  ", {"a", "b", "c"}},
      {"-f 'a b' -f \"c d\"", {"a b", "c d"}},
      {"-f a\\ b -f \\'c\\' -f \\\\", {"a b", "'c'", "\\"}},
      // A backslash escapes inside quotes too; quotes of the other kind are plain there.
      {"-f \"a\\\"b\" -f 'c\\'d' -f \"e'f\" -f 'g\"h'", {"a\"b", "c'd", "e'f", "g\"h"}},
      {"-f '' -f \"\"", {"", ""}},
      {"-f a'b c'd", {"ab cd"}},
      {"-f 'two\nlines'", {"two\nlines"}},
      {"", {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(fields({at("words.rsp") + (write("words.rsp", row.text), "")}), row.fields) << row.text;
}

TEST_F(ResponseFiles, NestedFilesAndWhereAnAtIsAPlainWord) {
  write("inner.rsp", "-f inner -- @not-read");
  write("outer.rsp", "-f outer " + at("inner.rsp"));
  EXPECT_EQ(fields({"-f", "first", at("outer.rsp"), "-f", "last"}),
            (std::vector<std::string>{"first", "outer", "inner", "file @not-read", "file -f", "file last"}));
  // After "--", on the command line; and "@" alone.
  EXPECT_EQ(fields({"--", at("outer.rsp")}), (std::vector<std::string>{"file " + at("outer.rsp")}));
  EXPECT_EQ(fields({"@"}), (std::vector<std::string>{"file @"}));
  // The same file twice, one after the other, is no loop.
  write("one.rsp", "-f one");
  EXPECT_EQ(fields({at("one.rsp"), at("one.rsp")}), (std::vector<std::string>{"one", "one"}));
}

TEST_F(ResponseFiles, ErrorsNameTheFileAndTheLine) {
  const std::string a = write("a.rsp", "-f a\n\n@" + (dir_ / "b.rsp").string() + "\n");
  const std::string b = write("b.rsp", "-f b\n@" + a + "\n");
  EXPECT_EQ(error_message({"query", "@" + a}), "the response file '" + a + "' names itself (named at " + b +
                                                   ":2): " + a + " → " + b + " → " + a);
  write("quote.rsp", "-f a\n-f 'b\nc\n");
  EXPECT_EQ(error_message({"query", at("quote.rsp")}),
            "unterminated single quote in " + (dir_ / "quote.rsp").string() + ":2");
  const std::string missing = (dir_ / "missing.rsp").string();
  EXPECT_EQ(error_message({"query", "@" + missing}),
            "cannot read the response file '" + missing + "': No such file or directory");
  write("names-missing.rsp", "\n-f x @" + missing);
  EXPECT_EQ(error_message({"query", at("names-missing.rsp")}),
            "cannot read the response file '" + missing + "' (named at " +
                (dir_ / "names-missing.rsp").string() + ":2): No such file or directory");
  EXPECT_EQ(error_message({"query", "@" + dir_.string()}),
            "cannot read the response file '" + dir_.string() + "': Is a directory");
  // Sixteen files deep are read; a seventeenth is refused.
  for (int i = 0; i < 17; ++i)
    write("d" + std::to_string(i) + ".rsp", i == 16 ? "-f deep" : at("d" + std::to_string(i + 1) + ".rsp"));
  EXPECT_EQ(fields({at("d1.rsp")}), std::vector<std::string>{"deep"});
  EXPECT_EQ(error_message({"query", at("d0.rsp")}), "response files are nested deeper than 16: '" +
                                                        (dir_ / "d16.rsp").string() + "' (named at " +
                                                        (dir_ / "d15.rsp").string() + ":1)");
  // Through the program's report: the error's usage is the root's.
  auto parsed = parse({"query", "@" + missing});
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().text(), "error: cannot read the response file '" + missing +
                                       "': No such file or directory\n\nUsage: sift [OPTIONS] [COMMAND]\n\n"
                                       "For more information, try 'sift --help'.\n");
}

TEST_F(ResponseFiles, TheMatchesKeepTheWordsRead) {
  write("words.rsp", "query -f 'a field that is longer than any inline string' -n 7");
  auto parsed = parse({at("words.rsp")});
  std::filesystem::remove(dir_ / "words.rsp");
  words_.clear();  // (the program's own words are borrowed as ever; the file's are the matches')
  ASSERT_TRUE(parsed) << parsed.error().text();
  cl::Matches moved = std::move(*parsed);
  cl::Matches query = std::move(moved.take_subcommand()->matches);
  EXPECT_EQ(query.get_many<std::string>("fields"),
            std::vector<std::string>{"a field that is longer than any inline string"});
  EXPECT_EQ(query.get_one<std::uint32_t>("limit"), 7u);
}

TEST_F(ResponseFiles, CompletionReadsThem) {
  write("words.rsp", "query -n 5");
  const auto offered = [](std::vector<std::string_view> words) {
    std::vector<std::string> names;
    for (const cl::Candidate& c : cl::complete(sift::kRoot, words).candidates) names.emplace_back(c.value);
    return names;
  };
  const std::string file = at("words.rsp");
  // The file chose `query` and gave `--limit`, which may not be given again.
  EXPECT_EQ(offered({"sift", file, "--li"}), std::vector<std::string>{});
  EXPECT_EQ(offered({"sift", file, "--le"}), std::vector<std::string>{"--level"});
  // A file that cannot be read is a word as it is.
  EXPECT_EQ(offered({"sift", "@missing", "--li"}), std::vector<std::string>{});
  EXPECT_EQ(offered({"sift", "query", "--li"}), std::vector<std::string>{"--limit"});
}

TEST(EnvPrefix, EachOptionWithoutAVariableTakesThePrefixedOne) {
  EXPECT_EQ(cl::variable_of(sift::kRoot, sift::kRootArgs[3]), "SIFT_PAGER");
  EXPECT_EQ(cl::variable_of(sift::kRoot, sift::kRootArgs[2]), "SIFT_COLOR");  // its own
  EXPECT_EQ(cl::variable_of(sift::kCommands[1], sift::kTailArgs[1]), "");     // tail has no prefix
  EXPECT_EQ(cl::variable_of(sift::kRoot.env_prefix("X_"), sift::kTailArgs[1]), "X_RETRY_DELAY");
  const std::vector<cl::Environment::Variable> variables = {
      {"SIFT_PAGER", "false"}, {"SIFT_VERBOSE", "3"}, {"SIFT_QUIET", ""}};
  const std::string_view words[] = {"sift", "query"};
  auto parsed = sift::kRoot.try_parse(words, cl::Environment::of(variables));
  ASSERT_TRUE(parsed) << parsed.error().text();
  EXPECT_EQ(parsed->get_one<bool>("pager"), false);
  EXPECT_EQ(parsed->value_source("pager"), cl::ValueSource::Environment);
  EXPECT_EQ(parsed->get_one<std::uint32_t>("verbose"), 3u);
  EXPECT_EQ(parsed->value_source("quiet"), cl::ValueSource::Default);  // empty: not set
  const std::vector<cl::Environment::Variable> bad = {{"SIFT_PAGER", "maybe"}};
  auto refused = sift::kRoot.try_parse(words, cl::Environment::of(bad));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(),
            "invalid value 'maybe' for '--pager' from the environment variable SIFT_PAGER: expected true, "
            "false, 1 or 0");
  const cl::Command* path[] = {&sift::kRoot};
  const std::string help = cl::render_help(path);
  EXPECT_NE(help.find("Page the output [env: SIFT_PAGER=]"), std::string::npos) << help;
  EXPECT_NE(help.find("[possible values: auto, always, never]\n                       [env: SIFT_COLOR=]"),
            std::string::npos)
      << help;
  const cl::Command* query_path[] = {&sift::kRoot, &sift::kCommands[0]};
  const std::string query_help = cl::render_help(query_path);
  EXPECT_NE(query_help.find("Print more (repeat for more) [env: SIFT_VERBOSE=]"), std::string::npos)
      << query_help;
  EXPECT_EQ(query_help.find("SIFT_LIMIT"), std::string::npos);
}

}  // namespace
