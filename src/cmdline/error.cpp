// Errors put into words, when they are shown.

#include "cli_parse/cmdline/error.hpp"

#include "cli_parse/support/escape.hpp"
#include "cli_parse/support/small_vector.hpp"
#include "cmdline/describe.hpp"

namespace cli_parse::cmdline {
namespace {

using detail::quote;

// The path as the help and usage functions take it: pointers to the commands, root first.
class PathView {
 public:
  // Stores the addresses of the vector's elements, so the vector must outlive this object and must
  // not grow or be reassigned while the view is in use.
  explicit PathView(const std::vector<Command>& path) {
    for (const Command& c : path) pointers_.push_back(&c);
  }
  // The result refers to pointers_, so it is valid just as long as this PathView. A temporary
  // PathView will do when the view is used within the same full expression.
  CommandPath view() const noexcept { return {pointers_.begin(), pointers_.size()}; }

 private:
  support::SmallVector<const Command*, 4> pointers_;
};

// What the values of `arg` must be, for a message about one that is not: what the flag or the choices
// take, else the reason the value type's parse gave, else what its trait says a word must be.
std::string expected_value(const Arg& arg, const std::string& reason) {
  if (arg.action() == Action::SetTrue) return "expected true, false, 1 or 0";
  if (arg.action() == Action::Count) return "expected a whole number from 0 to " + std::to_string(UINT32_MAX);
  if (!arg.choices().empty()) {
    std::string names;
    for (const Choice& c : arg.choices()) names.append(names.empty() ? "" : ", ").append(c.name);
    return "expected one of " + names;
  }
  if (!reason.empty()) return reason;
  const ValueType& type = arg.value_type();
  if (type.expected == nullptr)
    return type.expected_text.empty() ? "not a valid value" : std::string(type.expected_text);
  std::string text;
  const Range range = arg.range();
  type.expected(type, text, arg.has_range() ? &range : nullptr);
  return text;
}

// Appends to `message` the argument whose value is at fault, quoted, and where the value came from
// when not from the command line. A file's value is named by its key (the long name), and where it
// stands.
void append_value_of(std::string& message, const ErrorContext& c) {
  const Arg& arg = c.args.at(0);
  message.append("'").append(c.place.empty() ? describe_arg(arg) : std::string(arg.long_name())).append("'");
  if (!c.env.empty()) message.append(" from the environment variable ").append(support::display_word(c.env));
  if (!c.place.empty()) message.append(" in ").append(support::display_word(c.place));
}

std::string invalid_value(const ErrorContext& c) {
  const std::string_view value = c.word ? std::string_view(*c.word) : std::string_view();
  std::string message = "invalid value " + quote(value) + " for ";
  append_value_of(message, c);
  return message.append(": ").append(expected_value(c.args.at(0), c.reason));
}

// The arguments of `args` from `from` on, quoted and parted by commas.
std::string quoted_list(const std::vector<Arg>& args, std::size_t from) {
  std::string list;
  for (std::size_t i = from; i < args.size(); ++i)
    list += (i == from ? "'" : ", '") + describe_arg(args[i]) + "'";
  return list;
}

// A requirement between arguments that the line does not meet (`option` says which: see error.hpp).
std::string unmet_requirement(const ErrorContext& c) {
  const std::string first = "the argument '" + describe_arg(c.args.at(0)) + "'";
  if (c.option == "requires") return first + " cannot be used without " + quoted_list(c.args, 1);
  if (c.option == "unless")
    return first + " is required unless " + (c.args.size() > 2 ? "one of " : "") + quoted_list(c.args, 1) +
           " is given";
  if (c.option == "if")
    return first + " is required when '" + describe_arg(c.args.at(1)) + "' is " + quote(c.word.value_or(""));
  // a group: one member at least (exactly one, where it admits a single member)
  return (c.option == "one" ? "one of the arguments " : "at least one of the arguments ") +
         quoted_list(c.args, 0) + " is required";
}

std::string missing_required(const std::vector<Arg>& args) {
  // One argument picks the singular sentence; two or more get the plural one, joined by commas in
  // the order of args.
  std::string message = args.size() == 1 ? "the following required argument was not provided: "
                                         : "the following required arguments were not provided: ";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i != 0) message += ", ";
    message += describe_arg(args[i]);
  }
  return message;
}

