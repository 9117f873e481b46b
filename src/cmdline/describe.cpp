#include "cmdline/describe.hpp"

#include "cli_parse/support/escape.hpp"

namespace cli_parse::cmdline::detail {

std::string quote(std::string_view word) { return "'" + support::display_word(word) + "'"; }

std::string option_names(const Arg& arg) {
  std::string names;
  if (arg.short_name() != 0) names = {'-', arg.short_name()};
  if (!arg.long_name().empty()) {
    if (!names.empty()) names += ", ";
    names.append("--").append(arg.long_name());
  }
  return names;
}

std::string arg_help(const Arg& arg) {
  std::string text(arg.help());
  const auto fact = [&](std::string_view what, std::string_view value) {
    if (!text.empty()) text += ' ';
    text.append("[").append(what).append(": ").append(value).append("]");
  };
  if (arg.has_default() && !arg.is_flag()) fact("default", arg.default_value());
  return text;
}

}  // namespace cli_parse::cmdline::detail
