// What a value may be asked to be beyond its type: split at a delimiter, a path that must (or must not)
// exist. Each on a small declaration of its own, through the same table of command lines as the
// parser's other features (feature_lines.hpp), then the declaration rules of these settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cli_parse/support/path.hpp"
#include "feature_lines.hpp"

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary
using cli_parse::cmdline::Diagnostic;

// --- delimiters ---

// A delimiter on appending options of text and of numbers (each value checked as its own), with a
// default and an environment variable split alike, and on a multi-valued positional of paths. The
// tags use ':' so that the table's own commas tell the values apart.
constexpr Arg kSplitArgs[] = {
    Arg("fields")
        .value_name("FIELD")
        .long_name("fields")
        .short_name('f')
        .action(Action::Append)
        .value_delimiter(','),
    Arg("ports")
        .value_name("PORT")
        .long_name("ports")
        .value_type<std::uint32_t>()
        .range(1, 65535)
        .action(Action::Append)
        .value_delimiter(',')
        .env("PORTS"),
    Arg("tags")
        .value_name("TAG")
        .long_name("tag")
        .action(Action::Append)
        .value_delimiter(':')
        .default_value("a:b\\:c"),
    Arg("files").value_name("FILE").value_type<std::filesystem::path>().one_or_more().value_delimiter(','),
};
constexpr Command kSplit = Command("split").args(kSplitArgs);

INSTANTIATE_TEST_SUITE_P(
    Delimiters, Features,
    testing::Values(
        Line{"delimited_and_repeated",
             &kSplit,
             {"--fields", "ts,level", "--fields", "msg"},
             "split{fields=ts,level,msg tags=a,b:c*}"},
        Line{"delimited_inline_and_short",
             &kSplit,
             {"--fields=ts,level", "-fmsg"},
             "split{fields=ts,level,msg tags=a,b:c*}"},
        Line{"delimited_empty_values_kept",
             &kSplit,
             {"-f", "a,,b,", "-f", ""},
             "split{fields=a,,b,, tags=a,b:c*}"},
        Line{"delimiter_escaped", &kSplit, {"--tag", "x\\:y:z"}, "split{tags=x:y,z}"},
        // a run of backslashes before a delimiter stands for half as many; elsewhere each is itself
        Line{"backslashes_halved_before_a_delimiter",
             &kSplit,
             {"--tag", "x\\\\:y\\\\\\:z"},
             "split{tags=x\\,y\\:z}"},
        Line{"backslashes_kept_elsewhere",
             &kSplit,
             {"--tag", "C:\\dir\\\\", "--tag", "\\\\srv\\x:"},
             "split{tags=C,\\dir\\\\,\\\\srv\\x,}"},
        Line{"delimited_numbers_each_checked",
             &kSplit,
             {"--ports", "80,443", "--ports", "8080"},
             "split{ports=80,443,8080 tags=a,b:c*}"},
        Line{"delimited_number_refused",
             &kSplit,
             {"--ports", "80,http"},
             "InvalidValue: invalid value 'http' for '--ports <PORT>': expected a whole number from 1 to "
             "65535"},
        Line{"delimited_number_out_of_range",
             &kSplit,
             {"--ports", "0,80"},
             "InvalidValue: invalid value '0' for '--ports <PORT>': expected a whole number from 1 to 65535"},
        Line{"delimited_text_not_utf8",
             &kSplit,
             {"-f", "ok,\xff"},
             "InvalidUtf8: invalid UTF-8 in the value of '--fields <FIELD>': '\\xFF'"},
        Line{"delimited_environment", &kSplit, {}, "split{ports=80,443$ tags=a,b:c*}", {{"PORTS", "80,443"}}},
        Line{"delimited_environment_refused",
             &kSplit,
             {},
             "InvalidValue: invalid value '99999' for '--ports <PORT>' from the environment variable PORTS: "
             "expected a whole number from 1 to 65535",
             {{"PORTS", "80,99999"}}},
        Line{"delimited_line_before_environment",
             &kSplit,
             {"--ports", "1"},
             "split{ports=1 tags=a,b:c*}",
             {{"PORTS", "80,443"}}},
        // a positional: each word split, options between its words in either order
        Line{"delimited_positional",
             &kSplit,
             {"a.log,b.log", "c.log"},
             "split{tags=a,b:c* files=a.log,b.log,c.log}"},
        Line{"delimited_positional_then_option",
             &kSplit,
             {"a,b", "-f", "x,y", "c"},
             "split{fields=x,y tags=a,b:c* files=a,b,c}"},
        Line{"option_then_delimited_positional",
             &kSplit,
             {"-f", "x", "a\\,b", "--", "-c,d"},
             "split{fields=x tags=a,b:c* files=a,b,-c,d}"}),
    line_name);

