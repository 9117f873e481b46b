// The parser at its limits, through the public API, on declarations of their own: commands with more
// than 64 arguments, and suggestions against long names.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/matches.hpp"

namespace {

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;
using cli_parse::cmdline::ValueType;

// --- commands with more than 64 arguments ---

// 140 arguments named a000 to a139, in turn a flag (--aNNN), a number defaulting to NNN (--aNNN <N>) and a
// text without a default: whether a default or an absent flag was taken out is kept past the first 64
// (and the first 128) too.
constexpr std::size_t kWideCount = 140;

constexpr auto make_wide_names() {
  std::array<std::array<char, 4>, kWideCount> names{};
  for (std::size_t i = 0; i < kWideCount; ++i)
    names[i] = {'a', static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                static_cast<char>('0' + i % 10)};
  return names;
}
constexpr auto kWideNames = make_wide_names();

constexpr std::string_view wide_name(std::size_t i) { return {kWideNames[i].data(), 4}; }

enum class WideKind { Flag, Number, Text };
constexpr WideKind wide_kind(std::size_t i) { return static_cast<WideKind>(i % 3); }

constexpr Arg wide_arg(std::size_t i) {
  const Arg arg = Arg(wide_name(i)).long_name(wide_name(i));
  switch (wide_kind(i)) {
    case WideKind::Flag:
      return arg.action(Action::SetTrue);
    case WideKind::Number:
      return arg.value_name("N").value_type<std::uint64_t>().default_value(wide_name(i).substr(1));
    case WideKind::Text:
      return arg.value_name("T");
  }
  return arg;
}

template <std::size_t... I>
constexpr std::array<Arg, sizeof...(I)> make_wide_args(std::index_sequence<I...>) {
  return {wide_arg(I)...};
}
constexpr auto kWideArgs = make_wide_args(std::make_index_sequence<kWideCount>());
constexpr Command kWideCommand = Command("wide").args(kWideArgs);

// Every argument taken out once, in the order given, then each again: a value the first time (given,
// defaulted, or false for a flag; none for text not given), nothing the second.
std::vector<std::string> take_all_twice(const std::vector<std::size_t>& order,
                                        const std::vector<std::string_view>& given) {
  std::vector<std::string_view> words{"wide"};
  words.insert(words.end(), given.begin(), given.end());
  auto result = kWideCommand.try_parse(words);
  EXPECT_TRUE(result.has_value()) << result.error().message();
  if (!result.has_value()) return {};
  cli_parse::cmdline::Matches& m = *result;
  std::vector<std::string> taken(kWideCount);
  for (int round = 0; round < 2; ++round) {
    for (const std::size_t i : order) {
      const std::string_view id = wide_name(i);
      std::optional<std::string> value;
      switch (wide_kind(i)) {
        case WideKind::Flag:
          if (const auto v = m.take_one<bool>(id)) value = *v ? "true" : "false";
          break;
        case WideKind::Number:
          if (const auto v = m.take_many<std::uint64_t>(id)) value = std::to_string(v->at(0));
          break;
        case WideKind::Text:
          if (const auto v = m.take_one<std::string>(id)) value = *v;
          break;
      }
      taken[i] += (round == 0 ? "" : " then ") + value.value_or("none");
    }
  }
  return taken;
}

TEST(WideCommands, TakeEachDefaultAndFlagOnceWhateverTheOrder) {
  // given: a few arguments on either side of the 64th
  // given: a few of each kind on either side of the 64th and the 128th; the others are taken implied
  const std::vector<std::string_view> given{"--a001", "5",      "--a063", "--a065", "x",
                                            "--a066", "--a130", "7",      "--a132"};
  std::vector<std::string> expected(kWideCount);
  for (std::size_t i = 0; i < kWideCount; ++i) {
    switch (wide_kind(i)) {
      case WideKind::Flag:
        expected[i] = "false then none";
        break;
      case WideKind::Number:
        expected[i] = std::to_string(i) + " then none";
        break;
      case WideKind::Text:
        expected[i] = "none then none";
        break;
    }
  }
  expected[1] = "5 then none";
  expected[63] = "true then none";
  expected[65] = "x then none";
  expected[66] = "true then none";
  expected[130] = "7 then none";
  expected[132] = "true then none";

  std::vector<std::size_t> forward(kWideCount);
  for (std::size_t i = 0; i < kWideCount; ++i) forward[i] = i;
  const std::vector<std::size_t> backward(forward.rbegin(), forward.rend());
  // every other one, so that an argument past the 64th is taken before and after one below it
  std::vector<std::size_t> interleaved;
  for (std::size_t i = 0; i < kWideCount; i += 2) interleaved.push_back(i);
  for (std::size_t i = kWideCount - 1; i < kWideCount; i -= 2) interleaved.push_back(i);

  const std::pair<const char*, const std::vector<std::size_t>*> orders[] = {
      {"forward", &forward}, {"backward", &backward}, {"interleaved", &interleaved}};
  for (const auto& [label, order] : orders) {
    const std::vector<std::string> taken = take_all_twice(*order, given);
    for (std::size_t i = 0; i < kWideCount && i < taken.size(); ++i)
      EXPECT_EQ(taken[i], expected[i]) << label << " order, argument " << wide_name(i);
  }
}

// --- suggestions against long names ---

// Names of 47 to 200 bytes, declared both as long options and as subcommands: "alpha-abc...", each
// beginning with a word of its own so that a slip of one is closest to it alone.
template <std::size_t N>
constexpr std::array<char, N> long_name_of(std::string_view word) {
  constexpr std::string_view kFiller = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::array<char, N> name{};
  std::size_t n = 0;
  for (const char c : word) name[n++] = c;
  name[n++] = '-';
  for (std::size_t k = 0; n < N; ++k) name[n++] = kFiller[k % kFiller.size()];
  return name;
}
constexpr auto kName47 = long_name_of<47>("alpha");
constexpr auto kName48 = long_name_of<48>("bravo");
constexpr auto kName49 = long_name_of<49>("charlie");
constexpr auto kName100 = long_name_of<100>("delta");
constexpr auto kName150 = long_name_of<150>("echo");
constexpr auto kName200 = long_name_of<200>("foxtrot");

template <std::size_t N>
constexpr std::string_view view(const std::array<char, N>& name) {
  return {name.data(), N};
}

constexpr Arg kLongNameArgs[] = {
    Arg("n47").action(Action::SetTrue).long_name(view(kName47)),
    Arg("n48").action(Action::SetTrue).long_name(view(kName48)),
    Arg("n49").action(Action::SetTrue).long_name(view(kName49)),
    Arg("n100").action(Action::SetTrue).long_name(view(kName100)),
    Arg("n150").action(Action::SetTrue).long_name(view(kName150)),
    Arg("n200").action(Action::SetTrue).long_name(view(kName200)),
};
constexpr Command kLongNameSubs[] = {
    Command(view(kName47)),  Command(view(kName48)),  Command(view(kName49)),
    Command(view(kName100)), Command(view(kName150)), Command(view(kName200)),
};
constexpr Command kLongNames = Command("long").args(kLongNameArgs).subcommands(kLongNameSubs);

enum class Slip { Swap, Drop, Add, Change };

// `name` with one slip of typing in its middle.
std::string mistyped(std::string_view name, Slip slip) {
  std::string word(name);
  const std::size_t at = word.size() / 2;
  switch (slip) {
    case Slip::Swap:
      std::swap(word[at], word[at + 1]);
      break;
    case Slip::Drop:
      word.erase(at, 1);
      break;
    case Slip::Add:
      word.insert(at, 1, 'Z');
      break;
    case Slip::Change:
      word[at] = 'Z';
      break;
  }
  return word;
}

struct Mistype {
  std::string_view name;
  Slip slip;
};

void PrintTo(const Mistype& row, std::ostream* out) { *out << row.name.size() << "-byte name"; }

class LongNames : public testing::TestWithParam<Mistype> {};

// The slip is measured against every name, the long ones included, and the tip names the one meant,
// as an option and as a subcommand.
TEST_P(LongNames, SuggestTheNameMeant) {
  const std::string typed = mistyped(GetParam().name, GetParam().slip);
  const std::string option = "--" + typed;
  const std::string_view as_option[] = {"long", option};
  const auto unknown = kLongNames.try_parse(as_option);
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().kind(), cli_parse::cmdline::ErrorKind::UnknownArgument)
      << unknown.error().message();
  EXPECT_NE(unknown.error().text().find("tip: a similar argument exists: '--" + std::string(GetParam().name) +
                                        "'\n"),
            std::string::npos)
      << unknown.error().text();

