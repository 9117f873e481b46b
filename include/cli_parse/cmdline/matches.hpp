#pragma once
// What a parse found, by argument id.
//
// Values are taken out, not copied out: `take_one` and `take_many` remove what they return, as does
// `take_subcommand`. Matches borrow from the parsed words and from the command's declaration tables;
// both must outlive them.
//
//   auto sub = matches.take_subcommand();                  // {"start", its own matches}
//   auto id = sub->matches.take_one<std::string>("id");    // std::optional<std::string>
//   auto period = sub->matches.take_one<std::uint64_t>("period");
//
// Asking for a type other than the declared one, or for an id the command does not declare, is a
// defect of the program and throws `AccessError`.

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/value.hpp"
#include "cli_parse/support/small_vector.hpp"

namespace cmdline {

/// A value read under the wrong type or id: a programming error, never caused by input.
class AccessError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Where a stored value came from.
enum class ValueSource : std::uint8_t { CommandLine, Default };

/// The C++ types values can be taken out as: text as `std::string` or `std::string_view` (borrowed),
/// paths as `std::filesystem::path`, numbers as `std::uint64_t` / `std::uint32_t`, flags as `bool`.
template <class T>
concept Value = std::same_as<T, std::string> || std::same_as<T, std::string_view> ||
    std::same_as<T, std::filesystem::path> || std::same_as<T, std::uint64_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, bool>;

namespace detail {
class Parser;
struct FreshSubcommand;

/// One occurrence of an argument on the command line: its first value and any further values, which
/// are consecutive words (so the rest of a long line is stored without copying). Defaults and absent
/// flags have no entry: they are worked out when taken.
///
/// Plain pointers and sizes rather than views, like `Level`: trivial to construct, so the inline
/// storage of every matches is left unwritten until used.
struct Entry {
  const char* text;  ///< the first value
  std::size_t size;
  const std::string_view* more;
  std::uint64_t number;  ///< the parsed number or truth value of the first value
  std::uint32_t arg;     ///< index into the command's arguments
  std::uint32_t extra;   ///< how many values follow the first at `more`
  bool taken;            ///< taken out of the matches

  std::string_view first() const noexcept { return {text, size}; }
};

/// A subcommand chosen below the command of some matches: its declaration and where its entries end
/// among the entries of those matches.
struct Level {
  const char* name_text;
  std::size_t name_size;
  const Arg* arg_table;
  std::size_t arg_count;
  std::uint32_t end;

  std::string_view name() const noexcept { return {name_text, name_size}; }
  std::span<const Arg> args() const noexcept { return {arg_table, arg_count}; }
};

/// The C++ type's value type, as the declaration names it.
template <class T>
constexpr ValueType type_of() noexcept {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) return ValueType::Text;
  if constexpr (std::is_same_v<T, std::filesystem::path>) return ValueType::Path;
  if constexpr (std::is_same_v<T, std::uint64_t>) return ValueType::U64;
  if constexpr (std::is_same_v<T, std::uint32_t>) return ValueType::U32;
  if constexpr (std::is_same_v<T, bool>) return ValueType::Bool;
}

/// `text` as a `T`. `number` is its parsed form when the parser already has it; later values of a
/// multi-valued argument and defaults are parsed here (they were checked before).
template <class T>
T convert(std::string_view text, const std::uint64_t* number) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    return text;
  } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
    return std::filesystem::path(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    return number ? *number != 0 : parse_bool(text).value_or(false);
  } else {
    return static_cast<T>(number ? *number : parse_unsigned(text, UINT64_MAX).value_or(0));
  }
}
}  // namespace detail

struct SubcommandMatches;

class Matches {
 public:
  // Provided rather than defaulted, so that value-initialisation does not zero the inline storage.
  Matches() noexcept {}  // NOLINT(modernize-use-equals-default)
  Matches(std::string_view command_name, std::span<const Arg> args) noexcept
      : command_name_(command_name), args_(args) {}
  Matches(Matches&&) noexcept;
  Matches& operator=(Matches&&) noexcept;
  ~Matches();

  /// The name of the command these matches belong to (its own name, never an alias).
  std::string_view command_name() const noexcept { return command_name_; }