// --- path checks ---

using cli_parse::cmdline::PathCheck;
using Path = std::filesystem::path;

// A check of each kind, one with "-" let past, one from the environment, and a delimited positional
// whose every path is checked.
constexpr Arg kPathArgs[] = {
    Arg("input").long_name("input").value_type<Path>().path_check(PathCheck::File).allow_dash(),
    Arg("dir").long_name("dir").value_type<Path>().path_check(PathCheck::Directory).env("DIR"),
    Arg("any").long_name("any").value_type<Path>().path_check(PathCheck::Exists),
    Arg("out").long_name("out").value_type<Path>().path_check(PathCheck::NotExists).default_value("a.log"),
    Arg("files").value_name("FILE").value_type<Path>().one_or_more().value_delimiter(',').path_check(
        PathCheck::Exists),
};
constexpr Command kPaths = Command("paths").args(kPathArgs);

// A directory of its own for each test: "@" in the rows stands for it, a file a.log and a directory
// logs in it.
class PathChecks : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / (std::string("cli_parse_paths_") + test->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "logs");
    std::ofstream(dir_ / "a.log") << "entry\n";
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // `text` with each "@" made the directory.
  std::string at(std::string_view text) const {
    // with '/' between names on every system (Windows takes both), as messages show it unescaped
    std::string root = cli_parse::support::word_from_path(dir_);
    std::replace(root.begin(), root.end(), '\\', '/');
    std::string out;
    for (const char c : text) out += c == '@' ? root : std::string(1, c);
    return out;
  }
  std::string outcome_of(std::vector<std::string_view> words, std::string_view dir_variable = {}) const {
    std::vector<std::string> held;
    held.reserve(words.size() + 1);
    std::vector<std::string_view> line;
    for (const std::string_view w : words) line.emplace_back(held.emplace_back(at(w)));
    std::vector<cli_parse::cmdline::Environment::Variable> variables;
    const std::string dir_value = at(dir_variable);
    if (!dir_variable.empty()) variables.emplace_back("DIR", dir_value);
    return outcome(kPaths, line, {}, cli_parse::cmdline::Environment::of(variables));
  }
  Path dir_;
};

