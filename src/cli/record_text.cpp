// Debug text and equality of records, from their field tables.

#include "cli_parse/cli/grammar.hpp"

namespace cli {
namespace {

template <class Union>
void write_union(std::string& out, const Union& command) {
  std::visit([&](const auto& record) { fields::write_record(out, record); }, command.value);
}

template <class Union>
bool equal_unions(const Union& a, const Union& b) {
  if (a.value.index() != b.value.index()) return false;
  return std::visit(
      [&](const auto& left) {
        return fields::equal(left, std::get<std::remove_cvref_t<decltype(left)>>(b.value));
      },
      a.value);
}

}  // namespace

void write(std::string& out, const Commands& command) { write_union(out, command); }
void write(std::string& out, const LiveCommands& command) { write_union(out, command); }

std::string debug_text(const Commands& command) { return debug::text(command); }
std::string debug_text(const LiveCommands& command) { return debug::text(command); }

bool operator==(const Commands& a, const Commands& b) { return equal_unions(a, b); }
bool operator==(const LiveCommands& a, const LiveCommands& b) { return equal_unions(a, b); }

}  // namespace cli