  /// The chosen subcommand's name, if one was given.
  std::optional<std::string_view> subcommand_name() const noexcept {
    if (below_.empty()) return std::nullopt;
    return below_[0].name();
  }
  /// Takes the chosen subcommand out, with its own matches.
  std::optional<SubcommandMatches> take_subcommand();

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

 private:
  friend class detail::Parser;
  friend struct detail::FreshSubcommand;

  // Values are usually read in declaration order with the declaration's own id, so the argument at
  // the cursor is tried first, by address; anything else takes the full search.
  std::uint32_t index_of(std::string_view id, ValueType requested) const {
    if (cursor_ < args_.size()) {
      const std::string_view declared = args_[cursor_].id();
      if (declared.data() == id.data() && declared.size() == id.size() &&
          args_[cursor_].stored_type() == requested) {
        return cursor_++;
      }
    }
    return search(id, requested);
  }
  std::uint32_t search(std::string_view id, ValueType requested) const;
  std::optional<SubcommandMatches> take_chosen_subcommand();

  detail::Entry* find_entry(std::uint32_t arg) noexcept {
    for (std::uint32_t i = 0; i < own_end_; ++i)
      if (entries_[i].arg == arg) return &entries_[i];
    return nullptr;
  }
  const detail::Entry* find_entry(std::uint32_t arg) const noexcept {
    for (std::uint32_t i = 0; i < own_end_; ++i)
      if (entries_[i].arg == arg) return &entries_[i];
    return nullptr;
  }

  /// Whether the implied value of `arg` (false for a flag, or its default) was taken out already.
  bool implied_taken(std::uint32_t arg) const noexcept {
    if (arg < 64) return ((implied_taken_ >> arg) & 1U) != 0;
    return implied_taken_more_ && ((implied_taken_more_[arg / 64 - 1] >> (arg % 64)) & 1U) != 0;
  }
  void mark_implied_taken(std::uint32_t arg) {
    if (arg < 64) {
      implied_taken_ |= std::uint64_t{1} << arg;
    } else {
      mark_implied_taken_beyond_64(arg);
    }
  }
  void mark_implied_taken_beyond_64(std::uint32_t arg);

  std::string_view command_name_;
  std::span<const Arg> args_;
  // The entries of this command, then those of each level below it in turn: a parse fills them in
  // that order, and the chain of chosen subcommands lives in the same two blocks, with no allocation
  // per level.
  support::SmallVector<detail::Entry, 8> entries_;  // room for every option of most commands
  support::SmallVector<detail::Level, 2> below_;
  std::uint32_t own_end_ = 0;                            // this command's entries are entries_[0, own_end_)
  mutable std::uint32_t cursor_ = 0;                     // where the next lookup by id starts
  std::uint64_t implied_taken_ = 0;                      // a bit per argument, for the first 64
  std::unique_ptr<std::uint64_t[]> implied_taken_more_;  // the bits of any further arguments
};

/// A chosen subcommand: its name and its own matches.
struct SubcommandMatches {
  std::string_view name;
  Matches matches;
};

namespace detail {
/// Empty matches of a command, made where they are converted to (inside a result or an optional),
/// so that they are never moved.
struct FreshMatches {
  std::string_view name;
  std::span<const Arg> args;
  operator Matches() const noexcept { return Matches(name, args); }  // NOLINT(google-explicit-constructor)
};

}  // namespace detail

template <Value T>
std::optional<T> Matches::take_one(std::string_view id) {
  const std::uint32_t arg = index_of(id, detail::type_of<T>());
  detail::Entry* first = find_entry(arg);
  if (!first) {
    if (implied_taken(arg)) return std::nullopt;
    const Arg& a = args_[arg];
    if (a.is_flag()) {  // then T is bool
      mark_implied_taken(arg);
      return T{};
    }
    if (!a.has_default()) return std::nullopt;
    mark_implied_taken(arg);
    return detail::convert<T>(a.default_value(), nullptr);
  }
  if (first->taken) return std::nullopt;
  std::optional<T> value(detail::convert<T>(first->first(), &first->number));
  first->taken = true;
  for (detail::Entry* e = first + 1; e != entries_.begin() + own_end_; ++e)
    if (e->arg == arg) e->taken = true;
  return value;
}

extern template std::optional<std::vector<std::string>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::string_view>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::filesystem::path>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::uint64_t>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::uint32_t>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<bool>> Matches::take_many(std::string_view);

}  // namespace cmdline
