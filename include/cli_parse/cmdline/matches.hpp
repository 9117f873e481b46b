#pragma once
// What a parse found, by argument id.
//
// Matches hold a slot for every argument their command declares, in declaration order: the values
// given on the command line, or the default (a flag's is false) when none was given. Values are taken
// out, not copied out: `take_one` and `take_many` remove what they return, as does `take_subcommand`,
// which hands over the chosen subcommand with its own matches. Matches borrow from the parsed words and
// from the command's declaration tables; both must outlive them.
//
// The parser fills the matches of the root level by level: the root's command first, then each
// subcommand chosen below it, all in one block that the root's matches own, so that a parse allocates
// nothing per level (and nothing at all for a command line of everyday size). The matches of a
// subcommand, once taken out, read their level of that block: like the words, the matches they were
// taken from must outlive them, and stay where they are meanwhile.
//
//   auto sub = matches.take_subcommand();                  // {"start", its place, its own matches}
//   auto id = sub->matches.take_one<std::string>("id");    // std::optional<std::string>
//   auto period = sub->matches.take_one<std::uint64_t>("period");
//
// Asking for a type other than the declared one, or for an id the command does not declare, is a
// defect of the program and throws `AccessError`.

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/value.hpp"
#include "cli_parse/cmdline/value_parser.hpp"
#include "cli_parse/support/path.hpp"
#include "cli_parse/support/small_vector.hpp"

namespace cli_parse::cmdline {

struct SubcommandMatches;

/// A value read under the wrong type or id: a programming error, never caused by input.
class AccessError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Where a stored value came from.
enum class ValueSource : std::uint8_t { CommandLine, Environment, Default };

/// The C++ types values can be taken out as: text as `std::string` or `std::string_view` (borrowed),
/// paths as `std::filesystem::path`, numbers as `std::uint64_t`, `std::uint32_t`, `std::int64_t`,
/// `std::int32_t` or `double`, flags as `bool` (counting flags as `std::uint32_t`), the choice of an
/// argument with choices as an `enum` (the choice's value) or as text, and a type of the program's own as
/// itself (see value_parser.hpp).
template <class T>
concept Value =
    std::same_as<T, std::string> || std::same_as<T, std::string_view> ||
    std::same_as<T, std::filesystem::path> || std::same_as<T, std::uint64_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, std::int64_t> || std::same_as<T, std::int32_t> ||
    std::same_as<T, double> || std::same_as<T, bool> || std::is_enum_v<T> || UserValue<T>;

namespace detail {

/// Values of one argument that stand one after another: a first value (a word, the part of a word
/// after '=', or a default) and any further values, which are the words that follow it, so that the
/// rest of a long line is stored without copying.
///
/// Plain pointers and sizes rather than views: trivial to construct, so the inline storage of the
/// slots is not written before the parser fills it.
struct Run {
  const char* text;  ///< the first value
  std::size_t size;
  const std::string_view* more;  ///< the values after the first
  std::uint32_t extra;           ///< how many values follow the first at `more`
  std::uint64_t number;          ///< the first value parsed, for numbers and truth values

