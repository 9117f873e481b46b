#pragma once
// Parse errors as values.
//
// Every outcome of a parse that is not a set of matches is an `Error`: a stable kind, a one-line
// message, and the text a user sees (for help and version requests, that text is the help or the
// version). The parser's errors come rendered; an error made elsewhere (`Error::raw`) is completed
// against the command it concerns with `format`.

#include <cstdint>
#include <string>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"

namespace cmdline {

enum class ErrorKind : std::uint8_t {
  InvalidValue,                              ///< a value that does not parse as its type, or is out of range
  InvalidUtf8,                               ///< a text value that is not valid UTF-8
  UnknownArgument,                           ///< an option the command does not declare
  UnexpectedPositional,                      ///< a positional word with no positional left to take it
  InvalidSubcommand,                         ///< a word naming no subcommand where a subcommand is expected
  MissingValue,                              ///< an option without its value
  UnexpectedValue,                           ///< a value given to a flag (`--fix=true`)
  ArgumentConflict,                          ///< two arguments that may not be given together
  ArgumentRepeated,                          ///< a single-valued argument given twice
  MissingRequiredArgument,                   ///< a required argument not given
  MissingSubcommand,                         ///< a command that requires a subcommand got none
  DisplayHelp,                               ///< help was asked for; the text is the help
  DisplayHelpOnMissingArgumentOrSubcommand,  ///< nothing was given; the text is the help
  DisplayVersion,                            ///< the version was asked for; the text is the version line
};

/// The kind's name as written in code ("InvalidSubcommand").
std::string_view kind_name(ErrorKind kind) noexcept;

class Error {
 public:
  /// An error not yet formatted for a user: kind and message only.
  static Error raw(ErrorKind kind, std::string message);

  /// Completes a raw error against `command` (whose name is the program name): the user text gets the
  /// "error: " prefix, the command's usage line and a pointer to its help. A formatted error is kept.
  Error& format(const Command& command, const TextStyle& style = {}) &;
  Error&& format(const Command& command, const TextStyle& style = {}) &&;

  ErrorKind kind() const noexcept { return kind_; }
  /// One line saying what went wrong; for help and version requests, the (plain) help or version text.
  const std::string& message() const noexcept { return message_; }
  /// What a user sees, ending in a line break: "error: ..." with usage and tips, or the help text.
  /// A raw error renders as "error: " and its message.
  const std::string& text() const noexcept { return text_; }
  bool is_formatted() const noexcept { return formatted_; }

  /// Help and version requests are answers, not failures: they go to standard output with status 0.
  bool is_success() const noexcept {
    return kind_ == ErrorKind::DisplayHelp || kind_ == ErrorKind::DisplayVersion;
  }
  /// 0 for help and version requests, 2 for every usage error.
  int exit_code() const noexcept { return is_success() ? 0 : 2; }

  // Built by the parser (detail).
  Error(ErrorKind kind, std::string message, std::string text, bool formatted)
      : kind_(kind), message_(std::move(message)), text_(std::move(text)), formatted_(formatted) {}

 private:
  ErrorKind kind_;
  std::string message_;
  std::string text_;
  bool formatted_ = false;
};

}  // namespace cmdline
