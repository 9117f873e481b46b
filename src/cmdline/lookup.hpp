#pragma once
// The parse's lookups by name: an option by its long or short name (or an alias), an argument by its
// id, a positional by its place, a subcommand by its name or an alias. A table of a few arguments or
// subcommands is looked through in order (Command's own lookups); a larger one is looked up in tables of
// hashed names made once for it (kept by its first element: cli_parse/cmdline/lookup_cache.hpp), so
// that a name costs the same among ten names or ten thousand.
//
// A table of arguments also lists those a finished level must look at (`checked`): the ones required,
// read from the environment or needing several values. The others need nothing when they are absent,
// so a large level is finished in time proportional to those and to what was given.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli_parse/cmdline/command.hpp"

namespace cli_parse::cmdline::detail {

/// A name's first and last 8 bytes (overlapping where it is shorter than 16; zero-extended where it is
/// shorter than 8), read without a loop.
struct NameWords {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;

  NameWords() = default;
  explicit NameWords(std::string_view name) noexcept {
    const std::size_t size = name.size();
    const char* const text = name.data();
    if (size >= 8) {
      std::memcpy(&head, text, 8);
      std::memcpy(&tail, text + size - 8, 8);
    } else if (size >= 4) {
      std::uint32_t first = 0;
      std::uint32_t last = 0;
      std::memcpy(&first, text, 4);
      std::memcpy(&last, text + size - 4, 4);
      head = first;
      tail = last;
    } else if (size > 0) {
      const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(text[at])}; };
      head = byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
    }
  }
};

/// A hash of `name` for the tables below: its size and its first and last 8 bytes, then a word more for
/// each 8 bytes in between, each mixed in by a multiply after a rotation (which brings the product's
/// well-mixed high bits down to where the next word lands), and the high half folded into the low one
/// at the end: the tables index by the low bits, and names that differ only in a digit or two
/// ("opt-17", "opt-18") must land apart.
inline std::uint64_t quick_hash(std::string_view name, const NameWords& words) noexcept {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = (name.size() ^ words.head) * kMultiplier;
  hash = (std::rotl(hash, 29) ^ words.tail) * kMultiplier;
  for (std::size_t at = 8; at + 8 < name.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, name.data() + at, 8);
    hash = (std::rotl(hash, 29) ^ word) * kMultiplier;
  }
  hash = (hash ^ (hash >> 32)) * kMultiplier;
  return hash ^ (hash >> 29);
}
inline std::uint64_t quick_hash(std::string_view name) noexcept { return quick_hash(name, NameWords(name)); }

/// Names and a place for each (an index chosen by the maker): open addressing, at most half full.
class NameIndex {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  /// Adds `name` at `place`, unless it is there already.
  void add(std::string_view name, std::uint32_t place);
  /// The place of `name`, or kNone.
  std::uint32_t find(std::string_view name) const noexcept {
    const NameWords words(name);
    const std::uint64_t hash = quick_hash(name, words);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Entry& e = entries_[i];
      if (e.place == 0) return kNone;
      // A name of up to 16 bytes is its two words; a longer one is compared in between too.
      if (e.hash == static_cast<std::uint32_t>(hash) && e.size == name.size() && e.words.head == words.head &&
          e.words.tail == words.tail &&
          (name.size() <= 16 || std::memcmp(e.text + 8, name.data() + 8, name.size() - 16) == 0))
        return e.place - 1;
    }
  }
  /// Sized for `count` names, which are added after.
  void reserve(std::size_t count);

 private:
  struct Entry {
    const char* text;
    NameWords words;
    std::uint32_t size;
    std::uint32_t hash;
    std::uint32_t place;  // one past the place; 0 while free (the table starts zeroed)
  };
  std::vector<Entry> entries_;
  std::size_t mask_ = 0;
};

/// A large table of arguments: its names hashed, its positionals and the arguments a finished level
/// must look at listed.
class ArgTableIndex {
 public:
  /// Past this size a table of arguments is looked up in tables.
  static constexpr std::size_t kFew = Command::kManyArgs;

