#pragma once
// The pseudo-random generator behind the constants and functions Random and Randomize: uniform
// single-precision values in [0, 1). Each thread has a generator of its own, so interpreters on
// different threads (a parameter sweep runs one per thread) never share or race on it.

#include <cstdint>

namespace bromwich {

// The next value of this thread's generator, a float widened to double, in [0, 1).
double NextRandom();
// Re-seeds this thread's generator from the system clock.
void ReseedRandomFromClock();
// For runs that must draw the same values (the comparison of two evaluations): seeds with `seed`
// now, and every later re-seed on this thread uses `seed` and the count of re-seeds in place of
// the clock.
void UseFixedRandomSeeds(unsigned seed);
// Seeds this thread's generator from the two numbers (a sweep's base seed and a point's index);
// a later re-seed (Randomize) takes the clock again.
void SeedRandom(std::uint64_t seed, std::uint64_t stream);

}  // namespace bromwich
