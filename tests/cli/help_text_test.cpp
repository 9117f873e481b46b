// The help vesk prints for every command, hidden ones included, exactly, at a fixed width of 80
// columns: reviewed golden texts under tests/golden/help/ (help/<name>.txt for a top-level command,
// help/live/<name>.txt under `live`, help/root.txt for vesk itself).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "test_support/golden.hpp"

namespace {

// What `vesk <words>` prints for a help request, laid out for an 80-column terminal without colour.
std::string help_for(std::vector<std::string_view> words) {
  words.insert(words.begin(), "vesk");
  const auto result = vesk::Cli::parse_words(words);
  EXPECT_FALSE(result.has_value());
  if (result.has_value()) return {};
  EXPECT_TRUE(result.error().is_success()) << result.error().text();
  return result.error().render({.width = 80, .color = false});
}

TEST(HelpText, Root) { EXPECT_TRUE(test_support::matches_golden(help_for({"--help"}), "help/root.txt")); }

TEST(HelpText, Live) {
  EXPECT_TRUE(test_support::matches_golden(help_for({"live", "--help"}), "help/live.txt"));
}

TEST(HelpText, PollPutsTheDescriptionOfItsLongestOptionOnTheNextLine) {
  EXPECT_TRUE(test_support::matches_golden(help_for({"help", "poll"}), "help/poll.txt"));
}

TEST(HelpText, NewAlarm) {
  EXPECT_TRUE(test_support::matches_golden(help_for({"new-alarm", "-h"}), "help/new-alarm.txt"));
}

// Every command of the grammar, taken from the declaration itself so that a command added later gets
// its screen too: the names leading to it from the root (none for the root).
std::vector<std::vector<std::string_view>> every_command() {
  const cli_parse::cmdline::Command root = vesk::Cli::build_command();
  std::vector<std::vector<std::string_view>> paths{{}};
  for (const cli_parse::cmdline::Command& command : root.subcommands()) {
    paths.push_back({command.name()});
    for (const cli_parse::cmdline::Command& below : command.subcommands())
      paths.push_back({command.name(), below.name()});
  }
  return paths;
}

std::string golden_name(const std::vector<std::string_view>& path) {
  if (path.empty()) return "help/root.txt";
  std::string name = "help";
  for (std::string_view part : path) name.append("/").append(part);
  return name + ".txt";
}

class EveryCommand : public testing::TestWithParam<std::vector<std::string_view>> {};

// `vesk help <path>` and `vesk <path> --help` show the same screen, which is the reviewed one. The
// texts in it are vesk's own, so one changed letter of an about or argument text fails here.
TEST_P(EveryCommand, ShowsItsReviewedHelp) {
  const std::vector<std::string_view>& path = GetParam();
  std::vector<std::string_view> through_help{"help"};
  through_help.insert(through_help.end(), path.begin(), path.end());
  std::vector<std::string_view> through_flag = path;
  through_flag.push_back("--help");
  const std::string help = help_for(through_help);
  EXPECT_TRUE(test_support::matches_golden(help, golden_name(path)));
  EXPECT_EQ(help_for(through_flag), help);
}

INSTANTIATE_TEST_SUITE_P(Vesk, EveryCommand, testing::ValuesIn(every_command()), [](const auto& row) {
  // Test names allow letters, digits and underscores: "live_pulse_wait", "_echo_commune".
  std::string name = row.param.empty() ? "root" : "";
  for (std::string_view part : row.param) name.append(name.empty() ? "" : "_").append(part);
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
});

}  // namespace
