#pragma once
// A group of a command's arguments (`Command::groups`): at most one of them, or at least one.

#include <span>
#include <string_view>

namespace cli_parse::cmdline {

/// A named set of argument ids. With `multiple` false, at most one member may be given.
struct ArgGroup {
  std::string_view name;
  std::span<const std::string_view> members;
  bool multiple = true;
  /// At least one member must be given (exactly one, where the group does not admit several).
  bool required = false;

  constexpr bool has(std::string_view id) const noexcept {
    for (std::string_view member : members)
      if (member == id) return true;
    return false;
  }
};

}  // namespace cli_parse::cmdline
