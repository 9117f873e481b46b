/*
 * Builds the pieces of text that line-based reports share: coloured words, counted nouns,
 * durations, the opening line and the closing summary. Durations go through fixed_seconds, on
 * which both the trimmed form and the summary's elapsed time rely. The helpers keep no state
 * between calls.
 */
#include "cli_parse/harness/formatters/text_common.hpp"

#include <algorithm>
#include <cstdint>

namespace cli_parse::harness::text {
namespace {

// "HEADING:", the output of the cases that have any, then "HEADING:" and every name.
void write_captured_block(Output& out, std::string_view heading, const std::vector<NamedOutput>& cases) {
  out << "\n" << heading << ":\n";
  bool any_output = false;
  // Decides whether a blank line sets off the outputs; cases that wrote nothing are skipped below
  // but still named in the closing list.
  for (const auto& entry : cases) any_output = any_output || !entry.output.empty();
  if (any_output) out << "\n";
  for (const auto& entry : cases) {
    if (entry.output.empty()) continue;
    out << "---- " << entry.name << " stdout ----\n" << entry.output << "\n";
  }
  out << "\n" << heading << ":\n";
  for (const auto& entry : cases) out << "    " << entry.name << "\n";
}

}  // namespace

std::string paint(std::string_view word, Color color, bool enabled) {
  if (!enabled) return std::string(word);
  // Green is the fallback, so a colour added to the enum comes out green until it gets a line
  // here.
  std::string_view code = "\x1b[32m";
  if (color == Color::Red) code = "\x1b[31m";
  if (color == Color::Yellow) code = "\x1b[33m";
  std::string painted(code);
  painted += word;
  painted += "\x1b[0m";
  return painted;
}

std::string plural(std::size_t count, std::string_view noun) {
  std::string text = std::to_string(count);
  text += ' ';
  text += noun;
  if (count != 1) text += 's';
  return text;
}

std::string fixed_seconds(std::chrono::nanoseconds duration, int decimals) {
  // Worked out in whole nanoseconds, so the digits are exact and no floating point is needed.
  decimals = std::clamp(decimals, 0, 9);
  std::int64_t unit = 1;  // nanoseconds in the last digit shown
  for (int i = decimals; i < 9; ++i) unit *= 10;
  std::int64_t scale = 1;  // last digits in a second
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Half a unit is added to round to the nearest digit, and a negative duration counts as zero.
  // For 1,999,600,000 ns at 3 decimals, unit is 1,000,000 and rounded is 2000, so the carry
  // reaches the whole seconds and gives "2.000".
  const std::int64_t rounded = (std::max<std::int64_t>(duration.count(), 0) + unit / 2) / unit;
  std::string text = std::to_string(rounded / scale);
  if (decimals > 0) {
    const std::string fraction = std::to_string(rounded % scale);
    text += '.';
    // The remainder has lost its leading zeros: 1005 at 3 decimals leaves "5", which needs two
    // zeros to become "1.005".
    text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}

std::string shortest_seconds(std::chrono::nanoseconds duration) {
  // Nine decimals lose nothing and guarantee a point, which stops the trimming from eating zeros
  // of the whole part: 10 s goes from "10.000000000" to "10." and then "10".
  std::string text = fixed_seconds(duration, 9);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

void write_running_line(Output& out, const RunStarted& event) {
  out << "\nrunning " << plural(event.case_count, "test");
  if (event.shuffle_seed) out << " (shuffle seed: " << *event.shuffle_seed << ")";
  out << "\n";
}

void write_summary(Output& out, const RunSummary& summary, bool color) {
  if (!summary.successes.empty()) write_captured_block(out, "successes", summary.successes);
  if (!summary.failures.empty()) write_captured_block(out, "failures", summary.failures);
  out << "\ntest result: "
      << (summary.ok() ? paint("ok", Color::Green, color) : paint("FAILED", Color::Red, color)) << ". "
      << summary.passed << " passed; " << summary.failed << " failed; " << summary.ignored << " ignored; "
      << summary.measured << " measured; " << summary.filtered_out << " filtered out; finished in "
      << fixed_seconds(summary.elapsed, 2) << "s\n\n";
}

}  // namespace cli_parse::harness::text
