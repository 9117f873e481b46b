// Values from files for a program declared from records: a root table's environment prefix and
// response files, a file's value read into a field, and the template showing the values a record's
// fields keep as their defaults.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli_parse/config/config.hpp"
#include "cli_parse/record.hpp"

namespace {

namespace cl = cli_parse::cmdline;
namespace cfg = cli_parse::config;
using cli_parse::record::describe;

struct Show {
  std::uint32_t limit = 100;
  std::optional<std::string> grep;
  static constexpr auto cli_parse_record =
      describe("show", CLI_PARSE_OPTION(limit).range(1, 1000), CLI_PARSE_OPTION(grep));
};

struct Root {
  std::uint8_t verbose = 0;
  std::string mode = "fast";
  std::variant<Show> command;
  static constexpr auto cli_parse_record =
      describe("rec", CLI_PARSE_OPTION(verbose).count(), CLI_PARSE_OPTION(mode).required(false),
               CLI_PARSE_SUBCOMMANDS(command))
          .env_prefix("REC_")
          .response_files();
};

const cl::Command& root() { return cli_parse::record::command<Root>(); }

TEST(Records, TheRootTableTakesAPrefixAndResponseFiles) {
  EXPECT_EQ(root().env_prefix(), "REC_");
  EXPECT_TRUE(root().has_response_files());
  EXPECT_FALSE(root().subcommands()[0].has_response_files());
  const std::vector<cl::Environment::Variable> variables = {{"REC_VERBOSE", "2"}, {"REC_MODE", "slow"}};
  const std::string_view words[] = {"rec", "show"};
  const auto parsed = cli_parse::record::parse<Root>(words, cl::Environment::of(variables));
  ASSERT_TRUE(parsed) << parsed.error().text();
  EXPECT_EQ(parsed->verbose, 2);
  EXPECT_EQ(parsed->mode, "slow");
}

// A file's value reaches the field, checked as a word is; a field the file leaves out keeps its
// struct's value.
TEST(Records, AFilesValueIsReadIntoItsField) {
  auto config = cfg::Config::from_text(root(), "rec.toml", "[show]\nlimit = 7\n");
  ASSERT_TRUE(config) << config.error().text();
  const std::string_view words[] = {"rec", "show"};
  auto matches = root().try_parse(words, cl::Environment::of({}).with_files(*config));
  ASSERT_TRUE(matches) << matches.error().text();
  const auto record = cli_parse::record::read<Root>(root(), *matches);
  ASSERT_TRUE(record);
  EXPECT_EQ(std::get<Show>(record->command).limit, 7u);
  EXPECT_EQ(record->mode, "fast");

  // read at once: the file's error is the Config's
  const auto refused = cfg::Config::from_text(root(), "rec.toml", "[show]\nlimit = 0\n");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(),
            "invalid value '0' for 'limit' in rec.toml:2:9: expected a whole number from 1 to 1000");
}

// The template shows the struct's values, which the program keeps itself, as the defaults: taken out
// of their comments, they read back as the same values.
TEST(Records, TheTemplateShowsTheValuesFieldsKeep) {
  const std::string text = cfg::config_template(root());
  EXPECT_NE(text.find("; default: 100\n# limit = 100\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; default: \"fast\"\n# mode = \"fast\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("# grep = <GREP>\n"), std::string::npos) << text;  // none kept
  auto config = cfg::Config::from_text(root(), "rec.toml", "mode = \"fast\"\n[show]\nlimit = 100\n");
  ASSERT_TRUE(config) << config.error().text();
}

}  // namespace
