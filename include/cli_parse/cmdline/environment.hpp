#pragma once
// Where the values of arguments that are not on the command line are looked up: the environment
// variables the declaration names (`Arg::env`, or a command's `env_prefix`), in the process's
// environment or a table of the caller's own (for tests, or a program that reads its variables
// elsewhere); then, when a parse is given files (`with_files`), what those give (file_values.hpp).
// Only the variables the declaration names are ever asked for.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace cli_parse::cmdline {

class Arg;
class Command;
class FileValues;

namespace detail {
struct OutsideValues;
extern const OutsideValues kOutsideValues;  // (command.hpp)
}  // namespace detail

class Environment {
 public:
  using Variable = std::pair<std::string_view, std::string_view>;

  /// The process's environment, read when a variable is asked for.
  static constexpr Environment process() noexcept { return Environment(); }
  /// The variables of `table` (name, value), and no other; borrowed, so it must outlive the parse's
  /// matches.
  static constexpr Environment of(std::span<const Variable> table) noexcept { return Environment(table); }

  /// This environment, with `files` asked for the values that neither the command line nor a variable
  /// gives (borrowed: it must outlive the parse's matches).
  constexpr Environment with_files(const FileValues& files) const noexcept {
    Environment copy = *this;
    copy.files_ = &files;
    copy.outside_ = &detail::kOutsideValues;
    return copy;
  }
  /// The files asked after the variables, or null.
  constexpr const FileValues* files() const noexcept { return files_; }
  /// What reads the values its files give, or null (without files).
  constexpr const detail::OutsideValues* outside_values() const noexcept { return outside_; }

  /// The value of `name`, when it is set.
  std::optional<std::string_view> get(std::string_view name) const;

 private:
  constexpr Environment() noexcept = default;
  constexpr explicit Environment(std::span<const Variable> table) noexcept
      : table_(table), own_table_(true) {}

  std::span<const Variable> table_;
  bool own_table_ = false;
  const FileValues* files_ = nullptr;
  const detail::OutsideValues* outside_ = nullptr;
};

/// The environment variable that gives `arg`, an argument of `command`, its value: its own (`Arg::env`),
/// else, for an option with a long name, the command's prefix (`Command::env_prefix`) and the long name
/// in upper case with each `-` made `_` (`LOGQ_` and `retry-delay`: `LOGQ_RETRY_DELAY`); else none
/// (empty).
std::string variable_of(const Command& command, const Arg& arg);

}  // namespace cli_parse::cmdline
