#pragma once
// Parse errors as values.
//
// Every outcome of a parse that is not a set of matches is an `Error`: a stable kind and what the
// error is about (the commands that lead to where it happened, the word at fault, the arguments
// concerned, tips). Nothing is rendered when the error is made: its message and the text a user sees
// (for help and version requests, the help or the version) are written when they are asked for, the
// text in the style of the stream it is shown on.
//
//   auto matches = root.try_parse(words);
//   if (!matches) return cli_parse::cmdline::report_error(matches.error());   // cmdline/report.hpp
//
// An error made elsewhere (`Error::raw`) has a message of its own and no command; `format` completes it
// against the command it concerns, so that it is shown with that command's usage.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/help.hpp"

namespace cli_parse::cmdline {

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
  TooFewValues,                              ///< an argument given fewer values than it needs
  MissingRequiredArgument,                   ///< a required argument not given
  MissingSubcommand,                         ///< a command that requires a subcommand got none
  DisplayHelp,                               ///< help was asked for; the text is the help
  DisplayHelpOnMissingArgumentOrSubcommand,  ///< nothing was given; the text is the help
  DisplayVersion,                            ///< the version was asked for; the text is the version line
  InvalidFile,  ///< a file the command line reads (a configuration or response file) that cannot be read or is
                ///< not well-formed; a raw error, whose message names the file (and where in it)
};

/// The kind's name as written in code ("InvalidSubcommand").
std::string_view kind_name(ErrorKind kind) noexcept;

namespace detail {

/// A text held behind one pointer, or none: what few errors carry is kept there, so that every other
/// error stays as small, and as cheap to move, as it would be without it.
class HeldText {
 public:
  HeldText() noexcept = default;
  explicit HeldText(std::string_view text) : text_(hold(text)) {}
  HeldText(const HeldText& other) : text_(other.text_ != nullptr ? hold(*other.text_) : nullptr) {}
  HeldText(HeldText&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  HeldText& operator=(HeldText other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~HeldText() {
    if (text_ != nullptr) release(text_);
  }

  explicit operator bool() const noexcept { return text_ != nullptr; }
  const std::string& operator*() const noexcept { return *text_; }

 private:
  static std::string* hold(std::string_view text);
  static void release(std::string* text) noexcept;
  std::string* text_ = nullptr;
};

}  // namespace detail

/// Where in a file the value at fault stands ("logq.toml:3:9"), or nothing (held apart: see HeldText).
class ErrorPlace {
 public:
  ErrorPlace() noexcept = default;
  template <class Text>
  requires(std::convertible_to<const Text&, std::string_view> && !std::same_as<Text, ErrorPlace>)
      ErrorPlace(const Text& text)
      : text_(held(text)) {}

  bool empty() const noexcept { return !text_; }
  std::string_view view() const noexcept { return text_ ? std::string_view(*text_) : std::string_view(); }
  operator std::string_view() const noexcept { return view(); }
  friend bool operator==(const ErrorPlace& a, std::string_view b) noexcept { return a.view() == b; }

 private:
  static detail::HeldText held(std::string_view text) {
    return text.empty() ? detail::HeldText() : detail::HeldText(text);
  }
  detail::HeldText text_;
};

/// What an error is about. Which parts a kind uses:
///   - every kind: `path`, the commands from the root down to the one the error concerns;
///   - InvalidSubcommand, UnknownArgument, UnexpectedPositional: `word`, as typed;
///   - InvalidValue, InvalidUtf8: `args` (the argument) and `word` (its value), `env`, the environment
///     variable it came from, when it did not come from the command line, and `reason`, why the value
///     type's parse refused the word, when it said; for a value from a file, `place`, where it stands
///     ("logq.toml:3:9"), and the argument is named by its key, its long name;
///   - UnexpectedValue: `option` (the flag as typed, "--fix" or "-f") and `word` (the value given it);
///   - MissingValue: `args` (the option) and, when there is one, `word`: the next word, which was not
///     taken because it begins with a dash, and `option`, the option as typed;
///   - ArgumentRepeated: `args` (the argument); ArgumentConflict: `args` (the argument given last, then
///     the one it conflicts with); MissingRequiredArgument: `args` (every one missing), or, for a
///     requirement between arguments, `option` saying which and `args` both sides: "requires" (the
///     argument given, then those it needs), "unless" (the argument missing, then those that would
///     excuse it), "if" (the argument missing, then the one given as `word`), "one" or "any" (the
///     members of a group of which one, or at least one, is needed);
///   - TooFewValues: `args` (the argument) and `word`, how many values it was given, and `env`, the
///     environment variable that gave them, when they did not come from the command line.
/// `tips` are shown under the message, each on a line of its own.
struct ErrorContext {
  std::vector<Command> path{};
  std::optional<std::string> word{};
  std::string option{};
  std::vector<Arg> args{};
  std::vector<std::string> tips{};
  std::string env{};
  std::string reason{};
  /// DisplayHelp: the long help (`--help`, the `help` subcommand) rather than the short one (`-h`).
  bool long_help = false;
  ErrorPlace place{};
};

class Error {
 public:
  Error(ErrorKind kind, ErrorContext context) : kind_(kind), context_(std::move(context)) {}
  /// An error about the last command of `path`; the commands are copied into the context.
  Error(ErrorKind kind, CommandPath path, ErrorContext context = {});

  /// An error made outside the parser, with a message of its own (and `tips` to show under it) and no
  /// command yet.
  static Error raw(ErrorKind kind, std::string message);
  static Error raw(ErrorKind kind, std::string message, std::vector<std::string> tips);

  /// Completes an error that has no command (a raw one) against `command`, whose name is the program
  /// name: its text then ends in the command's usage line and a pointer to its help. An error that
  /// has its commands is kept as it is.
  Error& format(const Command& command) &;
  Error&& format(const Command& command) &&;
  /// Completes an error that has no command against the commands of `path`, root first: its usage is
  /// then that of the last one ("pkgtool __generate man <DIR>").
  Error& format(CommandPath path) &;
  Error&& format(CommandPath path) &&;

  ErrorKind kind() const noexcept { return kind_; }
  const ErrorContext& context() const noexcept { return context_; }
  /// Whether the error knows the commands it concerns (every error of the parser does; a raw one once
  /// formatted).
  bool is_formatted() const noexcept { return !context_.path.empty(); }

  /// One line saying what went wrong; for help and version requests, the plain help (100 columns) or
  /// the version line.
  std::string message() const;
  /// What a user sees, ending in a line break: "error: ..." with the tips, the usage and a pointer to
  /// the help, or the help or version text itself; laid out and coloured as `style` says. An error
  /// without commands shows only "error: " and its message.
  std::string render(const TextStyle& style) const;
  /// `render` in the default style: plain, 100 columns.
  std::string text() const { return render(TextStyle{}); }

  /// Help and version requests are answers, not failures: they go to standard output with status 0.
  bool is_success() const noexcept {
    return kind_ == ErrorKind::DisplayHelp || kind_ == ErrorKind::DisplayVersion;
  }
  /// 0 for help and version requests, 2 for every usage error.
  int exit_code() const noexcept { return is_success() ? 0 : 2; }

 private:
  HelpLength help_length() const noexcept {
    return context_.long_help ? HelpLength::Long : HelpLength::Short;
  }

  ErrorKind kind_;
  ErrorContext context_;
  detail::HeldText raw_message_;  // the message of a raw error
};

}  // namespace cli_parse::cmdline
