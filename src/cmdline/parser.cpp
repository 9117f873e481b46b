// Turns words into matches.
//
// One pass over the words, left to right, with the command being filled ("the level") and the
// commands that lead to it. A level is finished (defaults, requirements) when a subcommand is entered
// and at the end. Errors are returned, rendered against the level they concern.

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cmdline/lexer.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/value.hpp"
#include "cli_parse/support/escape.hpp"

namespace cmdline {
namespace detail {
namespace {

// Edit distance counting insertions, deletions, substitutions and swaps of neighbours: the slips of
// typing ("sned", "strat", "timout") each cost one. Exact up to `bound`; past it, some larger value.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t bound) {
  // Three rows of the table, on the stack for words of everyday length: a suggestion measures the
  // typed word against every name, and allocating rows for each was most of the cost of an error.
  constexpr std::size_t kInlineRow = 48;
  std::array<std::size_t, 3 * kInlineRow> inline_rows;  // every cell read is written first
  std::vector<std::size_t> heap_rows;
  const std::size_t row = b.size() + 1;
  std::size_t* cells = inline_rows.data();
  if (row > kInlineRow) {
    heap_rows.resize(3 * row);
    cells = heap_rows.data();
  }
  std::size_t* before = cells;
  std::size_t* prev = cells + row;
  std::size_t* cur = cells + 2 * row;
  for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  // A row draws on the two above it, never for less than their smallest cells: once two rows in a
  // row are past the bound, so is the distance.
  std::size_t prev_min = 0;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    std::size_t cur_min = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        cur[j] = std::min(cur[j], before[j - 2] + 1);
      cur_min = std::min(cur_min, cur[j]);
    }
    if (cur_min > bound && prev_min > bound) return bound + 1;
    prev_min = cur_min;
    std::swap(before, prev);
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

// The bytes a word contains.
class ByteSet {
 public:
  explicit ByteSet(std::string_view word) noexcept {
    for (const char c : word) {
      const auto b = static_cast<unsigned char>(c);
      bits_[b / 64] |= std::uint64_t{1} << (b % 64);
    }
  }
  bool has(char c) const noexcept {
    const auto b = static_cast<unsigned char>(c);
    return ((bits_[b / 64] >> (b % 64)) & 1U) != 0;
  }

 private:
  std::array<std::uint64_t, 4> bits_{};
};

// How many bytes of `word` are missing from `other`. Each needs an edit of its own to come or go, so
// the edit distance between the two words is at least this.
std::size_t bytes_missing(std::string_view word, const ByteSet& other) noexcept {
  std::size_t missing = 0;
  for (const char c : word)
    if (!other.has(c)) ++missing;
  return missing;
}

// The closest candidate within a distance that still reads as a slip of the same name; ties go to
// the first offered.
class Suggestion {
 public:
  explicit Suggestion(std::string_view typed)
      : typed_(typed), typed_bytes_(typed), limit_(std::max<std::size_t>(1, typed.size() / 3)) {}
  void offer(std::string_view candidate, std::string_view shown) {
    // The distance is at least the difference in length: a name that far off is skipped unmeasured,
    // which also spares measuring a huge word against every name.
    const std::size_t gap = typed_.size() > candidate.size() ? typed_.size() - candidate.size()
                                                             : candidate.size() - typed_.size();
    if (gap > limit_) return;
    // So is the count of bytes either word lacks; that rules most names out as cheaply.
    const std::size_t bound = std::min(limit_, best_ - 1);
    if (bytes_missing(candidate, typed_bytes_) > bound) return;
    if (bytes_missing(typed_, ByteSet(candidate)) > bound) return;
    const std::size_t d = edit_distance(typed_, candidate, bound);
    if (d <= limit_ && d < best_) {
      best_ = d;
      text_ = shown;
    }
  }
  std::string_view text() const { return text_; }

