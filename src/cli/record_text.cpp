// Debug text and equality of records, from their field tables.

#include "cli_parse/cli/debug_text.hpp"
#include "cli_parse/cli/grammar.hpp"

namespace vesk {
namespace {

template <class Record>
void write_record(std::string& out, const Record& record) {
  debug::StructWriter writer(out, fields::kRecord<Record>.name);
  std::apply([&](const auto&... f) { (writer.field(f.name(), record.*f.member), ...); },
             fields::kRecord<Record>.fields);
  writer.finish();
}

template <class Record>
bool equal(const Record& a, const Record& b) {
  return std::apply([&](const auto&... f) { return (... && (a.*f.member == b.*f.member)); },
                    fields::kRecord<Record>.fields);
}

template <class Union>
void write_union(std::string& out, const Union& command) {
  std::visit([&](const auto& record) { write_record(out, record); }, command.value);
}

template <class Union>
bool equal_unions(const Union& a, const Union& b) {
  if (a.value.index() != b.value.index()) return false;
  return std::visit(
      [&](const auto& left) {
        return equal(left, *std::get_if<std::remove_cvref_t<decltype(left)>>(&b.value));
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

}  // namespace vesk
