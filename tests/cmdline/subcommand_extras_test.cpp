// What a command can say of its subcommands beyond their names: the one a line naming none is read as
// (Command::default_subcommand), and arguments of a subcommand in conflict with global options of the
// commands above it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/manual.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cli_parse/record.hpp"
#include "feature_lines.hpp"

namespace extras {

using cli_parse::record::describe;

// The records of a small logq: `query` the default.
struct Query {
  std::vector<std::string> files;
  std::optional<std::string> since;
  bool quiet_errors = false;
  static constexpr auto cli_parse_record =
      describe("query", "Search log files", CLI_PARSE_POSITIONAL(files).required().value_name("FILE"),
               CLI_PARSE_OPTION(since).value_name("TIME"),
               CLI_PARSE_OPTION(quiet_errors).conflicts_with_global("verbose"));
};
struct Tail {
  std::string file;
  static constexpr auto cli_parse_record = describe("tail", "Follow a log file", CLI_PARSE_POSITIONAL(file));
};
struct Options {
  std::uint32_t verbose = 0;
  std::variant<Query, Tail> command;
  static constexpr auto cli_parse_record =
      describe("logq", "Query logs", CLI_PARSE_OPTION(verbose).short_name('v').count().global(),
               CLI_PARSE_SUBCOMMANDS(command))
          .default_subcommand("query");
};

}  // namespace extras

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary

// logq [-v] [--color WHEN] [query | tail], query the default: its files, --since, -n
constexpr Arg kLogArgs[] = {
    Arg("verbose").short_name('v').long_name("verbose").action(Action::Count).global(),
    Arg("color").long_name("color").value_name("WHEN").default_value("auto"),
};
constexpr Arg kQueryArgs[] = {
    Arg("files").value_name("FILE").required(true).one_or_more(),
    Arg("since").long_name("since").value_name("TIME"),
    Arg("limit").short_name('n').long_name("limit").value_name("N").value_type<std::uint32_t>(),
    Arg("json").short_name('j').long_name("json").action(Action::SetTrue),
};
constexpr Arg kTailArgs[] = {Arg("file").value_name("FILE").required(true)};
constexpr Command kLogSubs[] = {
    Command("query").args(kQueryArgs).about("Search log files"),
    Command("tail").args(kTailArgs).about("Follow a log file"),
};
constexpr Command kLog =
    Command("logq").args(kLogArgs).subcommands(kLogSubs).default_subcommand("query").about("Query logs");
// A line with nothing answered with help.
constexpr Command kLogHelpful =
    Command("logq").args(kLogArgs).subcommands(kLogSubs).default_subcommand("tail").help_if_empty();

// A default two levels down: `db` reads as `db remote list`.
constexpr Command kRemoteSubs[] = {Command("list"), Command("add").args(kTailArgs)};
constexpr Command kDbSubs[] = {Command("remote").subcommands(kRemoteSubs).default_subcommand("list"),
                               Command("init")};
constexpr Command kDb = Command("db").subcommands(kDbSubs).default_subcommand("remote");

// A subcommand's flag in conflict with a global option of the root, and one of a command between.
constexpr Arg kExportArgs[] = {
    Arg("quiet-errors").long_name("quiet-errors").action(Action::SetTrue).conflicts_with_global("verbose"),
    Arg("sink").long_name("sink").value_name("SINK").global(),
};
constexpr Arg kHttpArgs[] = {
    Arg("url").long_name("url").value_name("URL").conflicts_with_global("sink"),
    Arg("silent").short_name('s').action(Action::SetTrue).conflicts_with_global("verbose"),
};
constexpr Command kExportSubs[] = {Command("http").args(kHttpArgs)};
constexpr Command kShipSubs[] = {Command("export").args(kExportArgs).subcommands(kExportSubs)};
constexpr Command kShip = Command("ship").args(kLogArgs).subcommands(kShipSubs);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ConflictsWithGlobals, Features,
    testing::Values(
        // whichever comes first, and wherever the global option is given
        Line{"global_first", &kShip, {"-v", "export", "--quiet-errors"},
             "ArgumentConflict: the argument '--quiet-errors' cannot be used with '--verbose'"},
        Line{"global_after", &kShip, {"export", "--quiet-errors", "-v"},
             "ArgumentConflict: the argument '--verbose' cannot be used with '--quiet-errors'"},
        Line{"global_before_at_the_subcommand", &kShip, {"export", "-v", "--quiet-errors"},
             "ArgumentConflict: the argument '--quiet-errors' cannot be used with '--verbose'"},
        Line{"counted_global_given_twice", &kShip, {"-vv", "export", "--quiet-errors"},
             "ArgumentConflict: the argument '--quiet-errors' cannot be used with '--verbose'"},
        Line{"each_alone", &kShip, {"export", "--quiet-errors"},
             "ship{verbose=0* color=auto*} > export{quiet-errors=true}"},
        // two levels down, against the root's global and against one of the command between
        Line{"two_levels_down", &kShip, {"-v", "export", "http", "-s"},
             "ArgumentConflict: the argument '-s' cannot be used with '--verbose'"},
        Line{"against_the_command_between", &kShip, {"export", "http", "--url", "u", "--sink", "s"},
             "ArgumentConflict: the argument '--sink <SINK>' cannot be used with '--url <URL>'"},
        Line{"against_the_command_between_first", &kShip, {"export", "--sink", "s", "http", "--url", "u"},
             "ArgumentConflict: the argument '--url <URL>' cannot be used with '--sink <SINK>'"},
        // a default the global option takes is not given
        Line{"a_default_is_no_conflict", &kShip, {"--color", "x", "export", "http", "-s"},
             "ship{verbose=0* color=x} > export{quiet-errors=false*} > http{silent=true}"}),
    line_name);

