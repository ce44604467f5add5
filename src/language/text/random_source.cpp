#include "language/text/random_source.h"

#include <chrono>
#include <random>

namespace bromwich {

namespace {

// A re-seed only notes its seed; the generator is seeded from it at the next draw, so the many
// re-seeds that draw nothing (each new interpreter makes one) cost a clock reading.
struct RandomState {
  bool fixedSeeds = false;
  std::uint64_t fixedSeed = 0;
  std::uint32_t reseeds = 0;
  std::mt19937 generator;
  bool seeded = false;
  bool pending = true;  // the generator waits for `ticks` and `reseeds`
  std::uint64_t ticks = 0;
};

// Notes a clock seed; the counter keeps two re-seeds within one clock tick apart.
void NoteClockSeed(RandomState& state) {
  state.ticks =
      state.fixedSeeds
          ? state.fixedSeed
          : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  ++state.reseeds;
  state.pending = true;
}

RandomState& State() {
  thread_local RandomState state;
  if (!state.seeded) {
    NoteClockSeed(state);
    state.seeded = true;
  }
  return state;
}

}  // namespace

double NextRandom() {
  RandomState& state = State();
  if (state.pending) {
    std::seed_seq seed{static_cast<std::uint32_t>(state.ticks),
                       static_cast<std::uint32_t>(state.ticks >> 32), state.reseeds};
    state.generator.seed(seed);
    state.pending = false;
  }
  // 24 random bits: exactly the floats k·2⁻²⁴, so 1 is never reached.
  // The generator's values have 32 bits, whatever its result type.
  const auto bits = static_cast<std::uint32_t>(state.generator() >> 8);
  return static_cast<double>(static_cast<float>(bits) * (1.0f / 16777216.0f));
}

void ReseedRandomFromClock() { NoteClockSeed(State()); }

void UseFixedRandomSeeds(unsigned seed) {
  RandomState& state = State();
  state.fixedSeeds = true;
  state.fixedSeed = seed;
  state.reseeds = 0;
  NoteClockSeed(state);
}

void SeedRandom(std::uint64_t seed, std::uint64_t stream) {
  RandomState& state = State();
  state.fixedSeeds = false;
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(stream),
                         static_cast<std::uint32_t>(stream >> 32)};
  state.generator.seed(sequence);
  state.pending = false;
}

}  // namespace bromwich
