/*
 * Gives value types their printable names and turns number text into a double's bits.
 */
#include "cli_parse/cmdline/arg.hpp"

#include <bit>

#include "cli_parse/cmdline/value.hpp"

namespace cli_parse::cmdline {

std::string_view type_name(ValueType type) noexcept {
  switch (type) {
    case ValueType::Text:
      return "text";
    case ValueType::U64:
      return "u64";
    case ValueType::U32:
      return "u32";
    case ValueType::Path:
      return "path";
    case ValueType::Bool:
      return "bool";
    case ValueType::I64:
      return "i64";
    case ValueType::I32:
      return "i32";
    case ValueType::F64:
      return "f64";
    case ValueType::Custom:
      return "a type of the program's own";
  }
  // Reached only by a value that none of the cases names.
  return "unknown";
}

// On text that does not parse, bits keeps its old value; "1" gives 0x3FF0000000000000 in IEEE 754.
bool double_bits(std::string_view text, std::uint64_t& bits) noexcept {
  const auto value = parse_double(text);
  if (!value) return false;
  bits = std::bit_cast<std::uint64_t>(*value);
  return true;
}

}  // namespace cli_parse::cmdline
