#pragma once
// The one process-wide pseudo-random generator behind the constants and functions Random and
// Randomize: uniform single-precision values in [0, 1).

namespace bromwich {

// The next value, a float widened to double, in [0, 1).
double NextRandom();
// Re-seeds from the system clock.
void ReseedRandomFromClock();
// For runs that must draw the same values (the comparison of two evaluations): seeds with `seed`
// now, and every later re-seed uses `seed` and the count of re-seeds in place of the clock.
void UseFixedRandomSeeds(unsigned seed);

}  // namespace bromwich
