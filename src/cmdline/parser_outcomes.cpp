// What ends a parse other than its matches: errors, help and version requests, and where completion
// stands. Out of the parse's way: none of it runs for a command line that parses.

#include <string>
#include <utility>
#include <vector>

#include "cmdline/parser.hpp"

namespace cli_parse::cmdline::detail {

template <bool Locating>
void Parser<Locating>::help_subcommand() {
  std::vector<const Command*> target(path_.begin(), path_.end());
  std::vector<const Command*> help_path(path_.begin(), path_.end());
  help_path.push_back(&builtins::kHelpCommand);
  bool escaped = false;
  for (std::size_t j = index_ + 1; j < words_.size(); ++j) {
    const std::string_view word = words_[j];
    const Word w = escaped ? Word{} : lex(word);
    if (w.kind == WordKind::Escape) {
      escaped = true;
      continue;
    }
    if (w.kind == WordKind::Long || w.kind == WordKind::Short) {
      const Arg& help = builtins::kHelpFlag;
      if ((w.kind == WordKind::Long && w.name == help.long_name() && !w.value) ||
          (w.kind == WordKind::Short && w.name.size() == 1 && w.name[0] == help.short_name())) {
        return display(ErrorKind::DisplayHelp, help_path);
      }
      return fail_at(ErrorKind::UnknownArgument, help_path, {.word = std::string(word)});
    }
    const Command* sub = target.back()->find_subcommand(word);
    if (!sub && word == builtins::kHelpCommand.name() && builtins::has_help_command(*target.back()))
      sub = &builtins::kHelpCommand;
    if (!sub) return invalid_subcommand(word, target);
    target.push_back(sub);
  }
  if constexpr (Locating) {
    // The words after `help` are read: the last command they name is where completion stands.
    position_->path.assign(target.begin(), target.end());
    position_->in_help = true;
    index_ = words_.size();
    return;
  }
  display(ErrorKind::DisplayHelp, target);
}

template <bool Locating>
void Parser<Locating>::unexpected_positional(std::string_view word) {
  if (command().has_visible_subcommands() && !positional_seen_ && !escaped_)
    return invalid_subcommand(word, path());
  ErrorContext context{.word = std::string(word)};
  if (escaped_) {
    // The word may well have been meant as what it looks like; say why it was not read so.
    context.tips.push_back(quote(word) + " is taken as an argument because it comes after '--'");
    if (command().has_subcommands() && !positional_seen_ && command().find_subcommand(word))
      context.tips.push_back("to use the subcommand " + quote(word) + ", leave out the '--'");
  }
  fail(ErrorKind::UnexpectedPositional, std::move(context));
}

template <bool Locating>
void Parser<Locating>::invalid_subcommand(std::string_view word, CommandPath path) {
  ErrorContext context{.word = std::string(word)};
  const std::string_view similar = closest_subcommand(*path.back(), word);
  if (!similar.empty()) context.tips.push_back("a similar subcommand exists: '" + std::string(similar) + "'");
  fail_at(ErrorKind::InvalidSubcommand, path, std::move(context));
}

template <bool Locating>
void Parser<Locating>::unknown_argument(std::string_view word, std::string_view long_name) {
  ErrorContext context{.word = std::string(word)};
  if (!long_name.empty()) {
    const std::string_view similar = closest_long_option(path(), long_name);
    if (!similar.empty())
      context.tips.push_back("a similar argument exists: '--" + std::string(similar) + "'");
  }
  if (context.tips.empty() && positional_at(next_positional_)) {
    context.tips.push_back("to pass " + quote(word) + " as a value, use '-- " + support::display_word(word) +
                           "'");
  }
  fail(ErrorKind::UnknownArgument, std::move(context));
}

template <bool Locating>
bool Parser<Locating>::invalid_value(const Arg& arg, std::string_view value, std::string why) {
  const bool text = arg.is_plain_text();
  ErrorContext context{.word = std::string(value), .args = {arg}, .reason = std::move(why)};
  const std::string_view similar = closest_choice(arg, value);
  if (!similar.empty()) context.tips.push_back("a similar value exists: '" + std::string(similar) + "'");
  fail(text ? ErrorKind::InvalidUtf8 : ErrorKind::InvalidValue, std::move(context));
  return false;
}

template <bool Locating>
void Parser<Locating>::unexpected_value(std::string_view value, Spelled spelled) {
  fail(ErrorKind::UnexpectedValue, {.word = std::string(value), .option = spelled.text()});
}

template <bool Locating>
void Parser<Locating>::missing_value(const Arg& arg, Spelled spelled) {
  if (Locating && index_ + 1 == words_.size()) {
    // The value is the word that completion is asked about.
    position_->pending = &arg;
    return;
  }
  ErrorContext context{.option = spelled.text(), .args = {arg}};
  if (index_ + 1 < words_.size()) {
    const std::string_view next = words_[index_ + 1];
    context.word = std::string(next);
    context.tips.push_back("to pass " + quote(next) + " as the value, use '" + context.option + "=" +
                           support::display_word(next) + "'");
  }
  fail(ErrorKind::MissingValue, std::move(context));
}

template <bool Locating>
bool Parser<Locating>::repeated(const Arg& arg) {
  fail(ErrorKind::ArgumentRepeated, {.args = {arg}});
  return false;
}

template <bool Locating>
void Parser<Locating>::too_few_at_once(const Arg& arg, std::uint32_t count) {
  fail(ErrorKind::TooFewValues, {.word = std::to_string(count), .option = "at once", .args = {arg}});
}

template <bool Locating>
void Parser<Locating>::fail(ErrorKind kind, ErrorContext context) {
  fail_at(kind, path(), std::move(context));
}

template <bool Locating>
void Parser<Locating>::fail_at(ErrorKind kind, CommandPath path, ErrorContext context) {
  error_.emplace(kind, path, std::move(context));
}

template <bool Locating>
void Parser<Locating>::give_error(support::Expected<Matches, Error>& result) {
  result = support::Expected<Matches, Error>(support::unexpected(std::move(*error_)));
}

template class Parser<false>;
template class Parser<true>;

}  // namespace cli_parse::cmdline::detail
