// The one call, as a user's program meets it: the record layer's `parse_or_exit<Tool>` (one-call,
// with its tooling) and the builder's `parse_or_exit(root, ...)` (one-call-builder, without): what each
// command line shows, on which stream, with which status, in which colour; memory that runs out; and,
// in process, `try_parse` and how a colour option is found.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_parse/cmdline.hpp"
#include "cli_parse/record.hpp"
#include "test_support/process.hpp"

namespace {

namespace cl = cli_parse::cmdline;
using test_support::ProcessRun;
using test_support::ProcessSetup;

ProcessSetup environment(std::vector<std::pair<std::string, std::optional<std::string>>> set = {}) {
  ProcessSetup setup;
  for (const char* name : {"NO_COLOR", "CLICOLOR_FORCE", "TERM", "COLUMNS"})
    setup.environment.emplace_back(name, std::nullopt);
  for (auto& variable : set) setup.environment.push_back(std::move(variable));
  return setup;
}

ProcessRun run(const char* program, std::vector<std::string> args,
               const ProcessSetup& setup = environment()) {
  args.insert(args.begin(), program);
  return test_support::run_process(args, setup);
}

constexpr std::string_view kEscape = "\x1b[";

TEST(OneCall, EachLineIsShownOnItsStreamWithItsStatus) {
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string_view out;  // what standard output begins with ("" for nothing)
    std::string_view err;  // what standard error begins with ("" for nothing)
  };
  const Row rows[] = {
      {{"run", "a", "b"}, 0, "level 3, 2 words\n", ""},
      {{"--level", "7", "show"}, 0, "shown\n", ""},
      {{"--version"}, 0, "one-call 2.0\n", ""},
      {{"--help"}, 0, "Runs and shows\n\nUsage: one-call [OPTIONS] <COMMAND>", ""},
      {{"run", "--help"}, 0, "Run words\n", ""},
      // nothing to do: the help, as an error
      {{}, 2, "", "Runs and shows\n\nUsage: one-call"},
      {{"rnu"}, 2, "", "error: unrecognized subcommand 'rnu' for 'one-call'"},
      {{"run"}, 2, "", "error: the following required argument was not provided: <WORDS>..."},
      {{"--level", "x", "show"}, 2, "", "error: invalid value 'x' for '--level <LEVEL>'"},
      // the tooling commands are the call's too
      {{"__complete", "one-call", "r"}, 0, "run\tRun words\n", ""},
      {{"__generate", "reference"}, 0, "# The `one-call` command line\n", ""},
  };
  for (const Row& row : rows) {
    const ProcessRun r = run(ONE_CALL_PATH, row.args);
    const std::string line = testing::PrintToString(row.args);
    EXPECT_EQ(r.status, row.status) << line << "\n" << r.err;
    EXPECT_TRUE(r.out.starts_with(row.out) && (row.out.empty() == r.out.empty())) << line << "\n" << r.out;
    EXPECT_TRUE(r.err.starts_with(row.err) && (row.err.empty() == r.err.empty())) << line << "\n" << r.err;
  }
}

TEST(OneCall, TheProgramsColourOptionDecidesForWhatItShows) {
  struct Row {
    const char* program;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    bool coloured;  // what it shows, on standard output or error
  };
  const Row rows[] = {
      // the streams are no terminals: plain, unless the environment or the option says otherwise
      {ONE_CALL_PATH, {"rnu"}, {}, false},
      {ONE_CALL_PATH, {"rnu"}, {{"CLICOLOR_FORCE", "1"}}, true},
      {ONE_CALL_PATH, {"--color", "never", "rnu"}, {{"CLICOLOR_FORCE", "1"}}, false},
      {ONE_CALL_PATH, {"--color=always", "rnu"}, {{"NO_COLOR", "1"}}, true},
      // below the subcommand too (the option is global), and for help on standard output
      {ONE_CALL_PATH, {"run", "--color", "always", "--help"}, {}, true},
      // a word that does not parse after the option leaves its choice standing
      {ONE_CALL_PATH, {"--color", "always", "--bogus"}, {}, true},
      // a program's own enum with the three names, under another name and order of its own
      {ONE_CALL_BUILDER_PATH, {"--colour", "always", "--bogus"}, {}, true},
      {ONE_CALL_BUILDER_PATH, {"--colour", "never", "--bogus"}, {{"CLICOLOR_FORCE", "1"}}, false},
      {ONE_CALL_BUILDER_PATH, {"--bogus"}, {{"CLICOLOR_FORCE", "1"}}, true},
  };
  for (const Row& row : rows) {
    const ProcessRun r = run(row.program, row.args, environment(row.environment));
    const std::string shown = r.out + r.err;
    EXPECT_FALSE(shown.empty()) << testing::PrintToString(row.args);
    EXPECT_EQ(shown.find(kEscape) != std::string::npos, row.coloured)
        << testing::PrintToString(row.args) << shown;
  }
}

