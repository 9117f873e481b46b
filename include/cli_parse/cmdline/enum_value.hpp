#pragma once
// Enums as values (value_traits.hpp): a word is one of the names of a table, read as the enumerator the
// name stands for. The table is found beside the enum, by argument-dependent lookup, as a function that
// returns an array or a span of `Choice`:
//
//   namespace pkgtool {
//   enum class Color { Auto, Always, Never };
//   constexpr auto cli_parse_choices(std::type_identity<Color>) {
//     return std::to_array<cli_parse::cmdline::Choice>(
//         {{"auto", Color::Auto}, {"always", Color::Always}, {"never", Color::Never}});
//   }
//   }  // namespace pkgtool
//
// An enum without such a table is a value type too, whose names an argument is given
// (`cl::option<"color", Color>(kColors)`, `Arg::choices`).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "cli_parse/cmdline/value_traits.hpp"

namespace cli_parse::cmdline::detail {

/// An enum with a table of names beside it.
template <class E>
concept HasChoiceTable = std::is_enum_v<E> && requires {
  cli_parse_choices(std::type_identity<E>{});
};

/// The table of names of `E`, worked out once.
template <HasChoiceTable E>
inline constexpr auto kChoiceTable = cli_parse_choices(std::type_identity<E>{});

template <class E>
constexpr std::span<const Choice> choice_table() noexcept {
  if constexpr (HasChoiceTable<E>) {
    return kChoiceTable<E>;
  } else {
    return {};
  }
}

/// The enumerator a choice of `choices` stands for: its value, or else its place.
template <class E>
constexpr E enumerator(std::span<const Choice> choices, std::size_t at) noexcept {
  const Choice& choice = choices[at];
  return static_cast<E>(choice.has_value ? choice.value : static_cast<std::int64_t>(at));
}

}  // namespace cli_parse::cmdline::detail

namespace cli_parse {

template <class E>
requires std::is_enum_v<E>
struct value_traits<E> {
  static constexpr std::string_view name = cmdline::detail::type_name_of<E>();
  static constexpr cmdline::ValueStorage storage = cmdline::ValueStorage::Choice;
  static constexpr bool constant_parse = true;
  /// The names, when a table is beside the enum.
  static constexpr std::span<const cmdline::Choice> choices = cmdline::detail::choice_table<E>();
  static constexpr bool parse(std::string_view word, E& value) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (choices[i].name == word) {
        value = cmdline::detail::enumerator<E>(choices, i);
        return true;
      }
    }
    return false;
  }
  /// The name the table gives the value; a value it does not name (one made by a cast), its number.
  static void write(std::string& out, E value) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (cmdline::detail::enumerator<E>(choices, i) == value) {
        out += choices[i].name;
        return;
      }
    }
    cmdline::detail::write_number(out, static_cast<std::int64_t>(value));
  }
};

}  // namespace cli_parse
