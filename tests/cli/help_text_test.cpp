// The help vesk prints for its busiest commands, exactly, at a fixed width of 80 columns: reviewed
// golden texts under tests/golden/help/.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cli/records.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "test_support/golden.hpp"

namespace {

// What `vesk <words>` prints for a help request, laid out for an 80-column terminal without colour.
std::string help_for(std::vector<std::string_view> words) {
  words.insert(words.begin(), "vesk");
  const auto result = cli::Cli::parse_words(words, {.width = 80, .color = false});
  EXPECT_FALSE(result.has_value());
  if (result.has_value()) return {};
  EXPECT_TRUE(result.error().is_success()) << result.error().text();
  return result.error().text();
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

}  // namespace