TEST_F(PathChecks, EachKindPassesWhatItAsksForAndQuotesThePathItRefuses) {
  struct Row {
    std::vector<std::string_view> words;
    std::string_view outcome;  // "@" for the directory
  };
  const Row rows[] = {
      {{"--input", "@/a.log", "--dir", "@/logs", "--any", "@/logs", "--out", "@/new.log", "@/a.log"},
       "paths{input=@/a.log dir=@/logs any=@/logs out=@/new.log files=@/a.log}"},
      {{"--input", "-", "--any", "@/a.log", "@/a.log,@/logs"},
       "paths{input=- any=@/a.log out=a.log* files=@/a.log,@/logs}"},
      {{"--input", "@/none.log", "x"},
       "InvalidValue: invalid value '@/none.log' for '--input <input>': no such file or directory"},
      {{"--input", "@/logs", "x"},
       "InvalidValue: invalid value '@/logs' for '--input <input>': a directory, not a file"},
      {{"--dir", "@/a.log", "x"}, "InvalidValue: invalid value '@/a.log' for '--dir <dir>': not a directory"},
      // "-" passes only where it is let past
      {{"--dir", "-", "x"}, "InvalidValue: invalid value '-' for '--dir <dir>': no such file or directory"},
      {{"--out", "@/a.log", "x"},
       "InvalidValue: invalid value '@/a.log' for '--out <out>': a file of that name exists"},
      {{"--out", "@/logs", "x"},
       "InvalidValue: invalid value '@/logs' for '--out <out>': a directory of that name exists"},
      {{"--any", "", "x"}, "InvalidValue: invalid value '' for '--any <any>': an empty path names no file"},
      // each value of a delimited word, in either order with the options
      {{"@/a.log,@/gone", "--any", "@/logs"},
       "InvalidValue: invalid value '@/gone' for '[FILE]...': no such file or directory"},
      {{"--any", "@/logs", "@/a.log", "@/gone\\,x"},
       "InvalidValue: invalid value '@/gone,x' for '[FILE]...': no such file or directory"},
#ifndef _WIN32  // a Windows path cannot hold a line break
      // the path is quoted as the messages quote any word: a control character escaped
      {{"--any", "@/new\nline", "x"},
       "InvalidValue: invalid value '@/new\\nline' for '--any <any>': no such file or directory"},
#endif
  };
  for (const Row& row : rows) EXPECT_EQ(outcome_of(row.words), at(row.outcome)) << at(row.outcome);
}

TEST_F(PathChecks, AValueFromTheEnvironmentIsCheckedAndADefaultIsNot) {
  EXPECT_EQ(outcome_of({"@/a.log"}, "@/logs"), at("paths{dir=@/logs$ out=a.log* files=@/a.log}"));
  EXPECT_EQ(outcome_of({"@/a.log"}, "@/a.log"),
            at("InvalidValue: invalid value '@/a.log' for '--dir <dir>' from the environment variable DIR: "
               "not a directory"));
}