TEST(OneCall, TheBuildersMatchesComeBackWithTheirWords) {
  const ProcessRun said = run(ONE_CALL_BUILDER_PATH, {"café", "--colour=never", "au lait"});
  EXPECT_EQ(said.out, "café au lait\n");
  EXPECT_EQ(said.status, 0);
  // no tooling: `__complete` is a word like any other
  const ProcessRun complete = run(ONE_CALL_BUILDER_PATH, {"__complete", "one-call-builder", "x"});
  EXPECT_EQ(complete.out, "__complete one-call-builder x\n");
  EXPECT_EQ(complete.status, 0);
}

TEST(OneCall, MemoryThatRunsOutIsReportedWithStatusOne) {
  if (test_support::kUnderSanitizer) GTEST_SKIP() << "a sanitizer's runtime does not start within the limit";
  ProcessSetup limited = environment();
  // 500,000 words fit in 30 MiB with libc++'s smaller strings; 20 MiB is short with either library, and
  // the program still starts within 12.
  limited.address_space_limit = 20 << 20;
  const ProcessRun r =
      test_support::run_process(test_support::with_many_words({ONE_CALL_PATH, "run"}), limited);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "error: out of memory\n");
  EXPECT_EQ(r.status, 1);
}

// --- in process ---

namespace app {
struct Tool {
  std::string name;
  std::uint32_t level = 2;
  static constexpr auto cli_parse_record =
      cli_parse::record::describe("tool", CLI_PARSE_POSITIONAL(name), CLI_PARSE_OPTION(level)).version("1");
};
}  // namespace app

// argv as main has it, from words that outlive it.
template <std::size_t N>
std::array<char*, N> argv_of(std::array<std::string, N>& words) {
  std::array<char*, N> argv{};
  for (std::size_t i = 0; i < N; ++i) argv[i] = words[i].data();
  return argv;
}

TEST(TryParse, GivesTheRecordOrTheErrorAndShowsNothing) {
  std::array<std::string, 3> words = {"tool", "box", "--level=5"};
  auto argv = argv_of(words);
  const auto tool = cli_parse::record::try_parse<app::Tool>(3, argv.data());
  ASSERT_TRUE(tool);
  EXPECT_EQ(cli_parse::record::debug_text(*tool), "Tool { name: \"box\", level: 5 }");
  std::array<std::string, 2> version = {"tool", "--version"};
  auto version_argv = argv_of(version);
  const auto asked = cli_parse::record::try_parse<app::Tool>(2, version_argv.data());
  ASSERT_FALSE(asked);
  EXPECT_TRUE(asked.error().is_success());
  EXPECT_EQ(asked.error().kind(), cl::ErrorKind::DisplayVersion);
}

TEST(TryParse, TheBuildersMatchesAreReadAfterTheCall) {
  constexpr auto kName = cl::positional<"name", std::string>().required();
  static constexpr cl::Args kArgs{kName};
  static constexpr auto kRoot = cl::Command("tool").args(kArgs.table());
  std::array<std::string, 2> words = {"tool", "box"};
  auto argv = argv_of(words);
  const auto parsed = cl::try_parse(kRoot, 2, argv.data());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(kArgs.read(parsed->matches).get(kName), "box");
  EXPECT_EQ(parsed->words.size(), 2u);
  std::array<std::string, 1> none = {"tool"};
  auto none_argv = argv_of(none);
  const auto missing = cl::try_parse(kRoot, 1, none_argv.data());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind(), cl::ErrorKind::MissingRequiredArgument);
}

enum class Paint { Off, On, Maybe };
constexpr cl::Choice kPaints[] = {{"always", Paint::On}, {"never", Paint::Off}, {"auto", Paint::Maybe}};
constexpr cl::Choice kTwo[] = {{"always", Paint::On}, {"never", Paint::Off}};

TEST(ColorOption, IsTheOptionOfTheThreeColourChoices) {
  constexpr cl::Arg kLibrary[] = {cl::Arg("when").long_name("when").value_type<cl::ColorChoice>()};
  constexpr cl::Arg kOwn[] = {cl::Arg("paint").long_name("paint").value_type<Paint>().choices(kPaints)};
  // of two, the one called colour
  constexpr cl::Arg kTwoOfThem[] = {
      cl::Arg("pager").long_name("pager").value_type<Paint>().choices(kPaints),
      cl::Arg("colour").long_name("colour").value_type<Paint>().choices(kPaints)};
  constexpr cl::Arg kOther[] = {
      cl::Arg("color").long_name("color"),                                             // text: any value
      cl::Arg("two").long_name("two").value_type<Paint>().choices(kTwo),               // not the three
      cl::Arg("place").value_type<Paint>().choices(kPaints),                           // a positional
      cl::Arg("flag").long_name("flag").action(cl::Action::SetTrue).choices(kPaints),  // no value
  };
  EXPECT_EQ(cl::color_option(cl::Command("t").args(kLibrary)), "when");
  EXPECT_EQ(cl::color_option(cl::Command("t").args(kOwn)), "paint");
  EXPECT_EQ(cl::color_option(cl::Command("t").args(kTwoOfThem)), "colour");
  EXPECT_EQ(cl::color_option(cl::Command("t").args(kOther)), "");
  EXPECT_EQ(cl::color_option(cl::Command("t")), "");
}

}  // namespace
