// The pieces a case uses to fail, and the registry check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cli_parse/harness/case.hpp"
#include "fixture.hpp"

namespace {

// The message a call fails with, or "<no failure>".
std::string failure_message(const std::function<void()>& call) {
  // Only a Failure is turned into text. An exception of another type leaves this function and
  // fails the calling test, so it cannot pass for an expected message.
  try {
    call();
  } catch (const cli_parse::harness::Failure& failure) {
    // Copied while the exception is still alive, as it may be destroyed once the handler ends.
    return std::string(failure.message());
  }
  return "<no failure>";
}

TEST(CheckHelpers, FailWithTheTextAnAssertionWouldPrint) {
  struct Case {
    const char* label;
    std::function<void()> call;
    std::string expected;
  };
  // The operands of check_eq_texts arrive already rendered, so the quotes around `a` are part of
  // the text. `right:` is indented by one space and `left:` by two, which lines up the colons, and
  // an empty operand still leaves the space after its colon.
  const Case cases[] = {
      {"fail", [] { cli_parse::harness::fail("plain message"); }, "plain message"},
      {"check", [] { cli_parse::harness::check(false, "x == 1"); }, "assertion failed: x == 1"},
      {"check_message", [] { cli_parse::harness::check_message(false, "expected two widgets"); },
       "expected two widgets"},
      {"check_eq_texts", [] { cli_parse::harness::check_eq_texts(false, "\"a\"", "[1, 2]"); },
       "assertion `left == right` failed\n  left: \"a\"\n right: [1, 2]"},
      {"check_eq_texts with empty operands", [] { cli_parse::harness::check_eq_texts(false, "", ""); },
       "assertion `left == right` failed\n  left: \n right: "},
  };
  for (const auto& c : cases) EXPECT_EQ(failure_message(c.call), c.expected) << c.label;
}

TEST(CheckHelpers, PassWhenTheConditionHolds) {
  EXPECT_EQ(failure_message([] { cli_parse::harness::check(true, "x == 1"); }), "<no failure>");
  EXPECT_EQ(failure_message([] { cli_parse::harness::check_message(true, "unused"); }), "<no failure>");
  // The flag alone decides: the two texts differ, yet nothing fails.
  EXPECT_EQ(failure_message([] { cli_parse::harness::check_eq_texts(true, "1", "2"); }), "<no failure>");
}

TEST(Failure, IsAStdExceptionCarryingTheMessage) {
  try {
    cli_parse::harness::fail("boom");
  } catch (const std::exception& error) {
    // Caught through the base class, so this also proves that Failure derives from std::exception
    // and that what() gives the same message.
    EXPECT_STREQ(error.what(), "boom");
    return;
  }
  ADD_FAILURE() << "fail() returned";
}

TEST(Failure, RecordsTheCallersLocationNotTheHelpers) {
  // Raised from fixture.cpp: the location must point there, at the fail() call.
  const std::source_location direct = harness_test::raise_site("fails_with_failure");
  // The constant has to be updated whenever the fail() call moves to another line of fixture.cpp.
  EXPECT_EQ(direct.line(), harness_test::kFailsWithFailureLine);
  // Only the ending is compared, because the directory part depends on how the compiler was
  // invoked.
  EXPECT_TRUE(std::string_view(direct.file_name()).ends_with("fixture.cpp")) << direct.file_name();
  EXPECT_GT(direct.column(), 0u);

  // The check helpers forward the location of their own caller.
  for (const char* name : {"check_fails", "check_eq_fails"}) {
    const std::source_location site = harness_test::raise_site(name);
    EXPECT_TRUE(std::string_view(site.file_name()).ends_with("fixture.cpp"))
        << name << ": " << site.file_name();
    // A compiler may give the whole signature as the function name, so the name is searched for
    // within it. A location taken inside the helper would name the helper instead.
    EXPECT_NE(std::string_view(site.function_name()).find(name), std::string_view::npos)
        << name << ": " << site.function_name();
  }
}

// Ordering is by bytes: upper case before lower, ASCII before UTF-8 lead bytes, prefix first.
constexpr cli_parse::harness::CaseDescriptor kSorted[] = {{.name = "Zeta"}, {.name = "a"},
                                                          {.name = "ab"},   {.name = "b\xC3\xA9"},
                                                          {.name = "z"},    {.name = "\xC3\xA9"}};
constexpr cli_parse::harness::CaseDescriptor kUnsorted[] = {{.name = "b"}, {.name = "a"}};
// The order must be strict: neighbours that are equal are refused, not just those that descend.
constexpr cli_parse::harness::CaseDescriptor kDuplicate[] = {{.name = "a"}, {.name = "b"}, {.name = "b"}};
// As an unsigned byte 0xC3 is 195, above `z` at 122, so this order is wrong. Compared as signed
// char it would be -61 and wrongly accepted.
constexpr cli_parse::harness::CaseDescriptor kHighByteFirst[] = {{.name = "\xC3\xA9"}, {.name = "z"}};
constexpr cli_parse::harness::CaseDescriptor kLongerFirst[] = {{.name = "ab"}, {.name = "a"}};
static_assert(cli_parse::harness::is_sorted_and_unique(kSorted));
// An empty registry counts as sorted.
static_assert(
    cli_parse::harness::is_sorted_and_unique(std::span<const cli_parse::harness::CaseDescriptor>()));
static_assert(!cli_parse::harness::is_sorted_and_unique(kUnsorted));
static_assert(!cli_parse::harness::is_sorted_and_unique(kDuplicate));
static_assert(!cli_parse::harness::is_sorted_and_unique(kHighByteFirst));
static_assert(!cli_parse::harness::is_sorted_and_unique(kLongerFirst));

}  // namespace
