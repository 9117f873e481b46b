#include "cli_parse/record/debug_text.hpp"

#include "cli_parse/cmdline/value_traits.hpp"

namespace cli_parse::record {

void write(std::string& out, const char* value) { value_traits<std::string>::write(out, value); }

StructWriter::StructWriter(std::string& out, std::string_view name) : out_(&out) { out += name; }

void StructWriter::finish() {
  if (has_fields_) *out_ += " }";
  has_fields_ = false;
}

}  // namespace cli_parse::record
