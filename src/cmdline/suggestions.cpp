#include "cmdline/suggestions.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "cmdline/builtins.hpp"

namespace cli_parse::cmdline::detail {
namespace {

// Edit distance counting insertions, deletions, substitutions and swaps of neighbours: the slips of
// typing ("sned", "strat", "timout") each cost one. Exact up to `bound`; past it, some larger value.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t bound) {
  // Three rows of the table, on the stack for words of everyday length: a suggestion measures the
  // typed word against every name, and allocating rows for each was most of the cost of an error.
  constexpr std::size_t kInlineRow = 48;
  std::array<std::size_t, 3 * kInlineRow> inline_rows;  // every cell read is written first
  std::vector<std::size_t> heap_rows;
  const std::size_t row = b.size() + 1;
  std::size_t* cells = inline_rows.data();
  if (row > kInlineRow) {
    heap_rows.resize(3 * row);
    cells = heap_rows.data();
  }
  std::size_t* before = cells;
  std::size_t* prev = cells + row;
  std::size_t* cur = cells + 2 * row;
  for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  // A row draws on the two above it, never for less than their smallest cells: once two rows in a
  // row are past the bound, so is the distance.
  std::size_t prev_min = 0;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    std::size_t cur_min = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        cur[j] = std::min(cur[j], before[j - 2] + 1);
      cur_min = std::min(cur_min, cur[j]);
    }
    if (cur_min > bound && prev_min > bound) return bound + 1;
    prev_min = cur_min;
    std::swap(before, prev);
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

// The bytes a word contains.
class ByteSet {
 public:
  explicit ByteSet(std::string_view word) noexcept {
    for (const char c : word) {
      const auto b = static_cast<unsigned char>(c);
      bits_[b / 64] |= std::uint64_t{1} << (b % 64);
    }
  }
  bool has(char c) const noexcept {
    const auto b = static_cast<unsigned char>(c);
    return ((bits_[b / 64] >> (b % 64)) & 1U) != 0;
  }

 private:
  std::array<std::uint64_t, 4> bits_{};
};

// How many bytes of `word` are missing from `other`. Each needs an edit of its own to come or go, so
// the edit distance between the two words is at least this.
std::size_t bytes_missing(std::string_view word, const ByteSet& other) noexcept {
  std::size_t missing = 0;
  for (const char c : word)
    if (!other.has(c)) ++missing;
  return missing;
}

// The closest candidate within a distance that still reads as a slip of the same name; ties go to
// the first offered.
class Suggestion {
 public:
  explicit Suggestion(std::string_view typed)
      : typed_(typed), typed_bytes_(typed), limit_(std::max<std::size_t>(1, typed.size() / 3)) {}
  void offer(std::string_view candidate, std::string_view shown) {
    // The distance is at least the difference in length: a name that far off is skipped unmeasured,
    // which also spares measuring a huge word against every name.
    const std::size_t gap = typed_.size() > candidate.size() ? typed_.size() - candidate.size()
                                                             : candidate.size() - typed_.size();
    if (gap > limit_) return;
    // So is the count of bytes either word lacks; that rules most names out as cheaply.
    const std::size_t bound = std::min(limit_, best_ - 1);
    if (bytes_missing(candidate, typed_bytes_) > bound) return;
    if (bytes_missing(typed_, ByteSet(candidate)) > bound) return;
    const std::size_t d = edit_distance(typed_, candidate, bound);
    if (d <= limit_ && d < best_) {
      best_ = d;
      text_ = shown;
    }
  }
  std::string_view text() const { return text_; }

 private:
  std::string_view typed_;
  ByteSet typed_bytes_;
  std::size_t limit_;
  std::size_t best_ = SIZE_MAX;
  std::string_view text_;
};

}  // namespace

std::string_view closest_subcommand(const Command& command, std::string_view word) {
  Suggestion best(word);
  for (const Command& sub : command.subcommands()) {
    if (sub.is_hidden()) continue;
    best.offer(sub.name(), sub.name());
    for (std::string_view alias : sub.aliases()) best.offer(alias, sub.name());
    for (std::string_view alias : sub.visible_aliases()) best.offer(alias, alias);
  }
  if (builtins::has_help_command(command))
    best.offer(builtins::kHelpCommand.name(), builtins::kHelpCommand.name());
  return best.text();
}

std::string_view closest_long_option(CommandPath path, std::string_view name) {
  Suggestion best(name);
  // The options of the command, then the global ones above it, the nearest first; visible names only.
  for (std::size_t level = path.size(); level-- > 0;) {
    const bool current = level + 1 == path.size();
    for (const Arg& a : path[level]->args()) {
      if (a.is_hidden() || a.long_name().empty() || (!current && !a.is_global())) continue;
      best.offer(a.long_name(), a.long_name());
      for (std::string_view alias : a.visible_aliases()) best.offer(alias, alias);
    }
  }
  for (const Arg& flag : builtins::flags(*path.back()))
    if (!flag.long_name().empty()) best.offer(flag.long_name(), flag.long_name());
  return best.text();
}

std::string_view closest_choice(const Arg& arg, std::string_view word) {
  Suggestion best(word);
  for (const Choice& c : arg.choices()) best.offer(c.name, c.name);
  return best.text();
}

std::string_view closest_name(std::string_view word, std::span<const std::string_view> names) {
  Suggestion suggestion(word);
  for (const std::string_view name : names) suggestion.offer(name, name);
  return suggestion.text();
}

}  // namespace cli_parse::cmdline::detail
