#pragma once
// Pieces shared by the human-readable formats (pretty and terse) and the time formatting
// every format uses.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli_parse/harness/formatters/formatter.hpp"

namespace cli_parse::harness::text {

/// Terminal colours for outcome words.
enum class Color : std::uint8_t { Green, Red, Yellow };

/// `word`, wrapped in the escape codes for `color` when `enabled`.
std::string paint(std::string_view word, Color color, bool enabled);

/// `count` followed by `noun`, with an "s" unless the count is one.
std::string plural(std::size_t count, std::string_view noun);

/// Seconds with exactly `decimals` (0 to 9) digits after the point, rounded half up, e.g. "0.012".
std::string fixed_seconds(std::chrono::nanoseconds duration, int decimals);

/// Seconds in the shortest exact decimal, e.g. "0.0012" (which also reads back as the same double).
std::string shortest_seconds(std::chrono::nanoseconds duration);

/// "\nrunning N tests\n", naming the shuffle seed when there is one.
void write_running_line(Output& out, const RunStarted& event);

/// The successes and failures sections and the result line.
void write_summary(Output& out, const RunSummary& summary, bool color);

}  // namespace cli_parse::harness::text
