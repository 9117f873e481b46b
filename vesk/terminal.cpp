/*
 * Lets the support library choose a stream's style, then repacks the result as the command-line
 * library's TextStyle.
 */
#include "terminal.hpp"

#include "cli_parse/support/terminal.hpp"

namespace vesk {

cli_parse::cmdline::TextStyle style_for(int fd, const cli_parse::support::StyleEnvironment& environment) {
  const cli_parse::support::TextStyle style = cli_parse::support::choose_style(
      cli_parse::support::ColorChoice::Auto, environment, cli_parse::support::stream_facts(fd));
  // Only width and color carry over; any other member would keep its default.
  return cli_parse::cmdline::TextStyle{.width = style.width, .color = style.color};
}

}  // namespace vesk
