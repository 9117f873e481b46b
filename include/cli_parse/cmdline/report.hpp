#pragma once
// What a program built on the parser shows of its run, on which stream, and with which exit status:
// one rule for every such program.
//
//   int main(int argc, char** argv) {
//     try {
//       const std::vector<std::string_view> words(argv, argv + argc);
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
// and width by the rule of support/text_style.hpp, read from that stream and the environment). Output
// that cannot be written is reported on standard error ("error: cannot write to standard output: No
// space left on device") with status 1, and so is memory that ran out ("error: out of memory"). An
// error that standard error itself refuses leaves the status alone to tell.

#include <string_view>

#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/support/text_style.hpp"

namespace cli_parse::cmdline {

/// The exit statuses of the rule above.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  ///< output that could not be written, memory that ran out
inline constexpr int kExitUsage = 2;    ///< a command line the program does not take

/// Where a program reports, and the environment the style rule reads.
struct ReportStreams {
  int out = 1;
  int err = 2;
  support::StyleEnvironment environment{};

  /// Standard output and error, with NO_COLOR, CLICOLOR_FORCE, TERM and COLUMNS as the process has
  /// them now.
  static ReportStreams standard();
};

/// How text for the stream `fd` looks: the style rule applied to what `fd` is (a terminal, and how
/// wide) and to `environment`.
TextStyle style_for(int fd, const support::StyleEnvironment& environment);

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