// The one-line message of a usage error of the parser.
std::string usage_message(ErrorKind kind, const ErrorContext& c) {
  const std::string word = c.word ? quote(*c.word) : std::string();
  const auto command = [&] { return "'" + command_line(PathView(c.path).view()) + "'"; };
  switch (kind) {
    case ErrorKind::InvalidSubcommand:
      return "unrecognized subcommand " + word + " for " + command();
    case ErrorKind::UnknownArgument:
    case ErrorKind::UnexpectedPositional:
      return "unexpected argument " + word + " for " + command();
    case ErrorKind::InvalidUtf8: {
      std::string message = "invalid UTF-8 in the value of ";
      append_value_of(message, c);
      return message.append(": ").append(word);
    }
    case ErrorKind::InvalidValue:
      return invalid_value(c);
    case ErrorKind::UnexpectedValue:
      return "unexpected value " + word + " for '" + c.option + "' found; no more were expected";
    case ErrorKind::MissingValue: {
      std::string message =
          "a value is required for '" + describe_arg(c.args.at(0)) + "' but none was supplied";
      if (c.word) message += ": the next word, " + word + ", begins with a dash";
      return message;
    }
    case ErrorKind::ArgumentRepeated:
      return "the argument '" + describe_arg(c.args.at(0)) + "' cannot be used multiple times";
    case ErrorKind::TooFewValues:
      if (c.option == "at once") {
        const Arg& a = c.args.at(0);
        const std::string needs = a.at_once_min() == a.at_once_max()
                                      ? std::to_string(a.at_once_min())
                                      : "at least " + std::to_string(a.at_once_min());
        return "the argument '" + describe_arg(a) + "' takes " + needs + " values each time, but " +
               c.word.value_or("0") + (c.word == "1" ? " was given" : " were given");
      }
      if (!c.env.empty()) {
        return "the argument '" + describe_arg(c.args.at(0)) + "' needs at least " +
               std::to_string(c.args.at(0).min_values()) + " values, but the environment variable " +
               support::display_word(c.env) + " gives " + c.word.value_or("0");
      }
      return "the argument '" + describe_arg(c.args.at(0)) + "' needs at least " +
             std::to_string(c.args.at(0).min_values()) + " values, but " + c.word.value_or("0") +
             (c.word == "1" ? " was given" : " were given");
    case ErrorKind::ArgumentConflict:
      return "the argument '" + describe_arg(c.args.at(0)) + "' cannot be used with '" +
             describe_arg(c.args.at(1)) + "'";
    case ErrorKind::MissingRequiredArgument:
      return c.option.empty() ? missing_required(c.args) : unmet_requirement(c);
    case ErrorKind::MissingSubcommand:
      return command() + " requires a subcommand but one was not provided";
    case ErrorKind::DisplayHelp:
    case ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand:
    case ErrorKind::DisplayVersion:
    case ErrorKind::InvalidFile:
      break;
  }
  return std::string(kind_name(kind));
}

}  // namespace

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
    case ErrorKind::TooFewValues:
      return "TooFewValues";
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
    case ErrorKind::InvalidFile:
      return "InvalidFile";
  }
  return "Unknown";
}

// The commands are copied into the context, so the error does not point at the caller's Command
// objects after parsing ends. Any path already in the context is replaced by the one passed.
Error::Error(ErrorKind kind, CommandPath path, ErrorContext context)
    : kind_(kind), context_(std::move(context)) {
  context_.path.clear();
  for (const Command* c : path) context_.path.push_back(*c);
}

namespace detail {

std::string* HeldText::hold(std::string_view text) { return new std::string(text); }

void HeldText::release(std::string* text) noexcept { delete text; }

}  // namespace detail

Error Error::raw(ErrorKind kind, std::string message) {
  Error error(kind, ErrorContext{});
  error.raw_message_ = detail::HeldText(message);
  return error;
}

Error Error::raw(ErrorKind kind, std::string message, std::vector<std::string> tips) {
  Error error = raw(kind, std::move(message));
  error.context_.tips = std::move(tips);
  return error;
}

Error& Error::format(const Command& command) & {
  // A path already present wins, so calling this on an error that knows its command changes
  // nothing. The path added has this one command, and the usage line shows no parents.
  if (context_.path.empty()) context_.path.push_back(command);
  return *this;
}

// The parameters are passed on with *this as an lvalue, so the call picks the & overload and does
// not recurse. The result refers to the same object, so a temporary must be used before its
// expression ends.
Error&& Error::format(const Command& command) && { return std::move(format(command)); }

Error& Error::format(CommandPath path) & {
  if (context_.path.empty()) {
    for (const Command* c : path) context_.path.push_back(*c);
  }
  return *this;
}

Error&& Error::format(CommandPath path) && { return std::move(format(path)); }

std::string Error::message() const {
  if (raw_message_) return *raw_message_;
  switch (kind_) {
    case ErrorKind::DisplayHelp:
    case ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand:
      return render_help(PathView(context_.path).view(), {}, help_length());
    case ErrorKind::DisplayVersion:
      return render_version(context_.path.back());
    default:
      return usage_message(kind_, context_);
  }
}

std::string Error::render(const TextStyle& style) const {
  if (raw_message_) return render_error(*raw_message_, context_.tips, PathView(context_.path).view(), style);
  switch (kind_) {
    case ErrorKind::DisplayHelp:
    case ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand:
      return render_help(PathView(context_.path).view(), style, help_length());
    case ErrorKind::DisplayVersion:
      return render_version(context_.path.back());
    default:
      return render_error(usage_message(kind_, context_), context_.tips, PathView(context_.path).view(),
                          style);
  }
}

}  // namespace cli_parse::cmdline
