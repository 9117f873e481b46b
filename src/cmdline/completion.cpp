// The completion answer: the parser's walk over the words before the cursor (position.hpp), then what
// the declarations allow in the place of the word under completion.

#include "cli_parse/cmdline/completion.hpp"

#include "cli_parse/cmdline/value_check.hpp"
#include "cmdline/builtins.hpp"
#include "cmdline/describe.hpp"
#include "cmdline/lexer.hpp"
#include "cmdline/position.hpp"
#include "cmdline/response_files.hpp"
#include "cmdline/validation.hpp"

namespace cli_parse::cmdline {
namespace {

// Descriptions go on one line: the answer has one candidate a line.
std::string one_line(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

std::string option_description(const Arg& arg) {
  if (!arg.takes_value()) return one_line(arg.help());
  std::string text =
      arg.has_implicit_value() ? detail::value_spelling(arg) : "<" + std::string(arg.value_name()) + ">";
  if (!arg.help().empty()) text += " " + one_line(arg.help());
  return text;
}

// Candidates that begin with the word under completion, in the order they are offered.
class Offer {
 public:
  explicit Offer(std::string_view typed) : typed_(typed) {}

  void add(std::string value, std::string description) {
    if (value.starts_with(typed_)) answer_.candidates.push_back({std::move(value), std::move(description)});
  }
  Completion done(std::uint32_t directive) {
    answer_.directive = directive | (answer_.candidates.empty() ? 0u : kDirectiveKeepOrder);
    return std::move(answer_);
  }

 private:
  std::string_view typed_;
  Completion answer_;
};

constexpr Completion kNothing{{}, kDirectiveNoFiles};

// What goes before each value of `arg` offered for `typed`: `prefix` ("--out="), and, for an argument
// with a delimiter, the values typed before the last one ("ts,").
std::string_view value_prefix(const Arg& arg, std::string_view prefix, std::string_view typed) {
  if (arg.value_delimiter() == 0) return prefix;
  const std::string_view values = typed.substr(prefix.size());
  detail::Pieces pieces(values, arg.value_delimiter());
  detail::Piece piece;
  while (pieces.next(piece)) {
  }
  return typed.substr(0, prefix.size() + static_cast<std::size_t>(piece.raw.data() - values.data()));
}

// What the shell offers for a value of `arg` where the program offers nothing (its value hint).
std::uint32_t shell_offer(const Arg& arg) {
  switch (arg.value_hint()) {
    case ValueHint::File:
      return 0;
    case ValueHint::Directory:
      return kDirectiveNoFiles | kDirectiveDirectories;
    case ValueHint::Executable:
      return kDirectiveNoFiles | kDirectiveCommands;
    case ValueHint::Hostname:
      return kDirectiveNoFiles | kDirectiveHosts;
    case ValueHint::Username:
      return kDirectiveNoFiles | kDirectiveUsers;
    case ValueHint::Unset:
    case ValueHint::Nothing:
      break;
  }
  return kDirectiveNoFiles;
}

// The values of `arg`: what its completer computes, else its choices, else what its value type offers
// (true and false for a truth value); where none is offered, what its value hint leaves to the shell
// (file names for a path). `prefix` goes before each ("--out="), and so does what comes before the last
// value of a word with a delimiter, which is the value its completer is given.
Completion values(const Arg& arg, std::string_view prefix, std::string_view typed) {
  prefix = value_prefix(arg, prefix, typed);
  Offer offer(typed);
  if (arg.completer() != nullptr) {
    Candidates found;
    arg.completer()(typed.substr(prefix.size()), found);
    for (const Candidate& c : found.list()) offer.add(std::string(prefix) + c.value, one_line(c.description));
    return offer.done(shell_offer(arg));
  }
  if (!arg.choices().empty()) {
    for (const Choice& c : arg.choices())
      offer.add(std::string(prefix) + std::string(c.name), one_line(c.help));
    return offer.done(kDirectiveNoFiles);
  }
  for (std::string_view v : arg.value_type().candidates) offer.add(std::string(prefix) + std::string(v), {});
  return offer.done(shell_offer(arg));
}

// An option that may be given where the words stand: one of the last command's, or a global one of a
// command above it; and its slot.
struct Option {
  const Arg* arg;
  std::uint32_t slot;
};

// The options that may be given where the words stand, visible ones only, the last command's first.
std::vector<Option> options_here(const detail::Position& at) {
  std::vector<Option> out;
  for (std::size_t level = at.path.size(); level-- > 0;) {
    const bool current = level + 1 == at.path.size();
    const auto args = at.path[level]->args();
    for (std::uint32_t i = 0; i < args.size(); ++i) {
      const Arg& a = args[i];
      if (a.is_positional() || a.is_hidden() || (!current && !a.is_global())) continue;
      out.push_back({&a, at.first_slots[level] + i});
    }
  }
  return out;
}

// Whether `option` may be given now: not a second time (unless it repeats), and beside nothing it
// conflicts with; the parser's own rules.
bool admissible(const detail::Position& at, const Option& option) {
  const detail::Levels levels{at.path, at.first_slots};
  for (const std::uint32_t g : at.given) {
    if (g == option.slot) {
      if (!option.arg->is_repeatable()) return false;
      continue;
    }
    if (detail::in_conflict(levels, option.slot, g)) return false;
  }
  return true;
}

// The option named `name` where the words stand (as the parser looks it up), or null.
const Option* option_named(const std::vector<Option>& here, std::string_view name) {
  for (const Option& o : here)
    if (o.arg->answers_to(name)) return &o;
  return nullptr;
}

Completion options(const detail::Position& at, std::string_view typed) {
  const Command& cmd = *at.path.back();
  Offer offer(typed);
  for (const Option& o : options_here(at)) {
    if (!admissible(at, o)) continue;
    const Arg& a = *o.arg;
    if (!a.long_name().empty()) offer.add("--" + std::string(a.long_name()), option_description(a));
    if (a.is_negatable()) offer.add("--no-" + std::string(a.long_name()), option_description(a));
    for (std::string_view alias : a.visible_aliases())
      offer.add("--" + std::string(alias), option_description(a));
    if (a.short_name() != 0) offer.add(std::string{'-', a.short_name()}, option_description(a));
  }
  // The built-ins, where no declared option takes their spelling (as the parser looks them up).
  for (const Arg& flag : builtins::flags(cmd)) {
    const std::string about(flag.help());
    if (!flag.long_name().empty() && !cmd.find_long(flag.long_name()))
      offer.add("--" + std::string(flag.long_name()), about);
    if (flag.short_name() != 0 && !cmd.find_short(flag.short_name()))
      offer.add(std::string{'-', flag.short_name()}, about);
  }
  return offer.done(kDirectiveNoFiles);
}

void add_subcommands(const Command& cmd, bool with_help, Offer& offer) {
  for (const Command& sub : cmd.subcommands()) {
    if (sub.is_hidden()) continue;
    offer.add(std::string(sub.name()), one_line(sub.about()));
    for (std::string_view alias : sub.visible_aliases()) offer.add(std::string(alias), one_line(sub.about()));
  }
  if (with_help && builtins::has_help_command(cmd))
    offer.add(std::string(builtins::kHelpCommand.name()), std::string(builtins::kHelpCommand.about()));
}

// A plain word: a subcommand where one may stand, else the value of the next positional.
Completion plain_word(const detail::Position& at, std::string_view typed) {
  const Command& cmd = *at.path.back();
  Completion positional = at.next_positional ? values(*at.next_positional, {}, typed) : kNothing;
  if (!at.subcommand_may_follow) return positional;
  Offer offer(typed);
  add_subcommands(cmd, true, offer);
  for (Candidate& c : positional.candidates) offer.add(std::move(c.value), std::move(c.description));
  Completion answer = offer.done(positional.directive);
  // Names were offered: file names would only be noise beside them.
  if (!answer.candidates.empty()) answer.directive |= kDirectiveNoFiles;
  return answer;
}

}  // namespace

Completion complete(const Command& root, std::span<const std::string_view> words) {
  if (words.empty()) return kNothing;
  const std::string_view typed = words.back();
  std::span<const std::string_view> before = words.first(words.size() - 1);
  // The words of response files count as the parse reads them (one that cannot be read, as it is).
  const detail::ResponseFiles* reader = root.response_file_reader();
  const std::unique_ptr<detail::ExpandedWords, void (*)(void*) noexcept> read(
      reader != nullptr ? reader->expand(before) : nullptr, reader != nullptr ? reader->destroy : nullptr);
  if (read) before = read->words;
  const detail::Position at = detail::locate(root, before);
  if (at.failed) return {{}, kDirectiveError};
  const Command& cmd = *at.path.back();
  if (at.in_help) {
    if (looks_like_option(typed)) return kNothing;
    Offer offer(typed);
    add_subcommands(cmd, false, offer);
    return offer.done(kDirectiveNoFiles);
  }
  // A word beginning with a dash is never an option's value, nor its own value a rest-of-line one.
  if (at.pending) return looks_like_option(typed) ? kNothing : values(*at.pending, {}, typed);
  if (at.rest) return values(*at.rest, {}, typed);
  if (at.escaped) return at.next_positional ? values(*at.next_positional, {}, typed) : kNothing;
  if (!typed.starts_with('-')) return plain_word(at, typed);
  const Word w = lex(typed);
  if (w.kind == WordKind::Long && w.value) {
    // "--name=value": the value of the option named, which must be one that may be given now.
    const std::vector<Option> here = options_here(at);
    const Option* option = option_named(here, w.name);
    if (!option || !option->arg->takes_value() || !admissible(at, *option)) return kNothing;
    return values(*option->arg, typed.substr(0, typed.size() - w.value->size()), typed);
  }
  return options(at, typed);
}

std::string render_completion(const Completion& completion, bool descriptions) {
  std::string out;
  for (const Candidate& c : completion.candidates) {
    out += c.value;
    if (descriptions && !c.description.empty()) out.append("\t").append(c.description);
    out += '\n';
  }
  out += ':' + std::to_string(completion.directive) + '\n';
  return out;
}

}  // namespace cli_parse::cmdline
