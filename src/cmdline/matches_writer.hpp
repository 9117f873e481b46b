#pragma once
// The parser's side of the matches (cli_parse/cmdline/matches.hpp): it fills them through this writer,
// which programs never see; they read the matches through `Matches` alone.
//
// A slot is an argument's place in the block: the first slot of its command's level (`level_slots`)
// plus the argument's index among the command's arguments.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/value_check.hpp"

namespace cli_parse::cmdline::detail {

class MatchesWriter {
 public:
  MatchesWriter() noexcept = default;
  /// The writer of `matches`' block (made from const matches, only its reads are used).
  explicit MatchesWriter(const Matches& matches) noexcept : block_(matches.block_) {}

  /// The first slot of level `level` (the root is level 0).
  std::uint32_t level_slots(std::size_t level) const noexcept { return block_->levels[level].first_slot; }
  /// The first slot of the deepest level: the command chosen last.
  std::uint32_t deepest_slots() const noexcept { return block_->deepest; }
  /// How many levels there are: the root and each subcommand chosen below it.
  std::size_t levels() const noexcept { return block_->levels.size(); }
  /// The name of the command at level `level`.
  std::string_view level_name(std::size_t level) const noexcept { return block_->levels[level].name(); }
  /// Whether the argument at `slot` was given on the command line.
  bool is_given(std::uint32_t slot) const noexcept {
    return block_->slots[slot].state == SlotState::CommandLine;
  }
  /// Whether anything was stored at `slot`: given, or from the environment. (Flags and defaults are
  /// not stored: they read as such once their level is finished.)
  bool is_set(std::uint32_t slot) const noexcept { return block_->slots[slot].state != SlotState::Absent; }
  /// The first word stored at `slot` (given, or from the environment).
  std::string_view first_word(std::uint32_t slot) const noexcept { return block_->slots[slot].run.first(); }
  /// How many values the argument at `slot` was given on the command line.
  std::size_t given_count(std::uint32_t slot) const noexcept {
    if (!is_given(slot)) return 0;
    const Slot& s = block_->slots[slot];
    return std::size_t{1} + s.run.extra + s.later;
  }
  /// Stores a new run of the argument at `slot` given on the command line: `value` (parsed as
  /// `number`), to be followed by the words at `more` as `extend` adds them. Whether it is the
  /// argument's first.
  bool add(std::uint32_t slot, std::string_view value, std::uint64_t number,
           const std::string_view* more = nullptr) {
    const Run run{value.data(), value.size(), more, 0, number};
    if (is_given(slot)) {
      add_later(slot, run);
      return false;
    }
    block_->slots[slot] = Slot{run, 0, SlotState::CommandLine};
    return true;
  }
  /// Stores the values of `word`, a word of `arg` given on the command line, split at its delimiter
  /// (Arg::value_delimiter), each checked as a value of its own; false at the first that is not one,
  /// which `refused` then holds, with the reason its value type gave in `why`.
  bool add_values(std::uint32_t slot, const Arg& arg, std::string_view word, std::string_view& refused,
                  std::string& why);
  /// Adds the next word to the run of the argument at `slot` stored last (a value that is its word).
  void extend(std::uint32_t slot) noexcept {
    Slot& s = block_->slots[slot];
    // The run stored last for the slot is its first, or else the last of the later runs, which is its.
    if (s.later == 0) {
      ++s.run.extra;
    } else {
      ++block_->later.back().run.extra;
      ++s.later;
    }
  }
  /// Replaces the value of the single-valued argument at `slot`, given before, with `value` (parsed as
  /// `number`): the last given wins.
  void replace(std::uint32_t slot, std::string_view value, std::uint64_t number) noexcept {
    block_->slots[slot].run = Run{value.data(), value.size(), nullptr, 0, number};
  }
  /// Sets the flag at `slot`, given before, on or off again (a negatable flag: the last given wins).
  void set_flag(std::uint32_t slot, bool on) noexcept { block_->slots[slot].run.number = on ? 1 : 0; }
  /// Counts one more occurrence of the counting flag at `slot`, given before (saturating: a count never
  /// wraps).
  void count(std::uint32_t slot) noexcept {
    Slot& s = block_->slots[slot];
    if (s.run.number != std::numeric_limits<std::uint64_t>::max()) ++s.run.number;
  }
  /// Stores the value of the argument at `slot`, which was not given, from the environment, a file or
  /// its default: `value` parsed as `number`.
  void set_value(std::uint32_t slot, std::string_view value, std::uint64_t number,
                 ValueSource source) noexcept {
    block_->slots[slot] = Slot{{value.data(), value.size(), nullptr, 0, number},
                               0,
                               source == ValueSource::Environment ? SlotState::Environment
                               : source == ValueSource::File      ? SlotState::File
                                                                  : SlotState::Default};
  }
  /// Adds a value to the argument at `slot` after those it has, whatever they came from (the further
  /// values of a default or an environment variable split at a delimiter).
  void append_value(std::uint32_t slot, std::string_view value, std::uint64_t number) {
    add_later(slot, Run{value.data(), value.size(), nullptr, 0, number});
  }
  /// `text`, kept as long as the matches: a value that is not a word as it was given (one with the
  /// backslashes before its delimiters taken out).
  std::string_view keep_text(std::string text) {
    auto* kept = new std::string(std::move(text));
    block_->objects.adopt(kept, [](void* object) noexcept { delete static_cast<std::string*>(object); });
    return *kept;
  }
  /// Stores a further value of the argument at `slot`, whose first value a file gave (`set_value`).
  void add_file_value(std::uint32_t slot, std::string_view value, std::uint64_t number) {
    add_later(slot, Run{value.data(), value.size(), nullptr, 0, number});
  }
  /// Takes `object` over, to be freed with the matches (what their values borrow from).
  void own(void* object, void (*destroy)(void* object) noexcept) {
    (void)block_->objects.adopt(object, destroy);
  }
  /// The first object taken over with `destroy` (`own`), or null.
  void* owned(void (*destroy)(void* object) noexcept) const noexcept { return block_->objects.find(destroy); }
  /// Marks the levels from `level` down finished: from now on their absent flags and defaults read as
  /// such.
  void finish_from(std::size_t level) noexcept { block_->finished_from = static_cast<std::uint32_t>(level); }
  /// What a word was parsed into, as the run keeps it: its number, or the place of its object (which
  /// the block takes over).
  std::uint64_t keep(const ParsedValue& parsed, const ValueType& type) {
    if (parsed.object == nullptr) return parsed.number;
    return block_->objects.adopt(parsed.object, type.destroy);
  }
  /// Records `sub`, the subcommand at `index` among the deepest command's subcommands, as chosen: it
  /// becomes the deepest level, with nothing stored yet.
  void choose_subcommand(const Command& sub, std::size_t index) {
    block_->add_level(sub.name(), sub.args(), index);
  }
  // A subcommand of that name, whose arguments are `args` (an external one's).
  void choose_subcommand(std::string_view name, std::span<const Arg> args, std::size_t index) {
    block_->add_level(name, args, index);
  }

