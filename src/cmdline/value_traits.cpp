// The out-of-line parts of the built-in value types (cli_parse/cmdline/value_traits.hpp): their debug
// text and what their words must be.

#include "cli_parse/cmdline/value_traits.hpp"

#include <array>
#include <charconv>
#include <string>

#include "cli_parse/support/escape.hpp"

namespace cli_parse::cmdline::detail {
namespace {

// `value` as `std::to_chars` writes it.
template <class T>
void write_chars(std::string& out, T value) {
  std::array<char, 32> chars{};  // 18446744073709551615 has 20 digits; the longest double 24 characters
  const auto result = std::to_chars(chars.data(), chars.data() + chars.size(), value);
  out.append(chars.data(), result.ptr);
}

// "s", "ms", ... for a period that is a unit of duration words; empty for any other.
std::string_view suffix_of(std::intmax_t num, std::intmax_t den) {
  const std::size_t unit = unit_of(num, den);
  return unit == kNoUnit ? std::string_view() : kDurationUnits[unit].suffix;
}

// A period without a unit of its own, in seconds: "*1/60s".
void write_period(std::string& out, std::intmax_t num, std::intmax_t den) {
  out += '*';
  write_chars(out, num);
  if (den != 1) {
    out += '/';
    write_chars(out, den);
  }
  out += 's';
}

}  // namespace

void write_expected_whole(std::string& out, std::int64_t min, std::uint64_t max, const Range* range) {
  out += "expected a whole number from ";
  if (range != nullptr) {
    write_chars(out, range->min);
    out += " to ";
    write_chars(out, range->max);
  } else {
    write_chars(out, min);
    out += " to ";
    write_chars(out, max);
  }
}

void expected_whole(const ValueType& type, std::string& out, const Range* range) {
  write_expected_whole(out, type.min, type.max, range);
}

// A built-in scalar's word read by its trait and kept as the bits of its value.
template <class T>
bool parse_scalar(std::string_view word, ParsedValue& out) {
  T value{};
  if (!value_traits<T>::parse(word, value)) return false;
  out.number = to_bits(value);
  return true;
}

bool parse_f32(std::string_view word, ParsedValue& out, std::string&) {
  return parse_scalar<float>(word, out);
}
bool parse_f64(std::string_view word, ParsedValue& out, std::string&) {
  return parse_scalar<double>(word, out);
}
bool parse_truth(std::string_view word, ParsedValue& out, std::string&) {
  return parse_scalar<bool>(word, out);
}
bool parse_character(std::string_view word, ParsedValue& out, std::string&) {
  return parse_scalar<char>(word, out);
}

void write_number(std::string& out, std::int64_t value) { write_chars(out, value); }
void write_number(std::string& out, std::uint64_t value) { write_chars(out, value); }
void write_number(std::string& out, double value) { write_chars(out, value); }

void write_quoted(std::string& out, std::string_view text, char quote) {
  out += quote;
  support::write_escaped(out, text, quote);
  out += quote;
}

void write_expected_duration(std::string& out, std::intmax_t num, std::intmax_t den) {
  out += "expected a duration such as 90s, 2m, 1h30m or 250ms";
  if (num == 1 && den == 1000000000) return;  // every word of whole units is a whole number of ns
  out += ", in whole ";
  constexpr std::string_view kWords[] = {"days",    "hours",        "minutes",
                                         "seconds", "milliseconds", "microseconds"};
  const std::size_t unit = unit_of(num, den);
  if (unit != kNoUnit) {
    out += kWords[unit];
    return;
  }
  out += "periods of ";
  write_chars(out, num);
  if (den != 1) {
    out += '/';
    write_chars(out, den);
  }
  out += " seconds";
}

void write_duration(std::string& out, std::int64_t count, std::intmax_t num, std::intmax_t den) {
  write_chars(out, count);
  const std::string_view suffix = suffix_of(num, den);
  if (suffix.empty()) {
    write_period(out, num, den);
  } else {
    out += suffix;
  }
}

void write_duration(std::string& out, double count, std::intmax_t num, std::intmax_t den) {
  write_chars(out, count);
  const std::string_view suffix = suffix_of(num, den);
  if (suffix.empty()) {
    write_period(out, num, den);
  } else {
    out += suffix;
  }
}

}  // namespace cli_parse::cmdline::detail
