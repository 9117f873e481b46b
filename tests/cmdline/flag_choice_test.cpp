// Flag choices through typed handles: `flag_choice<"format", Format>()` declares a flag per choice and
// a group that admits one of them; a read gives the value of the flag given, or the default. The
// builder's form is the same flags and group written out (the parser needs nothing else).

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/completion.hpp"
#include "cli_parse/cmdline/handle.hpp"
#include "feature_lines.hpp"

namespace report {

namespace cl = cli_parse::cmdline;

enum class Format { Table, Json, Csv };
constexpr auto cli_parse_choices(std::type_identity<Format>) {
  return std::to_array<cl::Choice>({{"table", Format::Table, "Aligned columns"},
                                    {"json", Format::Json, "One JSON object per line"},
                                    {"csv", Format::Csv, "Comma-separated values"}});
}
enum class Sort { Time, Size };
inline constexpr cl::Choice kSorts[] = {{"by-time", Sort::Time}, {"by-size", Sort::Size, "Largest first"}};

constexpr auto kFormat =
    cl::flag_choice<"format", Format>().help_heading("Output").default_value(Format::Table);
constexpr auto kSort = cl::flag_choice<"sort", Sort, kSorts>();
constexpr auto kLimit = cl::option<"limit", std::uint32_t>().default_value("10");
constexpr cl::Args kReportArgs{kFormat, kLimit, kSort};
constexpr auto kReport = cl::Command("report").args(kReportArgs.table()).groups(kReportArgs.groups());

// One of the flags must be given.
constexpr auto kOutput = cl::flag_choice<"output", Format>().required();
constexpr cl::Args kPrintArgs{kOutput};
constexpr auto kPrint = cl::Command("print").args(kPrintArgs.table()).groups(kPrintArgs.groups());

}  // namespace report

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary
namespace cl = cli_parse::cmdline;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FlagChoices, Features,
    testing::Values(
        // none given, one, one of each choice
        Line{"flag_choice_none", &report::kReport, {}, "report{table=false* json=false* csv=false* limit=10* by-time=false* by-size=false*}"},
        Line{"flag_choice_one", &report::kReport, {"--csv"}, "report{table=false* json=false* csv=true limit=10* by-time=false* by-size=false*}"},
        Line{"flag_choice_each", &report::kReport, {"--by-size", "--json"}, "report{table=false* json=true csv=false* limit=10* by-time=false* by-size=true}"},
        // two of one choice, in both orders, with another word between: the later is named first
        Line{"flag_choice_two", &report::kReport, {"--table", "--csv"}, "ArgumentConflict: the argument '--csv' cannot be used with '--table'"},
        Line{"flag_choice_two_reversed", &report::kReport, {"--csv", "--table"}, "ArgumentConflict: the argument '--table' cannot be used with '--csv'"},
        Line{"flag_choice_two_apart", &report::kReport, {"--by-time", "--limit", "3", "--by-size"}, "ArgumentConflict: the argument '--by-size' cannot be used with '--by-time'"}),
    line_name);

INSTANTIATE_TEST_SUITE_P(
    RequiredFlagChoices, Features,
    testing::Values(
        Line{"flag_choice_required_given", &report::kPrint, {"--json"}, "print{table=false* json=true csv=false*}"},
        Line{"flag_choice_required_missing", &report::kPrint, {}, "MissingRequiredArgument: one of the arguments '--table', '--json', '--csv' is required"},
        Line{"flag_choice_required_two", &report::kPrint, {"--csv", "--json"}, "ArgumentConflict: the argument '--json' cannot be used with '--csv'"}),
    line_name);
// clang-format on

