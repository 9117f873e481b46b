#include "cli_parse/cmdline/error.hpp"

#include "cli_parse/cmdline/help.hpp"

namespace cmdline {

std::string_view kind_name(ErrorKind kind) noexcept {
  switch (kind) {
    case ErrorKind::InvalidValue:
      return "InvalidValue";
    case ErrorKind::InvalidUtf8:
      return "InvalidUtf8";
    case ErrorKind::UnknownArgument:
      return "UnknownArgument";
    case ErrorKind::UnexpectedPositional:
      return "UnexpectedPositional";
    case ErrorKind::InvalidSubcommand:
      return "InvalidSubcommand";
    case ErrorKind::MissingValue:
      return "MissingValue";
    case ErrorKind::UnexpectedValue:
      return "UnexpectedValue";
    case ErrorKind::ArgumentConflict:
      return "ArgumentConflict";
    case ErrorKind::ArgumentRepeated:
      return "ArgumentRepeated";
    case ErrorKind::MissingRequiredArgument:
      return "MissingRequiredArgument";
    case ErrorKind::MissingSubcommand:
      return "MissingSubcommand";
    case ErrorKind::DisplayHelp:
      return "DisplayHelp";
    case ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand:
      return "DisplayHelpOnMissingArgumentOrSubcommand";
    case ErrorKind::DisplayVersion:
      return "DisplayVersion";
  }
  return "Unknown";
}

Error Error::raw(ErrorKind kind, std::string message) {
  std::string text = "error: " + message + "\n";
  return Error(kind, std::move(message), std::move(text), false);
}

Error& Error::format(const Command& command, const TextStyle& style) & {
  if (formatted_) return *this;
  const Command* path[] = {&command};
  text_ = detail::render_error(message_, {}, path, style);
  formatted_ = true;
  return *this;
}

Error&& Error::format(const Command& command, const TextStyle& style) && {
  return std::move(format(command, style));
}

}  // namespace cmdline
