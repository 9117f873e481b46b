#pragma once
// What the front end needs to know about the streams it writes to.

#include <cstddef>
#include <cstdio>

#include "cmdline/command.hpp"

namespace vesk {

/// The text style for a stream: colour only on a terminal and when NO_COLOR is unset; wrapped at the
/// terminal's width, or at 100 columns when the stream is not a terminal.
cmdline::TextStyle style_for(std::FILE* stream);

}  // namespace vesk