  std::string_view first() const noexcept { return {text, size}; }
};

/// How an argument's slot stands.
enum class SlotState : std::uint8_t { Absent, CommandLine, Environment, Default, Taken };

/// One argument's values: its first run, and how many later runs it has (an appending argument given
/// again further on).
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

/// What a parse stores: the commands from the root down, the slots of each in turn, and the later runs
/// of all of them.
struct Block {
  support::SmallVector<Level, 3> levels;
  support::SmallVector<Slot, 16> slots;  // room for every argument of most command lines
  std::vector<LaterRun> later;           // in command-line order
  std::uint32_t deepest = 0;             // where the slots of the last level start
};

/// The C++ type's value type, as the declaration names it.
template <class T>
constexpr ValueType type_of() noexcept {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> || std::is_enum_v<T>)
    return ValueType::Text;
  if constexpr (std::is_same_v<T, std::filesystem::path>) return ValueType::Path;
  if constexpr (std::is_same_v<T, std::uint64_t>) return ValueType::U64;
  if constexpr (std::is_same_v<T, std::uint32_t>) return ValueType::U32;
  if constexpr (std::is_same_v<T, std::int64_t>) return ValueType::I64;
  if constexpr (std::is_same_v<T, std::int32_t>) return ValueType::I32;
  if constexpr (std::is_same_v<T, double>) return ValueType::F64;
  if constexpr (std::is_same_v<T, bool>) return ValueType::Bool;
  if constexpr (UserValue<T>) return ValueType::Custom;
}

/// What a `T` must be read from beyond the value type: the parser of a type of the program's own, or
/// (for an enum) choices. Null otherwise.
template <class T>
constexpr const ValueParser* parser_of() noexcept {
  if constexpr (UserValue<T>) {
    return &kValueParser<T>;
  } else {
    return nullptr;
  }
}

/// `text`, a value of `arg`, as a `T`. `number` is its parsed form when the parser has it; the later
/// values of a run are parsed here (they were checked before).
template <class T>
T convert(const Arg& arg, std::string_view text, const std::uint64_t* number) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    return text;
  } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
    return support::path_from_word(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    return number ? *number != 0 : parse_bool(text).value_or(false);
  } else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::uint32_t>) {
    return static_cast<T>(number ? *number : parse_unsigned(text, UINT64_MAX).value_or(0));
  } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::int32_t>) {
    return static_cast<T>(number ? static_cast<std::int64_t>(*number)
                                 : parse_signed(text, INT64_MIN, INT64_MAX).value_or(0));
  } else if constexpr (std::is_same_v<T, double>) {
    return number ? std::bit_cast<double>(*number) : parse_double(text).value_or(0);
  } else if constexpr (std::is_enum_v<T>) {
    const std::uint64_t at = number ? *number : find_choice(arg.choices(), text).value_or(0);
    const Choice& choice = arg.choices()[at];
    return static_cast<T>(choice.has_value ? choice.value : static_cast<std::int64_t>(at));
  } else {
    return parse_user_value<T>(text);
  }
}

}  // namespace detail

class Matches {
 public:
  /// Empty matches of `command`, with a block of their own: a slot for each argument, nothing stored.
  explicit Matches(const Command& command) : block_(nullptr), args_(command.args()) {
    // default-initialised: the inline room of its vectors is not zeroed
    block_ = ::new (static_cast<void*>(&own_)) detail::Block;
    add_level(command, 0);
  }
  Matches(Matches&& other) noexcept;
  Matches& operator=(Matches&& other) noexcept;
  Matches(const Matches&) = delete;
  Matches& operator=(const Matches&) = delete;
  ~Matches() {
    if (owns_block()) own_.~Block();
  }

  /// The arguments of the command these matches belong to, as it declares them.
  std::span<const Arg> arguments() const noexcept { return args_; }
  /// The name of the command these matches belong to (its own name, never an alias).
  std::string_view command_name() const noexcept { return block_->levels[level_].name(); }

  /// The chosen subcommand's name, if one was given.
  std::optional<std::string_view> subcommand_name() const noexcept {
    if (!has_subcommand()) return std::nullopt;
    return block_->levels[level_ + 1].name();
  }
  /// Takes the chosen subcommand out, with its own matches (which read from these: see above).
  std::optional<SubcommandMatches> take_subcommand();  // defined below SubcommandMatches

  /// Whether a value is stored for `id`, given or defaulted (flags always store one).
  bool contains(std::string_view id) const;
  /// Where the value of `id` came from, if one is stored.
  std::optional<ValueSource> value_source(std::string_view id) const;

  /// Takes out the (first) value of `id`; absent when neither given nor defaulted.
  template <Value T>
  std::optional<T> take_one(std::string_view id);
  /// Takes out every value of `id`, in command-line order; absent when none is stored.
  template <Value T>
  std::optional<std::vector<T>> take_many(std::string_view id);
  /// The (first) value of `id`, left in place; absent when neither given nor defaulted (or taken out).
  template <Value T>
  std::optional<T> get_one(std::string_view id) const;
  /// Every value of `id`, left in place, in command-line order; empty when none is stored.
  template <Value T>
  std::vector<T> get_many(std::string_view id) const;

  // --- filled by the parser. A slot is an argument's place in the block: the first slot of its
  // command's level (`level_slots`) plus the argument's index among the command's arguments. ---

