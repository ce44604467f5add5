#include "language/text/random_source.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace bromwich {

namespace {

bool fixedSeeds = false;
std::uint64_t fixedSeed = 0;
std::uint32_t reseeds = 0;

// A clock seed; the counter keeps two re-seeds within one clock tick apart.
std::mt19937 SeededFromClock() {
  const auto ticks =
      fixedSeeds
          ? fixedSeed
          : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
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

void UseFixedRandomSeeds(unsigned seed) {
  fixedSeeds = true;
  fixedSeed = seed;
  reseeds = 0;
  Generator() = SeededFromClock();
}

}  // namespace bromwich
