// libFuzzer target over the parser's features on a declaration of its own that uses each of them:
// global options at two levels, every value type (text, path, unsigned, signed and floating numbers,
// truth values, a type of the program's own), choices, ranges, counting flags, repeated options with a
// minimum count, a rest-of-line list, environment fallbacks, aliases and several conflicts.
//
// The input is NUL-separated: its first two pieces are the values of the environment variables
// FZ_COLOR and FZ_SHIFT (an empty piece leaves the variable unset), the rest the words of a command
// line after the program name. The target aborts when an outcome breaks a promise:
//   - the matches render as one line of valid UTF-8 with no raw control character (every value read
//     under its own type; text shown escaped);
//   - an error has a non-empty message and text, both valid UTF-8 without raw control characters but
//     the text's line breaks, and a usage error's message is one line;
//   - parsing the same words again gives the same outcome, and so does parsing them with another text
//     style;
//   - the matches, written back as a command line of their own (every value given on the command line
//     as `--option=value`, the positionals after `--`), parse into the same matches.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/value_parser.hpp"
#include "cli_parse/support/escape.hpp"
#include "text_checks.hpp"

namespace fuzz {

// A size with a unit: "512", "10k", "3M".
struct Size {
  std::uint64_t bytes = 0;
};
bool cli_parse_value(std::string_view text, Size& size, std::string& error) {
  std::uint64_t scale = 1;
  if (text.ends_with('k')) scale = 1024;
  if (text.ends_with('M')) scale = 1024 * 1024;
  const std::string_view digits = scale == 1 ? text : text.substr(0, text.size() - 1);
  const auto n = cli_parse::cmdline::parse_unsigned(digits, UINT64_MAX / scale);
  if (!n) {
    error = "expected a size such as 512, 10k or 3M";
    return false;
  }
  size.bytes = *n * scale;
  return true;
}

}  // namespace fuzz

namespace {

namespace cl = cli_parse::cmdline;
using cl::Action;
using cl::Arg;
using cl::Choice;
using cl::Command;

constexpr Choice kWhen[] = {"auto", "always", "never"};
constexpr Choice kLevels[] = {"low", "medium", "high"};
constexpr std::string_view kColorAliases[] = {"colour"};
constexpr std::string_view kTagAliases[] = {"label"};
constexpr std::string_view kDryConflicts[] = {"jobs", "pair"};

constexpr Arg kRootArgs[] = {
    Arg("verbose").short_name('v').long_name("verbose").action(Action::Count).global(),
    Arg("quiet")
        .short_name('q')
        .long_name("quiet")
        .action(Action::SetTrue)
        .global()
        .conflicts_with("verbose"),
    Arg("color")
        .long_name("color")
        .choices(kWhen)
        .default_value("auto")
        .env("FZ_COLOR")
        .visible_aliases(kColorAliases)
        .global(),
    Arg("config").long_name("config").value_type<std::filesystem::path>().global().hidden(),
};
constexpr Arg kRunArgs[] = {
    Arg("jobs").short_name('j').long_name("jobs").value_type<std::uint32_t>().range(1, 64).default_value("4"),
    Arg("offset").short_name('o').long_name("offset").value_type<std::int32_t>(),
    Arg("shift").long_name("shift").value_type<std::int64_t>().env("FZ_SHIFT"),
    Arg("ratio").long_name("ratio").value_type<double>(),
    Arg("big").long_name("big").value_type<std::uint64_t>(),
    Arg("on").long_name("on").value_type<bool>(),
    Arg("tag")
        .short_name('t')
        .long_name("tag")
        .action(Action::Append)
        .aliases(kTagAliases)
        .short_aliases("T"),
    Arg("pair").long_name("pair").action(Action::Append).min_values(2),
    Arg("size").long_name("size").value_type<fuzz::Size>(),
    Arg("dry_run")
        .short_name('n')
        .long_name("dry-run")
        .action(Action::SetTrue)
        .conflicts_with_all(kDryConflicts),
    Arg("level").long_name("level").choices(kLevels),
    Arg("target").required(true),
    Arg("delta").value_type<std::int64_t>(),
    Arg("args").action(Action::Append).one_or_more().rest_of_line(),
};
constexpr Arg kConfigArgs[] = {Arg("file").long_name("file").value_type<std::filesystem::path>().global()};
constexpr Arg kGetArgs[] = {Arg("key").required(true)};
constexpr Arg kSetArgs[] = {Arg("key").required(true), Arg("value").required(true)};
constexpr Command kConfigSubs[] = {Command("get").args(kGetArgs), Command("set").args(kSetArgs)};
constexpr Command kSubs[] = {
    Command("run").args(kRunArgs),
    Command("config").args(kConfigArgs).subcommands(kConfigSubs).subcommand_required(),
};
constexpr Command kRoot = Command("tool").version("1.0").args(kRootArgs).subcommands(kSubs);

[[noreturn]] void violated(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "property violated: %.*s\n--- text ---\n%.*s\n------------\n",
               static_cast<int>(what.size()), what.data(), static_cast<int>(text.size()), text.data());
  std::abort();
}

