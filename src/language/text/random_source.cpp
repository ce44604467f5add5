#include "language/text/random_source.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace bromwich {

namespace {

// A clock seed; the counter keeps two re-seeds within one clock tick apart.
std::mt19937 SeededFromClock() {
  static std::uint32_t reseeds = 0;
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                     ++reseeds};
  return std::mt19937(seed);
}

std::mt19937& Generator() {
  static std::mt19937 generator = SeededFromClock();
  return generator;
}

}  // namespace

double NextRandom() {
  // 24 random bits: exactly the floats k·2⁻²⁴, so 1 is never reached.
  // The generator's values have 32 bits, whatever its result type.
  const auto bits = static_cast<std::uint32_t>(Generator()() >> 8);
  return static_cast<double>(static_cast<float>(bits) * (1.0f / 16777216.0f));
}

void ReseedRandomFromClock() { Generator() = SeededFromClock(); }

}  // namespace bromwich
