// Every value type, through both typed front ends: a handle of the builder (`cl::option<"value", T>`) and
// a record's field (`std::optional<T> value`). For each, a word and the value it gives, that value's
// debug text, and a word that is no value with the message it gives; then the parse that runs once per
// word, and a type of a program's own added by one specialisation of `value_traits`.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli_parse/cmdline.hpp"
#include "cli_parse/record.hpp"

// A third party's type, which the program cannot give a hook (its namespace is not the program's): the
// program specialises `value_traits` for it, in its own file.
namespace vendor {
struct Version {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t patch = 0;
  bool operator==(const Version&) const = default;
};
}  // namespace vendor

template <>
struct cli_parse::value_traits<vendor::Version> {
  static constexpr std::string_view name = "version";
  static constexpr std::string_view expected = "expected a version such as 1.2.3";
  static constexpr bool constant_parse = true;
  static constexpr bool parse(std::string_view word, vendor::Version& value) {
    std::uint16_t parts[3] = {};
    for (std::uint16_t& part : parts) {
      const std::size_t end = word.find('.');
      const auto n = cli_parse::cmdline::parse_unsigned(word.substr(0, end), UINT16_MAX);
      if (!n) return false;
      part = static_cast<std::uint16_t>(*n);
      word = end == std::string_view::npos ? std::string_view() : word.substr(end + 1);
      if (&part != &parts[2] && end == std::string_view::npos) return false;
    }
    value = {parts[0], parts[1], parts[2]};
    return word.empty();
  }
  static void write(std::string& out, const vendor::Version& v) {
    out += std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  }
};

namespace app {

enum class Level { Low, Medium, High };
constexpr auto cli_parse_choices(std::type_identity<Level>) {
  return std::to_array<cli_parse::cmdline::Choice>({"low", "medium", "high"});
}

// A program's own types, by the hook: one kept in 64 bits, one on the heap.
struct Size {
  std::uint64_t bytes = 0;
  bool operator==(const Size&) const = default;
};
inline bool cli_parse_value(std::string_view text, Size& size, std::string& error) {
  const std::uint64_t unit = text.ends_with('k') ? 1024 : 1;
  if (unit != 1) text.remove_suffix(1);
  const auto n = cli_parse::cmdline::parse_unsigned(text, UINT64_MAX / unit);
  if (!n) error = "expected a size such as 512 or 10k";
  size.bytes = n.value_or(0) * unit;
  return n.has_value();
}
inline void write(std::string& out, const Size& size) { out += std::to_string(size.bytes) + " B"; }

struct Name {
  std::string text;
  bool operator==(const Name&) const = default;
};
inline bool cli_parse_value(std::string_view text, Name& name, std::string& error) {
  if (text.empty()) error = "a name is not empty";
  name.text = text;
  return !text.empty();
}
inline void write(std::string& out, const Name& name) { out += "Name(" + name.text + ")"; }

// One field of any value type, for the record front end.
template <class T>
struct One {
  std::optional<T> value;
};
template <class T>
constexpr auto cli_parse_record(std::type_identity<One<T>>) {
  return cli_parse::record::describe("tool").debug_as("One").fields(CLI_PARSE_OPTION(value));
}

}  // namespace app

namespace {

namespace cl = cli_parse::cmdline;
namespace record = cli_parse::record;

std::string message_of(const cl::Error& error) { return error.message(); }

// `word` and `bad` through the builder's handle and the record's field of type `T`: the value, its
// debug text, and the message `bad` gives (none when every word is a value).
template <class T>
void check_both(std::string_view word, const T& value, std::string_view debug, std::string_view bad,
                std::string_view message) {
  static constexpr auto kValue = cl::option<"value", T>();
  static constexpr cl::Args kArgs{kValue};
  static constexpr auto kTool = cl::Command("tool").args(kArgs.table());
  const std::string given = "--value=" + std::string(word);
  const std::string refused = "--value=" + std::string(bad);

  const std::vector<std::string_view> words = {"tool", given};
  const auto parsed = kTool.try_parse(words, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value()) << "handle: " << message_of(parsed.error());
  const auto read = kArgs.read(*parsed).get(kValue);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, value) << "handle";
  EXPECT_EQ(record::debug_text(*read), debug) << "handle";

