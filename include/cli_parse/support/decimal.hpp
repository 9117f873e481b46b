#pragma once
// The double nearest to a decimal number, as strtod reads one in the "C" locale and std::from_chars
// does: every digit counts, ties go to the even neighbour, a number below the smallest subnormal
// becomes the nearer of it and zero, one beyond the largest double becomes infinite. Written here
// because neither is everywhere: strtod reads the locale's decimal point, and LLVM's libc++ (before
// version 17) has no from_chars for double. Usable in constant expressions.
//
// Most numbers that people write (up to 19 significant digits, 2^53 at most, a power of ten within
// 10^±22) take one exact multiplication or division, which IEEE arithmetic rounds correctly. The rest
// are computed exactly in decimal: the number is scaled by powers of two into [1/2, 1), then the
// binary digits a double holds are taken from it and rounded. (Go's strconv reads numbers this way.)

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cli_parse::support {
namespace decimal_detail {

// Digits kept; a longer number keeps whether anything but zeros was dropped, which is all rounding
// needs of it.
inline constexpr int kMaxDigits = 800;
// The largest scaling by 2^k done in one step: 9 · 2^60 plus a carry still fits in 64 bits.
inline constexpr int kMaxShift = 60;

// A non-negative number 0.d[0]d[1]...d[nd-1] × 10^dp.
struct Decimal {
  std::array<std::uint8_t, kMaxDigits> d;  // each 0..9, the most significant first (d[nd..] unset)
  int nd = 0;
  int dp = 0;
  bool trunc = false;  // nonzero digits were dropped after d[nd-1]
};

constexpr void trim(Decimal& a) noexcept {
  while (a.nd > 0 && a.d[static_cast<std::size_t>(a.nd - 1)] == 0) --a.nd;
  if (a.nd == 0) a.dp = 0;
}

// a = a / 2^k, 0 < k <= kMaxShift.
constexpr void right_shift(Decimal& a, int k) noexcept {
  int r = 0;
  int w = 0;
  std::uint64_t n = 0;
  // Enough leading digits for the first digit of the quotient.
  for (; (n >> k) == 0; ++r) {
    if (r >= a.nd) {
      if (n == 0) {
        a.nd = 0;
        return;
      }
      while ((n >> k) == 0) {
        n *= 10;
        ++r;
      }
      break;
    }
    n = n * 10 + a.d[static_cast<std::size_t>(r)];
  }
  a.dp -= r - 1;
  const std::uint64_t mask = (std::uint64_t{1} << k) - 1;
  for (; r < a.nd; ++r) {
    const std::uint64_t digit = n >> k;
    n &= mask;
    a.d[static_cast<std::size_t>(w++)] = static_cast<std::uint8_t>(digit);
    n = n * 10 + a.d[static_cast<std::size_t>(r)];
  }
  while (n > 0) {
    const std::uint64_t digit = n >> k;
    n &= mask;
    if (w < kMaxDigits) {
      a.d[static_cast<std::size_t>(w++)] = static_cast<std::uint8_t>(digit);
    } else if (digit > 0) {
      a.trunc = true;
    }
    n *= 10;
  }
  a.nd = w;
  trim(a);
}

// a = a × 2^k, 0 < k <= kMaxShift: the product is written from its last digit back, into room for the
// at most 19 digits it gains, and its first kMaxDigits are kept.
constexpr void left_shift(Decimal& a, int k) noexcept {
  std::array<std::uint8_t, kMaxDigits + 20> product;  // read from w on, where it is written
  std::size_t w = product.size();
  std::uint64_t n = 0;
  for (int r = a.nd - 1; r >= 0; --r) {
    n += std::uint64_t{a.d[static_cast<std::size_t>(r)]} << k;
    const std::uint64_t quotient = n / 10;
    product[--w] = static_cast<std::uint8_t>(n - 10 * quotient);
    n = quotient;
  }
  while (n > 0) {
    const std::uint64_t quotient = n / 10;
    product[--w] = static_cast<std::uint8_t>(n - 10 * quotient);
    n = quotient;
  }
  const int produced = static_cast<int>(product.size() - w);
  const int kept = produced < kMaxDigits ? produced : kMaxDigits;
  for (int i = 0; i < produced; ++i) {
    const std::uint8_t digit = product[w + static_cast<std::size_t>(i)];
    if (i < kept) {
      a.d[static_cast<std::size_t>(i)] = digit;
    } else if (digit != 0) {
      a.trunc = true;
    }
  }
  a.dp += produced - a.nd;
  a.nd = kept;
  trim(a);
}

// a = a × 2^k, for any k.
constexpr void shift(Decimal& a, int k) noexcept {
  if (a.nd == 0) return;
  for (; k > kMaxShift; k -= kMaxShift) left_shift(a, kMaxShift);
  for (; k < -kMaxShift; k += kMaxShift) right_shift(a, kMaxShift);
  if (k > 0) left_shift(a, k);
  if (k < 0) right_shift(a, -k);
}

// Whether a, cut after its integer digit nd, rounds up (half to even; a dropped digit past the half
// makes it more than half).
constexpr bool rounds_up(const Decimal& a, int nd) noexcept {
  if (nd < 0 || nd >= a.nd) return false;
  const std::uint8_t next = a.d[static_cast<std::size_t>(nd)];
  if (next == 5 && nd + 1 == a.nd) {
    if (a.trunc) return true;
    return nd > 0 && a.d[static_cast<std::size_t>(nd - 1)] % 2 == 1;
  }
  return next >= 5;
}

// a rounded to an integer (below 2^64, as it is here).
constexpr std::uint64_t rounded_integer(const Decimal& a) noexcept {
  std::uint64_t n = 0;
  int i = 0;
  for (; i < a.dp && i < a.nd; ++i) n = n * 10 + a.d[static_cast<std::size_t>(i)];
  for (; i < a.dp; ++i) n *= 10;
  return rounds_up(a, a.dp) ? n + 1 : n;
}

// The double nearest to a (which is changed), with the sign of `negative`.
constexpr double nearest(Decimal& a, bool negative) noexcept {
  constexpr int kMantissaBits = 52;
  constexpr int kBias = -1023;
  constexpr int kMaxExponent = 0x7FF;  // infinity's
  std::uint64_t mantissa = 0;
  int exponent = kBias;
  bool infinite = false;
  if (a.nd == 0 || a.dp < -330) {
    // zero, or below half the smallest subnormal (4.9e-324) by far
  } else if (a.dp > 310) {
    infinite = true;
  } else {
    // Into [1/2, 1), by powers of two that cannot overshoot it: 2^n below 10^dp (2^60 < 10^19).
    constexpr std::array<int, 9> kPowers{1, 3, 6, 9, 13, 16, 19, 23, 26};
    int binary = 0;
    while (a.dp > 0) {
      const int n = a.dp >= 20 ? kMaxShift : a.dp >= 9 ? 27 : kPowers[static_cast<std::size_t>(a.dp)];
      shift(a, -n);
      binary += n;
    }
    while (a.dp < 0 || (a.dp == 0 && a.d[0] < 5)) {
      const int n = -a.dp >= 19 ? kMaxShift : -a.dp >= 9 ? 27 : kPowers[static_cast<std::size_t>(-a.dp)];
      shift(a, n);
      binary -= n;
    }
    --binary;                  // a double's mantissa is in [1, 2)
    if (binary < kBias + 1) {  // subnormal: fewer bits
      shift(a, -(kBias + 1 - binary));
      binary = kBias + 1;
    }
    if (binary - kBias >= kMaxExponent) {
      infinite = true;
    } else {
      shift(a, 1 + kMantissaBits);
      mantissa = rounded_integer(a);
      if (mantissa == std::uint64_t{2} << kMantissaBits) {  // rounded up to the next power of two
        mantissa >>= 1;
        ++binary;
        if (binary - kBias >= kMaxExponent) infinite = true;
      }
      exponent = (mantissa & (std::uint64_t{1} << kMantissaBits)) == 0 ? kBias : binary;
    }
  }
  if (infinite) {
    mantissa = 0;
    exponent = kMaxExponent + kBias;
  }
  std::uint64_t bits = mantissa & ((std::uint64_t{1} << kMantissaBits) - 1);
  bits |= static_cast<std::uint64_t>((exponent - kBias) & kMaxExponent) << kMantissaBits;
  if (negative) bits |= std::uint64_t{1} << 63;
  return std::bit_cast<double>(bits);
}

// Powers of ten that a double holds exactly.
inline constexpr std::array<double, 23> kExactPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace decimal_detail

/// The double nearest to `text`, a decimal number: an optional '-', digits with at most one '.', and
/// an optional exponent ("e-3", "E+7"), as cmdline::is_decimal_number checks it; what follows it is
/// not read. Infinite when it is beyond the largest double; -0.0 for a negative zero.
constexpr double nearest_double(std::string_view text) noexcept {
  namespace d = decimal_detail;
  const bool negative = !text.empty() && text[0] == '-';
  std::size_t i = negative ? 1 : 0;
  // The first 19 significant digits as an integer; where the decimal point falls among them.
  std::uint64_t integer = 0;
  int significant = 0;  // digits after the leading zeros
  int shift = 0;        // the power of ten the digits read are scaled by
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    if (significant == 0 && c == '0') {
      if (point) --shift;  // a leading zero after the point
      continue;
    }
    if (significant < 19) {
      integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) --shift;
    } else if (!point) {
      ++shift;  // a digit past the 19th, before the point
    }
    ++significant;
  }
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool below = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      if (exponent < 100'000) exponent = exponent * 10 + (text[i] - '0');
    if (below) exponent = -exponent;
  }
  if (significant == 0) return negative ? -0.0 : 0.0;
  // integer × 10^power is the number, when it holds every significant digit: one exact operation.
  const int power = shift + exponent;
  if (significant <= 19 && integer <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
    auto value = static_cast<double>(integer);
    value = power >= 0 ? value * d::kExactPowers[static_cast<std::size_t>(power)]
                       : value / d::kExactPowers[static_cast<std::size_t>(-power)];
    return negative ? -value : value;
  }
  // Every digit, in decimal.
  d::Decimal a;
  int read = 0;  // digits before the point, leading zeros included
  bool after_point = false;
  for (std::size_t k = negative ? 1 : 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '.' && !after_point) {
      after_point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    if (!after_point) ++read;
    if (a.nd == 0 && c == '0') {
      if (after_point) --a.dp;  // 0.d × 10^dp: a leading zero after the point
      continue;
    }
    if (a.nd < d::kMaxDigits) {
      a.d[static_cast<std::size_t>(a.nd++)] = static_cast<std::uint8_t>(c - '0');
    } else if (c != '0') {
      a.trunc = true;
    }
  }
  // The digits before the point, less the leading zeros there (which were never kept).
  int leading = 0;
  for (std::size_t k = negative ? 1 : 0; k < text.size() && text[k] == '0'; ++k) ++leading;
  a.dp += read - (leading < read ? leading : read) + exponent;
  return d::nearest(a, negative);
}

}  // namespace cli_parse::support
