// The configuration layer on sift (sift.hpp): where values come from and in which order, what a file
// may say and what each error says, the usual places, hostile files, and the template read back.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "cli_parse/config/config.hpp"
#include "cli_parse/config/tooling.hpp"
#include "sift.hpp"
#include "test_support/golden.hpp"
#include "test_support/process.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace cl = cli_parse::cmdline;
namespace cfg = cli_parse::config;
using cl::ValueSource;

// A folder of files for one test, removed after it.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("cli_parse_config_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string write(const std::string& name, std::string_view text) const {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return path(name);
  }

  // sift's words, parsed with its files and the environment `variables` alone.
  cli_parse::support::Expected<cl::Matches, cl::Error> parse(
      std::vector<std::string> words, std::vector<cl::Environment::Variable> variables = {},
      cfg::Options options = sift::kFiles) {
    words_ = std::move(words);
    words_.insert(words_.begin(), "sift");
    views_.assign(words_.begin(), words_.end());
    variables_ = std::move(variables);
    return cfg::try_parse(sift::kRoot, views_, options, cl::Environment::of(variables_));
  }

  // The first line of the error of a parse that must fail.
  std::string error_line(std::vector<std::string> words,
                         std::vector<cl::Environment::Variable> variables = {}) {
    auto parsed = parse(std::move(words), std::move(variables));
    if (parsed) return "(parsed)";
    EXPECT_EQ(parsed.error().exit_code(), 2);
    const std::string text = parsed.error().text();
    return text.substr(0, text.find('\n'));
  }

  std::filesystem::path dir_;
  std::vector<std::string> words_;
  std::vector<std::string_view> views_;
  std::vector<cl::Environment::Variable> variables_;
};

cl::Matches query_of(cl::Matches& root) { return std::move(root.take_subcommand()->matches); }

// Each source beats the next, per value: the command line, the environment, the file, the default.
TEST_F(Files, EachSourceBeatsTheNextPerValue) {
  const std::string file = write("sift.toml", "color = \"never\"\npager = true\n[query]\nlimit = 50\n");
  struct Row {
    std::vector<std::string> words;
    std::vector<cl::Environment::Variable> variables;
    std::string color;
    ValueSource source;
  };
  const Row rows[] = {
      {{"query"}, {}, "auto", ValueSource::Default},
      {{"-c", file, "query"}, {}, "never", ValueSource::File},
      {{"-c", file, "query"}, {{"SIFT_COLOR", "always"}}, "always", ValueSource::Environment},
      {{"-c", file, "--color", "auto", "query"},
       {{"SIFT_COLOR", "always"}},
       "auto",
       ValueSource::CommandLine},
      // The variable names the file, as the option would.
      {{"query"}, {{"SIFT_CONFIG", file}}, "never", ValueSource::File},
  };
  for (const Row& row : rows) {
    auto parsed = parse(row.words, row.variables);
    ASSERT_TRUE(parsed) << parsed.error().text();
    EXPECT_EQ(parsed->get_one<std::string>("color"), row.color) << row.words.size();
    EXPECT_EQ(parsed->value_source("color"), row.source) << row.words.size();
  }
  // The other values of one parse each take their own source.
  auto parsed = parse({"-c", file, "query", "-n", "3"}, {{"SIFT_PAGER", "false"}});
  ASSERT_TRUE(parsed) << parsed.error().text();
  EXPECT_EQ(parsed->get_one<bool>("pager"), false);
  EXPECT_EQ(parsed->value_source("pager"), ValueSource::Environment);
  cl::Matches query = query_of(*parsed);
  EXPECT_EQ(query.get_one<std::uint32_t>("limit"), 3u);
  EXPECT_EQ(query.value_source("limit"), ValueSource::CommandLine);
  EXPECT_EQ(query.value_source("ratio"), ValueSource::Default);
}

