#pragma once
// The names of a declaration, kept where the declaration checks (rules.hpp) look them up, so that
// checking a command costs time in proportion to its names rather than to their pairs: a table of
// names (`NameTable`), the names of a command's arguments (`ArgNames`) and those of its global
// options (`GlobalNames`).
//
// Usable in a constant expression (the tables are allocated there and freed before it ends), which is
// where the checks mostly run. There, each statement run is a step of the compiler's budget (clang's
// -fconstexpr-steps; GCC's -fconstexpr-ops-limit counts operations likewise), and a call costs the
// statements of its body: so the loops below take one statement a name or a character, tables are
// indexed as pointers rather than through `std::span`, and a table's slots are zeroed at once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/builtin_flags.hpp"

namespace cli_parse::cmdline::detail {

inline constexpr std::uint32_t kOffsetBasis = 2166136261U;
inline constexpr std::uint32_t kPrime = 16777619U;

/// FNV-1a over the `size` characters at `text`.
constexpr std::uint32_t name_hash(const char* text, std::size_t size) noexcept {
  std::uint32_t hash = kOffsetBasis;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * kPrime;
  return hash;
}

/// Names, each with the place (an index chosen by the caller: an argument's, a subcommand's) where it
/// was first added. Open addressing, kept at most half full; the names are borrowed.
class NameTable {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  /// A table sized for `count` names (it grows past them).
  constexpr explicit NameTable(std::size_t count)
      : mask_(capacity(count) - 1), slots_(new Slot[mask_ + 1]()) {}
  NameTable(const NameTable&) = delete;
  NameTable& operator=(const NameTable&) = delete;
  constexpr ~NameTable() { delete[] slots_; }

  /// Adds `name`, given at `place`, unless it was added before: the place where it was first added.
  constexpr std::size_t add(std::string_view name, std::size_t place) {
    const char* const text = name.data();
    const std::size_t size = name.size();
    // `name_hash` and `slot_of` written out: a call would add steps to each name
    std::uint32_t hash = kOffsetBasis;
    for (std::size_t k = 0; k < size; ++k) hash = (hash ^ static_cast<unsigned char>(text[k])) * kPrime;
    std::size_t i = hash & mask_;
    while (slots_[i].place != 0 && !holds(slots_[i], text, size, hash)) i = (i + 1) & mask_;
    if (slots_[i].place != 0) return slots_[i].place - 1;
    if (2 * ++size_ > mask_ + 1) {
      grow();
      i = slot_of(text, size, hash);
    }
    slots_[i] = {text, size, hash, place + 1};
    return place;
  }
  /// The place where `name` was first added, or kNone.
  constexpr std::size_t find(std::string_view name) const {
    const char* const text = name.data();
    const std::size_t size = name.size();
    const Slot& slot = slots_[slot_of(text, size, name_hash(text, size))];
    return slot.place == 0 ? kNone : slot.place - 1;
  }
  constexpr bool contains(std::string_view name) const { return find(name) != kNone; }

 private:
  // Trivial, so that a table's slots are zeroed as one value rather than constructed one by one (a
  // step each): the name as its characters and length.
  struct Slot {
    const char* text;
    std::size_t size;
    std::uint32_t hash;
    std::size_t place;  // one past the place; 0 while the slot is free
  };

  static constexpr std::size_t capacity(std::size_t count) {
    std::size_t size = 8;
    while (size < 2 * count) size *= 2;
    return size;
  }

  static constexpr bool holds(const Slot& slot, const char* text, std::size_t size, std::uint32_t hash) {
    if (slot.hash != hash || slot.size != size) return false;
    for (std::size_t i = 0; i < size; ++i)
      if (slot.text[i] != text[i]) return false;
    return true;
  }

  // The slot that holds the name, or the free one where it would go.
  constexpr std::size_t slot_of(const char* text, std::size_t size, std::uint32_t hash) const {
    std::size_t i = hash & mask_;
    while (slots_[i].place != 0 && !holds(slots_[i], text, size, hash)) i = (i + 1) & mask_;
    return i;
  }

  constexpr void grow() {
    Slot* const old = slots_;
    const std::size_t old_size = mask_ + 1;
    mask_ = 2 * old_size - 1;
    slots_ = new Slot[mask_ + 1]();
    for (std::size_t i = 0; i < old_size; ++i)
      if (old[i].place != 0) slots_[slot_of(old[i].text, old[i].size, old[i].hash)] = old[i];
    delete[] old;
  }

