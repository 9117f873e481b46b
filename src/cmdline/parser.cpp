// Turns words into matches.
//
// One pass over the words, left to right, with the command being filled ("the level") and the
// commands that lead to it. Each word is read by its shape (lexer.hpp) and stored in the matches,
// which hold a level per command; a level is finished (validation.hpp: requirements, defaults) when a
// subcommand is entered and at the end. An error ends the pass; it records what went wrong and is
// rendered only when shown.
//
// The same walk tells completion where the words leave off (position.hpp): given a `Position` to
// fill, the parser stops at the end of the words instead of finishing the command line. That parser
// is an instance of its own (`Locating`), so a normal parse runs the same code as without it.

#include <optional>
#include <vector>

#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cli_parse/cmdline/value_check.hpp"
#include "cli_parse/support/escape.hpp"
#include "cli_parse/support/small_vector.hpp"
#include "cmdline/builtins.hpp"
#include "cmdline/defaults.hpp"
#include "cmdline/describe.hpp"
#include "cmdline/lexer.hpp"
#include "cmdline/matches_writer.hpp"
#include "cmdline/position.hpp"
#include "cmdline/suggestions.hpp"
#include "cmdline/validation.hpp"

namespace cli_parse::cmdline {
namespace detail {
namespace {

// The outcomes that end a parse (errors, help, version) are marked cold: kept out of line, they leave
// the loop over the words small.
template <bool Locating>
class Parser {
 public:
  Parser(const Command& root, std::span<const std::string_view> words,
         const Environment& environment) requires(!Locating)
      : root_(root), words_(words), environment_(&environment) {}
  Parser(const Command& root, std::span<const std::string_view> words, Position& position) requires Locating
      : root_(root),
        words_(words),
        position_(&position) {}

  // Inlined into each entry: a parse is one function, with no call between its start and its words.
  [[gnu::always_inline]] support::Expected<Matches, Error> run() {
    support::Expected<Matches, Error> result(root_);
    matches_ = &*result;
    out_ = MatchesWriter(*matches_);
    path_.push_back(&root_);
    line_rules_ = root_.has_line_rules();
    for (index_ = 1; index_ < words_.size() && !error_; ++index_) step();
    if constexpr (Locating) {
      report();
    } else if (!error_) {
      finish(path(), first_level_, *matches_, {given_.begin(), given_.size()}, words_at_level_ == 0,
             line_rules_ || environment_->files() != nullptr, *environment_, error_);
    }
    if (error_) give_error(result);
    return result;
  }

 private:
  const Command& command() const { return *path_.back(); }
  CommandPath path() const { return {path_.begin(), path_.size()}; }

  [[gnu::always_inline]] void step() {
    const std::string_view word = words_[index_];
    ++words_at_level_;
    if (rest_arg_) return extend_rest(word);
    if (escaped_) return positional(word);
    const Word w = lex(word);
    switch (w.kind) {
      case WordKind::Escape:
        // Not a word of the command line in itself: "vesk --" is "vesk" with nothing given.
        escaped_ = true;
        --words_at_level_;
        return;
      case WordKind::Long:
        return long_option(word, w);
      case WordKind::Short:
        return short_options(word, w.name);
      case WordKind::Value:
        break;
    }
    if (command().has_subcommands() && !positional_seen_) {
      if (const Command* sub = command().find_subcommand(word)) return enter(*sub);
      if (builtins::is_help_command(command(), word)) return help_subcommand();
    }
    positional(word);
  }

  // The slot of `arg`, an argument of the current command.
  std::uint32_t slot_of(const Arg& arg) const {
    return out_.deepest_slots() + static_cast<std::uint32_t>(&arg - command().args().data());
  }

  // Stores a new run of values of the argument at `slot`, given on the command line.
  void store(std::uint32_t slot, std::string_view value, std::uint64_t number,
             const std::string_view* more = nullptr) {
    out_.add(slot, value, number, more);
    given_.push_back(slot);
  }

  // --- positionals ---

  void positional(std::string_view word) {
    const Arg* arg = command().positional(next_positional_);
    if (!arg) return unexpected_positional(word);
    const std::uint32_t slot = slot_of(*arg);
    positional_seen_ = true;
    std::uint64_t number = 0;
    if (!accept(*arg, slot, word, number)) return;
    if (!arg->is_multiple()) {
      store(slot, word, number);
      ++next_positional_;
      return;
    }
    // Consecutive words of a multi-valued positional make one run, when its values are its words.
    if (open_run_ == slot && open_run_next_word_ == index_ && arg->values_are_words()) {
      out_.extend(slot);
    } else {
      open_run_ = slot;
      store(slot, word, number, words_.data() + index_ + 1);
    }
    open_run_next_word_ = index_ + 1;
    if (arg->is_rest_of_line()) {
      rest_arg_ = arg;
      rest_slot_ = slot;
    }
  }

