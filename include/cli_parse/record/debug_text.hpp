#pragma once
// The one-line structural debug text of values and records, and the equality of records.
//
//   cli_parse::record::debug_text(options)
//   // Options { verbose: false, color: auto, command: Search { term: "vim", limit: None } }
//
// A record with a table (fields.hpp) is written `Name { field: value, ... }`, or `Name` alone when it
// has no fields; a set of subcommands as the record it holds; a value as its type's `value_traits` write
// it (text and paths double-quoted and escaped, an enum by its name on the command line, ...);
// `Some(...)` or `None`; `[a, b]`. Every writer appends to the caller's string. Generic code calls
// `write(out, value)` unqualified, so a `write(std::string&, const T&)` declared beside a type of the
// program's own is found by argument-dependent lookup and composes with optionals, vectors and records.
//
// `equal(a, b)`: records equal field by field (by their tables), sets when they hold the same record
// with equal values; anything else by `==`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli_parse/cmdline/value_traits.hpp"
#include "cli_parse/record/fields.hpp"

namespace cli_parse::record {

// --- values ---

/// A value, as its type's `value_traits` writes it (cmdline/value_traits.hpp): text and paths as
/// double-quoted literals (escapes: `"` `\` TAB LF CR NUL as `\"` `\\` `\t` `\n` `\r` `\0`;
/// non-printable characters, and Grapheme_Extend characters above U+02FF, as `\u{hex}`; bytes that are
/// not part of well-formed UTF-8 as `\xNN`; everything else unchanged), numbers in decimal (a floating
/// one in its shortest form that reads back the same: "2.5", "1e+300"), `true` or `false`, a character
/// single-quoted, an enum by the name its table gives it, a duration with its unit ("90s").
template <cmdline::Value T>
requires requires(std::string& out, const T& value) { value_traits<T>::write(out, value); }
void write(std::string& out, const T& value) { value_traits<T>::write(out, value); }
/// A string literal, as text (not as a truth value).
void write(std::string& out, const char* value);

/// `Some(<value>)` or `None`.
template <class T>
void write(std::string& out, const std::optional<T>& value);
/// `[<item>, <item>, ...]`; `[]` when empty.
template <class T, class A>
void write(std::string& out, const std::vector<T, A>& values);
/// A record: `Name { field: value, ... }`.
template <Described R>
void write(std::string& out, const R& record);
/// A set of subcommands: the record it holds.
template <class... R>
requires(Described<R>&&...) void write(std::string& out, const std::variant<R...>& set);
template <class... R>
void write(std::string& out, const Subcommands<R...>& set);

/// The debug text of `value` as a new string.
template <class T>
std::string debug_text(const T& value) {
  std::string out;
  write(out, value);
  return out;
}

/// Writes a record as `Name { field: value, ... }`, or just `Name` when it has no fields.
///
/// Construct it, call field() for each field in order, then finish() once.
class StructWriter {
 public:
  /// Starts a record called name; out must outlive the writer.
  StructWriter(std::string& out, std::string_view name);

  StructWriter(const StructWriter&) = delete;
  StructWriter& operator=(const StructWriter&) = delete;

  /// Appends one `name: value` field.
  template <class T>
  StructWriter& field(std::string_view name, const T& value) {
    write(name_field(name), value);
    return *this;
  }

  /// Closes the record; appends nothing when no field was written.
  void finish();

 private:
  // Appends the field's separator and `name: `, and gives the text its value follows (out of line: the
  // same for every field of every type).
  std::string& name_field(std::string_view name);

  std::string* out_;
  bool has_fields_ = false;
};

template <class T>
void write(std::string& out, const std::optional<T>& value) {
  if (!value) {
    out += "None";
    return;
  }
  out += "Some(";
  write(out, *value);
  out += ')';
}

template <class T, class A>
void write(std::string& out, const std::vector<T, A>& values) {
  out += '[';
  bool first = true;
  for (const T& item : values) {
    if (!first) out += ", ";
    first = false;
    write(out, item);
  }
  out += ']';
}

template <Described R>
void write(std::string& out, const R& record) {
  // Each name and member is a constant of the table, so the table itself is not kept in the program.
  using Def = std::remove_cvref_t<decltype(kRecord<R>)>;
  constexpr std::string_view kName = kRecord<R>.debug_name;
  StructWriter writer(out, kName);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (writer.field(detail::kFieldName<R, I>, record.*detail::kFieldMember<R, I>), ...);
  }
  (std::make_index_sequence<Def::kFieldCount>{});
  writer.finish();
}

template <class... R>
requires(Described<R>&&...) void write(std::string& out, const std::variant<R...>& set) {
  // The record held, found by its place: a table of writers, one per record of the set.
  using Writer = void (*)(std::string&, const std::variant<R...>&);
  static constexpr Writer kWriters[] = {
      [](std::string& text, const std::variant<R...>& held) { write(text, *std::get_if<R>(&held)); }...};
  if (set.valueless_by_exception()) throw std::bad_variant_access();
  kWriters[set.index()](out, set);
}

template <class... R>
void write(std::string& out, const Subcommands<R...>& set) {
  write(out, set.value);
}

// --- equality ---

template <class T>
bool equal(const T& a, const T& b);

namespace detail {

template <class R>
bool equal_records(const R& a, const R& b) {
  using Def = std::remove_cvref_t<decltype(kRecord<R>)>;
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (... && equal(a.*kFieldMember<R, I>, b.*kFieldMember<R, I>));
  }
  (std::make_index_sequence<Def::kFieldCount>{});
}

template <class Variant>
bool equal_sets(const Variant& a, const Variant& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&](const auto& left) {
        return equal_records(left, *std::get_if<std::remove_cvref_t<decltype(left)>>(&b));
      },
      a);
}

}  // namespace detail

/// Equal records, sets of subcommands, optionals and lists of them, or values.
template <class T>
bool equal(const T& a, const T& b) {
  if constexpr (Described<T>) {
    return detail::equal_records(a, b);
  } else if constexpr (detail::SetOf<T>::kIsSet) {
    return detail::equal_sets(detail::variant_of(a), detail::variant_of(b));
  } else if constexpr (detail::kIsOptional<T>) {
    return a.has_value() == b.has_value() && (!a || equal(*a, *b));
  } else if constexpr (detail::kIsVector<T>) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!equal(a[i], b[i])) return false;
    return true;
  } else {
    return a == b;
  }
}

// The writers of the usual field types, compiled once in the library (debug_text.cpp).
extern template void write(std::string&, const std::string&);
extern template void write(std::string&, const std::filesystem::path&);
extern template void write(std::string&, const bool&);
extern template void write(std::string&, const char&);
extern template void write(std::string&, const std::int32_t&);
extern template void write(std::string&, const std::uint32_t&);
extern template void write(std::string&, const std::int64_t&);
extern template void write(std::string&, const std::uint64_t&);
extern template void write(std::string&, const double&);
extern template void write(std::string&, const std::optional<std::string>&);
extern template void write(std::string&, const std::optional<std::filesystem::path>&);
extern template void write(std::string&, const std::vector<std::string>&);

}  // namespace cli_parse::record