TEST_F(Files, AFilesValueSaysWhereItStands) {
  const std::string file = write("sift.toml",
                                 "verbose = 2\n\n[query]\nfields = [\"ts\", \"level\"]\nratio = 1\n"
                                 "\n[tail]\nretry-delay = \"2s\"\n\n[config.set]\nscope = \"system\"\n");
  auto parsed = parse({"-c", file, "query"});
  ASSERT_TRUE(parsed) << parsed.error().text();
  const cfg::Config* config = cfg::Config::of(*parsed);
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->files(), std::vector<std::string>{file});
  EXPECT_EQ(parsed->get_one<std::uint32_t>("verbose"), 2u);
  EXPECT_EQ(config->location(*parsed, "verbose")->text(), file + ":1:11");
  EXPECT_EQ(config->location(*parsed, "color"), std::nullopt);
  cl::Matches query = query_of(*parsed);
  EXPECT_EQ(query.get_many<std::string>("fields"), (std::vector<std::string>{"ts", "level"}));
  EXPECT_EQ(query.get_one<double>("ratio"), 1.0);  // an integer is a float without a fraction
  EXPECT_EQ(config->location(query, "fields")->line, 4u);
  EXPECT_EQ(config->location(query, "fields")->column, 10u);

  auto tail = parse({"-c", file, "tail"});
  ASSERT_TRUE(tail) << tail.error().text();
  EXPECT_EQ(query_of(*tail).get_one<std::chrono::milliseconds>("retry-delay"), std::chrono::seconds(2));
  auto set = parse({"-c", file, "config", "set", "k"});
  ASSERT_TRUE(set) << set.error().text();
  cl::Matches config_matches = query_of(*set);
  EXPECT_EQ(query_of(config_matches).get_one<std::string>("scope"), "system");
}

// An error of a file's value keeps where the value stands through copies and moves (the place is held
// apart from the error), and an error of the command line has none.
TEST_F(Files, AnErrorKeepsItsPlaceThroughCopiesAndMoves) {
  const std::string file = write("sift.toml", "[query]\nlimit = 0\n");
  auto parsed = parse({"-c", file, "query"});
  ASSERT_FALSE(parsed);
  const std::string where = file + ":2:9";
  EXPECT_EQ(parsed.error().context().place.view(), where);
  cl::Error copy = parsed.error();
  EXPECT_EQ(copy.context().place.view(), where);
  EXPECT_EQ(copy.text(), parsed.error().text());
  const cl::Error moved = std::move(copy);
  EXPECT_EQ(moved.context().place.view(), where);
  copy = moved;
  EXPECT_EQ(copy.context().place.view(), where);
  EXPECT_EQ(moved.text(), parsed.error().text());
  // (The next parse reads words of its own: what was parsed before is not read after it.)
  copy = parse({"query", "--limit", "0"}).error();
  EXPECT_TRUE(copy.context().place.empty());
}

// A file's value gives way to one of the command line that it may not stand beside.
TEST_F(Files, AValueGivesWayToAConflictingOneOfTheCommandLine) {
  const std::string file = write("sift.toml", "quiet = true\n[query]\ntable = true\n");
  auto parsed = parse({"-c", file, "-v", "query", "--json"});
  ASSERT_TRUE(parsed) << parsed.error().text();
  EXPECT_EQ(parsed->get_one<bool>("quiet"), false);
  cl::Matches query = query_of(*parsed);
  EXPECT_EQ(query.get_one<bool>("table"), false);
  EXPECT_EQ(query.get_one<bool>("json"), true);
  auto plain = parse({"-c", file, "query"});
  ASSERT_TRUE(plain) << plain.error().text();
  EXPECT_EQ(plain->get_one<bool>("quiet"), true);
}

