#pragma once
// What the text style rule (support/text_style.hpp) needs to know, read from the process: the
// environment and the streams. For the programs' entry points only; libraries take these as values.

#include "cli_parse/support/text_style.hpp"

namespace cli_parse::support {

/// NO_COLOR, CLICOLOR_FORCE, TERM and COLUMNS as the process's environment holds them now. The views
/// point into the environment: valid until it is changed.
StyleEnvironment read_style_environment();

/// Whether `fd` is a terminal, and its width when it is one. On Windows a terminal is a console that
/// takes escape sequences (asked to, if it does not yet: the consoles of Windows 10 and later can), and
/// its width is its window's; a file, a pipe or an older console is none.
StreamFacts stream_facts(int fd);

}  // namespace cli_parse::support
