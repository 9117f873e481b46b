// Help, usage and version text.

#include <gtest/gtest.h>

#include "cli_parse/cmdline/help.hpp"
#include "test_grammar.hpp"

namespace {

using test_grammar::kTool;

// Puts the program name in front of the words and returns the rendered error, since a request for
// help comes back as a failed parse. The expectation is non-fatal, so the return still has to
// guard against a result that holds a value, which has no error to render.
std::string help_of(std::vector<std::string_view> words, cli_parse::cmdline::TextStyle style = {}) {
  std::vector<std::string_view> all{"tool"};
  all.insert(all.end(), words.begin(), words.end());
  auto result = kTool.try_parse(all);
  EXPECT_FALSE(result.has_value());
  return result.has_value() ? "" : result.error().render(style);
}

// Descriptions line up two columns after the longest name in their section: "remote" ends at
// column 8, so the command texts start after column 10. The usage line has no [OPTIONS] here, as
// the built-in help and version flags do not call for it.
TEST(Help, RootListsVisibleCommandsThenHelpLast) {
  EXPECT_EQ(help_of({"--help"}),
            "A tool to test the parser with\n"
            "\n"
            "Usage: tool [COMMAND]\n"
            "\n"
            "Commands:\n"
            "  add     Add a file\n"
            "  run     Run a command with its arguments\n"
            "  list    List files\n"
            "  remote  Manage remotes\n"
            "  help    Print this message or the help of the given subcommand(s)\n"
            "\n"
            "Options:\n"
            "  -h, --help     Print help\n"
            "  -V, --version  Print version\n");
}

// An argument without help text shows its default in the description's place, as MODE does. The
// widest entry, "-m, --message <MESSAGE>", sets the column for the whole options section, and
// entries with nothing to describe end without trailing spaces.
TEST(Help, SubcommandShowsArgumentsOptionsAndDefaults) {
  EXPECT_EQ(help_of({"add", "-h"}),
            "Add a file\n"
            "\n"
            "Usage: tool add [OPTIONS] <PATH> [MODE]\n"
            "\n"
            "Arguments:\n"
            "  <PATH>  Where to add\n"
            "  [MODE]  [default: fast]\n"
            "\n"
            "Options:\n"
            "      --count <COUNT>      How many\n"
            "      --small <SMALL>\n"
            "  -f, --force              Overwrite\n"
            "      --dry-run\n"
            "  -m, --message <MESSAGE>\n"
            "  -t, --tag <TAG>\n"
            "      --level <LEVEL>      [default: 3]\n"
            "  -h, --help               Print help\n");
}

// Angle brackets mark what must be given, square brackets what may be left out, and dots what may
// repeat. The same holds for subcommands: optional at the root, required under "remote".
TEST(Help, UsageMarksRequiredOptionalRepeatedAndSubcommands) {
  const auto usage = [](std::vector<std::string_view> names) {
    std::vector<const cli_parse::cmdline::Command*> path{&kTool};
    // Each name is looked up in the command found just before it, so names go from the outermost
    // inwards and must exist at their level. The finished path supplies the leading words of the
    // usage line.
    for (std::string_view n : names) path.push_back(path.back()->find_subcommand(n));
    return cli_parse::cmdline::render_usage(path);
  };
  EXPECT_EQ(usage({}), "tool [COMMAND]");
  EXPECT_EQ(usage({"run"}), "tool run <NAME> [REST]...");
  EXPECT_EQ(usage({"list"}), "tool list [OPTIONS] [FILES]...");
  EXPECT_EQ(usage({"remote"}), "tool remote <COMMAND>");
  EXPECT_EQ(usage({"remote", "push"}), "tool remote push [BRANCH]");
}

TEST(Help, LongDescriptionsWrapWithAHangingIndent) {
  // No line passes the width (40 columns here).
  static constexpr cli_parse::cmdline::Arg kArgs[] = {
      cli_parse::cmdline::Arg("x")
          .long_name("x")
          .action(cli_parse::cmdline::Action::SetTrue)
          .help("one two three four five six seven eight nine ten eleven twelve")};
  static constexpr auto kCmd = cli_parse::cmdline::Command("w").args(kArgs);
  const cli_parse::cmdline::Command* path[] = {&kCmd};
  // Descriptions start after 14 columns, which leaves 26 of the 40. "one two three four five"
  // takes 23, and " six" would make 27, so the line breaks there. Without a description of its
  // own, the command's help begins at the usage line.
  EXPECT_EQ(cli_parse::cmdline::render_help(path, {.width = 40, .color = false}),
            "Usage: w [OPTIONS]\n"
            "\n"
            "Options:\n"
            "      --x     one two three four five\n"
            "              six seven eight nine ten\n"
            "              eleven twelve\n"
            "  -h, --help  Print help\n");
}

TEST(Help, ColourOnlyWhenAskedFor) {
  EXPECT_EQ(help_of({"-h"}).find('\x1b'), std::string::npos);
  const std::string coloured = help_of({"-h"}, {.width = 100, .color = true});
  // The codes are bold, underline and reset. The heading's colon lies inside the styled part, and
  // the reset keeps the style from running into the text after it.
  EXPECT_NE(coloured.find("\x1b[1m\x1b[4mUsage:\x1b[0m"), std::string::npos);
  // the plain text stays available as the message
  std::vector<std::string_view> words{"tool", "-h"};
  auto result = kTool.try_parse(words);
  // Colour is chosen when rendering and not stored in the error, so message() matches a render in
  // the default style.
  EXPECT_EQ(result.error().message(), help_of({"-h"}));
}

TEST(Version, IsTheNameAndTheVersion) { EXPECT_EQ(cli_parse::cmdline::render_version(kTool), "tool 2.0\n"); }

// An error built without a command has no usage to show. The first checks must run before
// format(), which changes the error in place.
TEST(RawErrors, AreCompletedAgainstACommand) {
  auto e = cli_parse::cmdline::Error::raw(cli_parse::cmdline::ErrorKind::MissingSubcommand,
                                          "a subcommand is required but one was not provided");
  EXPECT_FALSE(e.is_formatted());
  // Even unformatted, text() adds the "error: " prefix and a final newline, which message() leaves
  // out.
  EXPECT_EQ(e.text(), "error: a subcommand is required but one was not provided\n");
  // Supplies the command whose usage line and help hint are appended to text(); the message itself
  // stays as it was.
  e.format(kTool);
  EXPECT_TRUE(e.is_formatted());
  EXPECT_EQ(e.message(), "a subcommand is required but one was not provided");
  EXPECT_EQ(e.text(),
            "error: a subcommand is required but one was not provided\n"
            "\n"
            "Usage: tool [COMMAND]\n"
            "\n"
            "For more information, try 'tool --help'.\n");
}

}  // namespace
