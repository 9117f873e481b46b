#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Single-line structural "debug text" of values, e.g. `Send { target: "x", from: None }`.
///
/// Every writer appends to the caller's string. Generic code calls `write(out, value)` unqualified, so
/// a `write(std::string&, const Record&)` overload in the record's own namespace is found by
/// argument-dependent lookup and composes with optionals, vectors and StructWriter.
namespace vesk::debug {

/// Appends value as a double-quoted literal. Escapes: `"` `\` TAB LF CR NUL as `\"` `\\` `\t` `\n` `\r`
/// `\0`; non-printable characters, and Grapheme_Extend characters above U+02FF, as `\u{hex}`; bytes
/// that are not part of well-formed UTF-8 as `\xNN`. Everything else is copied unchanged.
void write(std::string& out, std::string_view value);

/// Appends value as a double-quoted literal (see the std::string_view overload).
void write(std::string& out, const std::string& value);

/// Appends value as a double-quoted literal; keeps string literals from converting to bool.
void write(std::string& out, const char* value);

/// Appends the path's native bytes as a double-quoted literal, escaped like text.
void write(std::string& out, const std::filesystem::path& path);

/// Appends `true` or `false`.
void write(std::string& out, bool value);

/// Appends value in decimal.
void write(std::string& out, std::uint64_t value);

/// Appends value in decimal.
void write(std::string& out, std::uint32_t value);

/// Appends `Some(<value>)` or `None`.
template <class T>
void write(std::string& out, const std::optional<T>& value);

/// Appends `[<item>, <item>, ...]`; `[]` when empty.
template <class T>
void write(std::string& out, const std::vector<T>& values);

/// The debug text of value as a new string.
template <class T>
std::string text(const T& value);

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
  StructWriter& field(std::string_view name, const T& value);

  /// Closes the record; appends nothing when no field was written.
  void finish();

 private:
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

template <class T>
void write(std::string& out, const std::vector<T>& values) {
  out += '[';
  bool first = true;
  for (const T& item : values) {
    if (!first) out += ", ";
    first = false;
    write(out, item);
  }
  out += ']';
}

template <class T>
std::string text(const T& value) {
  std::string out;
  write(out, value);
  return out;
}

template <class T>
StructWriter& StructWriter::field(std::string_view name, const T& value) {
  *out_ += has_fields_ ? ", " : " { ";
  has_fields_ = true;
  *out_ += name;
  *out_ += ": ";
  write(*out_, value);
  return *this;
}

}  // namespace vesk::debug