TEST_F(Files, EachErrorSaysWhereAndWhat) {
  struct Row {
    std::string text;
    std::string line;  // with @ for the file's name
  };
  const Row rows[] = {
      {"[query]\n\nlimit = \"x\"\n",
       "error: invalid value 'x' for 'limit' in @:3:9: expected a whole number from 1 to 1000000"},
      {"[query]\nlimit = 0\n",
       "error: invalid value '0' for 'limit' in @:2:9: expected a whole number from 1 to 1000000"},
      {"color = \"nevr\"\n",
       "error: invalid value 'nevr' for 'color' in @:1:9: expected one of auto, always, never"},
      {"quiet = \"yes\"\n", "error: invalid value 'yes' for 'quiet' in @:1:9: expected true, false, 1 or 0"},
      {"verbose = -1\n",
       "error: invalid value '-1' for 'verbose' in @:1:11: expected a whole number from 0 to 4294967295"},
      {"[query]\nfields = \"ts\"\n",
       "error: invalid value 'ts' for 'fields' in @:2:10: expected an array of strings, not a string"},
      {"[query]\nfields = [\"ts\", 3]\n",
       "error: invalid value '3' for 'fields' in @:2:17: expected a string, not an integer"},
      {"[query]\nratio = \"0.5\"\n",
       "error: invalid value '0.5' for 'ratio' in @:2:9: expected a finite number"},
      {"[tail]\nretry-delay = 2\n",
       "error: invalid value '2' for 'retry-delay' in @:2:15: expected a duration such as 90s, 2m, 1h30m or "
       "250ms, in whole milliseconds"},
      {"[query]\nlimt = 5\n", "error: unknown key 'limt' for 'sift query' in @:2:1"},
      {"[qeury]\nlimit = 5\n", "error: unknown table 'qeury' for 'sift' in @:1:2"},
      {"[query]\npager = true\n", "error: unknown key 'pager' for 'sift query' in @:2:1"},
      {"query = 5\n",
       "error: 'query' in @:1:1 is an integer, but names the subcommand 'query', whose options go in its "
       "table"},
      {"config = \"other.toml\"\n",
       "error: 'config' in @:1:1 names the file of settings: it cannot be set in one"},
      {"quiet = true\nverbose = 1\n",
       "error: the key 'verbose' in @:2:11 cannot be used with 'quiet' in @:1:9"},
      {"[query]\ntable = true\njson = true\n",
       "error: the key 'json' in @:3:8 cannot be used with 'table' in @:2:9"},
      {"quiet = true\nverbose = 0\n[query]\ntable = false\njson = true\nlimt = 1\n",
       "error: unknown key 'limt' for 'sift query' in @:6:1"},
      {"limit = = 3\n",
       "error: invalid TOML in @:1:9: Error while parsing value: could not determine value type"},
      {"x = \"\xff\"\n", "error: invalid TOML in @:1:5: Encountered invalid utf-8 sequence"},
      // Of two errors, the one that comes first in the file (keys are read in their order).
      {"zeta = 1\nalpha = 2\n", "error: unknown key 'zeta' for 'sift' in @:1:1"},
  };
  for (const Row& row : rows) {
    const std::string file = write("sift.toml", row.text);
    EXPECT_EQ(error_line({"-c", file, "query"}), std::regex_replace(row.line, std::regex("@"), file))
        << row.text;
  }
}

TEST_F(Files, TipsNameTheKeyMeant) {
  const auto tips = [&](const std::string& text) {
    auto parsed = parse({"-c", write("sift.toml", text), "query"});
    EXPECT_FALSE(parsed);
    return parsed ? std::vector<std::string>{} : parsed.error().context().tips;
  };
  EXPECT_EQ(tips("[query]\nlimt = 5\n"), std::vector<std::string>{"a similar key exists: 'limit'"});
  EXPECT_EQ(tips("[qeury]\n"), std::vector<std::string>{"a similar subcommand exists: 'query'"});
  EXPECT_EQ(tips("color = \"nevr\"\n"), std::vector<std::string>{"a similar value exists: 'never'"});
  EXPECT_EQ(tips("[query]\npager = true\n"),
            std::vector<std::string>{"'pager' is an option of 'sift': set it at the top of the file"});
  EXPECT_EQ(tips("[query]\nlimit = \"5\"\n"),
            std::vector<std::string>{"'limit' takes an integer, and the file gives a string"});
}

TEST_F(Files, UnknownKeysMayBeAllowed) {
  const std::string file = write("sift.toml", "colour = 1\n[query]\nlimit = 5\n[other]\nx = 1\n");
  cfg::Options options = sift::kFiles;
  options.allow_unknown_keys = true;
  auto parsed = parse({"-c", file, "query"}, {}, options);
  ASSERT_TRUE(parsed) << parsed.error().text();
  EXPECT_EQ(query_of(*parsed).get_one<std::uint32_t>("limit"), 5u);
}