TEST_F(PathChecks, ADanglingLinkIsThereForAPathThatMustNotExist) {
  std::error_code error;
  std::filesystem::create_symlink(dir_ / "nowhere", dir_ / "link", error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  EXPECT_EQ(outcome_of({"--out", "@/link", "x"}),
            at("InvalidValue: invalid value '@/link' for '--out <out>': a link of that name exists"));
  EXPECT_EQ(outcome_of({"--any", "@/link", "x"}),
            at("InvalidValue: invalid value '@/link' for '--any <any>': no such file or directory"));
}

// Completion reads the words before the cursor as typed: a path that fails its check there (a file the
// user is about to make, a typo to mend) leaves the rest to complete.
TEST_F(PathChecks, CompletionReadsAPathThatFailsItsCheckAsTyped) {
  namespace cl = cli_parse::cmdline;
  const std::string gone = at("@/gone.log");
  const std::string_view words[] = {"paths", "--input", gone, "--o"};
  EXPECT_EQ(cl::render_completion(cl::complete(kPaths, words), false), "--out\n:36\n");
}

// --- completion: hints and completers ---

using cli_parse::cmdline::ValueHint;

// Names a completer offers whatever is typed (completion keeps those that begin with it).
void complete_levels(std::string_view, cli_parse::cmdline::Candidates& out) {
  out.add("debug", "Everything");
  out.add("info");
  out.add("warn", "Trouble\nahead");  // one line in the answer
}
constexpr Arg kHintArgs[] = {
    Arg("file").long_name("file").value_type<Path>(),
    Arg("dir").long_name("dir").value_type<Path>().value_hint(ValueHint::Directory),
    Arg("must_be_dir").long_name("must-be-dir").value_type<Path>().path_check(PathCheck::Directory),
    Arg("program").long_name("program").value_hint(ValueHint::Executable),
    Arg("host").long_name("host").value_hint(ValueHint::Hostname),
    Arg("user").long_name("user").value_hint(ValueHint::Username),
    Arg("output").long_name("output").value_hint(ValueHint::File),
    Arg("quiet_path").long_name("quiet-path").value_type<Path>().value_hint(ValueHint::Nothing),
    Arg("level").long_name("level").completer(complete_levels),
    Arg("levels").long_name("levels").action(Action::Append).value_delimiter(',').completer(complete_levels),
    Arg("near").long_name("near").value_type<Path>().completer(complete_levels),
};
constexpr Command kHints = Command("hints").args(kHintArgs);

TEST(ValueHints, TellTheShellWhatToOfferAndCompletersOfferTheProgramsOwn) {
  namespace cl = cli_parse::cmdline;
  const struct {
    std::vector<std::string_view> words;  // after the program's name; the last is completed
    std::string answer;
  } rows[] = {
      {{"--file", ""}, ":0\n"},
      {{"--dir", ""}, ":12\n"},
      {{"--must-be-dir", ""}, ":12\n"},  // a path that must be a directory: directory names
      {{"--program", "g"}, ":68\n"},
      {{
           "--host=",
       },
       ":132\n"},
      {{"--user", ""}, ":260\n"},
      {{"--output", ""}, ":0\n"},  // text named a file
      {{"--quiet-path", ""}, ":4\n"},
      {{"--level", ""}, "debug\tEverything\ninfo\nwarn\tTrouble ahead\n:36\n"},
      {{"--level=w"}, "--level=warn\tTrouble ahead\n:36\n"},
      // the last value of a delimited word, after those before it
      {{"--levels", "info,d"}, "info,debug\tEverything\n:36\n"},
      {{"--levels=a\\,b,"},
       "--levels=a\\,b,debug\tEverything\n--levels=a\\,b,info\n--levels=a\\,b,warn\tTrouble ahead\n:36\n"},
      // nothing it offers begins so: the hint holds (file names for a path)
      {{"--level", "x"}, ":4\n"},
      {{"--near", "x"}, ":0\n"},
  };
  for (const auto& row : rows) {
    std::vector<std::string_view> words{"hints"};
    words.insert(words.end(), row.words.begin(), row.words.end());
    EXPECT_EQ(cl::render_completion(cl::complete(kHints, words), true), row.answer) << words.back();
  }
}

// --- the declaration rules of these settings ---

struct Rule {
  std::string_view name;
  Command (*breaking)();  // built when called, at run time: a constant would not compile
  std::string_view rule;
  Command close;
};

constexpr Arg kDelimitedSingle[] = {Arg("a").long_name("a").value_delimiter(',')};
constexpr Arg kDelimitedFlag[] = {Arg("a").long_name("a").action(Action::SetTrue).value_delimiter(',')};
constexpr Arg kDelimitedPositional[] = {Arg("a").value_delimiter(',')};
constexpr Arg kDelimitedBackslash[] = {Arg("a").long_name("a").action(Action::Append).value_delimiter('\\')};
constexpr Arg kDelimitedTab[] = {Arg("a").long_name("a").action(Action::Append).value_delimiter('\t')};
constexpr Arg kDelimitedNotAscii[] = {
    Arg("a").long_name("a").action(Action::Append).value_delimiter(static_cast<char>(0xC3))};
constexpr Arg kDelimitedRest[] = {Arg("a").one_or_more().rest_of_line().value_delimiter(',')};
constexpr Arg kDelimitedBadDefault[] = {Arg("a")
                                            .long_name("a")
                                            .value_type<std::uint32_t>()
                                            .action(Action::Append)
                                            .value_delimiter(',')
                                            .default_value("1,x")};
// an appending option, a multi-valued positional, a blank as the delimiter, defaults of several values
constexpr Arg kDelimitedNearly[] = {
    Arg("a").long_name("a").action(Action::Append).value_delimiter(' ').default_value("x y"),
    Arg("b")
        .long_name("b")
        .value_type<std::uint32_t>()
        .action(Action::Append)
        .value_delimiter(',')
        .default_value("1,2"),
    Arg("c").one_or_more().value_delimiter(','),
};

constexpr Arg kPathCheckOnText[] = {Arg("a").long_name("a").path_check(PathCheck::File)};
constexpr Arg kDashOnNumber[] = {Arg("a").long_name("a").value_type<std::uint32_t>().allow_dash()};
constexpr Arg kPathChecksNearly[] = {
    Arg("a").long_name("a").value_type<Path>().path_check(PathCheck::File).allow_dash(),
    Arg("b").value_type<Path>().one_or_more().value_delimiter(',').path_check(PathCheck::NotExists),
};

constexpr Arg kHintOnFlag[] = {Arg("a").long_name("a").action(Action::SetTrue).value_hint(ValueHint::File)};
constexpr Arg kCompleterOnCount[] = {
    Arg("a").long_name("a").action(Action::Count).completer(complete_levels)};
constexpr Arg kCompletionNearly[] = {
    Arg("a").long_name("a").value_hint(ValueHint::Hostname).completer(complete_levels),
    Arg("b").value_hint(ValueHint::Nothing).one_or_more(),
};
constexpr Command c(std::span<const Arg> args) { return Command("c").args(args); }

const Rule kRules[] = {
    {"delimiter_on_single_value", [] { return c(kDelimitedSingle); }, "a_delimiter_needs_several_values",
     c(kDelimitedNearly)},
    {"delimiter_on_flag", [] { return c(kDelimitedFlag); }, "a_delimiter_needs_several_values",
     c(kDelimitedNearly)},
    {"delimiter_on_single_positional", [] { return c(kDelimitedPositional); },
     "a_delimiter_needs_several_values", c(kDelimitedNearly)},
    {"delimiter_backslash", [] { return c(kDelimitedBackslash); },
     "a_delimiter_is_a_backslash_or_not_printable_ascii", c(kDelimitedNearly)},
    {"delimiter_control", [] { return c(kDelimitedTab); },
     "a_delimiter_is_a_backslash_or_not_printable_ascii", c(kDelimitedNearly)},
    {"delimiter_not_ascii", [] { return c(kDelimitedNotAscii); },
     "a_delimiter_is_a_backslash_or_not_printable_ascii", c(kDelimitedNearly)},
    {"delimiter_rest_of_line", [] { return c(kDelimitedRest); }, "a_rest_of_line_positional_has_a_delimiter",
     c(kDelimitedNearly)},
    {"delimited_default_piece", [] { return c(kDelimitedBadDefault); },
     "the_default_value_does_not_parse_as_the_value_type", c(kDelimitedNearly)},
    {"path_check_on_text", [] { return c(kPathCheckOnText); }, "a_path_check_needs_a_path_value",
     c(kPathChecksNearly)},
    {"hint_on_flag", [] { return c(kHintOnFlag); }, "a_flag_has_no_value_to_complete", c(kCompletionNearly)},
    {"completer_on_counter", [] { return c(kCompleterOnCount); }, "a_flag_has_no_value_to_complete",
     c(kCompletionNearly)},
    {"dash_on_number", [] { return c(kDashOnNumber); }, "a_path_check_needs_a_path_value",
     c(kPathChecksNearly)},
};

// A failing row is named by its name alone.
void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.name; }

class Rules : public testing::TestWithParam<Rule> {};

TEST_P(Rules, NameWhatBreaksThemAndPassWhatComesClose) {
  const Rule& rule = GetParam();
  const Diagnostic found = cli_parse::cmdline::validate(rule.breaking());
  EXPECT_EQ(found.problem, rule.rule);
  EXPECT_EQ(found.subject, "a");
  EXPECT_TRUE(cli_parse::cmdline::validate(rule.close).ok())
      << cli_parse::cmdline::validate(rule.close).problem;
}

INSTANTIATE_TEST_SUITE_P(Declarations, Rules, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<Rule>& row) { return std::string(row.param.name); });

}  // namespace