  const auto one = record::parse<app::One<T>>(words);
  ASSERT_TRUE(one.has_value()) << "record: " << message_of(one.error());
  ASSERT_TRUE(one->value.has_value());
  EXPECT_EQ(*one->value, value) << "record";
  EXPECT_EQ(record::debug_text(*one), "One { value: Some(" + std::string(debug) + ") }");

  if (message.empty()) return;
  const std::vector<std::string_view> bad_words = {"tool", refused};
  const auto wrong = kTool.try_parse(bad_words, cl::Environment::of({}));
  ASSERT_FALSE(wrong.has_value()) << "handle took " << bad;
  EXPECT_EQ(message_of(wrong.error()), message) << "handle";
  const auto wrong_one = record::parse<app::One<T>>(bad_words);
  ASSERT_FALSE(wrong_one.has_value()) << "record took " << bad;
  EXPECT_EQ(message_of(wrong_one.error()), message) << "record";
}

struct ValueRow {
  std::string name;
  std::function<void()> check;
};
void PrintTo(const ValueRow& row, std::ostream* out) { *out << row.name; }

template <class T>
ValueRow row(std::string name, std::string_view word, T value, std::string_view debug,
             std::string_view bad = {}, std::string_view expected = {}) {
  std::string message;
  if (!expected.empty())
    message = "invalid value '" + std::string(bad) + "' for '--value <VALUE>': " + std::string(expected);
  return {std::move(name), [=] { check_both<T>(word, value, debug, bad, message); }};
}

class ValueTypes : public testing::TestWithParam<ValueRow> {};

TEST_P(ValueTypes, ReadAWordWriteItsValueAndRefuseABadOne) { GetParam().check(); }

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    BothFrontEnds, ValueTypes,
    testing::Values(
        row<std::string>("text", "vim \xC3\xA9", "vim \xC3\xA9", R"("vim é")"),
        ValueRow{"text_not_utf8", [] {
          static constexpr auto kValue = cl::option<"value", std::string>();
          static constexpr cl::Args kArgs{kValue};
          static constexpr auto kTool = cl::Command("tool").args(kArgs.table());
          const std::vector<std::string_view> words = {"tool", "--value=\xFF"};
          const auto parsed = kTool.try_parse(words, cl::Environment::of({}));
          ASSERT_FALSE(parsed.has_value());
          EXPECT_EQ(parsed.error().message(), R"(invalid UTF-8 in the value of '--value <VALUE>': '\xFF')");
          EXPECT_EQ(record::parse<app::One<std::string>>(words).error().message(), parsed.error().message());
        }},
        row<std::filesystem::path>("path", "/opt/\xFF", std::filesystem::path("/opt/\xFF"), R"("/opt/\xFF")"),
        row<std::int8_t>("i8", "-128", std::int8_t{-128}, "-128", "128", "expected a whole number from -128 to 127"),
        row<std::uint8_t>("u8", "255", std::uint8_t{255}, "255", "256", "expected a whole number from 0 to 255"),
        row<std::int16_t>("i16", "-32768", std::int16_t{-32768}, "-32768", "-32769",
                          "expected a whole number from -32768 to 32767"),
        row<std::uint16_t>("u16", "65535", std::uint16_t{65535}, "65535", "-1", "expected a whole number from 0 to 65535"),
        row<std::int32_t>("i32", "-2147483648", std::int32_t{INT32_MIN}, "-2147483648", "2147483648",
                          "expected a whole number from -2147483648 to 2147483647"),
        row<std::uint32_t>("u32", "4294967295", std::uint32_t{UINT32_MAX}, "4294967295", "4294967296",
                           "expected a whole number from 0 to 4294967295"),
        row<std::int64_t>("i64", "-9223372036854775808", std::int64_t{INT64_MIN}, "-9223372036854775808",
                          "9223372036854775808",
                          "expected a whole number from -9223372036854775808 to 9223372036854775807"),
        row<std::uint64_t>("u64", "18446744073709551615", std::uint64_t{UINT64_MAX}, "18446744073709551615",
                           "18446744073709551616", "expected a whole number from 0 to 18446744073709551615"),
        row<float>("f32", "2.5", 2.5F, "2.5", "1e39", "expected a finite number"),
        row<double>("f64", "-1e-3", -0.001, "-0.001", "1e999", "expected a finite number"),
        row<bool>("bool", "true", true, "true", "yes", "expected true or false"),
        row<char>("char", ",", ',', "','", "ab", "expected a single ASCII character"),
        row<app::Level>("enum", "high", app::Level::High, "high", "hihg", "expected one of low, medium, high"),
        row<seconds>("seconds", "1h30m", seconds(5400), "5400s", "250ms",
                     "expected a duration such as 90s, 2m, 1h30m or 250ms, in whole seconds"),
        row<milliseconds>("milliseconds", "1s250ms", milliseconds(1250), "1250ms", "90",
                          "expected a duration such as 90s, 2m, 1h30m or 250ms, in whole milliseconds"),
        row<minutes>("minutes", "2h", minutes(120), "120m", "2m30s",
                     "expected a duration such as 90s, 2m, 1h30m or 250ms, in whole minutes"),
        row<app::Size>("hook_in_64_bits", "10k", app::Size{10240}, "10240 B", "3X", "expected a size such as 512 or 10k"),
        row<app::Name>("hook_on_the_heap", "ann", app::Name{"ann"}, "Name(ann)", "", "a name is not empty"),
        row<vendor::Version>("specialised", "1.22.3", vendor::Version{1, 22, 3}, "1.22.3", "1.2",
                             "expected a version such as 1.2.3")),
    [](const testing::TestParamInfo<ValueRow>& row_info) { return row_info.param.name; });