INSTANTIATE_TEST_SUITE_P(
    DefaultSubcommand, Features,
    testing::Values(
        // a word that names no subcommand is the default one's, and so is every word after it
        Line{"default_by_its_positional", &kLog, {"a.log"},
             "logq{verbose=0* color=auto*} > query{files=a.log json=false*}"},
        Line{"default_words_after_it_are_its", &kLog, {"a.log", "tail", "--since", "1h"},
             "logq{verbose=0* color=auto*} > query{files=a.log,tail since=1h json=false*}"},
        Line{"default_named_is_the_same", &kLog, {"query", "a.log"},
             "logq{verbose=0* color=auto*} > query{files=a.log json=false*}"},
        Line{"another_subcommand_named", &kLog, {"tail", "a.log"}, "logq{verbose=0* color=auto*} > tail{file=a.log}"},
        // the root's own options stay the root's, before the default's words or among them
        Line{"root_options_before", &kLog, {"--color", "never", "-v", "a.log"},
             "logq{verbose=1 color=never} > query{files=a.log json=false*}"},
        Line{"global_among_the_defaults_words", &kLog, {"a.log", "-v", "b.log"},
             "logq{verbose=1 color=auto*} > query{files=a.log,b.log json=false*}"},
        Line{"root_option_after_the_default_is_not_its", &kLog, {"a.log", "--color", "never"},
             "UnknownArgument: unexpected argument '--color' for 'logq query'"},
        // an option the root does not know enters the default: long, short, in a cluster, with '='
        Line{"default_by_a_long_option", &kLog, {"--since", "1h", "a.log"},
             "logq{verbose=0* color=auto*} > query{files=a.log since=1h json=false*}"},
        Line{"default_by_a_short_option", &kLog, {"-n", "5", "a.log"},
             "logq{verbose=0* color=auto*} > query{files=a.log limit=5 json=false*}"},
        Line{"default_by_a_cluster_begun_at_the_root", &kLog, {"-vjn5", "a.log"},
             "logq{verbose=1 color=auto*} > query{files=a.log limit=5 json=true}"},
        Line{"default_by_an_option_with_its_value", &kLog, {"--since=1h", "a.log"},
             "logq{verbose=0* color=auto*} > query{files=a.log since=1h json=false*}"},
        Line{"default_after_escape", &kLog, {"--", "-odd.log"},
             "logq{verbose=0* color=auto*} > query{files=-odd.log json=false*}"},
        // nothing named at all: the default, with its own requirements
        Line{"default_at_the_end", &kLog, {"-v"},
             "MissingRequiredArgument: the following required argument was not provided: <FILE>..."},
        Line{"default_on_an_empty_line", &kLog, {},
             "MissingRequiredArgument: the following required argument was not provided: <FILE>..."},
        Line{"an_option_known_nowhere", &kLog, {"--nope", "a.log"},
             "UnknownArgument: unexpected argument '--nope' for 'logq query'"},
        // the root's help and version stay the root's
        Line{"empty_line_answered_with_help", &kLogHelpful, {"-v"},
             "MissingRequiredArgument: the following required argument was not provided: <FILE>"},
        Line{"default_of_a_command_that_helps", &kLogHelpful, {"x.log"},
             "logq{verbose=0* color=auto*} > tail{file=x.log}"},
        // defaults below defaults
        Line{"default_of_a_default", &kDb, {}, "db{} > remote{} > list{}"},
        Line{"default_of_a_default_by_a_word", &kDb, {"add", "x"}, "db{} > remote{} > add{file=x}"},
        Line{"default_by_a_word_naming_nothing", &kDb, {"x"},
             "UnexpectedPositional: unexpected argument 'x' for 'db remote list'"},
        Line{"not_the_default", &kDb, {"init"}, "db{} > init{}"}),
    line_name);
