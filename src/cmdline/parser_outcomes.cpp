// What ends a parse other than its matches (errors, help and version requests, where completion
// stands), and the rarer ways of reading words (several values at once, names inferred from their
// beginnings). Out of the way of the loop over the words.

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
bool Parser<Locating>::enter_default() {
  const std::uint16_t place = command().default_place();
  if (place == 0 || place >= Command::kExternal || positional_seen_) return false;  // (see the checks)
  const Command* sub = &command().subcommands()[place - 1];
  const std::size_t words = words_at_level_;
  enter(*sub);
  words_at_level_ = words;  // (the words read so far count as the default's, as it was named)
  return true;
}

template <bool Locating>
void Parser<Locating>::default_at_end() {
  if (words_.size() <= 1 && command().is_help_if_empty()) return;
  while (enter_default()) {
  }
}

template <bool Locating>
void Parser<Locating>::store_delimited(std::uint32_t slot, const Arg& arg, std::string_view word) {
  std::string_view refused;
  std::string why;
  const bool first = !out_.is_given(slot);  // (the slots given are listed once each)
  if (!out_.add_values(slot, arg, word, refused, why)) return (void)invalid_value(arg, refused, why);
  if (first) given_.push_back(slot);
}

template <bool Locating>
bool Parser<Locating>::check_typed(const Arg& arg, std::string_view value, std::uint64_t& number) {
  ParsedValue parsed;
  std::string why;
  if (parse_by_type(arg.value_type(), value, parsed, &why) != ValueFault::None)
    return invalid_value(arg, value, std::move(why));
  number = out_.keep(parsed, arg.value_type());
  return true;
}

template <bool Locating>
GnuStyle Parser<Locating>::style() const {
  GnuStyle style = GnuStyle::Off;
  for (const Command* c : path_) style = c->syntax_style() > style ? c->syntax_style() : style;
  return style;
}

template <bool Locating>
void Parser<Locating>::external(std::string_view word) {
  if (!support::utf8::is_valid(word)) return (void)invalid_value(builtins::kExternalArgs[0], word, {});
  out_.choose_subcommand(word, builtins::kExternalArgs, SubcommandMatches::kExternal);
  path_.push_back(&builtins::kExternalCommand);
  next_positional_ = 0;
  words_at_level_ = 0;
  positional_seen_ = false;
  open_run_.reset();
  arg_tables_ = nullptr;
  sub_tables_ = nullptr;
  // The words after the name are its, as they are: positionals of its level, "--" and dashes included.
  escaped_ = true;
}

