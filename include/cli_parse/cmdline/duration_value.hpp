#pragma once
// Durations as values (value_traits.hpp): `std::chrono::duration`s, and any type made like one (a `rep`,
// a `period` ratio, `count()`), written as whole numbers with units, the largest first, each at most
// once: "90s", "2m", "1h30m", "250ms", "1d12h". Units: d, h, m (minutes), s, ms, us, ns. A word is read
// exactly into the type's own unit, or refused ("250ms" is no whole number of seconds); nothing is
// rounded. Recognised by their shape, so that this header needs no <chrono>.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "cli_parse/cmdline/value_traits.hpp"

namespace cli_parse::cmdline::detail {

/// A duration type: a number of periods (`rep`, `period::num` / `period::den` seconds each).
template <class D>
concept Duration = requires {
  typename D::rep;
  typename D::period;
  D::period::num;
  D::period::den;
}
&&std::is_arithmetic_v<typename D::rep>&& std::is_constructible_v<D, typename D::rep>&& requires(const D& d) {
  { d.count() } -> std::same_as<typename D::rep>;
};

/// A unit of a duration word: its suffix and its length in seconds, `num / den`.
struct DurationUnit {
  std::string_view suffix;
  std::int64_t num;
  std::int64_t den;
};
inline constexpr DurationUnit kDurationUnits[] = {
    {"d", 86400, 1}, {"h", 3600, 1},     {"m", 60, 1},          {"s", 1, 1},
    {"ms", 1, 1000}, {"us", 1, 1000000}, {"ns", 1, 1000000000},
};

inline constexpr std::size_t kNoUnit = std::size(kDurationUnits);

/// The place among `kDurationUnits` of the unit whose length is `num / den` seconds, or `kNoUnit`.
/// (A place, not a pointer: GCC cannot compare pointers in a constant expression that the
/// undefined-behaviour sanitizer instruments.)
constexpr std::size_t unit_of(std::intmax_t num, std::intmax_t den) noexcept {
  for (std::size_t i = 0; i < std::size(kDurationUnits); ++i)
    if (kDurationUnits[i].num == num && kDurationUnits[i].den == den) return i;
  return kNoUnit;
}

constexpr std::uint64_t gcd(std::uint64_t a, std::uint64_t b) noexcept {
  while (b != 0) {
    const std::uint64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

/// `a * b`, false when it does not fit.
constexpr bool multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& out) noexcept {
  return !__builtin_mul_overflow(a, b, &out);
}

/// A duration word as a number of seconds, `seconds / den` (den: that of the finest unit written);
/// false for a word that is not one, or too long to count.
constexpr bool duration_seconds(std::string_view word, std::uint64_t& seconds, std::uint64_t& den) noexcept {
  seconds = 0;
  den = 1;
  std::size_t next_unit = 0;  // units must come from the largest down
  if (word.empty()) return false;
  while (!word.empty()) {
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
    std::size_t letters = digits;
    while (letters < word.size() && word[letters] >= 'a' && word[letters] <= 'z') ++letters;
    const auto n = parse_unsigned(word.substr(0, digits), UINT64_MAX);
    const std::string_view suffix = word.substr(digits, letters - digits);
    std::size_t u = next_unit;
    while (u < std::size(kDurationUnits) && kDurationUnits[u].suffix != suffix) ++u;
    if (!n || u == std::size(kDurationUnits)) return false;
    next_unit = u + 1;
    const DurationUnit& unit = kDurationUnits[u];
    // Bring the sum so far to this unit's denominator (units only get finer), then add this part.
    const auto scale = static_cast<std::uint64_t>(unit.den) / den;
    std::uint64_t part = 0;
    if (!multiply(seconds, scale, seconds) || !multiply(*n, static_cast<std::uint64_t>(unit.num), part) ||
        __builtin_add_overflow(seconds, part, &seconds))
      return false;
    den = static_cast<std::uint64_t>(unit.den);
    word.remove_prefix(letters);
  }
  return true;
}

/// A duration word as a count of periods of `num / den` seconds: exactly, for a whole `Rep`.
template <class Rep>
constexpr bool parse_duration(std::string_view word, std::intmax_t num, std::intmax_t den,
                              Rep& count) noexcept {
  std::uint64_t seconds = 0;
  std::uint64_t word_den = 1;
  if (!duration_seconds(word, seconds, word_den)) return false;
  // count = seconds / word_den / (num / den) = seconds * den / (word_den * num)
  if constexpr (std::is_floating_point_v<Rep>) {
    count = static_cast<Rep>(static_cast<long double>(seconds) * static_cast<long double>(den) /
                             (static_cast<long double>(word_den) * static_cast<long double>(num)));
    return true;
  } else {
    auto top = static_cast<std::uint64_t>(den);
    auto bottom = static_cast<std::uint64_t>(num);
    const std::uint64_t g = gcd(top, word_den);
    top /= g;
    word_den /= g;
    const std::uint64_t h = gcd(seconds, bottom);
    seconds /= h;
    bottom /= h;
    std::uint64_t scaled = 0;
    if (!multiply(seconds, top, scaled) || !multiply(bottom, word_den, bottom) || scaled % bottom != 0)
      return false;
    const std::uint64_t n = scaled / bottom;
    if (n > static_cast<std::uint64_t>(std::numeric_limits<Rep>::max())) return false;
    count = static_cast<Rep>(n);
    return true;
  }
}

/// "expected a duration such as 90s, 2m, 1h30m or 250ms", and in what unit it is counted.
void write_expected_duration(std::string& out, std::intmax_t num, std::intmax_t den);
/// A count of periods of `num / den` seconds: "90s", "250ms", or "3*1/60s" for a period without a unit.
void write_duration(std::string& out, std::int64_t count, std::intmax_t num, std::intmax_t den);
void write_duration(std::string& out, double count, std::intmax_t num, std::intmax_t den);

}  // namespace cli_parse::cmdline::detail

namespace cli_parse {

template <cmdline::detail::Duration D>
requires(!std::is_enum_v<D>) struct value_traits<D> {
  using Rep = typename D::rep;
  static constexpr std::intmax_t num = D::period::num;
  static constexpr std::intmax_t den = D::period::den;
  static constexpr std::string_view name = [] {
    constexpr std::string_view kNames[] = {"duration in d", "duration in h",  "duration in m",
                                           "duration in s", "duration in ms", "duration in us",
                                           "duration in ns"};
    const std::size_t unit = cmdline::detail::unit_of(num, den);
    return unit == cmdline::detail::kNoUnit ? std::string_view("duration") : kNames[unit];
  }();
  static constexpr bool constant_parse = true;
  static constexpr bool parse(std::string_view word, D& value) {
    Rep count{};
    if (!cmdline::detail::parse_duration(word, num, den, count)) return false;
    value = D(count);
    return true;
  }
  static void expected(std::string& out, const cmdline::Range*) {
    cmdline::detail::write_expected_duration(out, num, den);
  }
  static void write(std::string& out, const D& value) {
    if constexpr (std::is_floating_point_v<Rep>) {
      cmdline::detail::write_duration(out, static_cast<double>(value.count()), num, den);
    } else {
      cmdline::detail::write_duration(out, static_cast<std::int64_t>(value.count()), num, den);
    }
  }
};

}  // namespace cli_parse
