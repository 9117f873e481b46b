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
#include <vector>

#include "cmdline/arg.hpp"
#include "support/small_vector.hpp"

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

/// One occurrence of an argument on the command line: its first value and any further values, which
/// are consecutive words (so the rest of a long line is stored without copying). Defaults and absent
/// flags have no entry: they are worked out when taken.
struct Entry {
  std::string_view first;
  const std::string_view* more = nullptr;
  std::uint64_t number = 0;  ///< the parsed number or truth value of `first`
  std::uint32_t arg = 0;     ///< index into the command's arguments
  std::uint32_t extra = 0;   ///< how many values follow `first` at `more`
  bool taken = false;        ///< taken out of the matches
};
}  // namespace detail

struct SubcommandMatches;

class Matches {
 public:
  Matches() = default;
  Matches(std::string_view command_name, std::span<const Arg> args) noexcept
      : command_name_(command_name), args_(args) {}
  Matches(Matches&&) noexcept;
  Matches& operator=(Matches&&) noexcept;
  ~Matches();

  /// The name of the command these matches belong to (its own name, never an alias).
  std::string_view command_name() const noexcept { return command_name_; }

  /// The chosen subcommand's name, if one was given.
  std::optional<std::string_view> subcommand_name() const noexcept;
  /// Takes the chosen subcommand out, with its own matches.
  std::optional<SubcommandMatches> take_subcommand() noexcept;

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

  std::uint32_t index_of(std::string_view id, ValueType requested) const;
  detail::Entry* find_entry(std::uint32_t arg) noexcept;
  const detail::Entry* find_entry(std::uint32_t arg) const noexcept;
  /// The value an absent argument stands for: false for a flag, its default, or none.
  std::optional<std::string_view> implied_value(std::uint32_t arg) const noexcept;
  /// Whether the implied value of `arg` was taken out already.
  bool implied_taken(std::uint32_t arg) const noexcept;
  void mark_implied_taken(std::uint32_t arg);

  std::string_view command_name_;
  std::span<const Arg> args_;
  support::SmallVector<detail::Entry, 4> entries_;
  support::SmallVector<std::uint64_t, 1> implied_taken_;  // a bit per argument
  mutable std::uint32_t cursor_ = 0;  // where the next lookup by id starts: values are read in order
  std::string_view subcommand_name_;
  std::unique_ptr<Matches> subcommand_;
};

/// A chosen subcommand: its name and its own matches.
struct SubcommandMatches {
  std::string_view name;
  Matches matches;
};

extern template std::optional<std::string> Matches::take_one(std::string_view);
extern template std::optional<std::string_view> Matches::take_one(std::string_view);
extern template std::optional<std::filesystem::path> Matches::take_one(std::string_view);
extern template std::optional<std::uint64_t> Matches::take_one(std::string_view);
extern template std::optional<std::uint32_t> Matches::take_one(std::string_view);
extern template std::optional<bool> Matches::take_one(std::string_view);
extern template std::optional<std::vector<std::string>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::string_view>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::filesystem::path>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::uint64_t>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<std::uint32_t>> Matches::take_many(std::string_view);
extern template std::optional<std::vector<bool>> Matches::take_many(std::string_view);

}  // namespace cmdline
