// Typed handles: arguments declared as constants of their own C++ type and read back through them.
// A read under another type, or from a command that does not declare the argument, does not compile;
// the static_asserts below show both, next to the reads that do.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/handle.hpp"
#include "feature_lines.hpp"

namespace {

namespace cl = cli_parse::cmdline;

enum class Color { Auto, Always, Never };
// Pairs the word typed on the command line with the enumerator a read returns, so "never" comes
// back as Color::Never and not as text.
constexpr cl::Choice kColors[] = {{"auto", Color::Auto}, {"always", Color::Always}, {"never", Color::Never}};

// Global, so occurrences before and after the subcommand's name add up in the root's count.
constexpr auto kVerbose = cl::counter<"verbose">().short_name('v').global();
// The default is written as the word to parse, and having one lets a read return a plain Color
// with no optional around it.
constexpr auto kColor = cl::option<"color", Color>(kColors).default_value("auto").global();
constexpr auto kPackages = cl::positional<"packages", std::vector<std::string>>().required();
// Neither required nor defaulted, so a read has to be able to say "absent" and gives an optional
// path.
constexpr auto kPrefix = cl::option<"prefix", std::filesystem::path>();
constexpr auto kDryRun = cl::flag<"dry_run">();
// The default is text and goes through the same conversion to a number: "4" reads as 4u, inside
// the range of 1 to 64.
constexpr auto kJobs = cl::option<"jobs", std::uint32_t>().range(1, 64).default_value("4");
// The id stays "tags" while the option is spelled --tag, once per value.
constexpr auto kTags = cl::option<"tags", std::vector<std::string>>().long_name("tag").value_name("TAG");
constexpr auto kLimit = cl::option<"limit", feature_lines::Size>();
constexpr auto kOffset = cl::option<"offset", std::int64_t>();

// The same Args object serves twice: its table() declares the arguments to the command, and its
// read() later gives typed access to that command's matches.
constexpr cl::Args kRootArgs{kVerbose, kColor};
constexpr cl::Args kInstallArgs{kPackages, kPrefix, kDryRun, kJobs, kTags, kLimit, kOffset};
constexpr cl::Command kSubs[] = {cl::Command("install").args(kInstallArgs.table())};
constexpr auto kRoot = cl::Command("pkg").args(kRootArgs.table()).subcommands(kSubs);

// What a read gives, by the handle's declaration.
using RootReader = decltype(kRootArgs.read(std::declval<const cl::Matches&>()));
using InstallReader = decltype(kInstallArgs.read(std::declval<const cl::Matches&>()));
// Names the exact type get() returns without calling it. The asserts below compare with is_same_v,
// so a value that turned into an optional, or the reverse, stops the build.
template <class Reader, class H>
using ReadOf = decltype(std::declval<const Reader&>().get(std::declval<const H&>()));
static_assert(std::is_same_v<ReadOf<RootReader, decltype(kVerbose)>, std::uint32_t>);
static_assert(std::is_same_v<ReadOf<RootReader, decltype(kColor)>, Color>);
static_assert(std::is_same_v<ReadOf<InstallReader, decltype(kPackages)>, std::vector<std::string>>);
// The optional appears here because kPrefix may be absent; a list such as kTags needs none, since
// absence is an empty vector.
static_assert(std::is_same_v<ReadOf<InstallReader, decltype(kPrefix)>, std::optional<std::filesystem::path>>);
static_assert(std::is_same_v<ReadOf<InstallReader, decltype(kDryRun)>, bool>);
static_assert(std::is_same_v<ReadOf<InstallReader, decltype(kJobs)>, std::uint32_t>);
static_assert(std::is_same_v<ReadOf<InstallReader, decltype(kTags)>, std::vector<std::string>>);

// Reading an argument the command does not declare, or one of the same id declared with another type,
// does not compile.
template <class Reader, class H>
concept Readable = requires(const Reader& reader, const H& handle) { reader.get(handle); };
static_assert(Readable<InstallReader, decltype(kJobs)>);
static_assert(!Readable<RootReader, decltype(kJobs)>);
// Being global widens where the option may be typed, not where it is read: kVerbose belongs to the
// root's reader even when given after "install".
static_assert(!Readable<InstallReader, decltype(kVerbose)>);
constexpr auto kJobsAsText = cl::option<"jobs", std::string>();
// Same id and value type as kJobs, but with no default its read would be optional. It therefore
// counts as a different declaration and is refused.
constexpr auto kJobsWithoutDefault = cl::option<"jobs", std::uint32_t>();
static_assert(!Readable<InstallReader, decltype(kJobsAsText)>);
static_assert(!Readable<InstallReader, decltype(kJobsWithoutDefault)>);

// Names follow the id: the long option in kebab case, the value name in upper case.
static_assert(kDryRun.arg().long_name() == "dry-run");
static_assert(kPrefix.arg().value_name() == "PREFIX");
// No action is set on kTags; its vector type alone selects Append.
static_assert(kTags.arg().long_name() == "tag" && kTags.arg().action() == cl::Action::Append);
static_assert(kPackages.arg().is_positional() && kPackages.arg().is_required() &&
              kPackages.arg().is_multiple());

TEST(Handles, ReadEveryKindOfValueUnderItsOwnType) {
  // The words mix levels on purpose. -vv before "install" and -v at the end make 3, --color after
  // "install" still lands in the root's matches, and "vim" and "emacs" form one list though --tag
  // stands between them. "-3" must be taken as the value of --offset, not as an option.
  const std::vector<std::string_view> words = {"pkg",   "-vv",      "install", "vim",     "--tag", "a",
                                               "emacs", "--tag",    "b",       "--color", "never", "--limit",
                                               "2k",    "--offset", "-3",      "-v"};
  // An explicit empty environment keeps the result independent of the variables set where the test
  // runs.
  auto parsed = kRoot.try_parse(words, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value()) << parsed.error().text();
  const auto root = kRootArgs.read(*parsed);
  EXPECT_EQ(root.get(kVerbose), 3u);
  EXPECT_EQ(root.get(kColor), Color::Never);
  EXPECT_TRUE(root.given(kColor));
  auto sub = parsed->take_subcommand();
  ASSERT_TRUE(sub);
  const auto install = kInstallArgs.read(sub->matches);
  EXPECT_EQ(install.get(kPackages), (std::vector<std::string>{"vim", "emacs"}));
  EXPECT_EQ(install.get(kTags), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(install.get(kPrefix), std::nullopt);
  EXPECT_FALSE(install.get(kDryRun));
  EXPECT_EQ(install.get(kJobs), 4u);
  // A default supplies a value without counting as given, so get() returns 4 while given() is
  // false.
  EXPECT_FALSE(install.given(kJobs));
  // The suffix k multiplies by 1024, so "2k" is 2 * 1024 = 2048 bytes.
  EXPECT_EQ(install.get(kLimit)->bytes, 2048u);
  EXPECT_EQ(install.get(kOffset), -3);
  // reads leave the values where they are
  EXPECT_EQ(install.get(kPackages).size(), 2u);
}

TEST(Handles, DefaultsAndAbsentValues) {
  const std::vector<std::string_view> words = {"pkg", "install", "x", "--dry-run", "--prefix", "/opt"};
  auto parsed = kRoot.try_parse(words, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value()) << parsed.error().text();
  const auto root = kRootArgs.read(*parsed);
  // A counter that never occurs reads as 0, so callers need no check for absence.
  EXPECT_EQ(root.get(kVerbose), 0u);
  EXPECT_EQ(root.get(kColor), Color::Auto);
  auto sub = parsed->take_subcommand();
  const auto install = kInstallArgs.read(sub->matches);
  EXPECT_TRUE(install.get(kDryRun));
  EXPECT_EQ(install.get(kPrefix), std::filesystem::path("/opt"));
  EXPECT_EQ(install.get(kTags), std::vector<std::string>{});
  EXPECT_EQ(install.get(kLimit), std::nullopt);
}

TEST(Handles, MatchesOfAnotherCommandAreADefect) {
  const std::vector<std::string_view> words = {"pkg", "install", "x"};
  auto parsed = kRoot.try_parse(words, cl::Environment::of({}));
  ASSERT_TRUE(parsed.has_value());
  // Here *parsed holds the root's matches, not those of "install". The types cannot tell the two
  // apart, so the mismatch is found at run time, by read() itself and before any get().
  EXPECT_THROW((void)kInstallArgs.read(*parsed), cl::AccessError);
}

}  // namespace
