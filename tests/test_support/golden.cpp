/*
 * Compares text with a file on disk and explains a mismatch as a line diff. matches_golden
 * supplies the directory and the environment's choice of mode to compare_golden, which reads the
 * file first in both modes. It then either rewrites a differing file or builds a failure from
 * line_diff. The comparison is on raw bytes, while the diff works on split lines, so line_diff has
 * an extra answer for texts whose lines agree.
 */
#include "test_support/golden.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "test_support/reports.hpp"

namespace test_support {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRegenerate = "scripts/regen-goldens.sh";

// Any value other than exactly "1", such as "true" or an empty one, leaves the tests comparing.
bool regenerating() {
  const char* value = std::getenv("CLI_PARSE_REGEN_GOLDENS");
  return value != nullptr && std::string_view(value) == "1";
}

// An unopenable file gives nullopt and an empty file gives "", so a caller can tell missing from
// empty. Binary mode keeps line breaks as they are stored.
std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string one_per_line(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\n";
  return text;
}

std::string line_diff(std::string_view expected, std::string_view actual) {
  if (expected == actual) return "";
  const std::vector<std::string> a = lines(expected);
  const std::vector<std::string> b = lines(actual);
  // The longest common subsequence of lines, from the ends: common[i][k] for a[i..] and b[k..].
  std::vector<std::vector<std::size_t>> common(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
  // Filling from the last line back means each cell's three neighbours are ready. The extra row
  // and column of zeros stand for "no lines left".
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t k = b.size(); k-- > 0;)
      common[i][k] = a[i] == b[k] ? common[i + 1][k + 1] + 1 : std::max(common[i + 1][k], common[i][k + 1]);
  // Walk it, keeping every line with a mark: ' ' both, '-' expected only, '+' actual only.
  std::vector<std::pair<char, std::string_view>> walk;
  std::size_t i = 0, k = 0;
  while (i < a.size() || k < b.size()) {
    if (i < a.size() && k < b.size() && a[i] == b[k]) {
      walk.emplace_back(' ', a[i++]);
      // The test of k comes first because common[i][k + 1] does not exist once b is used up. A tie
      // takes the expected line first: lines a, b against a, c give "  a", "- b", "+ c".
      ++k;
    } else if (i < a.size() && (k == b.size() || common[i + 1][k] >= common[i][k + 1])) {
      walk.emplace_back('-', a[i++]);
    } else {
      walk.emplace_back('+', b[k++]);
    }
  }
  if (std::none_of(walk.begin(), walk.end(), [](const auto& line) { return line.first != ' '; })) {
    return std::string("(the same lines; only the line break at the end differs: expected ") +
           (expected.ends_with('\n') ? "one" : "none") + ", got " +
           (actual.ends_with('\n') ? "one" : "none") + ")\n";
  }
  // The changed lines with two lines of context around them.
  constexpr std::size_t kContext = 2;
  std::string out;
  bool skipped = false;
  for (std::size_t n = 0; n < walk.size(); ++n) {
    // With one change at index 5 of 10 lines, indexes 3 to 7 are shown.
    const std::size_t from = n < kContext ? 0 : n - kContext;
    const std::size_t to = std::min(walk.size(), n + kContext + 1);
    const bool near_change = std::any_of(walk.begin() + static_cast<std::ptrdiff_t>(from),
                                         walk.begin() + static_cast<std::ptrdiff_t>(to),
                                         [](const auto& line) { return line.first != ' '; });
    if (!near_change) {
      skipped = true;
      continue;
    }
    // The mark is written just before a later shown line, so lines skipped at the start or the end
    // leave none.
    if (skipped && !out.empty()) out += "  ...\n";
    skipped = false;
    out += walk[n].first;
    out += ' ';
    out += walk[n].second;
    out += '\n';
  }
  return out;
}

::testing::AssertionResult matches_golden(std::string_view actual, std::string_view name) {
  return compare_golden(actual, CLI_PARSE_GOLDEN_DIR, name, regenerating());
}

::testing::AssertionResult compare_golden(std::string_view actual, const fs::path& dir, std::string_view name,
                                          bool regenerate) {
  const fs::path path = dir / name;
  const std::string shown = "tests/golden/" + std::string(name);
  const std::optional<std::string> held = read_file(path);
  if (regenerate) {
    // A missing file is nullopt, which equals no text, so it goes on to be written; an equal file
    // is left untouched.
    if (held == actual) return ::testing::AssertionSuccess();
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << actual;
    // Flushing pushes buffered bytes out before the check, which also catches a failed open or an
    // uncreated directory.
    if (!out.flush()) return ::testing::AssertionFailure() << "cannot write " << shown;
    return ::testing::AssertionSuccess() << "rewrote " << shown;
  }
  if (!held) {
    return ::testing::AssertionFailure()
           << shown << " is missing: write it with " << kRegenerate << " and review it";
  }
  if (*held == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << shown << " is not what the code gives (- the file, + now):\n"
         << line_diff(*held, actual) << "If the change is intended, regenerate it with " << kRegenerate
         << " and review the diff.";
}

}  // namespace test_support
