#pragma once
// Conversions of values to 16-bit subscripts and element positions, with the language's limits.

#include <cstdint>

namespace bromwich {

// Nearest integer, halves to the even neighbour; outside −32768 .. 32767 (or not finite) throws
// LanguageFault Overflow16.
std::int16_t RoundToInt16(double x);
// i + (ni + 1)·j; a product or sum beyond 16 bits throws LanguageFault Overflow16.
std::int16_t ElementPosition(std::int16_t i, std::int16_t ni, std::int16_t j);

}  // namespace bromwich
