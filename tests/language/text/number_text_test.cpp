/*
 * Checks the writing of doubles as general number text, the strict reading of such text, the
 * shortcut that yields the value of the text without building it, whole-number text and the random
 * source. Text carries 15 significant digits, so writing and reading back can change a double, and
 * the shortcut must change it in just the same way. That comparison is made on bits over edge
 * values and a repeatable pseudo-random set. The random source keeps state between calls, so its
 * tests check properties instead of fixed values.
 */
#include "language/text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "language/text/random_source.h"

namespace bromwich {
namespace {

// Exponent form starts below 0.0001 and from 1E+15 upwards, with at least two exponent digits.
// Rounding to 15 digits comes first: 9999999999999999 becomes 1E+16, and 0.1 + 0.2 loses its
// trailing error and prints as 0.3.
TEST(GeneralNumberText, Forms) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {4, "4"},
      {100, "100"},
      {1e20, "1E+20"},
      {1.5e-7, "1.5E-07"},
      {-1.5e-7, "-1.5E-07"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.00009, "9E-05"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {9999999999999999.0, "1E+16"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {3.14159265358979, "3.14159265358979"},
      {6.283185307179586, "6.28318530717959"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {1e-300, "1E-300"},
      {1.7976931348623157e308, "1.79769313486232E+308"},
      {123.456, "123.456"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralNumberUtf8(c.x), c.text) << c.x;
  EXPECT_EQ(GeneralNumberText(-2.25), U"-2.25");
}

// Blanks, a lone sign, an unfinished exponent or a decimal comma make the whole text no number; no
// valid beginning is accepted.
TEST(ReadRealNumber, WholeTextOnly) {
  EXPECT_EQ(ReadRealNumber(U"+2.5"), 2.5);
  EXPECT_EQ(ReadRealNumber(U"-1.5E-07"), -1.5e-7);
  EXPECT_EQ(ReadRealNumber(U"1E+20"), 1e20);
  EXPECT_EQ(ReadRealNumber(U" 1"), std::nullopt);
  EXPECT_EQ(ReadRealNumber(U"1 "), std::nullopt);
  EXPECT_EQ(ReadRealNumber(U"+"), std::nullopt);
  EXPECT_EQ(ReadRealNumber(U"1E+"), std::nullopt);
  EXPECT_EQ(ReadRealNumber(U"--1"), std::nullopt);
  EXPECT_EQ(ReadRealNumber(U"1,5"), std::nullopt);
  // Out of range: too large is no number, too small is zero.
  EXPECT_EQ(ReadRealNumber(U"1" + Text(400, U'0')), std::nullopt);
  // The range is judged on the whole value: 1 with 400 zeros and E-5 is still 1e395, too large for
  // a double.
  EXPECT_EQ(ReadRealNumber(U"1" + Text(400, U'0') + U"E-5"), std::nullopt);
  EXPECT_EQ(ReadRealNumber(U"0.000001E-400"), 0.0);
  // The exponent does not fit a 64-bit integer either, yet its sign must still decide between zero
  // and no number.
  EXPECT_EQ(ReadRealNumber(U"1E-99999999999999999999"), 0.0);
  EXPECT_EQ(ReadRealNumber(U"1E99999999999999999999"), std::nullopt);
}

// These values have at most 15 significant digits, so their text loses nothing. A value such as
// 1/3 would not come back equal.
TEST(ReadRealNumber, GeneralTextReadsBack) {
  for (double x : {0.5, -1.5e-7, 1e20, 3.14159265358979, 123456.75, 1e-300}) {
    EXPECT_EQ(ReadRealNumber(GeneralNumberText(x)), x);
  }
}

// The value without the text is the value of the text (as from_chars reads it), for every
// layout of the text.
TEST(GeneralNumberValue, IsWhatTheGeneralTextReadsBackAs) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -2.5,
                                5.0 / 3.0,
                                1e-5 / 3.0,
                                1e15,
                                1e15 / 7,
                                12345678901234567.0,
                                0.1 + 0.2,
                                1e-300 / 3,
                                1e300 / 7,
                                4.9e-324,
                                1.7976931348623157e308,
                                6.2831853071795862};
  // A fixed start makes every run test the same values. It must not be zero, because shifts and
  // exclusive-ors would then give zero for ever.
  std::uint64_t bits = 0x9E3779B97F4A7C15ULL;
  for (int k = 0; k < 2000; ++k) {
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    const double x = std::bit_cast<double>(bits);
    // Arbitrary bit patterns include infinities and NaNs, which are left out here and checked at
    // the end.
    if (std::isfinite(x)) values.push_back(x);
    values.push_back(static_cast<double>(bits % 100000) / 997.0);
    // Uniformly over the magnitudes 1E-10 … 1E+16, around the short way's bounds.
    values.push_back(std::ldexp(1.0 + static_cast<double>(bits >> 12) * 0x1p-52,
                                static_cast<int>(bits % 88) - 34));
  }
  // Halves at the fifteenth digit (to even), nines that carry into a new digit, powers of ten
  // and their neighbours, and the sample points k·2π/T of the generation.
  for (const double x : {123456789012345.5, 123456789012344.5, 999999999999999.5, 99999999999999.95,
                         0.5, 1e-8, 1e-9, 9.999999999999999e-9, 1e14, 1e15, 1e22}) {
    values.push_back(x);
    values.push_back(std::nextafter(x, 0.0));
    values.push_back(std::nextafter(x, INFINITY));
  }
  // The range spans both changes of layout, at 1E-04 and at 1E+15, and the neighbours fall on
  // either side of each power.
  for (int e = -12; e <= 18; ++e) {
    const double power = std::pow(10.0, e);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(std::nextafter(power, INFINITY));
  }
  for (const double period : {5.0, 1.0, 0.001, 3.7, 1e6}) {
    for (int k = 0; k <= 4096; k += 7) {
      values.push_back(k * (2 * 3.14159265358979 / period));
      values.push_back(-k * (2 * 3.14159265358979 / period));
    }
  }
  for (const double x : values) {
    const std::string text = ToUtf8(GeneralNumberText(x));
    double read = x;  // kept when the text is beyond the doubles (1.79769313486232E+308)
    std::from_chars(text.data(), text.data() + text.size(), read);
    // Bits are compared because −0 equals 0 as a double: the text of −0.0 is 0, so the value must
    // be the positive zero.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(GeneralNumberValue(x)),
              std::bit_cast<std::uint64_t>(read))
        << text;
  }
  // NaN is unequal to itself, so it needs isnan.
  EXPECT_TRUE(std::isnan(GeneralNumberValue(std::nan(""))));
  EXPECT_EQ(GeneralNumberValue(-INFINITY), -INFINITY);
}

TEST(RandomSource, SinglePrecisionValuesInUnitInterval) {
  double previous = -1;
  int repeats = 0;
  for (int i = 0; i < 10000; ++i) {
    const double x = NextRandom();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    // Converting to float and back changes nothing only if the value already had single precision.
    EXPECT_EQ(x, static_cast<double>(static_cast<float>(x)));
    if (x == previous) ++repeats;
    previous = x;
  }
  // Single precision has few enough values that two neighbours may be equal by chance, so a few
  // repeats are tolerated; a stuck generator would give thousands.
  EXPECT_LT(repeats, 3);
}

// The two reseeds follow each other closely, so a seed from a coarse clock alone could repeat and
// give the same first value.
TEST(RandomSource, ReseedsDiffer) {
  ReseedRandomFromClock();
  const double first = NextRandom();
  ReseedRandomFromClock();
  EXPECT_NE(NextRandom(), first);
}

TEST(DecimalText, WholeNumbersWithoutPadding) {
  EXPECT_EQ(DecimalText(0), U"0");
  EXPECT_EQ(DecimalText(-12), U"-12");
  EXPECT_EQ(DecimalText(32767), U"32767");
  // The smallest 64-bit value is written as a subtraction because 9223372036854775808 does not fit
  // a long long literal. Its magnitude has no positive counterpart, so negating it before writing
  // would overflow.
  EXPECT_EQ(DecimalText(-9223372036854775807LL - 1), U"-9223372036854775808");
}

}  // namespace
}  // namespace bromwich