 private:
  std::string_view typed_;
  ByteSet typed_bytes_;
  std::size_t limit_;
  std::size_t best_ = SIZE_MAX;
  std::string_view text_;
};

std::string quote(std::string_view word) { return "'" + support::display_word(word) + "'"; }

// Equality of names and words, with the first letters compared before calling for the rest: among
// the names of a command, most that are as long as the word differ there.
bool same_text(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

// `Command::find_subcommand`, comparing names in place.
const Command* find_subcommand(const Command& command, std::string_view word) {
  for (const Command& c : command.subcommands())
    if (same_text(c.name(), word)) return &c;
  for (const Command& c : command.subcommands())
    for (std::string_view alias : c.aliases())
      if (same_text(alias, word)) return &c;
  return nullptr;
}

}  // namespace

// An option as the user typed it, for messages: "--timeout" or "-m".
struct Spelled {
  std::string_view long_name;
  char letter;
  std::string text() const {
    return long_name.empty() ? std::string{'-', letter} : "--" + std::string(long_name);
  }
};

// The outcomes that end a parse (errors, help, version) are marked cold: kept out of line, they leave
// the loop over the words small.
class Parser {
 public:
  Parser(const Command& root, std::span<const std::string_view> words, const TextStyle& style)
      : root_(root), words_(words), style_(style) {}

  support::Expected<Matches, Error> run() {
    // Built where it is returned from, so the matches are never moved.
    support::Expected<Matches, Error> result(detail::FreshMatches{root_.name(), root_.args()});
    matches_ = &*result;
    path_.push_back(&root_);
    for (index_ = 1; index_ < words_.size() && !error_; ++index_) step();
    if (!error_ && finish_level(/*last=*/true)) close_level();
    if (error_) give_error(result);
    return result;
  }

 private:
  const Command& command() const { return *path_.back(); }

  void step() {
    const std::string_view word = words_[index_];
    ++words_at_level_;
    if (rest_entry_) return extend_rest(word);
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
      if (const Command* sub = find_subcommand(command(), word)) return enter(*sub);
      if (word == "help") return help_subcommand();
    }
    positional(word);
  }

  // --- positionals ---

  // The `n`th positional argument of the current command, as an index into its arguments.
  std::optional<std::uint32_t> nth_positional(std::size_t n) const {
    const auto args = command().args();
    for (std::uint32_t i = 0; i < args.size(); ++i) {
      if (!args[i].is_positional()) continue;
      if (n == 0) return i;
      --n;
    }
    return std::nullopt;
  }

  void positional(std::string_view word) {
    const auto arg_index = nth_positional(next_positional_);
    if (!arg_index) return unexpected_positional(word);
    const Arg& arg = command().args()[*arg_index];
    positional_seen_ = true;
    std::uint64_t number = 0;
    if (!check(arg, word, number)) return;
    if (!arg.is_multiple()) {
      push(*arg_index, word, number);
      ++next_positional_;
      return;
    }
    // Consecutive words of a multi-valued positional share one entry.
    Entry* last = multi_entry_ ? &matches_->entries_[*multi_entry_] : nullptr;
    if (last && last->arg == *arg_index && multi_next_word_ == index_) {
      ++last->extra;
    } else {
      multi_entry_ = matches_->entries_.size();
      push(*arg_index, word, number);
      matches_->entries_.back().more = words_.data() + index_ + 1;
    }
    multi_next_word_ = index_ + 1;
    if (arg.is_rest_of_line()) rest_entry_ = multi_entry_;
  }

  // After the first value of a rest-of-line positional, every word is one of its values.
  void extend_rest(std::string_view word) {
    Entry& entry = matches_->entries_[*rest_entry_];
    std::uint64_t number = 0;
    if (!check(command().args()[entry.arg], word, number)) return;
    ++entry.extra;
  }