  // After the first value of a rest-of-line positional, every word is one of its values.
  void extend_rest(std::string_view word) {
    std::uint64_t number = 0;
    if (!accept(*rest_arg_, rest_slot_, word, number)) return;
    if (rest_arg_->values_are_words()) return out_.extend(rest_slot_);
    store(rest_slot_, word, number);
  }

  // A word that begins with a dash but is a negative number, where the next positional takes signed
  // numbers and no option of that name exists ("-5", "-0.5").
  bool negative_positional(std::string_view word) const {
    const Arg* arg = command().positional(next_positional_);
    return arg != nullptr && takes_as_negative_number(*arg, word);
  }

  // Whether `word` is read as a value of `arg` although it begins with a dash: `arg` takes signed
  // numbers, `word` is one, and no option is named by the letter after its dash.
  bool takes_as_negative_number(const Arg& arg, std::string_view word) const {
    if (word.size() < 2 || word[0] != '-' || !arg.value_type().is_signed) return false;
    if (!(word[1] == '.' || (word[1] >= '0' && word[1] <= '9')) || !is_decimal_number(word)) return false;
    return find_short(word[1]).arg == nullptr;
  }

  // --- options ---

  // An option found by its name, and the slot its values go to: at the current command, or a global
  // option of a command above it.
  struct Found {
    const Arg* arg = nullptr;
    std::uint32_t slot = 0;
  };

  Found find_long(std::string_view name) const {
    if (const Arg* arg = command().find_long(name)) return {arg, slot_of(*arg)};
    return find_other(name, 0);
  }
  Found find_short(char letter) const {
    if (const Arg* arg = command().find_short(letter)) return {arg, slot_of(*arg)};
    return find_other({}, letter);
  }

  // The option `name` (or, when `name` is empty, `letter`) names by an alias at the current command,
  // or by any of its names among the global options of the commands above, the nearest first.
  [[gnu::cold]] Found find_other(std::string_view name, char letter) const {
    const auto answers = [&](const Arg& a) {
      return name.empty() ? a.answers_to(letter) : a.answers_to(name);
    };
    for (std::size_t level = path_.size(); level-- > 0;) {
      const bool current = level + 1 == path_.size();
      const auto args = path_[level]->args();
      for (std::uint32_t i = 0; i < args.size(); ++i) {
        const Arg& a = args[i];
        if ((current ? a.has_aliases() : a.is_global()) && answers(a))
          return {&a, out_.level_slots(level) + i};
      }
    }
    return {};
  }

  void long_option(std::string_view word, const Word& w) {
    const Found found = find_long(w.name);
    if (!found.arg) {
      const Arg* builtin = builtins::find_long(command(), w.name);
      if (!builtin) return unknown_argument(word, w.name);
      // Flags, like any other: "--help=1" is an error, not a request.
      if (w.value) return unexpected_value(*w.value, Spelled{w.name, 0});
      return display_builtin(*builtin);
    }
    apply_option(found, Spelled{w.name, 0}, w.value);
  }

  void short_options(std::string_view word, std::string_view letters) {
    const Command& cmd = command();
    for (std::size_t k = 0; k < letters.size(); ++k) {
      const char letter = letters[k];
      const std::string_view rest = letters.substr(k + 1);
      const Found found = find_short(letter);
      if (!found.arg) {
        if (const Arg* builtin = builtins::find_short(cmd, letter)) {
          if (rest.starts_with('=')) return unexpected_value(rest.substr(1), Spelled{{}, letter});
          return display_builtin(*builtin, /*long_form=*/false);
        }
        if (k == 0 && negative_positional(word)) return positional(word);
        const bool ascii = static_cast<unsigned char>(letter) < 0x80 && letter != '=';
        if (!ascii) return unknown_argument(word, {});
        const char spelled[] = {'-', letter};
        return unknown_argument({spelled, 2}, {});
      }
      if (found.arg->is_flag()) {
        // "-f=x" gives a flag a value; "-fx" is two options.
        if (rest.starts_with('=')) return unexpected_value(rest.substr(1), Spelled{{}, letter});
        if (!record_flag(found)) return;
        continue;
      }
      // The rest of the cluster is the value: "-mtext" or "-m=text".
      std::optional<std::string_view> inline_value;
      if (!rest.empty()) inline_value = rest.front() == '=' ? rest.substr(1) : rest;
      return apply_option(found, Spelled{{}, letter}, inline_value);
    }
  }

