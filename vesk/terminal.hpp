#pragma once
// How the front end's text looks on the streams it writes to.

#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/support/text_style.hpp"

namespace vesk {

/// The text style for the stream `fd`, by the project's rule (support/text_style.hpp): colour on a
/// terminal unless NO_COLOR or TERM=dumb says otherwise, or anywhere with CLICOLOR_FORCE; wrapped at
/// COLUMNS, else the terminal's width, else 100 columns, kept between 40 and 100.
cli_parse::cmdline::TextStyle style_for(int fd, const cli_parse::support::StyleEnvironment& environment);

}  // namespace vesk
