#include "cli_parse/record/debug_text.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli_parse/cmdline/value_traits.hpp"
#include "cli_parse/record/kept_default.hpp"

namespace cli_parse::record {

void write(std::string& out, const char* value) { value_traits<std::string>::write(out, value); }

StructWriter::StructWriter(std::string& out, std::string_view name) : out_(&out) { out += name; }

std::string& StructWriter::name_field(std::string_view name) {
  *out_ += has_fields_ ? ", " : " { ";
  has_fields_ = true;
  *out_ += name;
  *out_ += ": ";
  return *out_;
}

void StructWriter::finish() {
  if (has_fields_) *out_ += " }";
  has_fields_ = false;
}

// The writers of the usual field types (debug_text.hpp).
template void write(std::string&, const std::string&);
template void write(std::string&, const std::filesystem::path&);
template void write(std::string&, const bool&);
template void write(std::string&, const char&);
template void write(std::string&, const std::int32_t&);
template void write(std::string&, const std::uint32_t&);
template void write(std::string&, const std::int64_t&);
template void write(std::string&, const std::uint64_t&);
template void write(std::string&, const double&);
template void write(std::string&, const std::optional<std::string>&);
template void write(std::string&, const std::optional<std::filesystem::path>&);
template void write(std::string&, const std::vector<std::string>&);

}  // namespace cli_parse::record

namespace cli_parse::record::detail {

// The usual field types' words (kept_default.hpp).
template bool write_word(std::string&, const std::string&, const cmdline::Arg&);
template bool write_word(std::string&, const std::filesystem::path&, const cmdline::Arg&);
template bool write_word(std::string&, const std::optional<std::string>&, const cmdline::Arg&);
template bool write_word(std::string&, const std::optional<std::filesystem::path>&, const cmdline::Arg&);
template bool write_word(std::string&, const std::vector<std::string>&, const cmdline::Arg&);
template bool write_word(std::string&, const std::vector<std::filesystem::path>&, const cmdline::Arg&);

}  // namespace cli_parse::record::detail