// clang-format on

// --- a word is parsed once ---

// Counts the calls of its parse.
struct Counted {
  std::string text;
};
int counted_calls = 0;  // NOLINT: the test's own tally, reset by each test
bool cli_parse_value(std::string_view text, Counted& value, std::string& error) {
  ++counted_calls;
  if (text.starts_with("bad")) {
    error = "refused " + std::string(text) + " after " + std::to_string(counted_calls) + " call(s)";
    return false;
  }
  value.text = text;
  return true;
}

struct Counting {
  std::vector<Counted> items;
  std::optional<Counted> one;
};
constexpr auto cli_parse_record(std::type_identity<Counting>) {
  return record::describe("tool").fields(CLI_PARSE_POSITIONAL(items), CLI_PARSE_OPTION(one));
}

TEST(ParsedOnce, AProgramsParseRunsOncePerWordAndItsReasonIsKept) {
  static constexpr auto kOne = cl::option<"one", Counted>();
  static constexpr auto kItems = cl::positional<"items", std::vector<Counted>>();
  static constexpr cl::Args kArgs{kItems, kOne};
  static constexpr auto kTool = cl::Command("tool").args(kArgs.table());

  counted_calls = 0;
  const std::vector<std::string_view> good = {"tool", "a", "b", "--one", "c"};
  auto parsed = kTool.try_parse(good, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value());
  const auto args = kArgs.read(*parsed);
  EXPECT_EQ(args.get(kOne)->text, "c");
  EXPECT_EQ(args.get(kItems).size(), 2u);
  EXPECT_EQ(args.get(kOne)->text, "c");  // read again
  EXPECT_EQ(parsed->take_many<Counted>("items")->back().text, "b");
  EXPECT_EQ(counted_calls, 3);  // one call per word, none per read

  counted_calls = 0;
  const std::vector<std::string_view> bad = {"tool", "a", "--one", "bad-c"};
  const auto refused = kTool.try_parse(bad, cl::Environment::of({}));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(counted_calls, 2);
  // the reason is the one the parse gave, not a second parse's
  EXPECT_EQ(refused.error().message(),
            "invalid value 'bad-c' for '--one <ONE>': refused bad-c after 2 call(s)");
  (void)refused.error().text();
  EXPECT_EQ(counted_calls, 2);

  counted_calls = 0;
  const auto fields = record::parse<Counting>(good);
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(fields->items.size(), 2u);
  EXPECT_EQ(counted_calls, 3);
  counted_calls = 0;
  const auto refused_field = record::parse<Counting>(bad);
  ASSERT_FALSE(refused_field.has_value());
  EXPECT_EQ(refused_field.error().message(),
            "invalid value 'bad-c' for '--one <ONE>': refused bad-c after 2 call(s)");
  EXPECT_EQ(counted_calls, 2);
}

