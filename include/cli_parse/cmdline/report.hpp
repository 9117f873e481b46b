#pragma once
// What a program built on the parser shows of its run, on which stream, and with which exit status:
// one rule for every such program.
//
//   int main(int argc, char** argv) {
//     try {
//       const cli_parse::support::CommandLine words(argc, argv);
//       auto matches = kRoot.try_parse(words);
//       if (!matches) return cli_parse::cmdline::report_error(matches.error());
//       return cli_parse::cmdline::report_output(run(*matches));
//     } catch (const std::bad_alloc&) {
//       return cli_parse::cmdline::report_out_of_memory();
//     }
//   }
//
// Help and version requests are answers: on standard output, status 0. Every other error of a parse
// goes to standard error with status 2. Each is rendered in the style of the stream it goes to (colour
// and width by the rule of support/text_style.hpp, read from that stream and the environment). A
// program with a colour option of its own gives its choice, which wins on both streams:
//
//   const cli_parse::support::CommandLine words(argc, argv);
//   const auto streams = cli_parse::cmdline::ReportStreams::standard(
//       cli_parse::cmdline::color_choice(kRoot, words, "color"));   // the id of its --color
//   auto matches = kRoot.try_parse(words);
//   if (!matches) return cli_parse::cmdline::report_error(matches.error(), streams);
//
// Output
// that cannot be written is reported on standard error ("error: cannot write to standard output: No
// space left on device") with status 1, and so is memory that ran out ("error: out of memory"). An
// error that standard error itself refuses leaves the status alone to tell.

#include <span>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/support/text_style.hpp"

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

}  // namespace cli_parse::cmdline
