#pragma once
// The defaults a record keeps itself: a field that is not given keeps its struct's value, and help
// shows that value as its default ("[default: 4]"), written as the word that would give it: a number
// in decimal, an enum by its name, a duration with its unit ("90s"), text and paths as they are, a
// list's items between commas, an optional's value when it holds one; a type of the program's own as
// its `value_traits` write it. Nothing is shown for empty text, an empty list or an empty optional.
//
// The value is read from a record made as the conversion makes one (`Record{}`), when help is shown:
// the table needs no value of it at compile time, so a struct whose members cannot be made there (text
// and paths, with some standard libraries) keeps and shows its defaults all the same.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/value_traits.hpp"
#include "cli_parse/support/path.hpp"

namespace cli_parse::record::detail {

template <class T>
bool write_word(std::string& out, const T& value, const cmdline::Arg& arg);

template <class T>
bool write_word(std::string& out, const std::optional<T>& value, const cmdline::Arg& arg) {
  return value && write_word(out, *value, arg);
}

template <class T, class A>
bool write_word(std::string& out, const std::vector<T, A>& values, const cmdline::Arg& arg) {
  bool any = false;
  for (const T& item : values) {
    if (any) out += ", ";
    any = write_word(out, item, arg) || any;
  }
  return any;
}

template <class T>
bool write_word(std::string& out, const T& value, const cmdline::Arg& arg) {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    out += value;
    return !value.empty();
  } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
    out += support::word_from_path(value);
    return !value.empty();
  } else if constexpr (std::is_same_v<T, char>) {
    out += value;
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    // By the names the argument reads, its own or its type's.
    const auto choices = arg.choices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (cmdline::detail::enumerator<T>(choices, i) == value) {
        out += choices[i].name;
        return true;
      }
    }
    return false;
  } else if constexpr (requires { value_traits<T>::write(out, value); }) {
    value_traits<T>::write(out, value);
    return true;
  } else {
    return false;
  }
}

/// Writes the value `Record{}` holds in `Member` as help shows a default (a `cmdline::KeptDefault`).
template <class Record, auto Member>
bool write_kept_default(std::string& out, const cmdline::Arg& arg) {
  const Record record{};
  return write_word(out, record.*Member, arg);
}

// The usual field types' words, written once in the library (debug_text.cpp).
extern template bool write_word(std::string&, const std::string&, const cmdline::Arg&);
extern template bool write_word(std::string&, const std::filesystem::path&, const cmdline::Arg&);
extern template bool write_word(std::string&, const std::optional<std::string>&, const cmdline::Arg&);
extern template bool write_word(std::string&, const std::optional<std::filesystem::path>&,
                                const cmdline::Arg&);
extern template bool write_word(std::string&, const std::vector<std::string>&, const cmdline::Arg&);
extern template bool write_word(std::string&, const std::vector<std::filesystem::path>&, const cmdline::Arg&);

}  // namespace cli_parse::record::detail