// --- an enum positional, through a handle ---

TEST(EnumPositional, AHandleTakesItsNamesFromTheEnumsTable) {
  static constexpr auto kLevel = cl::positional<"level", app::Level>().required();
  static constexpr auto kAlso = cl::positional<"also", std::vector<app::Level>>();
  static constexpr cl::Args kArgs{kLevel, kAlso};
  static constexpr auto kTool = cl::Command("tool").args(kArgs.table());
  const std::vector<std::string_view> words = {"tool", "medium", "low", "high"};
  const auto parsed = kTool.try_parse(words, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value()) << parsed.error().message();
  EXPECT_EQ(kArgs.read(*parsed).get(kLevel), app::Level::Medium);
  EXPECT_EQ(kArgs.read(*parsed).get(kAlso), (std::vector<app::Level>{app::Level::Low, app::Level::High}));
  const std::vector<std::string_view> wrong = {"tool", "loud"};
  EXPECT_EQ(kTool.try_parse(wrong, cl::Environment::of({})).error().message(),
            "invalid value 'loud' for '<LEVEL>': expected one of low, medium, high");
}

}  // namespace

// --- counting flags stop at their type's largest number ---

struct Loud {
  std::uint8_t verbose = 0;
  std::uint64_t quiet = 0;
};
constexpr auto cli_parse_record(std::type_identity<Loud>) {
  return record::describe("tool").fields(CLI_PARSE_OPTION(verbose).short_name('v').count(),
                                         CLI_PARSE_OPTION(quiet).short_name('q').count());
}

TEST(Counters, StopAtTheLargestNumberOfTheirTypeInsteadOfWrapping) {
  const std::string many = "-" + std::string(300, 'v');
  const std::vector<std::string_view> words = {"tool", many, "-qqq", "-v"};
  const auto loud = record::parse<Loud>(words);
  ASSERT_TRUE(loud.has_value()) << loud.error().message();
  EXPECT_EQ(loud->verbose, 255);  // 301 occurrences, 255 kept rather than 301 % 256
  EXPECT_EQ(loud->quiet, 3u);
  // a handle's counter reads as std::uint32_t, the same way
  static constexpr auto kVerbose = cl::counter<"verbose">().short_name('v');
  static constexpr cl::Args kArgs{kVerbose};
  static constexpr auto kTool = cl::Command("tool").args(kArgs.table());
  const std::vector<std::string_view> few = {"tool", many};
  const auto parsed = kTool.try_parse(few, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(kArgs.read(*parsed).get(kVerbose), 300u);
  EXPECT_EQ(parsed->get_one<std::uint8_t>("verbose"), 255);
}

// --- derived names drop an id's leading and trailing underscores ---

struct Query {
  std::string class_;
  std::optional<std::string> _private;
  std::optional<std::string> dry__run;
};
constexpr auto cli_parse_record(std::type_identity<Query>) {
  return record::describe("query").fields(CLI_PARSE_OPTION(class_), CLI_PARSE_OPTION(_private),
                                          CLI_PARSE_OPTION(dry__run));
}

TEST(Names, DropAnIdsOuterUnderscoresInBothFrontEnds) {
  const auto args = record::command<Query>().args();
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0].long_name(), "class");
  EXPECT_EQ(args[0].value_name(), "CLASS");
  EXPECT_EQ(args[1].long_name(), "private");
  EXPECT_EQ(args[1].value_name(), "PRIVATE");
  EXPECT_EQ(args[2].long_name(), "dry--run");  // inner underscores stay, one dash each
  const std::vector<std::string_view> words = {"query", "--class", "a", "--private", "b"};
  const auto query = record::parse<Query>(words);
  ASSERT_TRUE(query.has_value()) << query.error().message();
  // the field keeps its member's name in the debug text
  EXPECT_EQ(record::debug_text(*query), R"(Query { class_: "a", _private: Some("b"), dry__run: None })");
  static_assert(cl::option<"_tail_", std::string>().arg().long_name() == "tail");
  static_assert(cl::positional<"class_", std::string>().arg().value_name() == "CLASS");
}
