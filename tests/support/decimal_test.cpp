// Decimal numbers read as the nearest double: the edges of the format (subnormals, the largest double,
// ties, digits past any double's precision) as a table, and many random numbers against the standard
// library's own correctly rounded reading.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "cli_parse/support/decimal.hpp"

#ifdef __cpp_lib_to_chars
#include <charconv>
#endif

namespace {

using cli_parse::support::nearest_double;

// Read in constant expressions as well.
static_assert(nearest_double("0.5") == 0.5);
static_assert(nearest_double("1e-400") == 0.0);
static_assert(nearest_double("4.9406564584124654e-324") == std::numeric_limits<double>::denorm_min());

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The standard library's reading: from_chars where it has one for double, else strtod (in the "C"
// locale, which nothing in the tests changes); both round correctly in the libraries tested.
double reference(const std::string& text) {
#ifdef __cpp_lib_to_chars
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return std::strtod(text.c_str(), nullptr);
  (void)end;
  return value;
#else
  return std::strtod(text.c_str(), nullptr);
#endif
}

TEST(NearestDouble, EdgesOfTheFormat) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
  const std::string halfway_up = "9007199254740993." + std::string(850, '0') + "1";
  const std::string halfway_long = "9007199254740993." + std::string(850, '0');
  const std::string one_long = "1" + std::string(400, '0') + "e-400";
  struct Row {
    std::string_view text;
    double value;
  };
  const Row rows[] = {
      {"0", 0.0},
      {"-0", -0.0},
      {"-0.000e5", -0.0},
      {"0e999999999", 0.0},
      {"1", 1.0},
      {"0.1", 0x1.999999999999ap-4},
      {".5", 0.5},
      {"5.", 5.0},
      {"0012.50", 12.5},
      {"1E+2", 100.0},
      {"-2.25", -2.25},
      {"123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
      // the smallest subnormal; below half of it, zero; a hair above half, the smallest subnormal
      {"4.9406564584124654e-324", kMinSubnormal},
      {"5e-324", kMinSubnormal},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"2.4703282292062327e-324", 0.0},
      {"2.4703282292062328e-324", kMinSubnormal},
      // the largest subnormal and the smallest normal number, either side of the line
      {"2.2250738585072009e-308", 0x0.fffffffffffffp-1022},
      {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
      {"2.2250738585072012e-308", 0x1p-1022},
      // the largest double, the numbers that round to it, and the first that rounds past it
      {"1.7976931348623157e308", kMax},
      {"1.7976931348623158e308", kMax},
      {"1.7976931348623159e308", kInf},
      {"1e309", kInf},
      {"-1e999", -kInf},
      // ties go to the even neighbour; a digit past the tie, however far, rounds up
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740995", 9007199254740996.0},
      {"9007199254740993.0000000000000000000001", 9007199254740994.0},
      {halfway_long, 9007199254740992.0},
      {halfway_up, 9007199254740994.0},
      {one_long, 1.0},
  };
  for (const Row& row : rows) {
    const double got = nearest_double(row.text);
    EXPECT_EQ(bits(got), bits(row.value)) << row.text.substr(0, 60) << ": " << got;
  }
}

TEST(NearestDouble, AgreesWithTheStandardLibraryOnRandomNumbers) {
  // Mostly numbers as people write them; one in sixteen with up to 900 digits (past what any double
  // holds, and past the digits the reader keeps), and some with leading zeros.
  std::mt19937_64 random(20240601);
  const auto below = [&random](std::uint64_t n) { return static_cast<int>(random() % n); };
  int disagreements = 0;
  for (int n = 0; n < 100'000; ++n) {
    std::string text = below(4) == 0 ? "-" : "";
    const int digits = 1 + below(below(16) == 0 ? 900 : 30);
    const int point = below(static_cast<std::uint64_t>(digits) + 1);
    text.append(below(8) == 0 ? static_cast<std::size_t>(below(30)) : 0, '0');
    for (int i = 0; i < digits; ++i) {
      if (i == point && below(4) != 0) text += '.';
      text += static_cast<char>('0' + below(10));
    }
    if (below(4) != 0) text += "e" + std::to_string(below(680) - 345);
    const double want = reference(text);
    const double got = nearest_double(text);
    if (bits(got) != bits(want) && ++disagreements <= 10) {
      ADD_FAILURE() << text.substr(0, 80) << ": " << got << " (the standard library: " << want << ")";
    }
  }
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
