#pragma once
// Turns words into matches: the parser, whose walk over the words is here, inline, and whose outcomes
// that end a parse (errors, help, version) are out of line, in parser_outcomes.cpp.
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
#include "cmdline/lookup.hpp"
#include "cmdline/matches_writer.hpp"
#include "cmdline/position.hpp"
#include "cmdline/suggestions.hpp"
#include "cmdline/validation.hpp"

namespace cli_parse::cmdline::detail {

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
    if (root_.has_many_names()) [[unlikely]]
      find_tables(root_);
    line_rules_ = root_.has_line_rules();
    for (index_ = 1; index_ < words_.size() && !error_; ++index_) step();
    if (command().default_place() != 0 && !Locating) [[unlikely]]
      default_at_end();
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
      if (const Command* sub = find_subcommand(word)) return enter(*sub);
      if (builtins::is_help_command(command(), word)) return help_subcommand();
    }
    positional(word);
  }

  // --- lookups in the current command: in order, or in tables where it has many names (lookup.hpp) ---

  // The tables of `command`'s arguments and subcommands, where it has many (made once, out of line).
  [[gnu::always_inline]] void find_tables(const Command& command) {
    arg_tables_ = index_of(command.args(), command.keeps_arg_names());
    sub_tables_ = index_of(command.subcommands(), command.keeps_subcommand_names());
  }

  [[gnu::always_inline]] const Command* find_subcommand(std::string_view word) const {
    if (sub_tables_ != nullptr) [[unlikely]] {
      const std::uint32_t place = sub_tables_->find(word);
      return place == NameIndex::kNone ? nullptr : &command().subcommands()[place];
    }
    return command().find_subcommand(word);
  }
  // The `n`th positional of the current command, or null.
  const Arg* positional_at(std::size_t n) const {
    if (arg_tables_ != nullptr) [[unlikely]] {
      const std::uint32_t place = arg_tables_->positional(n);
      return place == NameIndex::kNone ? nullptr : &command().args()[place];
    }
    return command().positional(n);
  }

  // The slot of `arg`, an argument of the current command.
  std::uint32_t slot_of(const Arg& arg) const {
    return out_.deepest_slots() + static_cast<std::uint32_t>(&arg - command().args().data());
  }

  // Stores a new run of values of the argument at `slot`, given on the command line.
  void store(std::uint32_t slot, std::string_view value, std::uint64_t number,
             const std::string_view* more = nullptr) {
    if (out_.add(slot, value, number, more)) given_.push_back(slot);
  }

  // --- positionals ---

  void positional(std::string_view word) {
    const Arg* arg = positional_at(next_positional_);
    if (!arg) return unexpected_positional(word);
    const std::uint32_t slot = slot_of(*arg);
    positional_seen_ = true;
    if (command().syntax_style() == GnuStyle::StopAtFirstOperand) [[unlikely]]
      escaped_ = true;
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

  // After the first value of a rest-of-line positional, every word is one of its values (plain text first).
  [[gnu::always_inline]] void extend_rest(std::string_view word) {
    if (rest_arg_->is_plain_word()) [[likely]] {
      if (!support::utf8::is_valid(word)) return (void)invalid_value(*rest_arg_, word, {});
      return out_.extend(rest_slot_);
    }
    std::uint64_t number = 0;
    if (!accept(*rest_arg_, rest_slot_, word, number)) return;
    if (rest_arg_->values_are_words()) return out_.extend(rest_slot_);
    store(rest_slot_, word, number);
  }

  // A word that begins with a dash but is a negative number, where the next positional takes signed
  // numbers and no option of that name exists ("-5", "-0.5").
  bool negative_positional(std::string_view word) const {
    const Arg* arg = positional_at(next_positional_);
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
    if (arg_tables_ != nullptr) [[unlikely]]
      return find_in_tables(name, 0);
    if (const Arg* arg = command().find_long(name)) return {arg, slot_of(*arg)};
    return find_other(name, 0);
  }
  Found find_short(char letter) const {
    if (arg_tables_ != nullptr) [[unlikely]]
      return find_in_tables({}, letter);
    if (const Arg* arg = command().find_short(letter)) return {arg, slot_of(*arg)};
    return find_other({}, letter);
  }
  // `find_long` (or, when `name` is empty, `find_short`) in the current command's tables, which hold
  // its aliases too.
  [[gnu::noinline]] Found find_in_tables(std::string_view name, char letter) const {
    const std::uint32_t place = name.empty() ? arg_tables_->find_short(letter) : arg_tables_->find_long(name);
    if (place != NameIndex::kNone) return {&command().args()[place], out_.deepest_slots() + place};
    return find_other(name, letter);
  }

  // The option `name` (or, when `name` is empty, `letter`) names by an alias at the current command
  // (unless it is large: its tables held them), or by any of its names among the global options of the
  // commands above, the nearest first.
  [[gnu::cold]] Found find_other(std::string_view name, char letter) const {
    const auto answers = [&](const Arg& a) {
      return name.empty() ? a.answers_to(letter) : a.answers_to(name);
    };
    for (std::size_t level = path_.size(); level-- > 0;) {
      const bool current = level + 1 == path_.size();
      const Command& cmd = *path_[level];
      if (const ArgTableIndex* tables = index_of(cmd.args(), cmd.keeps_arg_names())) {
        if (current) continue;
        const std::uint32_t i = name.empty() ? tables->find_short(letter) : tables->find_long(name);
        if (i != NameIndex::kNone && cmd.args()[i].is_global())
          return {&cmd.args()[i], out_.level_slots(level) + i};
        continue;
      }
      const auto args = cmd.args();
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
      if (const Found negated = find_negation(w.name); negated.arg) {
        if (w.value) return unexpected_value(*w.value, Spelled{w.name, 0});
        record_flag(negated, false);
        return;
      }
      const Arg* builtin = builtins::find_long(command(), w.name);
      if (!builtin) return unknown_argument(word, w.name);
      // Flags, like any other: "--help=1" is an error, not a request.
      if (w.value) return unexpected_value(*w.value, Spelled{w.name, 0});
      return display_builtin(*builtin);
    }
    apply_option(found, Spelled{w.name, 0}, w.value);
  }

  void short_options(std::string_view word, std::string_view letters) {
    for (std::size_t k = 0; k < letters.size(); ++k) {
      const char letter = letters[k];
      const std::string_view rest = letters.substr(k + 1);
      const Found found = find_short(letter);
      if (!found.arg) {
        if (const Arg* builtin = builtins::find_short(command(), letter)) {
          if (rest.starts_with('=')) return unexpected_value(rest.substr(1), Spelled{{}, letter});
          return display_builtin(*builtin, /*long_form=*/false);
        }
        if (k == 0 && negative_positional(word)) return positional(word);
        if (enter_default()) return short_options(word, letters.substr(k));  // read there, from here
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
      if (!rest.empty())
        inline_value = rest.front() == '=' && style() == GnuStyle::Off ? rest.substr(1) : rest;
      return apply_option(found, Spelled{{}, letter}, inline_value);
    }
  }

  // An option given, and its value: read inline by a parse's walk, as subcommands are found (left to GCC,
  // the walk would call both); by one copy in completion's walk and where a long option is inferred.
  [[gnu::always_inline]] void apply_option(Found found, Spelled spelled, std::optional<std::string_view> v) {
    if constexpr (Locating)
      apply_option_apart(found, spelled, v);
    else
      read_option(found, spelled, v);
  }
  [[gnu::noinline]] void apply_option_apart(Found found, Spelled spelled, std::optional<std::string_view> v);
  [[gnu::always_inline]] void read_option(Found found, Spelled spelled,
                                          std::optional<std::string_view> inline_value) {
    const Arg& arg = *found.arg;
    if (arg.is_flag()) {
      if (inline_value) return unexpected_value(*inline_value, spelled);
      record_flag(found);
      return;
    }
    std::string_view value;
    if (inline_value) {
      value = *inline_value;
    } else if (arg.has_implicit_value()) [[unlikely]] {
      value = arg.implicit_value();  // bare: the next word is never its value
    } else if (index_ + 1 < words_.size() && (!looks_like_option(words_[index_ + 1]) ||
                                              takes_as_negative_number(arg, words_[index_ + 1]))) {
      value = words_[++index_];
      ++words_at_level_;
    } else {
      return missing_value(arg, spelled);
    }
    std::uint64_t number = 0;
    if (!accept(arg, found.slot, value, number)) return;
    if (out_.is_given(found.slot) && !arg.is_repeatable()) [[unlikely]]
      return value_again(found, value, number);
    if (arg.takes_several_at_once()) [[unlikely]]
      return several_values(found, value, number);
    store(found.slot, value, number);
  }
  // An option that takes several values at once (`Arg::values_at_once`): after its first, `value`,
  // the words that follow, up to its most, until one begins with a dash.
  [[gnu::noinline]] void several_values(Found found, std::string_view value, std::uint64_t number);

  // A single value given again: the last wins where the option says so (`Arg::last_wins`); else it is
  // given once.
  [[gnu::cold]] void value_again(Found found, std::string_view value, std::uint64_t number) {
    if (!found.arg->takes_the_last() && style() == GnuStyle::Off) return (void)repeated(*found.arg);
    out_.replace(found.slot, value, number);
  }

  // A flag given (`on`), or a negatable flag's negation (not `on`).
  bool record_flag(Found found, bool on = true) {
    if (out_.is_given(found.slot)) {
      if (found.arg->is_count()) {
        out_.count(found.slot);
        return true;
      }
      return flag_again(found, on);
    }
    store(found.slot, {}, on);
    return true;
  }
  // A flag given again: a negatable flag takes the last (`--pager --no-pager` is off); any other is
  // given once.
  [[gnu::cold]] bool flag_again(Found found, bool on) {
    if (!found.arg->is_negatable() && !found.arg->takes_the_last() && style() == GnuStyle::Off)
      return repeated(*found.arg);
    out_.set_flag(found.slot, on);
    return true;
  }
  // The negatable flag that `name` ("no-pager") turns off, at the current command or a global one
  // above.
  [[gnu::cold]] Found find_negation(std::string_view name) const {
    if (!name.starts_with("no-")) return {};
    const Found found = find_long(name.substr(3));
    if (found.arg == nullptr || !found.arg->is_negatable()) return {};
    return found;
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
  [[gnu::noinline]] void store_delimited(std::uint32_t slot, const Arg& arg, std::string_view word);
  // A value of a type with a parse of its own, which may say why it refuses the word.
  [[gnu::noinline]] bool check_typed(const Arg& arg, std::string_view value, std::uint64_t& number);

  // --- subcommands ---

  [[gnu::always_inline]] void enter(const Command& sub) {
    out_.choose_subcommand(sub, static_cast<std::size_t>(&sub - command().subcommands().data()));
    path_.push_back(&sub);
    arg_tables_ = nullptr;
    sub_tables_ = nullptr;
    if (sub.has_many_names()) [[unlikely]]
      find_tables(sub);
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

  // The current command's default subcommand entered (Command::default_subcommand): false where none.
  [[gnu::cold]] bool enter_default();
  // At the end of the words, the defaults entered, unless the line is empty and answered with help.
  [[gnu::cold]] void default_at_end();
  // `word` the name of an external subcommand (Command::external_subcommands), the words after it its.
  [[gnu::cold]] void external(std::string_view word);

  // "help [COMMAND]...": the help of the command that the later words name, looked up as the parse
  // looks up subcommands. `help` names itself where it is offered, and asks for its own help with
  // "--help".
  [[gnu::cold]] void help_subcommand();

  // --- outcomes that end the parse ---

  [[gnu::cold]] void unexpected_positional(std::string_view word);
  // A word naming no subcommand of the last command of `path`, where a subcommand was expected.
  [[gnu::cold]] void invalid_subcommand(std::string_view word, CommandPath path);
  [[gnu::cold]] void unknown_argument(std::string_view word, std::string_view long_name);
  // An option none of whose names is `long_name` (or, where it is empty, the letter of `word`).
  [[gnu::cold]] void no_such_argument(std::string_view word, std::string_view long_name);
  [[gnu::cold]] bool invalid_value(const Arg& arg, std::string_view value, std::string why);
  [[gnu::cold]] void unexpected_value(std::string_view value, Spelled spelled);
  // A word that begins with a dash is never taken as an option's value, so that a forgotten value
  // does not swallow the next option; the error says so, and how to give such a value.
  [[gnu::cold]] void missing_value(const Arg& arg, Spelled spelled);
  [[gnu::cold]] bool repeated(const Arg& arg);
  // A long option named by the beginning of its name (`Command::infer_long_options`): the one it
  // begins, or an error naming those it begins.
  [[gnu::cold]] void infer_long(std::string_view word, const Word& w);
  // A subcommand named by the beginning of its name or an alias (`Command::infer_subcommands`):
  // entered where it is the only one; false where none begins so.
  [[gnu::cold]] bool infer_subcommand(std::string_view word);
  // Whether a command of the path (the current one, or one above it) has the setting `is`: inference
  // turned on at a command holds below it.
  // The reading of words that a command of the path asks for (Command::gnu_style), the strictest.
  [[gnu::cold]] GnuStyle style() const;
  [[gnu::cold]] bool on_path(bool (Command::*is)() const noexcept) const {
    for (const Command* c : path_)
      if ((c->*is)()) return true;
    return false;
  }
  // A beginning of several names: the error lists them.
  [[gnu::cold]] void ambiguous(ErrorKind kind, std::string_view word, const std::vector<std::string>& names);

  // An option that takes several values at once given only `count`.
  [[gnu::cold]] void too_few_at_once(const Arg& arg, std::uint32_t count);

  // Help is long unless asked for by the short flag ("-h").
  [[gnu::cold]] void display(ErrorKind kind, CommandPath path, bool long_help = true) {
    error_.emplace(kind, path, ErrorContext{.long_help = long_help});
  }

  // A built-in flag of the current command, given by its long or short name: help or version is asked for.
  [[gnu::cold]] void display_builtin(const Arg& flag, bool long_form = true) {
    display(&flag == &builtins::kHelpFlag ? ErrorKind::DisplayHelp : ErrorKind::DisplayVersion, path(),
            long_form);
  }

  [[gnu::cold]] void fail(ErrorKind kind, ErrorContext context);

  [[gnu::cold]] void fail_at(ErrorKind kind, CommandPath path, ErrorContext context);

  // Where the walk stands at the end of the words; the help target is filled in where it is read.
  [[gnu::cold]] void report() {
    if (error_) {
      position_->failed = true;
    } else if (!position_->in_help) {
      position_->settle(path(), {given_.begin(), given_.size()}, out_, rest_arg_, next_positional_,
                        escaped_ || positional_seen_, escaped_);
    }
  }

  [[gnu::cold]] void give_error(support::Expected<Matches, Error>& result);

  const Command& root_;
  std::span<const std::string_view> words_;
  const ArgTableIndex* arg_tables_ = nullptr;         // the tables of the current command's arguments
  const SubcommandTableIndex* sub_tables_ = nullptr;  // and of its subcommands, where they are many
  const Environment* environment_ = nullptr;          // where values not given are looked up (not Locating)
  Position* position_ = nullptr;  // filled instead of finishing the command line (Locating)

  Matches* matches_ = nullptr;  // the root's matches, which the levels are added to
  MatchesWriter out_;           // and their writer
  support::SmallVector<const Command*, 4> path_;
  support::SmallVector<std::uint32_t, 8> given_;  // the slots given so far, at every level, in the order
                                                  // they were first given (once each)
  bool line_rules_ = false;      // a command entered has rules about the line as a whole (has_line_rules)
  std::size_t first_level_ = 0;  // the first level finished: the last standalone command's, or the root's
  std::optional<Error> error_;
  std::size_t index_ = 0;            // the word being read
  std::size_t words_at_level_ = 0;   // words read since the current command was entered
  std::size_t next_positional_ = 0;  // how many positionals of the current command are filled
  bool escaped_ = false;             // after "--" (or an operand: GnuStyle::StopAtFirstOperand)
  bool positional_seen_ = false;
  std::optional<std::uint32_t> open_run_;  // the slot of the multi-valued positional whose run the next
                                           // word may continue
  std::size_t open_run_next_word_ = 0;     // the word that would continue it
  const Arg* rest_arg_ = nullptr;          // the rest-of-line positional taking every later word
  std::uint32_t rest_slot_ = 0;            // and its slot
};

}  // namespace cli_parse::cmdline::detail