template <bool Locating>
void Parser<Locating>::unexpected_positional(std::string_view word) {
  // Where no positional takes the word, it may name a subcommand by its beginning
  // (Command::infer_subcommands).
  if (command().has_subcommands() && !positional_seen_ && !escaped_ &&
      on_path(&Command::infers_subcommands) && infer_subcommand(word))
    return;
  // Or the line names no subcommand, and the word is the default one's (Command::default_subcommand).
  if (enter_default()) {
    if (const Command* sub = escaped_ ? nullptr : command().find_subcommand(word)) return enter(*sub);
    return positional(word);
  }
  if (command().takes_external_subcommands() && !positional_seen_ && !escaped_) return external(word);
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

// A long option named by the beginning of its name (`Command::infer_long_options`): the one it
// begins, or an error naming those it begins.
template <bool Locating>
void Parser<Locating>::several_values(Found found, std::string_view value, std::uint64_t number) {
  const Arg& arg = *found.arg;
  const bool words = arg.values_are_words();
  store(found.slot, value, number, words ? words_.data() + index_ + 1 : nullptr);
  std::uint32_t count = 1;
  while (count < arg.at_once_max() && index_ + 1 < words_.size() &&
         (!looks_like_option(words_[index_ + 1]) || takes_as_negative_number(arg, words_[index_ + 1]))) {
    const std::string_view next = words_[++index_];
    ++words_at_level_;
    std::uint64_t n = 0;
    if (!accept(arg, found.slot, next, n)) {
      if (error_) return;
      ++count;  // (split at its delimiter, and stored)
      continue;
    }
    if (words) {
      out_.extend(found.slot);
    } else {
      out_.add(found.slot, next, n);
    }
    ++count;
  }
  if (count < arg.at_once_min()) too_few_at_once(arg, count);
}
template <bool Locating>
void Parser<Locating>::infer_long(std::string_view word, const Word& w) {
  std::vector<std::string> names;
  Found found;
  const Arg* builtin = nullptr;
  const auto consider = [&](const Arg& a, std::uint32_t slot) {
    bool begins = !a.long_name().empty() && a.long_name().starts_with(w.name);
    for (std::string_view alias : a.visible_aliases()) begins = begins || alias.starts_with(w.name);
    if (!begins || (found.arg == &a)) return;
    names.push_back("--" + std::string(a.long_name()));
    found = {&a, slot};
  };
  for (std::size_t level = path_.size(); level-- > 0;) {
    const auto args = path_[level]->args();
    for (std::uint32_t i = 0; i < args.size(); ++i)
      if (!args[i].is_positional() && (level + 1 == path_.size() || args[i].is_global()))
        consider(args[i], out_.level_slots(level) + i);
  }
  for (const Arg& flag : builtins::flags(command())) {
    if (flag.long_name().empty() || !flag.long_name().starts_with(w.name)) continue;
    names.push_back("--" + std::string(flag.long_name()));
    builtin = builtins::find_long(command(), flag.long_name());
  }
  if (names.empty()) return no_such_argument(word, w.name);
  if (names.size() > 1) return ambiguous(ErrorKind::UnknownArgument, word, names);
  if (builtin != nullptr)
    return w.value ? unexpected_value(*w.value, Spelled{w.name, 0}) : display_builtin(*builtin);
  apply_option_apart(found, Spelled{found.arg->long_name(), 0}, w.value);
}
template <bool Locating>
void Parser<Locating>::apply_option_apart(Found found, Spelled spelled,
                                          std::optional<std::string_view> value) {
  read_option(found, spelled, value);
}
// A subcommand named by the beginning of its name or an alias (`Command::infer_subcommands`):
// entered where it is the only one; false where none begins so.
template <bool Locating>
bool Parser<Locating>::infer_subcommand(std::string_view word) {
  std::vector<std::string> names;
  const Command* chosen = nullptr;
  for (const Command& sub : command().subcommands()) {
    bool begins = sub.name().starts_with(word);
    for (std::string_view alias : sub.aliases()) begins = begins || alias.starts_with(word);
    for (std::string_view alias : sub.visible_aliases()) begins = begins || alias.starts_with(word);
    if (!begins) continue;
    names.emplace_back(sub.name());
    chosen = &sub;
  }
  if (names.empty()) return false;
  if (names.size() > 1) {
    ambiguous(ErrorKind::InvalidSubcommand, word, names);
    return true;
  }
  enter(*chosen);
  return true;
}
// A beginning of several names: the error lists them.
template <bool Locating>
void Parser<Locating>::ambiguous(ErrorKind kind, std::string_view word,
                                 const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "'" : i + 1 == names.size() ? " or '" : ", '") + names[i] + "'";
  fail(kind, {.word = std::string(word), .tips = {"it could be " + list}});
}

template <bool Locating>
void Parser<Locating>::unknown_argument(std::string_view word, std::string_view long_name) {
  // It may be an option of the default subcommand, where the line names none.
  if (!long_name.empty() && enter_default()) return long_option(word, lex(word));
  // It may name an option by its beginning (Command::infer_long_options).
  if (!long_name.empty() && on_path(&Command::infers_long_options)) return infer_long(word, lex(word));
  no_such_argument(word, long_name);
}

template <bool Locating>
void Parser<Locating>::no_such_argument(std::string_view word, std::string_view long_name) {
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
    // (getopt's "-o=x" gives "=x": there, a short option's value is joined to it)
    const bool joined = spelled.long_name.empty() && style() != GnuStyle::Off;
    context.tips.push_back("to pass " + quote(next) + " as the value, use '" + context.option +
                           (joined ? "" : "=") + support::display_word(next) + "'");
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
