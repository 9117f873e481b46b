#include "cli_parse/cmdline/environment.hpp"

#include <cstdlib>
#include <string>

#include "cli_parse/cmdline/command.hpp"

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

std::string variable_of(const Command& command, const Arg& arg) {
  if (!arg.env().empty()) return std::string(arg.env());
  if (command.env_prefix().empty() || arg.long_name().empty()) return {};
  std::string name(command.env_prefix());
  for (const char c : arg.long_name())
    name += c == '-' ? '_' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return name;
}

}  // namespace cli_parse::cmdline