  [[gnu::cold]] void unexpected_positional(std::string_view word) {
    if (command().has_subcommands() && !positional_seen_ && !escaped_) return invalid_subcommand(word, path_);
    std::vector<std::string> tips;
    if (escaped_) {
      // The word may well have been meant as what it looks like; say why it was not read so.
      tips.push_back(quote(word) + " is taken as an argument because it comes after '--'");
      if (command().has_subcommands() && !positional_seen_ && find_subcommand(command(), word))
        tips.push_back("to use the subcommand " + quote(word) + ", leave out the '--'");
    }
    fail(ErrorKind::UnexpectedPositional,
         "unexpected argument " + quote(word) + " for '" + command_line(path_) + "'", tips);
  }

  // A word naming no subcommand of the last command of `path`, where a subcommand was expected.
  [[gnu::cold]] void invalid_subcommand(std::string_view word, CommandPath path) {
    const Command& cmd = *path.back();
    std::vector<std::string> tips;
    Suggestion best(word);
    for (const Command& sub : cmd.subcommands()) {
      if (sub.is_hidden()) continue;
      best.offer(sub.name(), sub.name());
      for (std::string_view alias : sub.aliases()) best.offer(alias, sub.name());
    }
    if (builtins::has_help_command(cmd))
      best.offer(builtins::kHelpCommand.name(), builtins::kHelpCommand.name());
    if (!best.text().empty())
      tips.push_back("a similar subcommand exists: '" + std::string(best.text()) + "'");
    fail_at(ErrorKind::InvalidSubcommand,
            "unrecognized subcommand " + quote(word) + " for '" + command_line(path) + "'", tips, path);
  }

  // --- options ---

  void long_option(std::string_view word, const Word& w) {
    const Command& cmd = command();
    const Arg* arg = nullptr;
    for (const Arg& a : cmd.args())
      if (!a.long_name().empty() && same_text(a.long_name(), w.name)) arg = &a;
    if (!arg) {
      const bool help = w.name == "help";
      if (!help && !(w.name == "version" && !cmd.version().empty())) return unknown_argument(word, w.name);
      // Flags, like any other: "--help=1" is an error, not a request.
      if (w.value) return unexpected_value(*w.value, Spelled{w.name, 0});
      return help ? display_help(ErrorKind::DisplayHelp, path_) : display_version();
    }
    apply_option(*arg, Spelled{arg->long_name(), 0}, w.value);
  }

  void short_options(std::string_view word, std::string_view letters) {
    const Command& cmd = command();
    for (std::size_t k = 0; k < letters.size(); ++k) {
      const char letter = letters[k];
      const std::string_view rest = letters.substr(k + 1);
      const Arg* arg = nullptr;
      for (const Arg& a : cmd.args())
        if (a.short_name() != 0 && a.short_name() == letter) arg = &a;
      if (!arg) {
        const bool help = letter == 'h';
        if (help || (letter == 'V' && !cmd.version().empty())) {
          if (rest.starts_with('=')) return unexpected_value(rest.substr(1), Spelled{{}, letter});
          return help ? display_help(ErrorKind::DisplayHelp, path_) : display_version();
        }
        const bool ascii = static_cast<unsigned char>(letter) < 0x80 && letter != '=';
        if (!ascii) return unknown_argument(word, {});
        const char spelled[] = {'-', letter};
        return unknown_argument({spelled, 2}, {});
      }
      if (arg->is_flag()) {
        // "-f=x" gives a flag a value; "-fx" is two options.
        if (rest.starts_with('=')) return unexpected_value(rest.substr(1), Spelled{{}, letter});
        if (!record_flag(*arg)) return;
        continue;
      }
      // The rest of the cluster is the value: "-mtext" or "-m=text".
      std::optional<std::string_view> inline_value;
      if (!rest.empty()) inline_value = rest.front() == '=' ? rest.substr(1) : rest;
      return apply_option(*arg, Spelled{{}, letter}, inline_value);
    }
  }

