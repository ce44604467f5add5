#include "language/text/decimal_writer.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace bromwich {

namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr int kMaxFivePower = 32;  // 5^32 · 2^53 < 2^128

constexpr std::array<Uint128, kMaxFivePower + 1> FivePowers() {
  std::array<Uint128, kMaxFivePower + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}
constexpr std::array<Uint128, kMaxFivePower + 1> kFivePowers = FivePowers();

constexpr std::array<std::uint64_t, 18> TenPowers() {
  std::array<std::uint64_t, 18> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}
constexpr std::array<std::uint64_t, 18> kTenPowers = TenPowers();

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// What lies beyond the kept digits, as a part of one unit of the last.
enum class Rest { Below, Half, Above };

// The positive finite v rounded to p significant digits: digits·10^(exponent − p + 1) with
// 10^(p−1) ≤ digits < 10^p. False when the integers leave 128 bits.
[[gnu::always_inline]] inline bool RoundedDigits(double v, int p, std::uint64_t& digits,
                                                 int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  // floor(log10 v) is k or k + 1 with k = floor(L·log10 2) for the lower bound L = e₂ + x of
  // log₂ v, where v = 2^e₂·(1 + x) and log₂(1 + x) ≥ x on [0, 1) (x taken to 16 bits, and
  // 78913/2^18 just below log10 2 keep it a lower bound); it falls short of log10 v by less than
  // 0.03, so k + 1 is rare.
  const int leading = std::countl_zero(m);
  const int log2 = e + (63 - leading);
  const auto fraction = static_cast<std::int64_t>(((m << leading) >> 47) & 0xFFFF);
  const auto k = static_cast<int>(((std::int64_t{log2} * 65536 + fraction) * 78913) >> (18 + 16));
  const int s = p - 1 - k;  // v·10^s lies in [10^(p−1), 10^(p+1))
  std::uint64_t q = 0;
  Rest rest = Rest::Below;
  bool exact = true;
  if (s >= 0) {
    if (s > kMaxFivePower) return false;
    const Uint128 five = kFivePowers[static_cast<std::size_t>(s)];
    // One 64-bit product while 5^s fits 64 bits (s ≤ 27), two beyond.
    const Uint128 n = s <= 27 ? Uint128{m} * static_cast<std::uint64_t>(five)
                              : Uint128{m} * static_cast<std::uint64_t>(five) +
                                    (Uint128{m * static_cast<std::uint64_t>(five >> 64)} << 64);
    const int shift = e + s;
    if (shift >= 0) {
      q = static_cast<std::uint64_t>(n << shift);  // below 10^(p+1): no bits are lost
    } else {
      const int right = -shift;  // below 128: the quotient is at least 1
      q = static_cast<std::uint64_t>(n >> right);
      const Uint128 r = n & ((Uint128{1} << right) - 1);
      const Uint128 half = Uint128{1} << (right - 1);
      exact = r == 0;
      rest = r < half ? Rest::Below : r == half ? Rest::Half : Rest::Above;
    }
  } else {
    const int u = -s;
    if (u > 27) return false;  // 5^27 < 2^63
    const auto five = static_cast<std::uint64_t>(kFivePowers[static_cast<std::size_t>(u)]);
    const int shift = e - u;
    // n = q·d + r with q < 2^60 and d ≤ n: both fit.
    Uint128 n = m;
    Uint128 d = five;
    if (shift >= 0) {
      n <<= shift;
    } else {
      d <<= -shift;
    }
    q = static_cast<std::uint64_t>(n / d);
    const Uint128 r = n % d;
    exact = r == 0;
    rest = 2 * r < d ? Rest::Below : 2 * r == d ? Rest::Half : Rest::Above;
  }
  exponent = k;
  if (q >= kTenPowers[static_cast<std::size_t>(p)]) {  // one digit more than p: drop it
    const std::uint64_t last = q % 10;
    q /= 10;
    rest = last > 5 || (last == 5 && !exact) ? Rest::Above : last == 5 ? Rest::Half : Rest::Below;
    exponent = k + 1;
  }
  if (rest == Rest::Above || (rest == Rest::Half && (q & 1) != 0)) {
    ++q;
    if (q == kTenPowers[static_cast<std::size_t>(p)]) {
      q = kTenPowers[static_cast<std::size_t>(p - 1)];
      ++exponent;
    }
  }
  digits = q;
  return true;
}

// The ASCII digits of v < 10^8 as eight bytes, the first digit in the lowest: the two halves of
// four digits, then their hundreds, then their tens, each split in the lanes of one word.
std::uint64_t EightDigits(std::uint32_t v) {
  std::uint64_t x = (v / 10000) | (std::uint64_t{v % 10000} << 32);
  const std::uint64_t hundreds = ((x * 5243) >> 19) & 0x0000007F0000007FULL;  // t/100, t < 10^4
  x = hundreds | ((x - 100 * hundreds) << 16);
  const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000FULL;  // u/10, u < 100
  x = tens | ((x - 10 * tens) << 8);
  return x + 0x3030303030303030ULL;
}

// The ASCII digits of v < 10^4 as four bytes, the first digit in the lowest.
std::uint32_t FourDigits(std::uint32_t v) {
  const std::uint32_t hundreds = (v * 5243) >> 19;  // v/100
  std::uint32_t x = hundreds | ((v - 100 * hundreds) << 16);
  const std::uint32_t tens = ((x * 103) >> 10) & 0x000F000FU;  // u/10, u < 100
  x = tens | ((x - 10 * tens) << 8);
  return x + 0x30303030U;
}

