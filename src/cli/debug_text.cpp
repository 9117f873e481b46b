#include "cli_parse/cli/debug_text.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>

#include "cli_parse/support/escape.hpp"

namespace vesk::debug {
namespace {

// The quotes around a text; what stands between them follows the one escape rule of
// support/escape.hpp.
void write_quoted(std::string& out, std::string_view text) {
  out += '"';
  cli_parse::support::write_escaped(out, text, '"');
  out += '"';
}

}  // namespace

void write(std::string& out, std::string_view value) { write_quoted(out, value); }

void write(std::string& out, const std::string& value) { write_quoted(out, value); }

void write(std::string& out, const char* value) { write_quoted(out, value); }

// POSIX paths are byte strings; their native form is exactly the bytes to show.
void write(std::string& out, const std::filesystem::path& path) { write_quoted(out, path.native()); }

void write(std::string& out, bool value) { out += value ? "true" : "false"; }

void write(std::string& out, std::uint64_t value) {
  std::array<char, 20> digits{};  // 18446744073709551615 has 20 digits
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

void write(std::string& out, std::uint32_t value) { write(out, std::uint64_t{value}); }

StructWriter::StructWriter(std::string& out, std::string_view name) : out_(&out) { out += name; }

void StructWriter::finish() {
  if (has_fields_) *out_ += " }";
  has_fields_ = false;
}

}  // namespace vesk::debug
