/*
 * Writes finished text to a file descriptor and turns the outcome into the program's exit status.
 * A successful `Error` goes to `out` by way of `report_output`, any other to `err`, each rendered
 * in the style chosen for the descriptor it is written to.
 */
#include "cli_parse/cmdline/report.hpp"

#include "cli_parse/support/io.hpp"
#include "cli_parse/support/terminal.hpp"

namespace cli_parse::cmdline {

ReportStreams ReportStreams::standard() {
  return ReportStreams{.environment = support::read_style_environment()};
}

TextStyle style_for(int fd, const support::StyleEnvironment& environment) {
  const support::TextStyle style =
      support::choose_style(support::ColorChoice::Auto, environment, support::stream_facts(fd));
  return TextStyle{.width = style.width, .color = style.color};
}

int report_error(const Error& error, const ReportStreams& streams) {
  if (error.is_success())
    return report_output(error.render(style_for(streams.out, streams.environment)), streams);
  // Standard error that refuses the message leaves nowhere to say so: the status tells.
  (void)support::write_all(streams.err, error.render(style_for(streams.err, streams.environment)));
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

}  // namespace cli_parse::cmdline
