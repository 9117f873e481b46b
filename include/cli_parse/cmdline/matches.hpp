#pragma once
// What a parse found: the values of a command's arguments, read by the argument's id or by its place
// among the command's arguments.
//
// Matches hold a slot for every argument their command declares, in declaration order: the values
// given on the command line, or the default (a flag's is false) when none was given, each kept as it
// was parsed (value_traits.hpp): a word is parsed once, when it is read from the command line, not
// again when its value is read here. Values are taken out, not copied out: `take_one` and `take_many`
// remove what they return, as does `take_subcommand`, which hands over the chosen subcommand with its
// own matches; `get_one` and `get_many` leave them. Matches borrow from the parsed words and from the
// command's declaration tables; both must outlive them.
//
// The parser fills the matches of the root level by level: the root's command first, then each
// subcommand chosen below it, all in one block that the root's matches own, so that a parse allocates
// nothing per level (and nothing at all for a command line of everyday size). The matches of a
// subcommand, once taken out, read their level of that block: like the words, the matches they were
// taken from must outlive them, and stay where they are meanwhile. Programs only read matches; the
// parser writes them through a writer of its own.
//
//   auto sub = matches.take_subcommand();                     // {"install", its place, its matches}
//   auto jobs = sub->matches.take_one<std::uint32_t>("jobs");  // std::optional<std::uint32_t>
//   auto packages = sub->matches.take_many<std::string>("packages");
//
// Asking for a type other than the declared one, or for an id or a place the command does not
// declare, is a defect of the program and throws `AccessError`. Typed handles (handle.hpp) and
// records (record/) read by place, with the type their declaration gives.

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/matches_block.hpp"
#include "cli_parse/cmdline/value_type.hpp"

