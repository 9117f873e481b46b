#include "cli_parse/record/debug_text.hpp"

#include <array>
#include <charconv>
#include <cstddef>

#include "cli_parse/support/escape.hpp"
#include "cli_parse/support/path.hpp"

namespace cli_parse::record {
namespace {

// The quotes around a text; what stands between them follows the one escape rule of
// support/escape.hpp.
void write_quoted(std::string& out, std::string_view text) {
  out += '"';
  support::write_escaped(out, text, '"');
  out += '"';
}

// `value` as `std::to_chars` writes it.
template <class T>
void write_chars(std::string& out, T value) {
  std::array<char, 32> chars{};  // 18446744073709551615 has 20 digits; the longest double 24 characters
  const auto result = std::to_chars(chars.data(), chars.data() + chars.size(), value);
  out.append(chars.data(), result.ptr);
}

}  // namespace

void write(std::string& out, std::string_view value) { write_quoted(out, value); }

void write(std::string& out, const std::string& value) { write_quoted(out, value); }

void write(std::string& out, const char* value) { write_quoted(out, value); }

// A path is shown as the word it was given as (support/path.hpp): on POSIX its bytes.
void write(std::string& out, const std::filesystem::path& path) {
  write_quoted(out, support::word_from_path(path));
}

void write(std::string& out, bool value) { out += value ? "true" : "false"; }

void write(std::string& out, std::uint64_t value) { write_chars(out, value); }

void write(std::string& out, std::uint32_t value) { write_chars(out, value); }

void write(std::string& out, std::int64_t value) { write_chars(out, value); }

void write(std::string& out, std::int32_t value) { write_chars(out, value); }

void write(std::string& out, double value) { write_chars(out, value); }

StructWriter::StructWriter(std::string& out, std::string_view name) : out_(&out) { out += name; }

void StructWriter::finish() {
  if (has_fields_) *out_ += " }";
  has_fields_ = false;
}

}  // namespace cli_parse::record
