#pragma once
// Where the values of arguments declared with an environment variable (`Arg::env`) are looked up when
// they are not on the command line: the process's environment, or a table of the caller's own (for
// tests, or a program that reads its variables elsewhere). Only the variables the declaration names
// are ever asked for.

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace cli_parse::cmdline {

class Environment {
 public:
  using Variable = std::pair<std::string_view, std::string_view>;

  /// The process's environment, read when a variable is asked for.
  static constexpr Environment process() noexcept { return Environment(); }
  /// The variables of `table` (name, value), and no other; borrowed, so it must outlive the parse's
  /// matches.
  static constexpr Environment of(std::span<const Variable> table) noexcept { return Environment(table); }

  /// The value of `name`, when it is set.
  std::optional<std::string_view> get(std::string_view name) const;

 private:
  constexpr Environment() noexcept = default;
  constexpr explicit Environment(std::span<const Variable> table) noexcept
      : table_(table), own_table_(true) {}

  std::span<const Variable> table_;
  bool own_table_ = false;
};

}  // namespace cli_parse::cmdline
