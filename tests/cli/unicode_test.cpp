#include "cli_parse/support/unicode.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "unicode_assigned_table.hpp"

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

// A Unicode version as major, minor, update.
using Version = std::tuple<int, int, int>;

Version icu_unicode_version() {
  UVersionInfo version;
  u_getUnicodeVersion(version);
  return {version[0], version[1], version[2]};
}

Version parse_version(std::string_view text) {
  int major = -1, minor = -1, update = -1;
  const std::string copy(text);
  if (std::sscanf(copy.c_str(), "%d.%d.%d", &major, &minor, &update) != 3) return {-1, -1, -1};
  return {major, minor, update};
}

// Whether the database the tables come from assigns c (gives it a general category other than Cn).
bool assigned_in_database(char32_t c) {
  const auto& table = unicode_test_data::kAssigned;
  const auto after = std::upper_bound(table.begin(), table.end(), c,
                                      [](char32_t value, const auto& range) { return value < range.first; });
  return after != table.begin() && c <= std::prev(after)->last;
}

// Whether ICU's Unicode version had c at all: u_charAge gives 0.0 for code points it never assigned.
bool icu_has(char32_t c) {
  UVersionInfo age;
  u_charAge(static_cast<UChar32>(c), age);
  return age[0] != 0 || age[1] != 0;
}

// A character the database assigns and ICU's older Unicode version does not know: ICU can only call it
// unassigned, so it is left out of the comparisons.
bool newer_than_icu(char32_t c) { return assigned_in_database(c) && !icu_has(c); }

// Lists the first few code points (out of the whole code space) where ours and ICU's answers differ,
// leaving out the characters ICU is too old to know and those in `changed`.
std::string mismatches(
    const std::function<bool(char32_t)>& ours, const std::function<bool(UChar32)>& icu,
    const std::function<bool(char32_t)>& changed = [](char32_t) { return false; }) {
  std::string report;
  int count = 0;
  for (char32_t c = 0; c <= kMaxCodePoint; ++c) {
    if (newer_than_icu(c)) continue;
    const bool expected = icu(static_cast<UChar32>(c)) != changed(c);
    if (ours(c) == expected) continue;
    if (++count <= 10) {
      char line[80];
      std::snprintf(line, sizeof line, "U+%04X: ours %d, expected %d\n", static_cast<unsigned>(c), !expected,
                    expected);
      report += line;
    }
  }
  if (count > 10) report += std::to_string(count) + " mismatches in all\n";
  return report;
}

// The tables may be newer than ICU, never older: ICU would then be the one to trust.
TEST(UnicodeTables, VersionIsAtLeastIcus) {
  const Version ours = parse_version(cli_parse::support::unicode::unicode_version());
  ASSERT_NE(ours, Version(-1, -1, -1)) << cli_parse::support::unicode::unicode_version();
  EXPECT_GE(ours, icu_unicode_version()) << cli_parse::support::unicode::unicode_version();
}

// The comparisons below trust the assigned table to tell which characters are too new for ICU; it must
// agree with ICU on everything ICU knows, and add only characters ICU has never heard of.
TEST(UnicodeTables, AssignedTableAgreesWithIcu) {
  int newer = 0;
  for (char32_t c = 0; c <= kMaxCodePoint; ++c) {
    const bool icu_assigned = u_charType(static_cast<UChar32>(c)) != U_UNASSIGNED;
    if (icu_assigned) {
      ASSERT_TRUE(assigned_in_database(c)) << std::hex << static_cast<unsigned>(c);
    } else if (assigned_in_database(c)) {
      ASSERT_FALSE(icu_has(c)) << std::hex << static_cast<unsigned>(c);
      ++newer;
    }
  }
  // Only a database newer than ICU's may assign more.
  if (parse_version(cli_parse::support::unicode::unicode_version()) == icu_unicode_version())
    EXPECT_EQ(newer, 0);
  else
    EXPECT_GT(newer, 0);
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
  const std::string report = mismatches(cli_parse::support::unicode::is_printable, icu_printable);
  EXPECT_TRUE(report.empty()) << report;
}

// Unicode 16.0 gave Grapheme_Extend to spacing marks that combine like nonspacing ones (Kannada and
// Balinese vowel signs, viramas of several scripts, U+1D166 and U+1D16D among them) and took it from
// U+1171E AHOM CONSONANT SIGN MEDIAL RA. An ICU older than 16.0 still has the earlier values, so
// against it these code points must differ, each the other way round.
constexpr std::array<char32_t, 27> kGraphemeExtendChangedIn16 = {
    0x0CC0,  0x0CC7,  0x0CC8,  0x0CCA,  0x0CCB,  0x1715,  0x1734,  0x1B3B,  0x1B3D,
    0x1B43,  0x1B44,  0x1BAA,  0x1BF2,  0x1BF3,  0xA953,  0xA9C0,  0x111C0, 0x11235,
    0x1134D, 0x116B6, 0x1171E, 0x1193D, 0x11F41, 0x16FF0, 0x16FF1, 0x1D166, 0x1D16D,
};

TEST(UnicodeTables, GraphemeExtendMatchesIcu) {
  const Version since(16, 0, 0);
  const bool ours_changed =
      icu_unicode_version() < since && parse_version(cli_parse::support::unicode::unicode_version()) >= since;
  const auto changed = [ours_changed](char32_t c) {
    return ours_changed && std::find(kGraphemeExtendChangedIn16.begin(), kGraphemeExtendChangedIn16.end(),
                                     c) != kGraphemeExtendChangedIn16.end();
  };
  const auto icu_extend = [](UChar32 c) { return u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND) != 0; };
  const std::string report = mismatches(cli_parse::support::unicode::is_grapheme_extend, icu_extend, changed);
  EXPECT_TRUE(report.empty()) << report;
}

TEST(UnicodeTables, ValuesBeyondTheCodeSpaceHaveNoProperties) {
  for (const char32_t c : {char32_t{0x110000}, char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}}) {
    EXPECT_FALSE(cli_parse::support::unicode::is_printable(c)) << static_cast<unsigned>(c);
    EXPECT_FALSE(cli_parse::support::unicode::is_grapheme_extend(c)) << static_cast<unsigned>(c);
  }
}

}  // namespace
