#pragma once
// What a program built on the parser shows of its run, on which stream, and with which exit status:
// one rule for every such program, and the one call that keeps it.
//
//   int main(int argc, char** argv) {
//     const auto parsed = cli_parse::cmdline::parse_or_exit(kRoot, argc, argv);
//     return cli_parse::cmdline::report_output(run(parsed.matches));
//   }
//
// Help and version requests are answers: on standard output, status 0. Every other error of a parse
// goes to standard error with status 2. Each is rendered in the style of the stream it goes to (colour
// and width by the rule of support/text_style.hpp, read from that stream and the environment). The
// program's own colour option, when it has one (`color_option`: an option of `ColorChoice`, or of the
// choices "auto", "always" and "never"), wins on both streams, even on a line that does not parse.
// Output that cannot be written is reported on standard error ("error: cannot write to standard output:
// No space left on device") with status 1, and so is memory that ran out ("error: out of memory"). An
// error that standard error itself refuses leaves the status alone to tell.
//
// `parse_or_exit` does all of it for a parse: it returns the command line's matches, or shows what the
// line asked for and exits with its status. `parse_or_exit<kRoot>(argc, argv)` (tooling.hpp) adds the
// completion, man page and reference commands of `with_tooling<kRoot>()` and runs the one chosen; the
// record layer's `parse_or_exit<Options>(argc, argv)` (record/parse.hpp) gives the root record. A
// program that shows its errors itself calls `try_parse(root, argc, argv)`, or does each step:
//
//   try {
//     const cli_parse::support::CommandLine words(argc, argv);
//     const auto streams = cli_parse::cmdline::ReportStreams::standard(
//         cli_parse::cmdline::color_choice(kRoot, words, "color"));   // the id of its --color
//     auto matches = kRoot.try_parse(words);
//     if (!matches) return cli_parse::cmdline::report_error(matches.error(), streams);
//     return cli_parse::cmdline::report_output(run(*matches), streams);
//   } catch (const std::bad_alloc&) {
//     return cli_parse::cmdline::report_out_of_memory();
//   }

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/support/command_line.hpp"
#include "cli_parse/support/expected.hpp"
#include "cli_parse/support/text_style.hpp"

namespace cli_parse::cmdline {

/// What a colour option asks for, as a value type: "auto", "always" or "never". An option of it is a
/// program's colour option (`color_option`), which `parse_or_exit` reads.
using ColorChoice = support::ColorChoice;
inline constexpr Choice kColorChoices[] = {
    {"auto", ColorChoice::Auto}, {"always", ColorChoice::Always}, {"never", ColorChoice::Never}};

}  // namespace cli_parse::cmdline

namespace cli_parse::support {

/// The names of `ColorChoice`'s values, found beside it as any enum's are (cmdline/enum_value.hpp).
constexpr std::span<const cmdline::Choice> cli_parse_choices(std::type_identity<ColorChoice>) noexcept {
  return cmdline::kColorChoices;
}

}  // namespace cli_parse::support

namespace cli_parse::cmdline {

/// The exit statuses of the rule above.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  ///< output that could not be written, memory that ran out
inline constexpr int kExitUsage = 2;    ///< a command line the program does not take

/// Where a program reports, the environment the style rule reads, and the program's own choice of colour.
struct ReportStreams {
  int out = 1;
  int err = 2;
  support::StyleEnvironment environment{};
  /// What the program's colour option asked for (`color_choice`): Always or Never wins over the
  /// environment and the streams, on both streams; Auto leaves them to decide.
  support::ColorChoice color = support::ColorChoice::Auto;