  void apply_option(Found found, Spelled spelled, std::optional<std::string_view> inline_value) {
    const Arg& arg = *found.arg;
    if (arg.is_flag()) {
      if (inline_value) return unexpected_value(*inline_value, spelled);
      record_flag(found);
      return;
    }
    std::string_view value;
    if (inline_value) {
      value = *inline_value;
    } else if (index_ + 1 < words_.size() && (!looks_like_option(words_[index_ + 1]) ||
                                              takes_as_negative_number(arg, words_[index_ + 1]))) {
      value = words_[++index_];
      ++words_at_level_;
    } else {
      return missing_value(arg, spelled);
    }
    std::uint64_t number = 0;
    if (!accept(arg, found.slot, value, number)) return;
    if (!admit(found)) return;
    store(found.slot, value, number);
  }

  bool record_flag(Found found) {
    if (!admit(found)) return false;
    if (found.arg->is_count() && out_.is_given(found.slot)) {
      out_.count(found.slot);
      return true;
    }
    store(found.slot, {}, 1);
    return true;
  }

  // Whether the option may be given now: not a second time, unless its values append or it counts.
  // (What it may not be given with is a matter of the whole command line: see `finish`.)
  bool admit(Found found) {
    if (out_.is_given(found.slot) && !found.arg->is_repeatable()) return repeated(*found.arg);
    return true;
  }

  // Takes `word` for `arg`, whose values go to `slot`: checks it and keeps what it parses into (plain
  // text, the most common, here), or splits it at the delimiter and stores each value; true when the
  // caller is to store it.
  bool accept(const Arg& arg, std::uint32_t slot, std::string_view word, std::uint64_t& number) {
    if (arg.is_plain_word()) [[likely]]
      return support::utf8::is_valid(word) || invalid_value(arg, word, {});
    if (arg.value_delimiter() != 0) return (store_delimited(slot, arg, word), false);
    if (arg.has_own_parse()) return check_typed(arg, word, number);
    ParsedValue parsed;
    // Completion reads a path as typed, there or not (the user may be about to make it).
    const ValueFault fault = check_value(arg, word, parsed);
    if (fault != ValueFault::None && !(Locating && fault == ValueFault::PathRefused))
      return invalid_value(arg, word, path_refusal(arg, word));
    number = parsed.number;
    return true;
  }
  // A word of an argument with a delimiter (repeatable): each of its values checked and stored in turn.
  [[gnu::noinline]] void store_delimited(std::uint32_t slot, const Arg& arg, std::string_view word) {
    std::string_view refused;
    std::string why;
    if (!out_.add_values(slot, arg, word, refused, why)) return (void)invalid_value(arg, refused, why);
    given_.push_back(slot);
  }
  // A value of a type with a parse of its own, which may say why it refuses the word.
  [[gnu::noinline]] bool check_typed(const Arg& arg, std::string_view value, std::uint64_t& number) {
    ParsedValue parsed;
    std::string why;
    if (parse_by_type(arg.value_type(), value, parsed, &why) != ValueFault::None)
      return invalid_value(arg, value, std::move(why));
    number = out_.keep(parsed, arg.value_type());
    return true;
  }

  // --- subcommands ---

  void enter(const Command& sub) {
    out_.choose_subcommand(sub, static_cast<std::size_t>(&sub - command().subcommands().data()));
    path_.push_back(&sub);
    line_rules_ = line_rules_ || sub.has_line_rules();
    if (sub.is_standalone()) [[unlikely]] {
      // The commands above are not finished (Command::standalone).
      first_level_ = path_.size() - 1;
      line_rules_ = sub.has_line_rules();
    }
    next_positional_ = 0;
    words_at_level_ = 0;
    positional_seen_ = false;
    open_run_.reset();
  }

