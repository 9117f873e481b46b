#include "cli_parse/cmdline/environment.hpp"

#include <cstdlib>
#include <string>

namespace cli_parse::cmdline {

std::optional<std::string_view> Environment::get(std::string_view name) const {
  if (own_table_) {
    for (const auto& [variable, value] : table_)
      if (variable == name) return value;
    return std::nullopt;
  }
  // The declaration's view need not end in a NUL.
  const std::string terminated(name);
  const char* value = std::getenv(terminated.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

}  // namespace cli_parse::cmdline