  explicit ArgTableIndex(std::span<const Arg> args);

  /// Whether these are the tables of `args` (and not of a table that begins with the same element).
  bool is_of(std::span<const Arg> args) const noexcept {
    return args.data() == data_ && args.size() == size_;
  }
  /// The place of the argument with the long option `name` (its long name or an alias), or kNone.
  std::uint32_t find_long(std::string_view name) const noexcept { return longs_.find(name); }
  /// The place of the argument with the short option `letter` (its letter or a short alias), or kNone.
  std::uint32_t find_short(char letter) const noexcept {
    return shorts_[static_cast<unsigned char>(letter)] - 1;
  }
  /// The place of the argument with the id `id`, or kNone. (Ids are looked up by the rules between
  /// arguments alone: their table is made at the first look-up.)
  std::uint32_t find_id(std::string_view id) const {
    const NameIndex* ids = __atomic_load_n(&ids_, __ATOMIC_ACQUIRE);
    if (ids == nullptr) [[unlikely]]
      ids = make_ids();
    return ids->find(id);
  }
  ~ArgTableIndex();
  ArgTableIndex(const ArgTableIndex&) = delete;
  ArgTableIndex& operator=(const ArgTableIndex&) = delete;
  /// The place of the `n`th positional, or kNone.
  std::uint32_t positional(std::size_t n) const noexcept {
    return n < positionals_.size() ? positionals_[n] : NameIndex::kNone;
  }
  /// The places of the arguments a finished level must look at, in order: those required, read from
  /// the environment, or needing several values.
  std::span<const std::uint32_t> checked() const noexcept { return checked_; }

 private:
  const Arg* data_;
  std::size_t size_;
  const NameIndex* make_ids() const;

  NameIndex longs_;
  mutable const NameIndex* ids_ = nullptr;  // made at the first look-up of an id (`find_id`)
  std::uint32_t shorts_[256] = {};          // one past the place; 0 for none
  std::vector<std::uint32_t> positionals_;
  std::vector<std::uint32_t> checked_;
};

/// A large table of subcommands: their names and aliases hashed.
class SubcommandTableIndex {
 public:
  /// Past this size a table of subcommands is looked up in tables. (Below it, a look through the names,
  /// which compares their lengths and first letters before anything else, costs less on average.)
  static constexpr std::size_t kFew = Command::kManySubcommands;

  explicit SubcommandTableIndex(std::span<const Command> subcommands);

  bool is_of(std::span<const Command> subcommands) const noexcept {
    return subcommands.data() == data_ && subcommands.size() == size_;
  }
  /// The place of the subcommand named `name` (or carrying it as an alias), or kNone.
  std::uint32_t find(std::string_view name) const noexcept { return names_.find(name); }

 private:
  const Command* data_;
  std::size_t size_;
  NameIndex names_;
};

/// Makes and keeps the tables of `table` (of arguments or subcommands), once: the tables kept, or null
/// where its first element keeps another table's.
const ArgTableIndex* make_index(std::span<const Arg> table);
const SubcommandTableIndex* make_index(std::span<const Command> table);

/// The tables of `table` (arguments or subcommands), made at the first call: null for a table small
/// enough to look through, for one that may not keep them (`kept` false: taken at run time), and for
/// one whose first element heads another, longer or shorter, table: all looked through in order.
template <class T>
const auto* index_of(std::span<const T> table, bool kept) {
  using Index = std::remove_cvref_t<decltype(*table.front().table_cache().load())>;
  if (table.size() <= Index::kFew || !kept) [[likely]]
    return static_cast<const Index*>(nullptr);
  const Index* index = table.front().table_cache().load();
  if (index == nullptr) [[unlikely]]
    return make_index(table);  // (a call that ends the lookup, so that one found keeps no registers)
  return index->is_of(table) ? index : nullptr;
}

}  // namespace cli_parse::cmdline::detail