  /// The first slot of level `level` (the root is level 0).
  std::uint32_t level_slots(std::size_t level) const noexcept { return block_->levels[level].first_slot; }
  /// The first slot of the deepest level: the command chosen last.
  std::uint32_t deepest_slots() const noexcept { return block_->deepest; }
  /// How many levels there are: the root and each subcommand chosen below it.
  std::size_t levels() const noexcept { return block_->levels.size(); }
  /// Whether the argument at `slot` was given on the command line.
  bool is_given(std::uint32_t slot) const noexcept {
    return block_->slots[slot].state == detail::SlotState::CommandLine;
  }
  /// Whether anything was stored at `slot`: given, from the environment or a default.
  bool is_set(std::uint32_t slot) const noexcept {
    return block_->slots[slot].state != detail::SlotState::Absent;
  }
  /// Stores a new run of the argument at `slot` given on the command line: `value` (parsed as
  /// `number`), to be followed by the words at `more` as `extend` adds them.
  void add(std::uint32_t slot, std::string_view value, std::uint64_t number,
           const std::string_view* more = nullptr) {
    detail::Slot& s = block_->slots[slot];
    const detail::Run run{value.data(), value.size(), more, 0, number};
    if (s.state == detail::SlotState::CommandLine) return add_later(slot, run);
    s = detail::Slot{run, 0, detail::SlotState::CommandLine};
  }
  /// Adds the next word to the run of the argument at `slot` stored last.
  void extend(std::uint32_t slot) noexcept {
    detail::Slot& s = block_->slots[slot];
    // The run stored last for the slot is its first, or else the last of the later runs, which is its.
    ++(s.later == 0 ? s.run : block_->later.back().run).extra;
  }
  /// Counts one more occurrence of the counting flag at `slot`.
  void count(std::uint32_t slot) noexcept {
    detail::Slot& s = block_->slots[slot];
    if (s.state == detail::SlotState::CommandLine) {
      ++s.run.number;
    } else {
      s = detail::Slot{{nullptr, 0, nullptr, 0, 1}, 0, detail::SlotState::CommandLine};
    }
  }
  /// Stores the value of the argument at `slot`, which was not given, from the environment or its
  /// default: `value` parsed as `number`.
  void set_value(std::uint32_t slot, std::string_view value, std::uint64_t number,
                 ValueSource source) noexcept {
    block_->slots[slot] = detail::Slot{
        {value.data(), value.size(), nullptr, 0, number},
        0,
        source == ValueSource::Environment ? detail::SlotState::Environment : detail::SlotState::Default};
  }
  /// How many values the argument at `slot` was given on the command line.
  std::size_t given_count(std::uint32_t slot) const noexcept;
  /// Records `sub`, the subcommand at `index` among the deepest command's subcommands, as chosen: it
  /// becomes the deepest level, with nothing stored yet.
  void choose_subcommand(const Command& sub, std::size_t index) { add_level(sub, index); }

 private:
  friend struct SubcommandMatches;

  // The matches of the command at `level` of `block`, which belongs to other matches.
  Matches(detail::Block& block, std::uint32_t level) noexcept
      : block_(&block),
        args_(block.levels[level].args()),
        level_(level),
        first_slot_(block.levels[level].first_slot) {}

  bool owns_block() const noexcept { return block_ == &own_; }
  bool has_subcommand() const noexcept { return !subcommand_taken_ && level_ + 1 < block_->levels.size(); }
  detail::Slot& slot(std::uint32_t arg) noexcept { return block_->slots[first_slot_ + arg]; }
  const detail::Slot& slot(std::uint32_t arg) const noexcept { return block_->slots[first_slot_ + arg]; }
  void add_level(const Command& command, std::size_t index) {
    const auto args = command.args();
    detail::Block& block = *block_;
    block.deepest = static_cast<std::uint32_t>(block.slots.size());
    block.levels.push_back(detail::Level{command.name().data(), command.name().size(), args.data(),
                                         args.size(), block.deepest, static_cast<std::uint32_t>(index)});
    block.slots.resize(block.deepest + args.size());
  }
  void add_later(std::uint32_t slot, const detail::Run& run);

  // Values are usually read in declaration order with the declaration's own id, so the argument at
  // the cursor is tried first, by address; anything else takes the full search. `parser` is what a
  // value of the program's own type must have been declared with (null for the others).
  std::uint32_t index_of(std::string_view id, ValueType requested,
                         const ValueParser* parser = nullptr) const {
    if (cursor_ < args_.size()) {
      const Arg& at = args_[cursor_];
      const std::string_view declared = at.id();
      // (A value of the program's own type must be of the type it was declared with, too.)
      if (declared.data() == id.data() && declared.size() == id.size() && at.stored_type() == requested &&
          (requested != ValueType::Custom || at.value_parser() == parser)) {
        return cursor_++;
      }
    }
    return search(id, requested, parser);
  }
  std::uint32_t search(std::string_view id, ValueType requested, const ValueParser* parser) const;
  // The argument at `arg` of these matches read as an enum: it must have choices.
  void expect_choices(std::uint32_t arg) const;
  // The argument `id` read as a `T`: its index, when the declaration agrees.
  template <Value T>
  std::uint32_t checked_index(std::string_view id) const {
    const std::uint32_t arg = index_of(id, detail::type_of<T>(), detail::parser_of<T>());
    if constexpr (std::is_enum_v<T>) expect_choices(arg);
    return arg;
  }
  // Every value stored at the argument `arg`, as `T`.
  template <Value T>
  std::vector<T> values_at(std::uint32_t arg) const;