  const std::string_view as_subcommand[] = {"long", typed};
  const auto invalid = kLongNames.try_parse(as_subcommand);
  ASSERT_FALSE(invalid.has_value());
  EXPECT_EQ(invalid.error().kind(), cli_parse::cmdline::ErrorKind::InvalidSubcommand)
      << invalid.error().message();
  EXPECT_NE(invalid.error().text().find("tip: a similar subcommand exists: '" + std::string(GetParam().name) +
                                        "'\n"),
            std::string::npos)
      << invalid.error().text();
}

// "48_bytes_swap"
std::string mistype_name(const testing::TestParamInfo<Mistype>& row) {
  constexpr const char* kSlips[] = {"swap", "drop", "add", "change"};
  return std::to_string(row.param.name.size()) + "_bytes_" + kSlips[static_cast<int>(row.param.slip)];
}

INSTANTIATE_TEST_SUITE_P(
    Slips, LongNames,
    testing::Values(Mistype{view(kName47), Slip::Swap}, Mistype{view(kName48), Slip::Swap},
                    Mistype{view(kName48), Slip::Drop}, Mistype{view(kName48), Slip::Add},
                    Mistype{view(kName49), Slip::Change}, Mistype{view(kName100), Slip::Swap},
                    Mistype{view(kName150), Slip::Drop}, Mistype{view(kName200), Slip::Add}),
    mistype_name);

// A word as long as the longest name but like none of them gets no tip.
TEST(LongNames, AWordLikeNoneGetsNoTip) {
  const std::string typed(200, 'q');
  const std::string_view words[] = {"long", typed};
  const auto invalid = kLongNames.try_parse(words);
  ASSERT_FALSE(invalid.has_value());
  EXPECT_EQ(invalid.error().text().find("tip:"), std::string::npos) << invalid.error().text();
}

}  // namespace