 private:
  [[gnu::noinline]] void add_later(std::uint32_t slot, const Run& run) {
    ++block_->slots[slot].later;  // (its values: `extend` counts the rest)
    block_->later.push_back(LaterRun{slot, run});
  }

  Block* block_ = nullptr;
};

/// Calls `use` with each value of `word`, a word of `arg`, which has a delimiter (Arg::value_delimiter),
/// until it returns false: the pieces of the word, each made a text of its own (kept by `out`) where
/// backslashes before a delimiter are taken out.
template <class Use>
void for_each_value(const Arg& arg, std::string_view word, MatchesWriter& out, Use&& use) {
  Pieces pieces(word, arg.value_delimiter());
  Piece piece;
  while (pieces.next(piece)) {
    const std::string_view value =
        piece.escaped ? out.keep_text(unescape(piece, arg.value_delimiter())) : piece.raw;
    if (!use(value)) return;
  }
}

inline bool MatchesWriter::add_values(std::uint32_t slot, const Arg& arg, std::string_view word,
                                      std::string_view& refused, std::string& why) {
  bool stored = true;
  for_each_value(arg, word, *this, [&](std::string_view value) {
    ParsedValue parsed;
    if (check_value(arg, value, parsed, &why) != ValueFault::None) {
      refused = value;
      stored = false;
    } else {
      add(slot, value, keep(parsed, arg.value_type()));
    }
    return stored;
  });
  return stored;
}

}  // namespace cli_parse::cmdline::detail
