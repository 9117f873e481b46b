// Debug text and equality of records, from their field tables.

#include "cli/grammar.hpp"

namespace cli {

void write(std::string& out, const Commands& command) {
  std::visit([&](const auto& record) { fields::write_record(out, record); }, command.value);
}

void write(std::string& out, const LiveCommands& command) {
  std::visit([&](const auto& record) { fields::write_record(out, record); }, command.value);
}

std::string debug_text(const Commands& command) {
  std::string out;
  write(out, command);
  return out;
}

std::string debug_text(const LiveCommands& command) {
  std::string out;
  write(out, command);
  return out;
}

bool operator==(const Commands& a, const Commands& b) {
  if (a.value.index() != b.value.index()) return false;
  return std::visit(
      [&](const auto& left) {
        return fields::equal(left, std::get<std::remove_cvref_t<decltype(left)>>(b.value));
      },
      a.value);
}

bool operator==(const LiveCommands& a, const LiveCommands& b) {
  if (a.value.index() != b.value.index()) return false;
  return std::visit(
      [&](const auto& left) {
        return fields::equal(left, std::get<std::remove_cvref_t<decltype(left)>>(b.value));
      },
      a.value);
}

}  // namespace cli
