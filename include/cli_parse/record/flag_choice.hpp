#pragma once
// Flag choices: a record's field read from flags, one per choice of its enum (`CLI_PARSE_FLAG_CHOICE`,
// fields.hpp), of which one may be given. Here what the field is once its table is read, and the
// rules of its settings; fields.hpp makes it, declaration.hpp declares its flags and their group, and
// conversion.hpp reads the flag given.

#include <array>
#include <cstddef>
#include <string_view>

#include "cli_parse/cmdline/arg.hpp"

namespace cli_parse::record {

/// A field read from flags, one per choice of its enum, at most one given (`CLI_PARSE_FLAG_CHOICE`):
/// its member, and the flags it declares, in the order of the choices.
template <class Record, class Member, std::size_t N>
struct FlagChoiceField {
  using record_type = Record;
  using member_type = Member;
  static constexpr bool kCounting = false;
  static constexpr std::size_t kFlagCount = N;

  /// The field's name, which its group of flags is called by.
  constexpr std::string_view name() const noexcept { return name_; }

  Member Record::*member;
  std::string_view name_;
  std::array<cmdline::Arg, N> flags;
  bool required = false;  ///< one of its flags must be given
};

template <class F>
inline constexpr bool kIsFlagChoiceField = false;
template <class R, class M, std::size_t N>
inline constexpr bool kIsFlagChoiceField<FlagChoiceField<R, M, N>> = true;

namespace rules {

template <auto Member, bool Fits>
constexpr void a_flag_choice_is_held_as_an_enum() noexcept {
  static_assert(Fits, "a flag choice is held as an enum with choices, or an optional one");
}
template <auto Member, bool Fits>
constexpr void a_flag_choice_takes_a_heading_hidden_and_required_alone() noexcept {
  static_assert(Fits,
                "a flag choice takes its choices, a heading, hidden and required alone: its flags are named "
                "and helped by its choices, and none given keeps the struct's value unless one is required");
}

}  // namespace rules

namespace detail {

/// Whether the long option and value name of `s` are those the naming scheme gives its id.
constexpr bool named_by_its_id(const cmdline::detail::ArgState& s) noexcept {
  const std::size_t begin = s.id.find_first_not_of('_');
  if (begin == std::string_view::npos) return true;
  const std::string_view name = s.id.substr(begin, s.id.find_last_not_of('_') + 1 - begin);
  if (s.long_name.size() != name.size() || s.value_name.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (s.long_name[i] != (c == '_' ? '-' : c)) return false;
    if (s.value_name[i] != (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c)) return false;
  }
  return true;
}

/// Whether a flag choice's settings are its flags' alone, or its group's: its choices, heading and
/// hidden, and whether one must be given.
constexpr bool flag_choice_settings_fit(const cmdline::detail::ArgState& s) noexcept {
  return named_by_its_id(s) && s.short_name == 0 && s.required != cmdline::Required::No && !s.negatable &&
         !s.ignore_case && s.implicit_text == nullptr && !s.has_requirements && !s.last_wins &&
         s.at_once_min == 0 && s.at_once_max == 0 && s.value_names.empty() &&
         s.action == cmdline::Action::Set && !s.has_default && !s.rest_of_line && !s.global &&
         s.help.empty() && s.long_help.empty() && s.conflicts_with.empty() && s.more_conflicts.empty() &&
         s.env.empty() && s.aliases.empty() && s.visible_aliases.empty() && s.short_aliases.empty() &&
         !s.has_range && s.min_values == 0 && s.delimiter == 0 && s.path_check == cmdline::PathCheck::None &&
         !s.dash_allowed && s.hint == cmdline::ValueHint::Unset && s.completer == nullptr;
}

}  // namespace detail

}  // namespace cli_parse::record
