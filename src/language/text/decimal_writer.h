#pragma once
// Decimal digits of doubles written fast and exactly: the same characters as std::to_chars with
// a precision, for the texts that write many numbers (the CSV and the data/result text).
//
// The digits are those of the exact binary value rounded to P significant digits, ties to even,
// by the fixed-precision mode of Steele & White's exact method (1990): v·10^s = m·2^e·10^s is
// split into an integer quotient and a remainder compared with one half, with the integers in
// 128 bits. That covers 1e-16 ≤ |v| < 1e17 for 17 digits (and wider ranges for fewer digits);
// other values, infinities and NaN go to std::to_chars itself.

namespace bromwich {

// The room either writer needs at first: the longest text it makes, and the places it uses on
// the way.
inline constexpr int kDecimalWriterMaxChars = 32;

// std::to_chars(first, …, x, std::chars_format::general, 17): the same characters; returns the
// end of what it wrote.
char* WriteGeneral17(char* first, double x);

// std::to_chars(first, …, x, std::chars_format::scientific, decimals) for 0 ≤ decimals ≤ 16,
// with `exponentLetter` in place of 'e'.
char* WriteScientific(char* first, double x, int decimals, char exponentLetter = 'e');

}  // namespace bromwich
