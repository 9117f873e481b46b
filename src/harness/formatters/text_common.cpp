#include "harness/formatters/text_common.hpp"

#include <array>
#include <charconv>

namespace harness::text {
namespace {

double to_seconds(std::chrono::nanoseconds duration) {
  return std::chrono::duration<double>(duration).count();
}

// "HEADING:", the output of the cases that have any, then "HEADING:" and every name.
void write_captured_block(std::ostream& out, std::string_view heading,
                          const std::vector<NamedOutput>& cases) {
  out << "\n" << heading << ":\n";
  bool any_output = false;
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
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), to_seconds(duration),
                                    std::chars_format::fixed, decimals);
  return std::string(buffer.data(), result.ptr);
}

std::string shortest_seconds(std::chrono::nanoseconds duration) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), to_seconds(duration),
                                    std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

void write_running_line(std::ostream& out, const RunStarted& event) {
  out << "\nrunning " << plural(event.case_count, "test");
  if (event.shuffle_seed) out << " (shuffle seed: " << *event.shuffle_seed << ")";
  out << "\n";
}

void write_summary(std::ostream& out, const RunSummary& summary, bool color) {
  if (!summary.successes.empty()) write_captured_block(out, "successes", summary.successes);
  if (!summary.failures.empty()) write_captured_block(out, "failures", summary.failures);
  out << "\ntest result: "
      << (summary.ok() ? paint("ok", Color::Green, color) : paint("FAILED", Color::Red, color)) << ". "
      << summary.passed << " passed; " << summary.failed << " failed; " << summary.ignored << " ignored; "
      << summary.measured << " measured; " << summary.filtered_out << " filtered out; finished in "
      << fixed_seconds(summary.elapsed, 2) << "s\n\n";
}

}  // namespace harness::text