std::string number_text(double v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// One value of `arg` as text: the dump shows it, and it is what a command line gives to get it back.
template <class T>
std::vector<std::string> read_as(const cl::Matches& m, const Arg& arg) {
  std::vector<std::string> out;
  for (const T& v : m.get_many<T>(arg.id())) {
    if constexpr (std::is_same_v<T, std::string_view>) {
      out.emplace_back(v);
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
      out.push_back(v.native());
    } else if constexpr (std::is_same_v<T, bool>) {
      out.emplace_back(v ? "true" : "false");
    } else if constexpr (std::is_same_v<T, double>) {
      out.push_back(number_text(v));
    } else if constexpr (std::is_same_v<T, fuzz::Size>) {
      out.push_back(std::to_string(v.bytes));
    } else {
      out.push_back(std::to_string(v));
    }
  }
  return out;
}

std::vector<std::string> values_of(const cl::Matches& m, const Arg& arg) {
  const auto is = [&](const cl::ValueType& type) { return &arg.value_type() == &type; };
  if (arg.is_count()) return read_as<std::uint32_t>(m, arg);
  if (arg.is_flag() || is(cl::value_type_of<bool>())) return read_as<bool>(m, arg);
  if (is(cl::value_type_of<std::filesystem::path>())) return read_as<std::filesystem::path>(m, arg);
  if (is(cl::value_type_of<std::uint64_t>())) return read_as<std::uint64_t>(m, arg);
  if (is(cl::value_type_of<std::uint32_t>())) return read_as<std::uint32_t>(m, arg);
  if (is(cl::value_type_of<std::int64_t>())) return read_as<std::int64_t>(m, arg);
  if (is(cl::value_type_of<std::int32_t>())) return read_as<std::int32_t>(m, arg);
  if (is(cl::value_type_of<double>())) return read_as<double>(m, arg);
  if (is(cl::value_type_of<fuzz::Size>())) return read_as<fuzz::Size>(m, arg);
  return read_as<std::string_view>(m, arg);
}

// The matches, level by level: "tool{verbose=2 color='never'$} > run{...}", every value escaped; and
// the command line that gives back what the command line gave ("--name=value" each, positionals last).
struct Rendered {
  std::string dump;
  std::vector<std::string> words;
};

void render(cl::Matches& m, const Command& cmd, Rendered& out, std::vector<std::string>& positionals) {
  out.dump += std::string(cmd.name()) + "{";
  for (const Arg& a : cmd.args()) {
    const auto source = m.value_source(a.id());
    if (!source) continue;
    const std::vector<std::string> values = values_of(m, a);
    out.dump += " " + std::string(a.id()) + "=";
    for (std::size_t i = 0; i < values.size(); ++i)
      out.dump += (i ? "," : "") + ("'" + cli_parse::support::display_word(values[i]) + "'");
    if (source == cl::ValueSource::Default) out.dump += "*";
    if (source == cl::ValueSource::Environment) out.dump += "$";
    if (source != cl::ValueSource::CommandLine) continue;
    if (a.is_positional()) {
      positionals.insert(positionals.end(), values.begin(), values.end());
    } else if (a.is_count()) {
      for (std::uint32_t k = 0; k < *m.get_one<std::uint32_t>(a.id()); ++k)
        out.words.push_back("--" + std::string(a.long_name()));
    } else if (a.is_flag()) {
      out.words.push_back("--" + std::string(a.long_name()));
    } else {
      for (const std::string& v : values) out.words.push_back("--" + std::string(a.long_name()) + "=" + v);
    }
  }
  out.dump += " }";
  if (auto sub = m.take_subcommand()) {
    out.dump += " > ";
    out.words.emplace_back(sub->name);
    render(sub->matches, *cmd.find_subcommand(sub->name), out, positionals);
  }
}

struct Outcome {
  bool ok = false;
  std::string dump;
  std::vector<std::string> words;
  cl::ErrorKind kind{};
  std::string message;
  std::string text;
};

Outcome parse(std::span<const std::string_view> words, const cl::Environment& environment,
              const cl::TextStyle& style) {
  auto parsed = kRoot.try_parse(words, environment);
  Outcome outcome;
  if (parsed) {
    outcome.ok = true;
    Rendered rendered;
    std::vector<std::string> positionals;
    render(*parsed, kRoot, rendered, positionals);
    outcome.dump = std::move(rendered.dump);
    outcome.words = std::move(rendered.words);
    if (!positionals.empty()) {
      outcome.words.emplace_back("--");
      outcome.words.insert(outcome.words.end(), positionals.begin(), positionals.end());
    }
    return outcome;
  }
  outcome.kind = parsed.error().kind();
  outcome.message = parsed.error().message();
  outcome.text = parsed.error().render(style);
  return outcome;
}

bool is_answer(cl::ErrorKind kind) {
  return kind == cl::ErrorKind::DisplayHelp || kind == cl::ErrorKind::DisplayVersion ||
         kind == cl::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\0', start);
    pieces.push_back(input.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::vector<cl::Environment::Variable> variables;
  if (pieces.size() > 0 && !pieces[0].empty()) variables.emplace_back("FZ_COLOR", pieces[0]);
  if (pieces.size() > 1 && !pieces[1].empty()) variables.emplace_back("FZ_SHIFT", pieces[1]);
  const cl::Environment environment = cl::Environment::of(variables);
  std::vector<std::string_view> words{"tool"};
  for (std::size_t i = 2; i < pieces.size(); ++i) words.push_back(pieces[i]);

  const Outcome first = parse(words, environment, {});
  if (first.ok) {
    fuzz::check_clean("the matches' dump", first.dump, U"", violated);
  } else {
    if (first.message.empty()) violated("an error has an empty message", first.text);
    if (first.text.empty()) violated("an error has an empty text", first.message);
    fuzz::check_clean("an error's text", first.text, U"\n", violated);
    if (!is_answer(first.kind)) fuzz::check_clean("a usage error's message", first.message, U"", violated);
  }

  const Outcome again = parse(words, environment, {});
  if (again.ok != first.ok || again.dump != first.dump || again.kind != first.kind ||
      again.text != first.text)
    violated("a second parse of the same words differs", input);
  const Outcome styled = parse(words, environment, cl::TextStyle{.width = 20, .color = true});
  if (styled.ok != first.ok || styled.dump != first.dump || styled.kind != first.kind ||
      (!first.ok && !is_answer(first.kind) && styled.message != first.message)) {
    violated("the text style changed the outcome", input);
  }

  if (first.ok) {
    // Written back and parsed again: the same matches.
    std::vector<std::string_view> written{"tool"};
    for (const std::string& w : first.words) written.push_back(w);
    const Outcome round = parse(written, environment, {});
    if (!round.ok) violated("the matches written back do not parse", first.dump + "\n" + round.message);
    if (round.dump != first.dump)
      violated("the matches written back parse differently", first.dump + "\n" + round.dump);
  }
  return 0;
}