  // The block of a parse. The matches of a subcommand read the block of the matches they were taken
  // from and have none of their own: `own_` is then never made, which spares making and destroying
  // an empty block at each level of a conversion.
  union {
    detail::Block own_;
  };
  detail::Block* block_;       // the block read: `own_`, or that of the matches these were taken from
  std::span<const Arg> args_;  // this command's arguments
  std::uint32_t level_ = 0;    // this command's level in the block
  std::uint32_t first_slot_ = 0;
  bool subcommand_taken_ = false;
  mutable std::uint32_t cursor_ = 0;  // where the next lookup by id starts
};

/// A chosen subcommand: its name, its place among its parent's subcommands and its own matches.
struct SubcommandMatches {
  /// The chosen subcommand of `parent` (made by `Matches::take_subcommand`).
  explicit SubcommandMatches(Matches& parent) noexcept
      : name(parent.block_->levels[parent.level_ + 1].name()),
        index(parent.block_->levels[parent.level_ + 1].index),
        matches(*parent.block_, parent.level_ + 1) {}

  std::string_view name;
  std::size_t index;
  Matches matches;
};

inline std::optional<SubcommandMatches> Matches::take_subcommand() {
  if (!has_subcommand()) return std::nullopt;
  subcommand_taken_ = true;
  return std::optional<SubcommandMatches>(std::in_place, *this);
}

template <Value T>
std::optional<T> Matches::take_one(std::string_view id) {
  const std::uint32_t arg = checked_index<T>(id);
  detail::Slot& slot = this->slot(arg);
  if (slot.state == detail::SlotState::Absent || slot.state == detail::SlotState::Taken) return std::nullopt;
  slot.state = detail::SlotState::Taken;
  return detail::convert<T>(args_[arg], slot.run.first(), &slot.run.number);
}

template <Value T>
std::vector<T> Matches::values_at(std::uint32_t arg) const {
  const detail::Slot& first = slot(arg);
  const std::uint32_t at = first_slot_ + arg;
  std::size_t count = 1 + first.run.extra;
  if (first.later != 0) {
    for (const detail::LaterRun& r : block_->later)
      if (r.slot == at) count += 1 + r.run.extra;
  }
  std::vector<T> values;
  values.reserve(count);
  const auto append = [&](const detail::Run& run) {
    values.push_back(detail::convert<T>(args_[arg], run.first(), &run.number));
    for (std::uint32_t k = 0; k < run.extra; ++k)
      values.push_back(detail::convert<T>(args_[arg], run.more[k], nullptr));
  };
  append(first.run);
  if (first.later != 0) {
    for (const detail::LaterRun& r : block_->later)
      if (r.slot == at) append(r.run);
  }
  return values;
}

template <Value T>
std::optional<std::vector<T>> Matches::take_many(std::string_view id) {
  const std::uint32_t arg = checked_index<T>(id);
  detail::Slot& first = slot(arg);
  if (first.state == detail::SlotState::Absent || first.state == detail::SlotState::Taken)
    return std::nullopt;
  std::optional<std::vector<T>> values(std::in_place, values_at<T>(arg));
  first.state = detail::SlotState::Taken;
  return values;
}

template <Value T>
std::optional<T> Matches::get_one(std::string_view id) const {
  const std::uint32_t arg = checked_index<T>(id);
  const detail::Slot& slot = this->slot(arg);
  if (slot.state == detail::SlotState::Absent || slot.state == detail::SlotState::Taken) return std::nullopt;
  return detail::convert<T>(args_[arg], slot.run.first(), &slot.run.number);
}

template <Value T>
std::vector<T> Matches::get_many(std::string_view id) const {
  const std::uint32_t arg = checked_index<T>(id);
  const detail::Slot& first = slot(arg);
  if (first.state == detail::SlotState::Absent || first.state == detail::SlotState::Taken) return {};
  return values_at<T>(arg);
}

extern template std::optional<std::vector<std::string>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::string_view>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::filesystem::path>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::uint64_t>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::uint32_t>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<bool>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::int64_t>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::int32_t>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<double>> Matches::take_many(std::string_view);

}  // namespace cli_parse::cmdline
