#pragma once
// The typed core that both typed front ends stand on, the handles (handle.hpp) and the record layer's
// fields (record/fields.hpp): the naming scheme, and the argument a C++ type declares. A front end adds
// only how it is written (a handle's id and type, a field's member) and what a read gives.
//
//   detail::named_arg<"dry_run">(false)      // Arg("dry_run").long_name("dry-run").value_name("DRY_RUN")
//   detail::typed_arg<std::vector<std::uint32_t>>(arg, positional)   // u32 values, appended

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::cmdline::rules {

/// Whether an id has a letter or digit left once its underscores are dropped.
template <support::FixedString Id>
inline constexpr bool kNameLeft = Id.view().find_first_not_of('_') != std::string_view::npos;

/// The rule of the naming scheme (below): an id of underscores alone names nothing, which stops the
/// build here with the id named.
template <support::FixedString Id>
constexpr void a_name_is_underscores_alone() noexcept {
  static_assert(kNameLeft<Id>,
                "a_name_is_underscores_alone: an id of underscores alone gives no option and no value name "
                "once they are dropped; give the argument another id (a field, another member name)");
}

}  // namespace cli_parse::cmdline::rules

namespace cli_parse::cmdline::detail {

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

/// The type of one value: `T` of `std::optional<T>` and `std::vector<T>`.
template <class T>
struct ElementOf {
  using type = T;
};
template <class T>
struct ElementOf<std::optional<T>> {
  using type = T;
};
template <class T, class A>
struct ElementOf<std::vector<T, A>> {
  using type = T;
};

/// The names an id gives, the naming scheme in one place: the id without its leading and trailing
/// underscores, in kebab case for the long option ("dry_run" → "dry-run", "class_" → "class") and in
/// upper case for the value name ("DRY_RUN", "CLASS").
template <std::size_t N>
struct Spellings {
  std::array<char, N> long_name{};
  std::array<char, N> value_name{};
  std::size_t size = 0;
};
template <std::size_t N>
constexpr Spellings<N> spell(const char (&id)[N]) noexcept {
  const std::string_view name(id, N - 1);
  const std::size_t begin = name.find_first_not_of('_');
  Spellings<N> out;
  if (begin == std::string_view::npos) return out;
  out.size = name.find_last_not_of('_') + 1 - begin;
  for (std::size_t i = 0; i < out.size; ++i) {
    const char c = name[begin + i];
    out.long_name[i] = c == '_' ? '-' : c;
    out.value_name[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}
/// An id's spellings, kept in static storage (and checked: an id of underscores alone names nothing).
template <support::FixedString Id>
inline constexpr auto kSpellings = (rules::a_name_is_underscores_alone<Id>(), spell(Id.chars));

/// An argument named by the scheme: its id, its value name, and (unless positional) its long option.
template <support::FixedString Id>
constexpr Arg named_arg(bool positional) noexcept {
  constexpr const auto& kNames = kSpellings<Id>;
  const Arg arg = Arg(Id.view()).value_name({kNames.value_name.data(), kNames.size});
  return positional ? arg : arg.long_name({kNames.long_name.data(), kNames.size});
}

/// `arg` taking values of `T`, or for `std::vector<T>` a list of them: appended, and for a positional
/// one or more words. An enum's names are its table's (`cli_parse_choices`), unless `arg` has its own.
template <class T>
constexpr Arg typed_arg(Arg arg, bool positional) noexcept {
  using E = typename ElementOf<T>::type;
  static_assert(Value<E>,
                "a value type is text, a path, a number, bool, char, an enum, a std::chrono::duration, or a "
                "type with a cli_parse::value_traits specialisation or a cli_parse_value beside it");
  arg = arg.template value_type<E>();
  if constexpr (kIsVector<T>) {
    arg = arg.action(Action::Append);
    if (positional) arg = arg.one_or_more();
  }
  return arg;
}

/// Whether values of `T` (or of the list `T`) have names to be read from: an enum with its table.
template <class T>
inline constexpr bool kNamesKnown = !std::is_enum_v<typename ElementOf<T>::type> ||
                                    !value_type_of<typename ElementOf<T>::type>().choices.empty();

}  // namespace cli_parse::cmdline::detail
