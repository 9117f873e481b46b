#include "support/unicode.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Lists the first few code points (out of the whole code space) where ours and ICU's answers differ.
std::string mismatches(const std::function<bool(char32_t)>& ours, const std::function<bool(UChar32)>& icu) {
  std::string report;
  int count = 0;
  for (char32_t c = 0; c <= kMaxCodePoint; ++c) {
    const bool expected = icu(static_cast<UChar32>(c));
    if (ours(c) == expected) continue;
    if (++count <= 10) {
      char line[64];
      std::snprintf(line, sizeof line, "U+%04X: ours %d, ICU %d\n", static_cast<unsigned>(c), !expected,
                    expected);
      report += line;
    }
  }
  if (count > 10) report += std::to_string(count) + " mismatches in all\n";
  return report;
}

// Both sides must describe the same Unicode version for the comparisons below to be meaningful.
TEST(UnicodeTables, VersionMatchesIcu) {
  UVersionInfo version;
  u_getUnicodeVersion(version);
  // ICU's own formatting drops a trailing ".0"; the database names its versions in full.
  const std::string expected =
      std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]);
  EXPECT_EQ(support::unicode::unicode_version(), expected);
}

TEST(UnicodeTables, PrintableMatchesIcuGeneralCategory) {
  const auto icu_printable = [](UChar32 c) {
    switch (u_charType(c)) {
      case U_CONTROL_CHAR:
      case U_FORMAT_CHAR:
      case U_SURROGATE:
      case U_PRIVATE_USE_CHAR:
      case U_UNASSIGNED:
      case U_LINE_SEPARATOR:
      case U_PARAGRAPH_SEPARATOR:
      case U_SPACE_SEPARATOR:
        return c == ' ';
      default:
        return true;
    }
  };
  const std::string report = mismatches(support::unicode::is_printable, icu_printable);
  EXPECT_TRUE(report.empty()) << report;
}

TEST(UnicodeTables, GraphemeExtendMatchesIcu) {
  const auto icu_extend = [](UChar32 c) { return u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND) != 0; };
  const std::string report = mismatches(support::unicode::is_grapheme_extend, icu_extend);
  EXPECT_TRUE(report.empty()) << report;
}

TEST(UnicodeTables, ValuesBeyondTheCodeSpaceHaveNoProperties) {
  for (const char32_t c : {char32_t{0x110000}, char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}}) {
    EXPECT_FALSE(support::unicode::is_printable(c)) << static_cast<unsigned>(c);
    EXPECT_FALSE(support::unicode::is_grapheme_extend(c)) << static_cast<unsigned>(c);
  }
}

}  // namespace