  void apply_option(const Arg& arg, Spelled spelled, std::optional<std::string_view> inline_value) {
    if (arg.is_flag()) {
      if (inline_value) return unexpected_value(*inline_value, spelled);
      record_flag(arg);
      return;
    }
    std::string_view value;
    if (inline_value) {
      value = *inline_value;
    } else if (index_ + 1 < words_.size() && !looks_like_option(words_[index_ + 1])) {
      value = words_[++index_];
      ++words_at_level_;
    } else {
      return missing_value(arg, spelled);
    }
    std::uint64_t number = 0;
    if (!check(arg, value, number)) return;
    if (!admit(arg)) return;
    push(index_of(arg), value, number);
  }

  bool record_flag(const Arg& arg) {
    if (!admit(arg)) return false;
    push(index_of(arg), {}, 1);
    return true;
  }

  [[gnu::cold]] void unknown_argument(std::string_view word, std::string_view long_name) {
    std::vector<std::string> tips;
    if (!long_name.empty()) {
      Suggestion best(long_name);
      for (const Arg& a : command().args())
        if (!a.long_name().empty()) best.offer(a.long_name(), a.long_name());
      best.offer("help", "help");
      if (!command().version().empty()) best.offer("version", "version");
      if (!best.text().empty())
        tips.push_back("a similar argument exists: '--" + std::string(best.text()) + "'");
    }
    if (tips.empty() && accepts_positional()) {
      tips.push_back("to pass " + quote(word) + " as a value, use '-- " + support::display_word(word) + "'");
    }
    fail(ErrorKind::UnknownArgument,
         "unexpected argument " + quote(word) + " for '" + command_line(path_) + "'", tips);
  }

  bool accepts_positional() const {
    const auto arg = nth_positional(next_positional_);
    return arg.has_value();
  }

  // Whether `arg` may be given now: not a second time, and not beside an argument it conflicts with.
  bool admit(const Arg& arg) {
    const auto args = command().args();
    const std::uint32_t self = index_of(arg);
    const bool exclusive_groups = has_exclusive_groups();
    for (const Entry& e : level_entries()) {
      const Arg& other = args[e.arg];
      if (e.arg == self) {
        if (arg.action() == Action::Append) continue;
        return repeated(arg);
      }
      if (arg.conflicts_with() == other.id() || other.conflicts_with() == arg.id() ||
          (exclusive_groups && exclusive(arg, other))) {
        return conflict(arg, other);
      }
    }
    return true;
  }

  // Whether the current command has a group that admits a single member: most have none, and then no
  // pair of arguments needs looking up in the groups.
  bool has_exclusive_groups() const {
    const auto groups = command().groups();
    return std::any_of(groups.begin(), groups.end(), [](const ArgGroup& g) { return !g.multiple; });
  }

  // Whether `a` and `b` belong to one group that admits a single member.
  bool exclusive(const Arg& a, const Arg& b) const {
    for (const ArgGroup& g : command().groups()) {
      if (g.multiple) continue;
      const auto has = [&](std::string_view id) {
        return std::find(g.members.begin(), g.members.end(), id) != g.members.end();
      };
      if (has(a.id()) && has(b.id())) return true;
    }
    return false;
  }

  // --- values ---

  bool check(const Arg& arg, std::string_view value, std::uint64_t& number) {
    if (check_value(arg.value_type(), value, number).empty()) return true;
    return invalid_value(arg, value);
  }

  // --- errors of values and options ---

  [[gnu::cold]] bool invalid_value(const Arg& arg, std::string_view value) {
    switch (arg.value_type()) {
      case ValueType::Text:
        fail(ErrorKind::InvalidUtf8,
             "invalid UTF-8 in the value of '" + describe_arg(arg) + "': " + quote(value));
        break;
      case ValueType::U64:
      case ValueType::U32:
        fail(ErrorKind::InvalidValue, "invalid value " + quote(value) + " for '" + describe_arg(arg) +
                                          "': expected a whole number from 0 to " +
                                          std::to_string(max_of(arg.value_type())));
        break;
      case ValueType::Bool:
        fail(ErrorKind::InvalidValue,
             "invalid value " + quote(value) + " for '" + describe_arg(arg) + "': expected true or false");
        break;
      case ValueType::Path:
        break;
    }
    return false;
  }