// clang-format on

TEST(DefaultSubcommand, HelpAndManualsSayWhichItIs) {
  const std::string help = outcome(kLog, {"--help"}, {.width = 80, .color = false});
  EXPECT_NE(help.find("Usage: logq [OPTIONS] [COMMAND]\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  query  Search log files [default]\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  tail   Follow a log file\n"), std::string::npos) << help;
  const std::string page = cli_parse::cmdline::markdown_reference(kLog);
  EXPECT_NE(page.find("Search log files \\[default\\]"), std::string::npos) << page;
  EXPECT_EQ(page.find("Follow a log file \\[default\\]"), std::string::npos) << page;
  // the help of an empty line, where the command answers it so
  EXPECT_EQ(outcome(kLogHelpful, {}, {.width = 80, .color = false}).substr(0, 48),
            "DisplayHelpOnMissingArgumentOrSubcommand: Usage:");
}

TEST(DefaultSubcommand, CompletionFollowsTheDefault) {
  const auto complete = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "logq");
    std::vector<std::string> values;
    for (const auto& c : cli_parse::cmdline::complete(kLog, words).candidates) values.push_back(c.value);
    return values;
  };
  // a word naming no subcommand was read as the default's: its options follow
  EXPECT_EQ(complete({"a.log", "--s"}), (std::vector<std::string>{"--since"}));
  EXPECT_EQ(complete({"--since", "1h", "--"}),
            (std::vector<std::string>{"--limit", "--json", "--verbose", "--help"}));
}

TEST(DefaultSubcommand, RecordsReadTheDefaultAsNamed) {
  const auto parsed = [](std::vector<std::string_view> words) {
    words.insert(words.begin(), "logq");
    const auto options = cli_parse::record::parse<extras::Options>(words);
    return options ? cli_parse::record::debug_text(*options) : std::string(options.error().message());
  };
  EXPECT_EQ(
      parsed({"-v", "a.log", "--since", "1h"}),
      R"(Options { verbose: 1, command: Query { files: ["a.log"], since: Some("1h"), quiet_errors: false } })");
  EXPECT_EQ(
      parsed({"query", "a.log"}),
      R"(Options { verbose: 0, command: Query { files: ["a.log"], since: None, quiet_errors: false } })");
  // a field in conflict with a global option of the root
  EXPECT_EQ(parsed({"a.log", "--quiet-errors", "-v"}),
            "the argument '--verbose' cannot be used with '--quiet-errors'");
  EXPECT_EQ(parsed({"tail", "a.log"}), R"(Options { verbose: 0, command: Tail { file: "a.log" } })");
  // a record's set is required: an empty line is answered with help, as without a default
  const auto empty = cli_parse::record::parse<extras::Options>(std::vector<std::string_view>{"logq"});
  ASSERT_FALSE(empty.has_value());
  EXPECT_EQ(empty.error().kind(), cli_parse::cmdline::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
  EXPECT_NE(empty.error().render({.width = 80, .color = false}).find("query  Search log files [default]"),
            std::string::npos);
}

TEST(DefaultSubcommand, RulesOfTheDeclaration) {
  using cli_parse::cmdline::validate;
  // (constant declarations that break them do not compile: see tests/cmdline/declaration_errors)
  const Command unknown = Command("logq").subcommands(kLogSubs).default_subcommand("search");
  EXPECT_EQ(validate(unknown).problem, "the_default_subcommand_is_not_declared");
  const Command with_positional =
      Command("logq").args(kTailArgs).subcommands(kLogSubs).default_subcommand("tail");
  EXPECT_EQ(validate(with_positional).problem, "a_command_with_a_default_subcommand_has_a_positional");
  // set before the subcommands, it names none of them yet
  const Command without_subcommands = Command("logq").default_subcommand("query");
  EXPECT_EQ(validate(without_subcommands).problem, "the_default_subcommand_is_not_declared");
  EXPECT_EQ(validate(without_subcommands.subcommands(kLogSubs)).problem,
            "the_default_subcommand_is_not_declared");
  EXPECT_TRUE(validate(kLog).ok());
  // a conflict with a global option above names one: not an option of its own command, not one above
  // that is not global
  constexpr Arg kLocal[] = {
      Arg("verbose").long_name("verbose").action(Action::SetTrue),
      Arg("quiet").long_name("quiet").action(Action::SetTrue).conflicts_with_global("verbose")};
  const Command subs[] = {Command("export").args(kLocal)};
  const Command mine = Command("ship").subcommands(subs);
  EXPECT_EQ(validate(mine).problem, "a_conflict_names_no_global_option_above");
  EXPECT_EQ(validate(mine).subject, "quiet");
  constexpr Arg kNotGlobal[] = {Arg("verbose").long_name("verbose").action(Action::SetTrue)};
  const Command not_global = Command("ship").args(kNotGlobal).subcommands({&subs[0], 1});
  EXPECT_EQ(validate(not_global).problem, "a_conflict_names_no_global_option_above");
  EXPECT_TRUE(validate(kShip).ok());
}

}  // namespace

