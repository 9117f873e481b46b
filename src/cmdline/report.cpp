#include "cli_parse/cmdline/report.hpp"

#include <cstdlib>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/tooling.hpp"
#include "cli_parse/support/io.hpp"
#include "cli_parse/support/terminal.hpp"
#include "cmdline/lexer.hpp"
#include "cmdline/position.hpp"

namespace cli_parse::cmdline {
namespace {

// Every spelling of the options with `id` in the commands of `root`, at any depth: the words worth
// reading again.
void spellings(const Command& command, std::string_view id, std::vector<const Arg*>& out) {
  for (const Arg& a : command.args())
    if (a.id() == id && !a.is_positional() && a.takes_value()) out.push_back(&a);
  for (const Command& sub : command.subcommands()) spellings(sub, id, out);
}

bool spells(const std::vector<const Arg*>& options, const Word& word) {
  for (const Arg* a : options) {
    if (word.kind == WordKind::Long && a->answers_to(word.name)) return true;
    if (word.kind == WordKind::Short && a->answers_to(word.name.front())) return true;
  }
  return false;
}

// The option `id` that may be given where `at` stands: the last command's, or a global one above it.
const Arg* option_here(const detail::Position& at, std::string_view id) {
  for (std::size_t level = at.path.size(); level-- > 0;) {
    const bool current = level + 1 == at.path.size();
    for (const Arg& a : at.path[level]->args())
      if (a.id() == id && !a.is_positional() && (current || a.is_global())) return &a;
  }
  return nullptr;
}

support::ColorChoice color_named(std::string_view value) {
  if (value == "always") return support::ColorChoice::Always;
  if (value == "never") return support::ColorChoice::Never;
  return support::ColorChoice::Auto;
}

// Whether `choices` are the three a colour option takes, in any order.
bool are_color_choices(std::span<const Choice> choices) noexcept {
  if (choices.size() != std::size(kColorChoices)) return false;
  for (const Choice& wanted : kColorChoices) {
    bool found = false;
    for (const Choice& c : choices) found = found || c.name == wanted.name;
    if (!found) return false;
  }
  return true;
}

}  // namespace

ReportStreams ReportStreams::standard(support::ColorChoice color) {
  return ReportStreams{.environment = support::read_style_environment(), .color = color};
}

TextStyle style_for(int fd, const support::StyleEnvironment& environment, support::ColorChoice color) {
  const support::TextStyle style = support::choose_style(color, environment, support::stream_facts(fd));
  return TextStyle{.width = style.width, .color = style.color};
}

support::ColorChoice color_choice(const Command& root, std::span<const std::string_view> words,
                                  std::string_view id, const Environment& environment) {
  std::vector<const Arg*> options;
  spellings(root, id, options);
  if (options.empty()) return support::ColorChoice::Auto;
  // The last word that gives the option wins: the words are read again, from the parser's walk, only
  // where one spells it.
  for (std::size_t i = words.size(); i-- > 1;) {
    const Word word = lex(words[i]);
    if ((word.kind != WordKind::Long && word.kind != WordKind::Short) || !spells(options, word)) continue;
    const detail::Position at = detail::locate(root, words.first(i));
    if (at.failed || at.pending || at.rest || at.escaped || at.in_help) continue;
    const Arg* option = option_here(at, id);
    std::optional<std::string_view> value;
    if (option == nullptr) continue;
    if (word.kind == WordKind::Long && option->answers_to(word.name)) {
      value = word.value;
    } else if (word.kind == WordKind::Short && option->answers_to(word.name.front())) {
      // "-c never", "-cnever" or "-c=never", as the parser reads a short option's value.
      const std::string_view rest = word.name.substr(1);
      if (!rest.empty()) value = rest.front() == '=' ? rest.substr(1) : rest;
    } else {
      continue;
    }
    if (!value && i + 1 < words.size()) value = words[i + 1];
    return value ? color_named(*value) : support::ColorChoice::Auto;
  }
  // Not on the line: the option's variable, as the parser reads it (set and not empty).
  for (const Arg* option : options) {
    if (option->env().empty()) continue;
    const std::optional<std::string_view> value = environment.get(option->env());
    return value && !value->empty() ? color_named(*value) : support::ColorChoice::Auto;
  }
  return support::ColorChoice::Auto;
}

int report_error(const Error& error, const ReportStreams& streams) {
  if (error.is_success())
    return report_output(error.render(style_for(streams.out, streams.environment, streams.color)), streams);
  // Standard error that refuses the message leaves nowhere to say so: the status tells.
  (void)support::write_all(streams.err,
                           error.render(style_for(streams.err, streams.environment, streams.color)));
  return error.exit_code();
}

int report_output(std::string_view text, const ReportStreams& streams) {
  const auto written = support::write_all(streams.out, text);
  // Output that could not be written makes the run a failure, even when the text itself reported
  // success.
  if (written) return kExitSuccess;
  (void)support::write_all(streams.err, support::write_error_text("standard output", written.error()));
  return kExitFailure;
}

// The message is a literal and no style is chosen, so nothing here builds a string.
int report_out_of_memory(int err) noexcept {
  (void)support::write_all(err, "error: out of memory\n");
  return kExitFailure;
}

std::string_view color_option(const Command& root) noexcept {
  const Arg* found = nullptr;
  for (const Arg& a : root.args()) {
    if (a.is_positional() || !a.takes_value() || !are_color_choices(a.choices())) continue;
    if (a.long_name() == "color" || a.long_name() == "colour") return a.id();
    if (found == nullptr) found = &a;
  }
  return found != nullptr ? found->id() : std::string_view();
}

ParsedLine parse_or_exit(const Command& root, int argc, char** argv) {
  std::optional<ParsedLine> parsed;
  if (const std::optional<int> status =
          detail::parse_reporting(root, nullptr, argc, argv, nullptr, nullptr, parsed))
    detail::exit_with(*status);
  return std::move(*parsed);
}

support::Expected<ParsedLine, Error> try_parse(const Command& root, int argc, char** argv) {
  support::CommandLine words(argc, argv);
  auto matches = root.try_parse(words);
  if (!matches) return support::unexpected(std::move(matches).error());
  return ParsedLine{std::move(words), std::move(*matches)};
}

namespace detail {

std::optional<int> parse_reporting(const Command& program, const Command* tooling, int argc, char** argv,
                                   ReadMatches read, void* context, std::optional<ParsedLine>& out,
                                   const OneCallSteps& steps) noexcept {
  try {
    support::CommandLine words(argc, argv);
    const std::string_view color = color_option(program);
    const auto streams = ReportStreams::standard(color.empty() ? support::ColorChoice::Auto
                                                               : color_choice(program, words, color));
    auto matches =
        steps.parse != nullptr ? steps.parse(program, words, steps.context) : program.try_parse(words);
    if (!matches) return report_error(matches.error(), streams);
    if (tooling != nullptr) {
      if (const std::optional<int> status = steps.tooling != nullptr
                                                ? steps.tooling(*tooling, *matches, streams, steps.context)
                                                : run_tooling(*tooling, *matches, streams))
        return status;
    }
    if (read != nullptr) {
      const auto done = read(*matches, context);
      if (!done) return report_error(done.error(), streams);
      return std::nullopt;
    }
    out.emplace(ParsedLine{std::move(words), std::move(*matches)});
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return report_out_of_memory(2);
  }
}

void exit_with(int status) { std::exit(status); }

}  // namespace detail

}  // namespace cli_parse::cmdline