namespace cli_parse::cmdline {

struct SubcommandMatches;
namespace detail {
class MatchesWriter;
}  // namespace detail

/// A value read under the wrong type, id or place: a programming error, never caused by input.
class AccessError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Where a stored value came from: the command line, an environment variable, its default, or a file
/// of the program's settings (file_values.hpp; the configuration layer says where in it).
enum class ValueSource : std::uint8_t { CommandLine, Environment, Default, File };

class Matches {
 public:
  /// Empty matches of `command`, with a block of their own: a slot for each argument, nothing stored.
  explicit Matches(const Command& command) : block_(nullptr), args_(command.args()) {
    // default-initialised: the inline room of its vectors is not zeroed
    block_ = ::new (static_cast<void*>(&own_)) detail::Block;
    block_->add_level(command.name(), command.args(), 0);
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

  // --- by id ---

  /// Whether a value is stored for `id`, given or defaulted (flags always store one).
  bool contains(std::string_view id) const;
  /// Where the value of `id` came from, if one is stored.
  std::optional<ValueSource> value_source(std::string_view id) const;
  /// Takes out the (first) value of `id`; absent when neither given nor defaulted.
  template <Value T>
  std::optional<T> take_one(std::string_view id) {
    return take_one_at<T>(place_of(id));
  }
  /// Takes out every value of `id`, in command-line order; absent when none is stored.
  template <Value T>
  std::optional<std::vector<T>> take_many(std::string_view id) {
    return take_many_at<T>(place_of(id));
  }
  /// The (first) value of `id`, left in place; absent when neither given nor defaulted (or taken out).
  template <Value T>
  std::optional<T> get_one(std::string_view id) const {
    return get_one_at<T>(place_of(id));
  }
  /// Every value of `id`, left in place, in command-line order; empty when none is stored.
  template <Value T>
  std::vector<T> get_many(std::string_view id) const {
    return get_many_at<T>(place_of(id));
  }

  // --- by place: the argument's index among `arguments()` ---

  /// The place of the argument `id`.
  std::size_t place_of(std::string_view id) const;
  std::optional<ValueSource> value_source_at(std::size_t place) const;
  template <Value T>
  std::optional<T> take_one_at(std::size_t place);
  template <Value T>
  std::optional<std::vector<T>> take_many_at(std::size_t place);
  template <Value T>
  std::optional<T> get_one_at(std::size_t place) const;
  template <Value T>
  std::vector<T> get_many_at(std::size_t place) const;

 private:
  friend struct SubcommandMatches;
  friend class detail::MatchesWriter;

  // The matches of the command at `level` of `block`, which belongs to other matches.
  Matches(detail::Block& block, std::uint32_t level) noexcept
      : block_(&block),
        args_(block.levels[level].args()),
        level_(level),
        first_slot_(block.levels[level].first_slot) {}

  bool owns_block() const noexcept { return block_ == &own_; }
  bool has_subcommand() const noexcept { return !subcommand_taken_ && level_ + 1 < block_->levels.size(); }
  const detail::Slot& slot(std::size_t place) const noexcept { return block_->slots[first_slot_ + place]; }
  detail::SlotState& state(std::size_t place) const noexcept {
    return block_->slots[first_slot_ + place].state;
  }
  // Whether `arg`, absent, reads as a value: a flag's false (or a negatable flag's default), a counting
  // flag's 0, or its default, once
  // its level is finished (matches_block.hpp).
  bool absent_reads(const Arg& arg) const noexcept {
    return (arg.has_default() || arg.is_flag()) && level_ >= block_->finished_from;
  }
  // What `arg`, absent, reads as (where `absent_reads`): false, 0, or its default.
  template <Value T, bool Take>
  T absent_value(const Arg& arg) const {
    if (arg.is_flag()) return detail::read_value<T, Take>(arg, {}, arg.flag_default(), *block_);
    const bool words = arg.is_plain_text() || arg.storage() == ValueStorage::Path;
    return detail::read_value<T, Take>(arg, arg.default_value(),
                                       words ? 0 : detail::default_number(*block_, arg), *block_);
  }
  // The argument at `place`, which must be read as a `T`: at once when it is declared so, as reads by
  // place mostly are; else by the rules of `readable`, out of line.
  template <Value T>
  const Arg& checked(std::size_t place) const {
    if (place >= args_.size() || !detail::declared_as<T>(args_[place])) [[unlikely]]
      check_readable<T>(place);
    return args_[place];
  }
  template <Value T>
  [[gnu::noinline]] void check_readable(std::size_t place) const {
    if (place >= args_.size()) no_place(place);
    if (!detail::readable<T>(args_[place])) detail::mismatch(args_[place], value_type_of<T>());
  }
  [[noreturn]] void no_place(std::size_t place) const;
  std::size_t search(std::string_view id) const;
  // Every value stored at `place`, as `T`.
  template <Value T, bool Take>
  std::vector<T> values_at(std::size_t place) const;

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

  /// The place of an external subcommand (Command::external_subcommands), whose words are the values
  /// of its `args`.
  static constexpr std::size_t kExternal = UINT32_MAX;

  std::string_view name;
  std::size_t index;
  Matches matches;

  bool is_external() const noexcept { return index == kExternal; }
};

inline std::optional<SubcommandMatches> Matches::take_subcommand() {
  if (!has_subcommand()) return std::nullopt;
  subcommand_taken_ = true;
  return std::optional<SubcommandMatches>(std::in_place, *this);
}

inline std::size_t Matches::place_of(std::string_view id) const {
  // Values are usually read in declaration order with the declaration's own id: the argument at the
  // cursor is tried first, by address; anything else takes the full search.
  if (cursor_ < args_.size()) {
    const std::string_view declared = args_[cursor_].id();
    if (declared.data() == id.data() && declared.size() == id.size()) return cursor_++;
  }
  return search(id);
}

template <Value T>
std::optional<T> Matches::take_one_at(std::size_t place) {
  const Arg& arg = checked<T>(place);
  detail::SlotState& state = this->state(place);
  if (state == detail::SlotState::Absent) {
    if (!absent_reads(arg)) return std::nullopt;
    state = detail::SlotState::Taken;
    return absent_value<T, true>(arg);
  }
  if (state == detail::SlotState::Taken) return std::nullopt;
  state = detail::SlotState::Taken;
  const detail::Slot& s = slot(place);
  return detail::read_value<T, true>(arg, s.run.first(), s.run.number, *block_);
}

template <Value T>
std::optional<T> Matches::get_one_at(std::size_t place) const {
  const Arg& arg = checked<T>(place);
  const detail::SlotState state = this->state(place);
  if (state == detail::SlotState::Absent) {
    if (!absent_reads(arg)) return std::nullopt;
    return absent_value<T, false>(arg);
  }
  if (state == detail::SlotState::Taken) return std::nullopt;
  const detail::Slot& s = slot(place);
  return detail::read_value<T, false>(arg, s.run.first(), s.run.number, *block_);
}

template <Value T, bool Take>
std::vector<T> Matches::values_at(std::size_t place) const {
  const Arg& arg = args_[place];
  const detail::Slot& first = slot(place);
  const std::uint32_t at = first_slot_ + static_cast<std::uint32_t>(place);
  std::size_t count = 1 + first.run.extra;
  if (first.later != 0) {
    for (const detail::LaterRun& r : block_->later)
      if (r.slot == at) count += 1 + r.run.extra;
  }
  std::vector<T> values;
  values.reserve(count);
  const auto append = [&](const detail::Run& run) {
    values.push_back(detail::read_value<T, Take>(arg, run.first(), run.number, *block_));
    // (Only values that are their words have further values in a run.)
    for (std::uint32_t k = 0; k < run.extra; ++k)
      values.push_back(detail::read_value<T, Take>(arg, run.more[k], 0, *block_));
  };
  append(first.run);
  if (first.later != 0) {
    for (const detail::LaterRun& r : block_->later)
      if (r.slot == at) append(r.run);
  }
  return values;
}

template <Value T>
std::optional<std::vector<T>> Matches::take_many_at(std::size_t place) {
  const Arg& arg = checked<T>(place);
  detail::SlotState& state = this->state(place);
  if (state == detail::SlotState::Absent) {
    if (!absent_reads(arg)) return std::nullopt;
    state = detail::SlotState::Taken;
    return std::optional<std::vector<T>>(std::in_place, 1, absent_value<T, true>(arg));
  }
  if (state == detail::SlotState::Taken) return std::nullopt;
  std::optional<std::vector<T>> values(std::in_place, values_at<T, true>(place));
  state = detail::SlotState::Taken;
  return values;
}

template <Value T>
std::vector<T> Matches::get_many_at(std::size_t place) const {
  const Arg& arg = checked<T>(place);
  const detail::SlotState state = this->state(place);
  if (state == detail::SlotState::Absent) {
    if (!absent_reads(arg)) return {};
    return std::vector<T>(1, absent_value<T, false>(arg));
  }
  if (state == detail::SlotState::Taken) return {};
  return values_at<T, false>(place);
}

extern template std::optional<std::vector<std::string>> Matches::take_many_at(std::size_t);
extern template std::optional<std::vector<std::string_view>> Matches::take_many_at(std::size_t);
extern template std::optional<std::vector<std::filesystem::path>> Matches::take_many_at(std::size_t);
extern template std::optional<std::vector<std::uint64_t>> Matches::take_many_at(std::size_t);
extern template std::optional<std::vector<std::uint32_t>> Matches::take_many_at(std::size_t);
extern template std::optional<std::vector<std::int64_t>> Matches::take_many_at(std::size_t);
extern template std::optional<std::vector<std::int32_t>> Matches::take_many_at(std::size_t);
extern template std::optional<std::vector<double>> Matches::take_many_at(std::size_t);

}  // namespace cli_parse::cmdline
