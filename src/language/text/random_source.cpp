#include "language/text/random_source.h"

#include <chrono>
#include <random>

namespace bromwich {

namespace {

struct RandomState {
  bool fixedSeeds = false;
  std::uint64_t fixedSeed = 0;
  std::uint32_t reseeds = 0;
  std::mt19937 generator;
  bool seeded = false;
};

// A clock seed; the counter keeps two re-seeds within one clock tick apart.
std::mt19937 SeededFromClock(RandomState& state) {
  const auto ticks =
      state.fixedSeeds
          ? state.fixedSeed
          : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                     ++state.reseeds};
  return std::mt19937(seed);
}

RandomState& State() {
  thread_local RandomState state;
  if (!state.seeded) {
    state.generator = SeededFromClock(state);
    state.seeded = true;
  }
  return state;
}

}  // namespace

double NextRandom() {
  // 24 random bits: exactly the floats k·2⁻²⁴, so 1 is never reached.
  // The generator's values have 32 bits, whatever its result type.
  const auto bits = static_cast<std::uint32_t>(State().generator() >> 8);
  return static_cast<double>(static_cast<float>(bits) * (1.0f / 16777216.0f));
}

void ReseedRandomFromClock() {
  RandomState& state = State();
  state.generator = SeededFromClock(state);
}

void UseFixedRandomSeeds(unsigned seed) {
  RandomState& state = State();
  state.fixedSeeds = true;
  state.fixedSeed = seed;
  state.reseeds = 0;
  state.generator = SeededFromClock(state);
}

void SeedRandom(std::uint64_t seed, std::uint64_t stream) {
  RandomState& state = State();
  state.fixedSeeds = false;
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(stream),
                         static_cast<std::uint32_t>(stream >> 32)};
  state.generator.seed(sequence);
}

}  // namespace bromwich
