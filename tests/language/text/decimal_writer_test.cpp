// The fast decimal writers against std::to_chars, character for character, on edge doubles and
// on random ones (BROMWICH_WRITER_DOUBLES=n sets how many random doubles, 10^6 by default, for a
// longer run by hand).

#include "language/text/decimal_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace bromwich {
namespace {

std::string Expected(double x, std::chars_format format, int precision) {
  char buffer[64];
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, x, format, precision).ptr};
}

// Every format the writers offer for x, against to_chars; false at the first difference.
bool Agrees(double x, bool everyPrecision) {
  char buffer[kDecimalWriterMaxChars];
  const std::string general(buffer, WriteGeneral17(buffer, x));
  const std::string want = Expected(x, std::chars_format::general, 17);
  EXPECT_EQ(general, want) << "general 17 of " << want;
  if (general != want) return false;
  for (int decimals = 0; decimals <= 16; ++decimals) {
    if (!everyPrecision && decimals != 3 && decimals != 7) continue;
    const std::string got(buffer, WriteScientific(buffer, x, decimals));
    const std::string expected = Expected(x, std::chars_format::scientific, decimals);
    EXPECT_EQ(got, expected) << "scientific " << decimals << " of " << want;
    if (got != expected) return false;
  }
  return true;
}

std::vector<double> EdgeDoubles() {
  constexpr double kMax = std::numeric_limits<double>::max();
  std::vector<double> edges = {0.0,
                               -0.0,
                               1.0,
                               0.1,
                               0.5,
                               kMax,
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               2.2250738585072009e-308,  // the largest subnormal
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               9007199254740992.0,   // 2^53
                               9007199254740993.0,   // rounds to 2^53
                               1125899906842624.25,  // a tie at 17 digits: down to even
                               1125899906842624.75,  // a tie at 17 digits: up to even
                               100000005.0,          // ties at 8 digits
                               100000015.0,
                               12345.0,  // ties at 4 digits
                               12355.0,
                               99999999999999999e-16,  // rounds up to one more digit
                               9.9999999999999995e-5,  // the edge of the fixed form
                               0.0001,
                               1e16,
                               1e17};
  for (int p = -330; p <= 310; ++p) {
    const double ten = std::pow(10.0, p);
    for (const double x : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, kMax)}) {
      edges.push_back(x);
    }
  }
  for (int p = -1074; p <= 1023; ++p) edges.push_back(std::ldexp(1.0, p));
  const std::size_t count = edges.size();
  for (std::size_t i = 0; i < count; ++i) edges.push_back(-edges[i]);
  return edges;
}

TEST(DecimalWriter, EdgeDoublesInEveryPrecision) {
  for (const double x : EdgeDoubles()) {
    if (!Agrees(x, true)) break;
  }
}

// Random bit patterns (every exponent, subnormals too), values in the ranges the texts write
// (samples, times, results), short decimals and binary fractions with ties.
TEST(DecimalWriter, RandomDoublesAsToChars) {
  long count = 1'000'000;
  if (const char* text = std::getenv("BROMWICH_WRITER_DOUBLES")) count = std::atol(text);
  std::mt19937_64 random(20260101);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> exponent(-20, 20);
  std::uniform_int_distribution<long long> integer(-10'000'000'000LL, 10'000'000'000LL);
  for (long i = 0; i < count; ++i) {
    double x = 0;
    switch (i % 4) {
      case 0:
        x = std::bit_cast<double>(random());
        break;
      case 1:
        x = unit(random) * std::pow(10.0, exponent(random));
        break;
      case 2:
        x = static_cast<double>(integer(random)) * std::pow(10.0, -(i / 4) % 12);
        break;
      default:
        x = std::ldexp(static_cast<double>(integer(random)), -static_cast<int>((i / 4) % 64));
        break;
    }
    if (!Agrees(x, i % 64 == 0)) break;
  }
}

}  // namespace
}  // namespace bromwich