// The usual places: the user's folder ($XDG_CONFIG_HOME, else ~/.config) before the system's
// ($XDG_CONFIG_DIRS), each read when it is there; a file named on the command line instead of them.
TEST_F(Files, TheUsualPlacesInTheirOrder) {
  write("home/.config/sift/config.toml", "color = \"always\"\n[query]\nlimit = 50\n");
  write("xdg/sift/config.toml", "[query]\nlimit = 60\n");
  write("etc1/sift/config.toml", "color = \"never\"\n[query]\nlevel = \"warn\"\nlimit = 70\n");
  write("etc2/sift/config.toml", "[query]\nsince = \"yesterday\"\n");
  const std::string dirs = path("etc1") + ":relative:" + path("missing") + ":" + path("etc2");
  struct Row {
    std::vector<cl::Environment::Variable> variables;
    std::uint32_t limit;
    std::string color;
  };
  // The variables borrow their values: each is a named string that outlives the rows.
  const std::string home = path("home"), xdg = path("xdg"), nobody = path("nobody"), nowhere = path("none");
  const Row rows[] = {
      {{{"HOME", home}, {"XDG_CONFIG_DIRS", dirs}}, 50, "always"},
      {{{"HOME", home}, {"XDG_CONFIG_HOME", xdg}, {"XDG_CONFIG_DIRS", dirs}}, 60, "never"},
      // A relative $XDG_CONFIG_HOME is passed over.
      {{{"HOME", home}, {"XDG_CONFIG_HOME", "xdg"}, {"XDG_CONFIG_DIRS", dirs}}, 50, "always"},
      {{{"XDG_CONFIG_DIRS", dirs}}, 70, "never"},
      {{{"HOME", nobody}, {"XDG_CONFIG_DIRS", nowhere}}, 100, "auto"},
  };
  for (const Row& row : rows) {
    auto parsed = parse({"query"}, row.variables);
    ASSERT_TRUE(parsed) << parsed.error().text();
    EXPECT_EQ(parsed->get_one<std::string>("color"), row.color);
    cl::Matches query = query_of(*parsed);
    EXPECT_EQ(query.get_one<std::uint32_t>("limit"), row.limit);
    if (row.variables.size() == 2 && row.variables[0].first == "HOME" && row.variables[1].second == dirs) {
      EXPECT_EQ(query.get_one<std::string>("level"), "warn");
      EXPECT_EQ(query.get_one<std::string>("since"), "yesterday");
    }
  }
  // A file named on the command line is read instead, and must be there; one of the usual places
  // need not.
  const std::string named = write("named.toml", "[query]\nlimit = 9\n");
  auto parsed = parse({"--config", named, "query"}, {{"HOME", home}});
  ASSERT_TRUE(parsed) << parsed.error().text();
  EXPECT_EQ(parsed->get_one<std::string>("color"), "auto");
  EXPECT_EQ(query_of(*parsed).get_one<std::uint32_t>("limit"), 9u);
  EXPECT_EQ(
      error_line({"-c", path("missing.toml"), "query"}, {{"HOME", home}}),
      "error: cannot read the file of settings '" + path("missing.toml") + "': No such file or directory");
  cfg::Options no_places = sift::kFiles;
  no_places.usual_places = false;
  auto none = parse({"query"}, {{"HOME", home}}, no_places);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->value_source("color"), ValueSource::Default);
}

