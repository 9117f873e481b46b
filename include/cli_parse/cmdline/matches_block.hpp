#pragma once
// How matches keep what a parse found (matches.hpp): one block per parse, the levels of its commands,
// a slot per argument, and the values parsed into objects. The parser writes it (through a writer of
// its own, in src/cmdline); `Matches` reads it.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/value_type.hpp"
#include "cli_parse/support/small_vector.hpp"

namespace cli_parse::cmdline::detail {

/// Values of one argument that stand one after another: a first value (a word, the part of a word
/// after '=', or a default) and any further values, which are the words that follow it, so that the
/// rest of a long line is stored without copying. Only values that are their words (text and paths)
/// have further values; a value of any other type has a run of its own.
///
/// Plain pointers and sizes rather than views: trivial to construct, so the inline storage of the
/// slots is not written before the parser fills it.
struct Run {
  const char* text;  ///< the first value
  std::size_t size;
  const std::string_view* more;  ///< the values after the first
  std::uint32_t extra;           ///< how many values follow the first at `more`
  /// What the first value parsed into (ValueStorage): a whole number, the place of a choice, the bytes
  /// of a small value, the place of an object among the block's; a flag's truth, a count.
  std::uint64_t number;

  std::string_view first() const noexcept { return {text, size}; }
};

/// How an argument's slot stands. An absent flag reads as false and an absent counting flag as 0, and
/// an absent argument with a default reads as its default, once its level is finished
/// (`Block::finished_from`): nothing is stored for them, so that a parse costs next to nothing for the
/// arguments a line leaves out. (Taken is 4, a power of two: "neither Absent nor Taken", asked of every
/// value read, is then one test of the bits.)
enum class SlotState : std::uint8_t { Absent, CommandLine, Environment, Default, Taken, File };

/// One argument's values: its first run, and how many values its later runs hold (an appending
/// argument given again further on). Only the state is set when its level is added; the rest is
/// written when something is stored.
struct Slot {
  Run run;
  std::uint32_t later;
  SlotState state;
};

/// A later run of an argument, in command-line order; `slot` counts across the levels of the block.
struct LaterRun {
  std::uint32_t slot;
  Run run;
};

/// A command among the levels of matches: its name, its place among its parent's subcommands, its
/// arguments and where their slots start in the block.
struct Level {
  const char* name_text;
  std::size_t name_size;
  const Arg* arg_table;
  std::size_t arg_count;
  std::uint32_t first_slot;
  std::uint32_t index;

  std::string_view name() const noexcept { return {name_text, name_size}; }
  std::span<const Arg> args() const noexcept { return {arg_table, arg_count}; }
};

/// The values a parse made on the heap (of types kept as objects), each with what frees it; freed with
/// the block. Nothing is allocated for a parse that makes none.
class Objects {
 public:
  struct Item {
    void* object;
    void (*destroy)(void* object) noexcept;
  };

  Objects() noexcept = default;
  Objects(const Objects&) = delete;
  Objects& operator=(const Objects&) = delete;
  Objects(Objects&& other) noexcept : items_(std::exchange(other.items_, nullptr)) {}
  Objects& operator=(Objects&& other) noexcept {
    if (this != &other) {
      if (items_ != nullptr) free();
      items_ = std::exchange(other.items_, nullptr);
    }
    return *this;
  }
  ~Objects() {
    if (items_ != nullptr) free();
  }

  /// Takes `object` over; its place.
  std::uint64_t adopt(void* object, void (*destroy)(void* object) noexcept);
  void* at(std::uint64_t place) const noexcept { return (*items_)[place].object; }
  /// The first object taken over with `destroy`, or null: what a layer above the parser left with the
  /// matches.
  void* find(void (*destroy)(void* object) noexcept) const noexcept;

 private:
  void free() noexcept;

  std::vector<Item>* items_ = nullptr;
};

/// What a parse stores: the commands from the root down, the slots of each in turn, the later runs of
/// all of them, and the values made on the heap.
struct Block {
  support::SmallVector<Level, 3> levels;
  support::SmallVector<Slot, 16> slots;  // room for every argument of most command lines
  std::vector<LaterRun> later;           // in command-line order
  Objects objects;
  std::uint32_t deepest = 0;  // where the slots of the last level start
  /// The first level finished, once the parse has finished the command line (none before): its
  /// requirements checked and the values of what was not given settled, so that absent flags and
  /// defaults read as such, at it and below. (The levels above a standalone command are not finished.)
  std::uint32_t finished_from = UINT32_MAX;

