#pragma once
// The rules about how an argument's values are split, checked and completed, and their check, which
// the check of a command's arguments runs (rules.hpp says how rules are made and found).

#include <string_view>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/rule_site.hpp"

namespace cli_parse::cmdline {
namespace rules {

/// A delimiter splits a word into several values: only an appending option or a multi-valued
/// positional holds them.
constexpr Diagnostic a_delimiter_needs_several_values(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// A backslash keeps a delimiter in a value, and a delimiter that is not printable ASCII could split a
/// character of UTF-8 or pass unseen.
constexpr Diagnostic a_delimiter_is_a_backslash_or_not_printable_ascii(detail::RuleSite command,
                                                                       std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// The rest of the line is taken word for word.
constexpr Diagnostic a_rest_of_line_positional_has_a_delimiter(detail::RuleSite command,
                                                               std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// A path check (or `-` let past it) is about paths: the value must be of the path type.
constexpr Diagnostic a_path_check_needs_a_path_value(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}
/// A flag has no value for a hint or a completer to offer.
constexpr Diagnostic a_flag_has_no_value_to_complete(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}

/// Case is ignored in matching a word against choices: without choices there is nothing to match.
constexpr Diagnostic ignoring_case_needs_choices(detail::RuleSite command, std::string_view argument) {
  return detail::broken(__func__, command, argument);
}

}  // namespace rules

namespace detail {

/// The rules about the delimiter of `a`, which has one.
constexpr Diagnostic check_delimiter(RuleSite command, const Arg& a) {
  const auto d = static_cast<unsigned char>(a.value_delimiter());
  if (d < 0x20 || d >= 0x7F || d == '\\')
    return rules::a_delimiter_is_a_backslash_or_not_printable_ascii(command, a.id());
  if (a.is_flag() || (a.is_positional() ? !a.is_multiple() : a.action() != Action::Append))
    return rules::a_delimiter_needs_several_values(command, a.id());
  if (a.is_rest_of_line()) return rules::a_rest_of_line_positional_has_a_delimiter(command, a.id());
  return {};
}

/// The rules about the settings of `a`'s values: its delimiter, path check, completion and case.
constexpr Diagnostic check_value_settings(RuleSite command, const Arg& a) {
  if (a.value_delimiter() != 0)
    if (Diagnostic d = check_delimiter(command, a); !d.ok()) return d;
  if ((a.path_check() != PathCheck::None || a.allows_dash()) && a.storage() != ValueStorage::Path)
    return rules::a_path_check_needs_a_path_value(command, a.id());
  if (a.is_flag() && (a.state().hint != ValueHint::Unset || a.completer() != nullptr))
    return rules::a_flag_has_no_value_to_complete(command, a.id());
  if (a.ignores_case() && (a.choices().empty() || a.is_flag()))
    return rules::ignoring_case_needs_choices(command, a.id());
  return {};
}

}  // namespace detail
}  // namespace cli_parse::cmdline