  /// Standard output and error, with NO_COLOR, CLICOLOR_FORCE, TERM and COLUMNS as the process has
  /// them now, and the program's `color`.
  static ReportStreams standard(support::ColorChoice color = support::ColorChoice::Auto);
};

/// How text for the stream `fd` looks: the style rule applied to the program's `color`, to what `fd`
/// is (a terminal, and how wide) and to `environment`.
TextStyle style_for(int fd, const support::StyleEnvironment& environment,
                    support::ColorChoice color = support::ColorChoice::Auto);

/// What the option `id` of `root` asks for on the command line `words` (the program's name first), for
/// a program's own `--color`: the value it was last given there, else the value of its variable in
/// `environment` (`Arg::env`, set and not empty): "always" (Always) or "never" (Never); any other
/// value, or none, is Auto. The words are read as the parser reads them (an option's value, a word
/// after `--` or in a rest-of-line list is no option; a global option counts below its command), up to
/// the first that does not parse: a mistyped word after `--color=never` leaves colour off, and the
/// error it makes is plain.
support::ColorChoice color_choice(const Command& root, std::span<const std::string_view> words,
                                  std::string_view id,
                                  const Environment& environment = Environment::process());

/// Shows `error`: help and version on `streams.out` (0, or 1 when it cannot be written), every other
/// error on `streams.err` (its exit status, 2). Returns the program's exit status.
int report_error(const Error& error, const ReportStreams& streams = ReportStreams::standard());

/// Writes a program's result to `streams.out`: 0, or 1 once `streams.err` has been told why it could
/// not be written.
int report_output(std::string_view text, const ReportStreams& streams = ReportStreams::standard());

/// Says "error: out of memory" on standard error (`err`) without taking any memory, and returns 1: for
/// the `catch (const std::bad_alloc&)` around a program's work.
int report_out_of_memory(int err = 2) noexcept;

/// The id of `root`'s colour option: its option whose values are "auto", "always" and "never" (an
/// option of `ColorChoice`, or of those three choices), the one whose long name is `color` or `colour`
/// when it has several; empty when it has none.
std::string_view color_option(const Command& root) noexcept;

/// A command line parsed by the one call: its words, which the matches' text borrows (so they live
/// together), and its matches.
struct ParsedLine {
  support::CommandLine words;
  Matches matches;
};

/// The one call of a program on the parser: the command line of main (`argc`, `argv`, read as
/// `support::CommandLine` reads them) parsed against `root`, or, when it asks for help or the version
/// or does not parse, that shown as `report_error` shows it, in the colour the program's colour option
/// asks for, and the process ended (`std::exit`) with its status; memory that runs out ends it with 1.
ParsedLine parse_or_exit(const Command& root, int argc, char** argv);

/// The command line of main parsed against `root`, or the error (help and version requests included),
/// shown nowhere: for a program that shows its errors itself (`report_error`).
support::Expected<ParsedLine, Error> try_parse(const Command& root, int argc, char** argv);

namespace detail {

/// What a program makes of its matches once they parse: its error, if any, is shown as a parse error
/// is. `context` is the caller's.
using ReadMatches = support::Expected<void, Error> (*)(Matches& matches, void* context);

/// How the one call parses the words and runs a tooling command, where a layer above the parser does
/// either its own way (the configuration layer: files of settings, and a template among the tooling
/// commands); each null is the parser's own (`Command::try_parse`, `run_tooling`). `context` is the
/// layer's.
struct OneCallSteps {
  support::Expected<Matches, Error> (*parse)(const Command& program, std::span<const std::string_view> words,
                                             const void* context) = nullptr;
  std::optional<int> (*tooling)(const Command& root, Matches& matches, const ReportStreams& streams,
                                const void* context) = nullptr;
  const void* context = nullptr;
};

/// The one call's work: parses the command line of main against `program`, shows what it asked for
/// and returns the status to exit with, or returns nothing and leaves the parse in `out` (or, with
/// `read`, to `read`). With `tooling` (the root `program` adds the tooling commands to), a tooling
/// command that was chosen is run (tooling.hpp). `steps` as above.
std::optional<int> parse_reporting(const Command& program, const Command* tooling, int argc, char** argv,
                                   ReadMatches read, void* context, std::optional<ParsedLine>& out,
                                   const OneCallSteps& steps = {}) noexcept;

/// Ends the process with `status`, as returning it from main would (standard streams flushed).
[[noreturn]] void exit_with(int status);

}  // namespace detail

}  // namespace cli_parse::cmdline
