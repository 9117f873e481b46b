#pragma once
// What a broken rule of a declaration gives, and where the build stops for one (rules.hpp).

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace cli_parse::cmdline {

/// The first rule a declaration breaks: which rule (the name of its function in `rules`, such as
/// "two_arguments_share_a_long_option"), in which command, about which argument or name, and the place
/// of that argument among the command's (`kNoPlace` for a rule about something else). Empty when none
/// is broken.
struct Diagnostic {
  static constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);
  std::string_view problem;
  std::string_view command;
  std::string_view subject;
  std::size_t index = kNoPlace;
  constexpr bool ok() const noexcept { return problem.empty(); }
};

namespace detail {

/// The command a rule is checked in, as a rule is given it: its name; the place of the argument being
/// checked, which a broken rule reports; and whether a broken rule stops a constant evaluation (it does,
/// unless the record layer asks, which names the field itself: record/declaration.hpp).
struct RuleSite {
  std::string_view name;
  std::size_t index = Diagnostic::kNoPlace;
  bool stop = true;

  constexpr RuleSite(std::string_view command) noexcept
      : name(command) {}  // NOLINT(google-explicit-constructor)
  constexpr RuleSite(std::string_view command, bool stops) noexcept : name(command), stop(stops) {}
};

/// Reached only in a constant expression, where a call to a function that is not constexpr stops the
/// evaluation: its name heads what clang shows.
inline void declaration_breaks_a_rule() noexcept {}

/// What a rule returns when it is broken; in a constant expression, the build stops here instead.
constexpr Diagnostic broken(std::string_view rule, RuleSite command, std::string_view subject) {
  if (std::is_constant_evaluated() && command.stop) {
#if defined(__GNUC__) && !defined(__clang__)
    // GCC prints the operands of this difference, which it cannot work out for two names that are
    // not in one array: '(((const char*)"tool") - ((const char*)"beta"))'.
    (void)(command.name.data() - subject.data());
#endif
    declaration_breaks_a_rule();
  }
  return {rule, command.name, subject, command.index};
}

}  // namespace detail

}  // namespace cli_parse::cmdline