  // "help [COMMAND]...": the help of the command that the later words name, looked up as the parse
  // looks up subcommands. `help` names itself where it is offered, and asks for its own help with
  // "--help".
  [[gnu::cold]] void help_subcommand() {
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

  // --- outcomes that end the parse ---

  [[gnu::cold]] void unexpected_positional(std::string_view word) {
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

  // A word naming no subcommand of the last command of `path`, where a subcommand was expected.
  [[gnu::cold]] void invalid_subcommand(std::string_view word, CommandPath path) {
    ErrorContext context{.word = std::string(word)};
    const std::string_view similar = closest_subcommand(*path.back(), word);
    if (!similar.empty())
      context.tips.push_back("a similar subcommand exists: '" + std::string(similar) + "'");
    fail_at(ErrorKind::InvalidSubcommand, path, std::move(context));
  }

  [[gnu::cold]] void unknown_argument(std::string_view word, std::string_view long_name) {
    ErrorContext context{.word = std::string(word)};
    if (!long_name.empty()) {
      const std::string_view similar = closest_long_option(path(), long_name);
      if (!similar.empty())
        context.tips.push_back("a similar argument exists: '--" + std::string(similar) + "'");
    }
    if (context.tips.empty() && command().positional(next_positional_)) {
      context.tips.push_back("to pass " + quote(word) + " as a value, use '-- " +
                             support::display_word(word) + "'");
    }
    fail(ErrorKind::UnknownArgument, std::move(context));
  }

  [[gnu::cold]] bool invalid_value(const Arg& arg, std::string_view value, std::string why) {
    const bool text = arg.is_plain_text();
    ErrorContext context{.word = std::string(value), .args = {arg}, .reason = std::move(why)};
    const std::string_view similar = closest_choice(arg, value);
    if (!similar.empty()) context.tips.push_back("a similar value exists: '" + std::string(similar) + "'");
    fail(text ? ErrorKind::InvalidUtf8 : ErrorKind::InvalidValue, std::move(context));
    return false;
  }

  [[gnu::cold]] void unexpected_value(std::string_view value, Spelled spelled) {
    fail(ErrorKind::UnexpectedValue, {.word = std::string(value), .option = spelled.text()});
  }

  // A word that begins with a dash is never taken as an option's value, so that a forgotten value
  // does not swallow the next option; the error says so, and how to give such a value.
  [[gnu::cold]] void missing_value(const Arg& arg, Spelled spelled) {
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

  [[gnu::cold]] bool repeated(const Arg& arg) {
    fail(ErrorKind::ArgumentRepeated, {.args = {arg}});
    return false;
  }

  // Help is long unless asked for by the short flag ("-h").
  [[gnu::cold]] void display(ErrorKind kind, CommandPath path, bool long_help = true) {
    error_.emplace(kind, path, ErrorContext{.long_help = long_help});
  }

  // A built-in flag of the current command, given by its long or short name: help or version is asked for.
  [[gnu::cold]] void display_builtin(const Arg& flag, bool long_form = true) {
    display(&flag == &builtins::kHelpFlag ? ErrorKind::DisplayHelp : ErrorKind::DisplayVersion, path(),
            long_form);
  }

  [[gnu::cold]] void fail(ErrorKind kind, ErrorContext context) { fail_at(kind, path(), std::move(context)); }

  [[gnu::cold]] void fail_at(ErrorKind kind, CommandPath path, ErrorContext context) {
    error_.emplace(kind, path, std::move(context));
  }

  // Where the walk stands at the end of the words; the help target is filled in where it is read.
  [[gnu::cold]] void report() {
    if (error_) {
      position_->failed = true;
    } else if (!position_->in_help) {
      position_->settle(path(), {given_.begin(), given_.size()}, out_, rest_arg_, next_positional_,
                        escaped_ || positional_seen_, escaped_);
    }
  }

  [[gnu::cold]] void give_error(support::Expected<Matches, Error>& result) {
    result = support::Expected<Matches, Error>(support::unexpected(std::move(*error_)));
  }

  const Command& root_;
  std::span<const std::string_view> words_;
  const Environment* environment_ = nullptr;  // where values not given are looked up (not Locating)
  Position* position_ = nullptr;              // filled instead of finishing the command line (Locating)

  Matches* matches_ = nullptr;  // the root's matches, which the levels are added to
  MatchesWriter out_;           // and their writer
  support::SmallVector<const Command*, 4> path_;
  support::SmallVector<std::uint32_t, 8> given_;  // the slots given so far, at every level, in order
  bool line_rules_ = false;      // a command entered has rules about the line as a whole (has_line_rules)
  std::size_t first_level_ = 0;  // the first level finished: the last standalone command's, or the root's
  std::optional<Error> error_;
  std::size_t index_ = 0;            // the word being read
  std::size_t words_at_level_ = 0;   // words read since the current command was entered
  std::size_t next_positional_ = 0;  // how many positionals of the current command are filled
  bool escaped_ = false;             // after "--"
  bool positional_seen_ = false;
  std::optional<std::uint32_t> open_run_;  // the slot of the multi-valued positional whose run the next
                                           // word may continue
  std::size_t open_run_next_word_ = 0;     // the word that would continue it
  const Arg* rest_arg_ = nullptr;          // the rest-of-line positional taking every later word
  std::uint32_t rest_slot_ = 0;            // and its slot
};

}  // namespace
}  // namespace detail

support::Expected<Matches, Error> Command::try_parse(std::span<const std::string_view> words) const {
  static constexpr Environment kProcess = Environment::process();
  if (const auto* read = detail::prepare(*this, checked_)) return read->parse(*this, words, kProcess);
  return detail::Parser<false>(*this, words, kProcess).run();
}

support::Expected<Matches, Error> Command::try_parse(std::span<const std::string_view> words,
                                                     const Environment& environment) const {
  if (const auto* read = detail::prepare(*this, checked_)) return read->parse(*this, words, environment);
  return detail::Parser<false>(*this, words, environment).run();
}

detail::Position detail::locate(const Command& root, std::span<const std::string_view> words) {
  Position position;
  (void)Parser<true>(root, words, position).run();
  return position;
}

}  // namespace cli_parse::cmdline