TEST_F(Files, HostileFilesAreRefusedAndNeverWaitedOn) {
  std::filesystem::create_directories(dir_ / "folder.toml");
  EXPECT_EQ(error_line({"-c", path("folder.toml")}),
            "error: cannot read the file of settings '" + path("folder.toml") + "': Is a directory");
  // A directory in a usual place is an error too: only a missing file is passed over there.
  std::filesystem::create_directories(dir_ / "home/.config/sift/config.toml");
  EXPECT_EQ(error_line({}, {{"HOME", path("home")}}), "error: cannot read the file of settings '" +
                                                          path("home/.config/sift/config.toml") +
                                                          "': Is a directory");
  ASSERT_EQ(::mkfifo(path("fifo.toml").c_str(), 0600), 0);
  EXPECT_EQ(error_line({"-c", path("fifo.toml")}),
            "error: cannot read the file of settings '" + path("fifo.toml") + "': not a regular file");
  // The limit, 100 MiB: one byte more is refused unread (a sparse file), the limit itself is read.
  const std::string large = write("large.toml", "");
  std::filesystem::resize_file(large, cfg::kMaxFileSize + 1);
  EXPECT_EQ(error_line({"-c", large}),
            "error: cannot read the file of settings '" + large + "': larger than 100 MiB");
  {
    std::ofstream out(large, std::ios::binary | std::ios::trunc);
    const std::string spaces(1 << 20, ' ');
    for (int i = 0; i < 100; ++i) out << spaces;
  }
  ASSERT_EQ(std::filesystem::file_size(large), cfg::kMaxFileSize);
  EXPECT_EQ(error_line({"-c", large}), "(parsed)");
  // Nesting: TOML's reader refuses arrays and inline tables 256 deep; keys of many parts, which it
  // would follow until the stack runs out, are refused first.
  const std::string arrays =
      write("arrays.toml", "a = " + std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_TRUE(error_line({"-c", arrays}).starts_with("error: invalid TOML in " + arrays + ":1:261: "));
  std::string parts = "[a";
  for (int i = 0; i < 100000; ++i) parts += ".a";
  const std::string tables = write("tables.toml", parts + "]\n");
  EXPECT_EQ(error_line({"-c", tables}),
            "error: the file of settings '" + tables +
                "' nests its tables too deep at line 1: a key has at most 256 parts");
  // Dots in strings, comments and floats are no key's parts.
  std::string values = "[query]\nfields = [";
  for (int i = 0; i < 1000; ++i) values += "\"a.b\", ";
  values += "]  # a.b.c\nratio = 0.25\n\"a.b.c\" = 1\n";
  EXPECT_EQ(error_line({"-c", write("values.toml", values), "query"}),
            "error: unknown key 'a.b.c' for 'sift query' in " + path("values.toml") + ":4:1");
}

// The template has every option a file may set, reads back as it is, and with each default taken out
// of its comment gives the same values, from the file.
TEST_F(Files, TheTemplateReadsBackUnchanged) {
  const std::string text = cfg::config_template(sift::kRoot, sift::kFiles);
  EXPECT_TRUE(test_support::matches_golden(text, "config/sift.toml"));
  EXPECT_EQ(text.find("config ="), std::string::npos);  // the option that names the file
  for (const std::string_view key : {"# verbose = 0", "# color = \"auto\"", "[query]", "# limit = 100",
                                     "# ratio = 0.5", "[tail]", "# retry-delay = \"500ms\"", "[config.set]"})
    EXPECT_NE(text.find(key), std::string::npos) << key;

  const auto values_of = [&](const std::string& file) {
    std::vector<std::string> out;
    for (std::vector<std::string> command :
         {std::vector<std::string>{"query"}, {"tail"}, {"config", "set"}}) {
      command.insert(command.begin(), {"-c", file});
      auto parsed = parse(command);
      EXPECT_TRUE(parsed) << parsed.error().text();
      if (!parsed) return out;
      const auto add = [&](const cl::Matches& m) {
        for (const cl::Arg& a : m.arguments())
          if (m.contains(a.id()))
            out.push_back(std::string(a.id()) +
                          (m.value_source(a.id()) == ValueSource::File ? " file" : " other"));
      };
      add(*parsed);
      std::optional<cl::SubcommandMatches> sub = parsed->take_subcommand();
      while (sub) {
        add(sub->matches);
        sub = sub->matches.take_subcommand();
      }
    }
    return out;
  };
  const std::vector<std::string> as_is = values_of(write("template.toml", text));
  EXPECT_EQ(
      std::count_if(as_is.begin(), as_is.end(), [](const std::string& v) { return v.ends_with(" file"); }),
      0);

  // Every line "# key = value" whose value is a value, not a placeholder ("<N>").
  const std::string uncommented =
      std::regex_replace(text, std::regex("^# ([a-z-]+ = (?!\\[<)[^<])", std::regex::multiline), "$1");
  ASSERT_NE(uncommented, text);
  auto parsed = parse({"-c", write("defaults.toml", uncommented), "query"});
  ASSERT_TRUE(parsed) << parsed.error().text() << uncommented;
  auto defaults = parse({"query"});
  ASSERT_TRUE(defaults);
  cl::Matches query = query_of(*parsed), default_query = query_of(*defaults);
  EXPECT_EQ(query.value_source("limit"), ValueSource::File);
  EXPECT_EQ(query.get_one<std::uint32_t>("limit"), default_query.get_one<std::uint32_t>("limit"));
  EXPECT_EQ(query.get_one<double>("ratio"), default_query.get_one<double>("ratio"));
  EXPECT_EQ(parsed->get_one<std::string>("color"), defaults->get_one<std::string>("color"));
  EXPECT_EQ(parsed->value_source("color"), ValueSource::File);
  const std::vector<std::string> set = values_of(write("defaults.toml", uncommented));
  EXPECT_EQ(set.size(), as_is.size());
}

// Through the program: `__generate config` prints the template, and a file's error ends the run with 2.
TEST_F(Files, TheProgramGeneratesItsTemplateAndReportsItsFiles) {
  const test_support::ProcessRun generated = test_support::run_process({SIFT_PATH, "__generate", "config"});
  EXPECT_EQ(generated.status, 0);
  EXPECT_EQ(generated.out, cfg::config_template(sift::kRoot, sift::kFiles));
  const std::string file = write("sift.toml", "[query]\nlimit = 0\n");
  const test_support::ProcessRun bad = test_support::run_process({SIFT_PATH, "-c", file, "query"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err,
            "error: invalid value '0' for 'limit' in " + file +
                ":2:9: expected a whole number from 1 to 1000000\n\nUsage: sift query [OPTIONS] [FILE]...\n\n"
                "For more information, try 'sift query --help'.\n");
  const test_support::ProcessRun good =
      test_support::run_process({SIFT_PATH, "-c", write("good.toml", "[query]\nlimit = 5\n"), "query", "a"});
  EXPECT_EQ(good.status, 0);
  EXPECT_NE(good.out.find("query.limit=5 (file " + path("good.toml") + ":2:9)\n"), std::string::npos)
      << good.out;
}

}  // namespace