void StoreWord(char* out, std::uint64_t word) { std::memcpy(out, &word, sizeof word); }

// The p digits of q (10^(p−1) ≤ q < 10^p) into out[0 … p−1], in whole words where the byte
// order allows.
void WriteDigits(char* out, std::uint64_t q, int p) {
  if constexpr (std::endian::native == std::endian::little) {
    if (p == 17) {
      out[0] = static_cast<char>('0' + q / 10000000000000000ULL);
      const std::uint64_t rest = q % 10000000000000000ULL;
      StoreWord(out + 1, EightDigits(static_cast<std::uint32_t>(rest / 100000000)));
      StoreWord(out + 9, EightDigits(static_cast<std::uint32_t>(rest % 100000000)));
      return;
    }
    if (p == 8) {
      StoreWord(out, EightDigits(static_cast<std::uint32_t>(q)));
      return;
    }
    if (p == 4) {
      const std::uint32_t four = FourDigits(static_cast<std::uint32_t>(q));
      std::memcpy(out, &four, sizeof four);
      return;
    }
  }
  for (int i = p - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + q % 10);
    q /= 10;
  }
}

// end less the '0' digits that stand before it, down to begin at most: eight digits at a time
// while they lie after begin (the words WriteDigits stored), then one by one.
char* TrimZeros(char* begin, char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - begin >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, end - 8, sizeof word);
      word ^= 0x3030303030303030ULL;  // the digits' values: 0 where a '0' stands
      if (word != 0) return end - std::countl_zero(word) / 8;
      end -= 8;
    }
  }
  while (end > begin && end[-1] == '0') --end;
  return end;
}

// The p digits of q with a point after the first `integer` of them, from first on; trailing
// zeros after the point dropped with `trim`, and the point too when nothing follows it. The
// digits are written one place on and the integer part moved back over that place.
char* WithPoint(char* first, std::uint64_t q, int p, int integer, bool trim) {
  WriteDigits(first + 1, q, p);
  for (int i = 0; i < integer; ++i) first[i] = first[i + 1];
  first[integer] = '.';
  char* const fraction = first + integer + 1;
  char* end = first + p + 1;
  if (trim) end = TrimZeros(fraction, end);
  return end == fraction ? fraction - 1 : end;
}

// e±XX with at least two exponent digits.
char* WriteExponent(char* out, int exponent, char letter) {
  *out++ = letter;
  *out++ = exponent < 0 ? '-' : '+';
  unsigned x = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  if (x >= 100) {
    *out++ = static_cast<char>('0' + x / 100);
    x %= 100;
  }
  std::memcpy(out, kDigitPairs + x * 2, 2);
  return out + 2;
}

// RoundedDigits for a positive v that is finite; false for infinity and NaN too.
[[gnu::always_inline]] inline bool RoundedFinite(double v, int p, std::uint64_t& digits,
                                                 int& exponent) {
  return v <= std::numeric_limits<double>::max() && RoundedDigits(v, p, digits, exponent);
}

char* Fallback(char* first, double x, std::chars_format format, int precision) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, format, precision).ptr;
  const auto length = static_cast<std::size_t>(end - buffer);
  std::memcpy(first, buffer, length);
  return first + length;
}

}  // namespace

char* WriteGeneral17(char* first, double x) {
  constexpr int p = 17;
  const double v = std::fabs(x);
  std::uint64_t q = 0;
  int exponent = 0;
  if (v != 0 && !RoundedFinite(v, p, q, exponent)) {
    return Fallback(first, x, std::chars_format::general, p);
  }
  if (std::signbit(x)) *first++ = '-';
  if (v == 0) {
    *first++ = '0';
    return first;
  }
  if (exponent < -4 || exponent >= p) {
    return WriteExponent(WithPoint(first, q, p, 1, true), exponent, 'e');
  }
  if (exponent >= 0) return WithPoint(first, q, p, exponent + 1, true);
  // 0.000ddd: the digits in place after the point and the zeros.
  *first++ = '0';
  *first++ = '.';
  for (int z = -exponent - 1; z > 0; --z) *first++ = '0';
  WriteDigits(first, q, p);
  return TrimZeros(first + 1, first + p);  // the first digit is not 0
}

char* WriteScientific(char* first, double x, int decimals, char exponentLetter) {
  const int p = decimals + 1;
  const double v = std::fabs(x);
  std::uint64_t q = 0;
  int exponent = 0;
  if (v != 0 && !RoundedFinite(v, p, q, exponent)) {
    char* end = Fallback(first, x, std::chars_format::scientific, decimals);
    for (char* c = first; c != end; ++c) {
      if (*c == 'e') *c = exponentLetter;
    }
    return end;
  }
  if (std::signbit(x)) *first++ = '-';
  if (v == 0) {
    *first++ = '0';
    if (decimals > 0) {
      *first++ = '.';
      std::memset(first, '0', static_cast<std::size_t>(decimals));
      first += decimals;
    }
    return WriteExponent(first, 0, exponentLetter);
  }
  return WriteExponent(WithPoint(first, q, p, 1, false), exponent, exponentLetter);
}

}  // namespace bromwich