namespace {

// tool [-v] [list | <EXTERNAL> [ARGS]...]: git-style plugins
constexpr Arg kToolArgs[] = {
    Arg("verbose").short_name('v').long_name("verbose").action(Action::SetTrue).global()};
constexpr Command kToolSubs[] = {Command("list")};
constexpr Command kTool = Command("tool").args(kToolArgs).subcommands(kToolSubs).external_subcommands();
// Without declared subcommands, and below one.
constexpr Command kBare = Command("bare").external_subcommands();
constexpr Command kPluginSubs[] = {Command("plugin").external_subcommands()};
constexpr Command kHost = Command("host").subcommands(kPluginSubs);

// "name [words]" of the external subcommand the line gives, or the error or the declared subcommand.
std::string external_of(const Command& cmd, std::vector<std::string_view> words) {
  words.insert(words.begin(), cmd.name());
  auto result = cmd.try_parse(words);
  if (!result) return std::string(result.error().message());
  cli_parse::cmdline::Matches* m = &*result;
  std::optional<cli_parse::cmdline::SubcommandMatches> sub;
  while ((sub = m->take_subcommand()) && !sub->is_external()) m = &sub->matches;
  if (!sub) return "no external subcommand";
  std::string out(sub->name);
  if (const auto args = sub->matches.take_many<std::string>("args"))
    for (const std::string& a : *args) out += " [" + a + "]";
  return out;
}

TEST(ExternalSubcommands, TheNameAndTheWordsAfterItAsTheyAre) {
  const struct {
    const Command* cmd;
    std::vector<std::string_view> words;
    std::string_view expected;
  } rows[] = {
      {&kTool, {"sync"}, "sync"},
      {&kTool, {"sync", "--force", "-x", "--", "a b", "list"}, "sync [--force] [-x] [--] [a b] [list]"},
      // the command's own options before the name stay its own; after it, they are the plugin's
      {&kTool, {"-v", "sync", "-v"}, "sync [-v]"},
      {&kTool, {"--nope", "sync"}, "unexpected argument '--nope' for 'tool'"},
      // a declared subcommand is still itself
      {&kTool, {"list"}, "no external subcommand"},
      // after "--", a word is no subcommand's name
      {&kTool, {"--", "sync"}, "unexpected argument 'sync' for 'tool'"},
      {&kBare, {"x", "y"}, "x [y]"},
      {&kHost, {"plugin", "fmt", "--check"}, "fmt [--check]"},
      {&kHost, {"fmt"}, "unrecognized subcommand 'fmt' for 'host'"},
      // the name is text, as any value
      {&kBare, {"\xff"}, "invalid UTF-8 in the value of '[ARGS]...': '\\xFF'"},
      {&kBare, {"ok", "\xff"}, "invalid UTF-8 in the value of '[ARGS]...': '\\xFF'"},
  };
  for (const auto& row : rows) EXPECT_EQ(external_of(*row.cmd, row.words), row.expected) << row.words.front();
  // completion offers nothing of its own after the name: the words are the plugin's
  const std::vector<std::string_view> typed{"tool", "sync", "--f"};
  EXPECT_TRUE(cli_parse::cmdline::complete(kTool, typed).candidates.empty());
  const std::vector<std::string_view> at_name{"tool", "l"};
  ASSERT_EQ(cli_parse::cmdline::complete(kTool, at_name).candidates.size(), 1U);
  // the global given before the external name is read as usual
  std::vector<std::string_view> words{"tool", "-v", "sync"};
  auto m = kTool.try_parse(words);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->take_one<bool>("verbose"), true);
}

TEST(ExternalSubcommands, ExcludeADefaultSubcommand) {
  // a word naming no subcommand is the one or the other: the later setting replaces the earlier
  const Command external =
      Command("tool").subcommands(kToolSubs).default_subcommand("list").external_subcommands();
  EXPECT_TRUE(external.takes_external_subcommands());
  EXPECT_EQ(external.default_subcommand(), "");
  EXPECT_EQ(external_of(external, {"sync", "x"}), "sync [x]");
  const Command defaulted = external.default_subcommand("list");
  EXPECT_FALSE(defaulted.takes_external_subcommands());
  EXPECT_EQ(defaulted.default_subcommand(), "list");
  EXPECT_EQ(external_of(defaulted, {"sync"}), "unexpected argument 'sync' for 'tool list'");
}

}  // namespace
