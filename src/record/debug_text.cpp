#include "cli_parse/record/debug_text.hpp"

#include "cli_parse/cmdline/value_traits.hpp"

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

}  // namespace cli_parse::record