  std::size_t mask_;
  Slot* slots_;
  std::size_t size_ = 0;  // names added
};

/// The names of a command's arguments, each kept with the first argument that has it (its place in the
/// table), so that each argument is checked against those before it by a lookup of each of its names
/// rather than a comparison with each of them: ids, long options (long names and aliases of both
/// kinds) and short options (letters and short aliases). Made before the arguments are checked in
/// order: a conflict may name a later argument.
class ArgNames {
 public:
  /// `help_long` and `help_letter`: the names of the command's help flag (`Command::help_flag`).
  constexpr ArgNames(std::span<const Arg> args, std::string_view help_long, char help_letter)
      : ids_(args.size()), longs_(args.size()), first_sharing_(new std::size_t[args.size()]) {
    const Arg* const table = args.data();
    for (std::size_t i = 0, count = args.size(); i < count; ++i) {
      const Arg& a = table[i];
      std::size_t first = ids_.add(a.id(), i);
      if (const std::string_view name = a.long_name(); !name.empty()) first = add_long(name, i, first);
      if (const char letter = a.short_name(); letter != 0) first = add_short(letter, i, first);
      if (a.has_aliases()) {
        for (std::string_view alias : a.aliases()) first = add_long(alias, i, first);
        for (std::string_view alias : a.visible_aliases()) first = add_long(alias, i, first);
        for (const char letter : a.short_aliases()) first = add_short(letter, i, first);
      }
      first_sharing_[i] = first;
    }
    const std::size_t by_long = help_long.empty() ? NameTable::kNone : longs_.find(help_long);
    const std::size_t by_letter = help_letter == 0 ? 0 : shorts_[static_cast<unsigned char>(help_letter)];
    help_ = by_letter != 0 && by_letter - 1 < by_long ? by_letter - 1 : by_long;
  }
  ArgNames(const ArgNames&) = delete;
  ArgNames& operator=(const ArgNames&) = delete;
  constexpr ~ArgNames() { delete[] first_sharing_; }

  /// Whether an argument has the id `id`.
  constexpr bool declares(std::string_view id) const { return ids_.contains(id); }
  /// Whether every argument that `a` requires, or is required according to (`Arg::requires_arg`,
  /// `required_unless`, `required_if`), is declared and is not `a` itself.
  constexpr bool declares_requirements_of(const Arg& a) const {
    const auto known = [&](std::string_view id) { return id.empty() || (id != a.id() && declares(id)); };
    bool all = known(a.requires_arg()) && known(a.required_unless()) && known(a.required_if_id());
    for (std::string_view id : a.requires_all()) all = all && !id.empty() && known(id);
    for (std::string_view id : a.required_unless_any()) all = all && !id.empty() && known(id);
    return all;
  }
  /// The place of the first argument that shares the id or an option of the one at `place`; `place`
  /// when none before it does.
  constexpr std::size_t first_sharing(std::size_t place) const { return first_sharing_[place]; }
  /// The place of the first argument that takes the long or the short option of the help flag, or
  /// NameTable::kNone.
  constexpr std::size_t first_taking_help() const { return help_; }

 private:
  // Each returns the lower of `first` and the place of the first argument with the name.
  constexpr std::size_t add_long(std::string_view name, std::size_t place, std::size_t first) {
    const std::size_t other = longs_.add(name, place);
    return other < first ? other : first;
  }
  constexpr std::size_t add_short(char letter, std::size_t place, std::size_t first) {
    std::size_t& other = shorts_[static_cast<unsigned char>(letter)];
    if (other == 0) other = place + 1;
    return other - 1 < first ? other - 1 : first;
  }

  NameTable ids_;
  NameTable longs_;
  std::size_t* first_sharing_;    // by place
  std::size_t shorts_[256] = {};  // one past the place of the first argument with each letter; 0: none
  std::size_t help_ = NameTable::kNone;
};

/// The long and short options of a command's global options.
class GlobalNames {
 public:
  constexpr explicit GlobalNames(std::span<const Arg> args) : longs_(args.size()) {
    for (const Arg& g : args) {
      if (!g.is_global()) continue;
      if (!g.long_name().empty()) longs_.add(g.long_name(), 0);
      for (std::string_view alias : g.aliases()) longs_.add(alias, 0);
      for (std::string_view alias : g.visible_aliases()) longs_.add(alias, 0);
      if (g.short_name() != 0) shorts_[static_cast<unsigned char>(g.short_name())] = true;
      for (const char letter : g.short_aliases()) shorts_[static_cast<unsigned char>(letter)] = true;
    }
  }

  /// Whether one of `a`'s options is one of theirs.
  constexpr bool take_an_option_of(const Arg& a) const {
    if (!a.long_name().empty() && longs_.contains(a.long_name())) return true;
    if (a.short_name() != 0 && shorts_[static_cast<unsigned char>(a.short_name())]) return true;
    if (!a.has_aliases()) return false;
    for (std::string_view alias : a.aliases())
      if (longs_.contains(alias)) return true;
    for (std::string_view alias : a.visible_aliases())
      if (longs_.contains(alias)) return true;
    for (const char letter : a.short_aliases())
      if (shorts_[static_cast<unsigned char>(letter)]) return true;
    return false;
  }

 private:
  NameTable longs_;
  bool shorts_[256] = {};
};

}  // namespace cli_parse::cmdline::detail