  /// Adds `command` as the deepest level, the subcommand at `index` of the one above, with nothing
  /// stored yet: a byte per argument is written, its slot's state.
  void add_level(std::string_view name, std::span<const Arg> args, std::size_t index) {
    deepest = static_cast<std::uint32_t>(slots.size());
    levels.push_back(Level{name.data(), name.size(), args.data(), args.size(), deepest,
                           static_cast<std::uint32_t>(index)});
    slots.resize_for_overwrite(deepest + args.size());
    Slot* const added = slots.begin() + deepest;
    for (std::size_t i = 0, count = args.size(); i < count; ++i) added[i].state = SlotState::Absent;
  }
};

/// What the default of `arg` parses into, as a run keeps it (its number, or the place among `block`'s
/// objects of the value made); read when the default is, not before.
std::uint64_t default_number(Block& block, const Arg& arg);

// --- reading a kept value as a `T` ---

/// Whether the values of `arg` may be read as `T`: a flag's as a truth value, a counting flag's as an
/// unsigned number, a choice's as its enum or its name, text as text (owned or borrowed), any other as
/// the type declared.
template <class T>
bool readable(const Arg& arg) noexcept {
  constexpr const ValueType& kType = value_type_of<T>();
  if (arg.is_count()) return kType.storage == ValueStorage::Unsigned;
  if (arg.is_flag()) return &kType == &value_type_of<bool>();
  if constexpr (kType.storage == ValueStorage::Choice) {
    return !arg.choices().empty() && (arg.storage() == ValueStorage::Text || &arg.value_type() == &kType);
  } else if constexpr (kType.storage == ValueStorage::Text) {
    return arg.storage() == ValueStorage::Text || arg.storage() == ValueStorage::Choice;
  } else {
    return &arg.value_type() == &kType;
  }
}

/// Whether `arg` is declared to be read as `T`, the most common case of `readable`, in a few
/// instructions: a flag as a truth value, a counting flag as an unsigned number, a value as its type.
template <class T>
bool declared_as(const Arg& arg) noexcept {
  constexpr const ValueType& kType = value_type_of<T>();
  // (Types compared, not descriptors: GCC cannot compare their addresses in a constant expression that
  // the undefined-behaviour sanitizer instruments.)
  if constexpr (std::is_same_v<T, bool>) {
    if (arg.action() == Action::SetTrue) return true;
  } else if constexpr (kType.storage == ValueStorage::Unsigned) {
    if (arg.action() == Action::Count) return true;
  }
  return &arg.value_type() == &kType && arg.takes_value();
}

/// A read of `arg`'s values as the C++ type `requested` names, which `readable` refused.
[[noreturn]] void mismatch(const Arg& arg, const ValueType& requested);

/// A value of `arg`, kept as `word` and `number` (Run::number), read as a `T` (which `readable` allows);
/// an object is moved out when `Take`.
template <class T, bool Take>
T read_value(const Arg& arg, std::string_view word, std::uint64_t number, const Block& block) {
  constexpr const ValueType& kType = value_type_of<T>();
  if constexpr (std::is_same_v<T, bool>) {
    return number != 0;  // a flag's truth and a truth value's bytes are kept alike, as 0 or 1
  } else if constexpr (is_whole(kType.storage)) {
    if (arg.is_count() && number > kType.max) return std::numeric_limits<T>::max();  // saturated
    if constexpr (kType.storage == ValueStorage::Signed) {
      return static_cast<T>(static_cast<std::int64_t>(number));
    } else {
      return static_cast<T>(number);
    }
  } else if constexpr (kType.storage == ValueStorage::Text || kType.storage == ValueStorage::Path) {
    if constexpr (requires { value_traits<T>::from_word(word); }) {
      return value_traits<T>::from_word(word);
    } else {
      return T(word);
    }
  } else if constexpr (kType.storage == ValueStorage::Choice) {
    const Choice& choice = arg.choices()[number];
    return static_cast<T>(choice.has_value ? choice.value : static_cast<std::int64_t>(number));
  } else if constexpr (kType.storage == ValueStorage::Bits) {
    return from_bits<T>(number);
  } else {
    T* object = static_cast<T*>(block.objects.at(number));
    if constexpr (Take) {
      return std::move(*object);
    } else {
      return *object;
    }
  }
}

}  // namespace cli_parse::cmdline::detail
