#pragma once
// Golden texts: what a program or the grammar prints, kept as reviewed files under tests/golden/ and
// compared byte for byte. They are never edited by hand: `scripts/regen-goldens.sh` runs the tests
// with CLI_PARSE_REGEN_GOLDENS=1, which makes each comparison write the text it was given instead,
// and the change then shows in the diff.
//
//   EXPECT_TRUE(test_support::matches_golden(help_text, "help/root.txt"));

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

/// Whether `actual` is the text of tests/golden/`name`; the failure shows the lines that differ and
/// names the command that regenerates the file. When regenerating, writes `actual` to the file and
/// succeeds.
::testing::AssertionResult matches_golden(std::string_view actual, std::string_view name);

/// As matches_golden, for the file `name` under `dir` (shown as tests/golden/`name`), writing it
/// when `regenerate` is set.
::testing::AssertionResult compare_golden(std::string_view actual, const std::filesystem::path& dir,
                                          std::string_view name, bool regenerate);

/// `items` one a line, each line ended: how a golden file holds a list.
std::string one_per_line(const std::vector<std::string>& items);

/// The lines that differ between `expected` and `actual`, as "-" (expected only) and "+" (actual
/// only) lines with a line or two of context, or "" when the texts are equal.
std::string line_diff(std::string_view expected, std::string_view actual);

}  // namespace test_support