  [[gnu::cold]] void unexpected_value(std::string_view value, Spelled spelled) {
    fail(ErrorKind::UnexpectedValue,
         "unexpected value " + quote(value) + " for '" + spelled.text() + "' found; no more were expected");
  }

  // A word that begins with a dash is never taken as an option's value, so that a forgotten value
  // does not swallow the next option; the error says so, and how to give such a value.
  [[gnu::cold]] void missing_value(const Arg& arg, Spelled spelled) {
    std::string message = "a value is required for '" + describe_arg(arg) + "' but none was supplied";
    std::vector<std::string> tips;
    if (index_ + 1 < words_.size()) {
      const std::string_view next = words_[index_ + 1];
      message += ": the next word, " + quote(next) + ", begins with a dash";
      tips.push_back("to pass " + quote(next) + " as the value, use '" + spelled.text() + "=" +
                     support::display_word(next) + "'");
    }
    fail(ErrorKind::MissingValue, std::move(message), tips);
  }

  [[gnu::cold]] bool repeated(const Arg& arg) {
    fail(ErrorKind::ArgumentRepeated,
         "the argument '" + describe_arg(arg) + "' cannot be used multiple times");
    return false;
  }

  [[gnu::cold]] bool conflict(const Arg& arg, const Arg& other) {
    fail(ErrorKind::ArgumentConflict,
         "the argument '" + describe_arg(arg) + "' cannot be used with '" + describe_arg(other) + "'");
    return false;
  }

  std::uint32_t index_of(const Arg& arg) const {
    return static_cast<std::uint32_t>(&arg - command().args().data());
  }

  void push(std::uint32_t arg, std::string_view first, std::uint64_t number) {
    matches_->entries_.push_back(Entry{first.data(), first.size(), nullptr, number, arg, 0, false});
  }

  // The entries of the command being filled: the last ones, from where it was entered.
  std::span<Entry> level_entries() const {
    return {matches_->entries_.begin() + level_begin_, matches_->entries_.end()};
  }

  bool level_has_entry(std::uint32_t arg) const {
    for (const Entry& e : level_entries())
      if (e.arg == arg) return true;
    return false;
  }

  // Records where the entries of the command being filled end.
  void close_level() {
    const auto end = static_cast<std::uint32_t>(matches_->entries_.size());
    if (matches_->below_.empty()) {
      matches_->own_end_ = end;
    } else {
      matches_->below_.back().end = end;
    }
  }

  // --- subcommands ---