// What `get` gives for the words after the program's name.
std::string read(std::vector<std::string_view> words) {
  words.insert(words.begin(), "report");
  auto parsed = report::kReport.try_parse(words);
  if (!parsed) return parsed.error().message();
  const auto args = report::kReportArgs.read(*parsed);
  const report::Format format = args.get(report::kFormat);  // a default: the enum itself
  const std::optional<report::Sort> sort = args.get(report::kSort);
  constexpr std::string_view kNames[] = {"table", "json", "csv"};
  std::string out(kNames[static_cast<std::size_t>(format)]);
  out += sort ? (*sort == report::Sort::Size ? " size" : " time") : " none";
  return out + " " + std::to_string(args.get(report::kLimit));
}

TEST(FlagChoiceHandles, ReadTheFlagGivenOrTheDefault) {
  EXPECT_EQ(read({}), "table none 10");
  EXPECT_EQ(read({"--json"}), "json none 10");
  EXPECT_EQ(read({"--limit", "2", "--csv", "--by-time"}), "csv time 2");
  EXPECT_EQ(read({"--by-size", "--table"}), "table size 10");
}

TEST(FlagChoiceHandles, ARequiredOneReadsTheFlagGiven) {
  const std::vector<std::string_view> words{"print", "--csv"};
  auto parsed = report::kPrint.try_parse(words);
  ASSERT_TRUE(parsed);
  const report::Format format = report::kPrintArgs.read(*parsed).get(report::kOutput);
  EXPECT_EQ(format, report::Format::Csv);
  EXPECT_TRUE(report::kPrintArgs.groups()[0].required);
}

TEST(FlagChoiceHandles, HelpListsTheFlagsUnderTheHeadingAndMarksTheDefault) {
  const std::vector<std::string_view> words{"report", "-h"};
  const auto parsed = report::kReport.try_parse(words);
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().render({}),
            "Usage: report [OPTIONS]\n"
            "\n"
            "Options:\n"
            "      --limit <LIMIT>  [default: 10]\n"
            "      --by-time\n"
            "      --by-size        Largest first\n"
            "  -h, --help           Print help\n"
            "\n"
            "Output:\n"
            "      --table  Aligned columns [default]\n"
            "      --json   One JSON object per line\n"
            "      --csv    Comma-separated values\n");
}

TEST(FlagChoiceHandles, CompletionOffersTheFlags) {
  const std::vector<std::string_view> words{"report", "--by"};
  const cl::Completion answer = cl::complete(report::kReport, words);
  ASSERT_EQ(answer.candidates.size(), 2U);
  EXPECT_EQ(answer.candidates[0], (cl::Candidate{"--by-time", ""}));
  EXPECT_EQ(answer.candidates[1], (cl::Candidate{"--by-size", "Largest first"}));
}

TEST(FlagChoiceHandles, AnOptionOfTheSameEnumOffersItsChoicesWithTheirHelp) {
  static constexpr auto kAs = cl::option<"as", report::Format>();
  static constexpr cl::Args kArgs{kAs};
  static constexpr auto kExport = cl::Command("export").args(kArgs.table());
  const std::vector<std::string_view> words{"export", "--as", "j"};
  const cl::Completion answer = cl::complete(kExport, words);
  ASSERT_EQ(answer.candidates.size(), 1U);
  EXPECT_EQ(answer.candidates[0], (cl::Candidate{"json", "One JSON object per line"}));
}

TEST(FlagChoiceHandles, DeclareAFlagPerChoiceAndAGroupPerChoice) {
  ASSERT_EQ(report::kReportArgs.table().size(), 6U);
  EXPECT_EQ(report::kReportArgs.table()[3].id(), "limit");
  ASSERT_EQ(report::kReportArgs.groups().size(), 2U);
  EXPECT_EQ(report::kReportArgs.groups()[0].name, "format");
  EXPECT_FALSE(report::kReportArgs.groups()[0].multiple);
  EXPECT_EQ(report::kReportArgs.groups()[1].members.size(), 2U);
  EXPECT_EQ(report::kReportArgs.groups()[1].members[1], "by-size");
}

}  // namespace
