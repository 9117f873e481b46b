// Commands with so many arguments or subcommands that a parse looks their names up in tables made for
// them (src/cmdline/lookup.hpp) rather than in order: every way to name an argument or a subcommand
// finds what a small command's lookups find, and the rules of a level (required arguments, values
// from the environment, minimum counts, conflicts, groups, globals from above) hold as they do there.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "feature_lines.hpp"

namespace {

using namespace feature_lines;  // NOLINT(google-build-using-namespace): the tables' vocabulary

// 40 filler flags f00 to f39, after the arguments the rows name.
constexpr std::size_t kFillers = 40;
constexpr auto make_filler_names() {
  std::array<std::array<char, 3>, kFillers> names{};
  for (std::size_t i = 0; i < kFillers; ++i)
    names[i] = {'f', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
  return names;
}
constexpr auto kFillerNames = make_filler_names();

constexpr std::string_view kModeAliases[] = {"method"};
constexpr std::string_view kTagAliases[] = {"label"};
constexpr std::string_view kExclusive[] = {"json", "yaml"};

template <std::size_t... I>
constexpr std::array<Arg, 11 + kFillers> make_big_args(std::index_sequence<I...>) {
  return {
      Arg("verbose").long_name("verbose").short_name('v').action(Action::SetTrue).global(),
      Arg("mode")
          .long_name("mode")
          .short_name('m')
          .short_aliases("M")
          .aliases(kModeAliases)
          .value_name("MODE"),
      Arg("tag").long_name("tag").visible_aliases(kTagAliases).action(Action::Append).min_values(2),
      Arg("level")
          .long_name("level")
          .value_name("N")
          .value_type<std::uint32_t>()
          .env("BIG_LEVEL")
          .default_value("3"),
      Arg("quiet").long_name("quiet").short_name('q').action(Action::SetTrue).conflicts_with("loud"),
      Arg("loud").long_name("loud").action(Action::SetTrue),
      Arg("json").long_name("json").action(Action::SetTrue),
      Arg("yaml").long_name("yaml").action(Action::SetTrue),
      Arg("user").long_name("user").value_name("USER").required(true),
      Arg("file").value_name("FILE"),
      Arg("rest").value_name("REST").one_or_more(),
      Arg(std::string_view(kFillerNames[I].data(), 3))
          .long_name(std::string_view(kFillerNames[I].data(), 3))
          .action(Action::SetTrue)...,
  };
}
constexpr auto kBigArgs = make_big_args(std::make_index_sequence<kFillers>());
constexpr ArgGroup kBigGroups[] = {{"format", kExclusive, false}};

// 20 subcommands s00 to s19, "s07" also "seven"; the last, s19, is large itself and names the root's
// global option among its own words.
constexpr auto make_sub_names() {
  std::array<std::array<char, 3>, 20> names{};
  for (std::size_t i = 0; i < 20; ++i)
    names[i] = {'s', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
  return names;
}
constexpr auto kSubNames = make_sub_names();
constexpr std::string_view kSevenAliases[] = {"seven"};

template <std::size_t... I>
constexpr std::array<Arg, kFillers> make_fillers(std::index_sequence<I...>) {
  return {Arg(std::string_view(kFillerNames[I].data(), 3))
              .long_name(std::string_view(kFillerNames[I].data(), 3))
              .action(Action::SetTrue)...};
}
constexpr auto kFillerArgs = make_fillers(std::make_index_sequence<kFillers>());

template <std::size_t... I>
constexpr std::array<Command, 20> make_subs(std::index_sequence<I...>) {
  std::array<Command, 20> subs{Command(std::string_view(kSubNames[I].data(), 3))...};
  subs[7] = subs[7].aliases(kSevenAliases);
  subs[19] = subs[19].args(kFillerArgs);
  return subs;
}
constexpr auto kBigSubs = make_subs(std::make_index_sequence<20>());
constexpr Command kBig = Command("big").args(kBigArgs).groups(kBigGroups).subcommands(kBigSubs);
constexpr Command kBigLeaf = Command("leaf").args(kBigArgs).groups(kBigGroups);

const std::vector<cli_parse::cmdline::Environment::Variable> kLevel = {{"BIG_LEVEL", "9"}};

// The leaf's matches: its own values, then the fillers, true where `words` gives them, else false.
std::string leaf(std::string_view own, const std::vector<std::string_view>& words) {
  std::string flags;
  for (std::size_t i = 0; i < kFillers; ++i) {
    const std::string name(kFillerNames[i].data(), 3);
    bool given = false;
    for (std::string_view w : words) given = given || w == "--" + name;
    flags += " " + name + (given ? "=true" : "=false*");
  }
  return "leaf{" + std::string(own) + flags + "}";
}

struct LeafLine {
  std::string_view name;
  std::vector<std::string_view> words;
  std::string_view own;  // the leaf's values before its fillers, or the error ("Kind: message")
  std::vector<cli_parse::cmdline::Environment::Variable> environment{};
};
void PrintTo(const LeafLine& line, std::ostream* out) { *out << line.name; }
class LargeLeaf : public testing::TestWithParam<LeafLine> {};

TEST_P(LargeLeaf, FindsWhatASmallCommandFinds) {
  const LeafLine& line = GetParam();
  const std::string got =
      outcome(kBigLeaf, line.words, {}, cli_parse::cmdline::Environment::of(line.environment));
  const bool error = line.own.front() >= 'A' && line.own.front() <= 'Z';  // "Kind: message"
  EXPECT_EQ(got, error ? std::string(line.own) : leaf(line.own, line.words));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, LargeLeaf,
    testing::Values(
        LeafLine{"long_name", {"--user", "ann", "--mode", "fast"},
                 "verbose=false* mode=fast level=3* quiet=false* loud=false* json=false* yaml=false* user=ann"},
        LeafLine{"hidden_alias_and_letters", {"--user=ann", "--method", "a"},
                 "verbose=false* mode=a level=3* quiet=false* loud=false* json=false* yaml=false* user=ann"},
        LeafLine{"short_alias", {"--user", "ann", "-Mb"},
                 "verbose=false* mode=b level=3* quiet=false* loud=false* json=false* yaml=false* user=ann"},
        LeafLine{"alias_and_name_repeat", {"--user", "ann", "-m", "a", "--mode", "b"},
                 "ArgumentRepeated: the argument '--mode <MODE>' cannot be used multiple times"},
        LeafLine{"the_last_filler", {"--user", "ann", "--f39", "-v"},
                 "verbose=true level=3* quiet=false* loud=false* json=false* yaml=false* user=ann"},
        LeafLine{"positionals", {"x", "--user", "ann", "y", "z"},
                 "verbose=false* level=3* quiet=false* loud=false* json=false* yaml=false* user=ann file=x "
                 "rest=y,z"},
        LeafLine{"visible_alias_counts", {"--user", "ann", "--label", "a", "--tag", "b"},
                 "verbose=false* tag=a,b level=3* quiet=false* loud=false* json=false* yaml=false* user=ann"},
        LeafLine{"too_few_values", {"--user", "ann", "--tag", "a"},
                 "TooFewValues: the argument '--tag <tag>' needs at least 2 values, but 1 was given"},
        LeafLine{"environment", {"--user", "ann"},
                 "verbose=false* level=9$ quiet=false* loud=false* json=false* yaml=false* user=ann", kLevel},
        LeafLine{"required_missing", {"--f03"},
                 "MissingRequiredArgument: the following required argument was not provided: --user <USER>"},
        LeafLine{"conflict_later", {"--user", "ann", "--loud", "--f01", "-q"},
                 "ArgumentConflict: the argument '--quiet' cannot be used with '--loud'"},
        LeafLine{"conflict_earlier", {"-q", "--user", "ann", "--loud"},
                 "ArgumentConflict: the argument '--loud' cannot be used with '--quiet'"},
        LeafLine{"group", {"--yaml", "--user", "ann", "--f00", "--json"},
                 "ArgumentConflict: the argument '--json' cannot be used with '--yaml'"},
        LeafLine{"typo", {"--f3g"},
                 "UnknownArgument: unexpected argument '--f3g' for 'leaf'"}),
    [](const testing::TestParamInfo<LeafLine>& row) { return std::string(row.param.name); });
// clang-format on

// The same command and a root of 20 subcommands, in the table of feature lines: the output is long,
// so only what the rows are about is compared (the subcommand chosen, the errors).
struct SubLine {
  std::string_view name;
  std::vector<std::string_view> words;
  std::string_view chosen;  // the subcommand's matches, or the error
};
void PrintTo(const SubLine& line, std::ostream* out) { *out << line.name; }
class LargeRoot : public testing::TestWithParam<SubLine> {};

TEST_P(LargeRoot, FindsTheSubcommandASmallCommandFinds) {
  const SubLine& line = GetParam();
  std::vector<std::string_view> words{"--user", "ann"};
  words.insert(words.end(), line.words.begin(), line.words.end());
  const std::string got = outcome(kBig, words);
  const auto at = got.find(" > ");
  EXPECT_EQ(at == std::string::npos ? got : got.substr(at + 3, line.chosen.size()), line.chosen) << got;
}

INSTANTIATE_TEST_SUITE_P(
    Subcommands, LargeRoot,
    testing::Values(SubLine{"first", {"s00"}, "s00{}"}, SubLine{"last", {"s19", "--f39"}, "s19{f00=false*"},
                    SubLine{"alias", {"seven"}, "s07{}"},
                    SubLine{
                        "global_from_above_in_a_large_subcommand", {"s19", "-v", "--f02"}, "s19{f00=false*"}),
    [](const testing::TestParamInfo<SubLine>& row) { return std::string(row.param.name); });

// A copy of a constant large command (as a program's function that returns its root gives) shares the
// tables of the constant's tables: parsing many copies gives the same as parsing the constant.
TEST(LargeCommands, CopiesParseAsTheConstant) {
  for (int i = 0; i < 3; ++i) {
    const Command copy = kBigLeaf;
    EXPECT_EQ(outcome(copy, {"--user", "ann", "--f39"}), outcome(kBigLeaf, {"--user", "ann", "--f39"}));
  }
}

}  // namespace