  void enter(const Command& sub) {
    if (!finish_level(/*last=*/false)) return;
    close_level();
    matches_->below_.push_back(
        Level{sub.name().data(), sub.name().size(), sub.args().data(), sub.args().size(), 0});
    level_begin_ = static_cast<std::uint32_t>(matches_->entries_.size());
    path_.push_back(&sub);
    next_positional_ = 0;
    words_at_level_ = 0;
    positional_seen_ = false;
    multi_entry_.reset();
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
        if ((w.kind == WordKind::Long && w.name == "help" && !w.value) ||
            (w.kind == WordKind::Short && w.name == "h")) {
          return display_help(ErrorKind::DisplayHelp, help_path);
        }
        return fail_at(ErrorKind::UnknownArgument,
                       "unexpected argument " + quote(word) + " for '" + command_line(help_path) + "'", {},
                       help_path);
      }
      const Command* sub = find_subcommand(*target.back(), word);
      if (!sub && word == builtins::kHelpCommand.name() && builtins::has_help_command(*target.back()))
        sub = &builtins::kHelpCommand;
      if (!sub) return invalid_subcommand(word, target);
      target.push_back(sub);
    }
    display_help(ErrorKind::DisplayHelp, target);
  }

  // Requirements and, for the last level, the settings about what must follow.
  bool finish_level(bool last) {
    const Command& cmd = command();
    if (last && cmd.is_arg_required_else_help() && words_at_level_ == 0) {
      display_help(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, path_);
      return false;
    }
    // Defaults and absent flags are not stored: the matches work them out when they are taken.
    const auto args = cmd.args();
    for (std::uint32_t i = 0; i < args.size(); ++i) {
      if (args[i].is_required() && !level_has_entry(i)) return missing_required();
    }
    // The last level is the deepest: no subcommand of it was given.
    if (last && cmd.is_subcommand_required()) return missing_subcommand();
    return true;
  }

  // Fails naming the visible subcommands of the current command, none of which was given.
  [[gnu::cold]] bool missing_subcommand() {
    std::string names;
    for (const Command& sub : command().subcommands()) {
      if (sub.is_hidden()) continue;
      if (!names.empty()) names += ", ";
      names += sub.name();
    }
    std::string tip = "subcommands: " + names;
    fail(ErrorKind::MissingSubcommand,
         "'" + command_line(path_) + "' requires a subcommand but one was not provided", {&tip, 1});
    return false;
  }

  // Fails naming every required argument of the current command that was not given.
  [[gnu::cold]] bool missing_required() {
    const auto args = command().args();
    std::string missing;
    std::size_t missing_count = 0;
    for (std::uint32_t i = 0; i < args.size(); ++i) {
      if (!args[i].is_required() || level_has_entry(i)) continue;
      if (missing_count++ != 0) missing += ", ";
      missing += describe_arg(args[i]);
    }
    fail(ErrorKind::MissingRequiredArgument,
         std::string(missing_count == 1 ? "the following required argument was not provided: "
                                        : "the following required arguments were not provided: ") +
             missing);
    return false;
  }

  // --- outcomes that end the parse ---

  [[gnu::cold]] void give_error(support::Expected<Matches, Error>& result) {
    result = support::Expected<Matches, Error>(support::unexpected(std::move(*error_)));
  }

  [[gnu::cold]] void display_help(ErrorKind kind, CommandPath path) {
    std::string plain = render_help(path, TextStyle{style_.width, false});
    std::string text = style_.color ? render_help(path, style_) : plain;
    error_.emplace(kind, std::move(plain), std::move(text), true);
  }

  [[gnu::cold]] void display_version() {
    std::string text = render_version(command());
    error_.emplace(ErrorKind::DisplayVersion, text, text, true);
  }

  [[gnu::cold]] void fail(ErrorKind kind, std::string message, std::span<const std::string> tips = {}) {
    fail_at(kind, std::move(message), tips, path_);
  }

  [[gnu::cold]] void fail_at(ErrorKind kind, std::string message, std::span<const std::string> tips,
                             CommandPath path) {
    std::string text = render_error(message, tips, path, style_);
    error_.emplace(kind, std::move(message), std::move(text), true);
  }

  const Command& root_;
  std::span<const std::string_view> words_;
  const TextStyle& style_;

  Matches* matches_ = nullptr;     // the root's matches, which hold every level's entries
  std::uint32_t level_begin_ = 0;  // where the entries of the command being filled start
  support::SmallVector<const Command*, 4> path_;
  std::optional<Error> error_;
  std::size_t index_ = 0;            // the word being read
  std::size_t words_at_level_ = 0;   // words read since the current command was entered
  std::size_t next_positional_ = 0;  // how many positionals of the current command are filled
  bool escaped_ = false;             // after "--"
  bool positional_seen_ = false;
  std::optional<std::size_t> multi_entry_;  // the entry of the multi-valued positional being filled
  std::size_t multi_next_word_ = 0;         // the word that would continue it
  std::optional<std::size_t> rest_entry_;   // the rest-of-line entry taking every later word
};

}  // namespace detail

support::Expected<Matches, Error> Command::try_parse(std::span<const std::string_view> words,
                                                     const TextStyle& style) const {
  return detail::Parser(*this, words, style).run();
}

}  // namespace cmdline
