// The per-thread generator: which seed each re-seed takes, however many re-seeds pass without a
// draw.

#include "language/text/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace bromwich {
namespace {

// The draws of a generator seeded from (seed, 0, count), as NextRandom widens them.
std::vector<double> Draws(std::uint32_t seed, std::uint32_t count, int n) {
  std::seed_seq sequence{seed, 0u, count};
  std::mt19937 generator(sequence);
  std::vector<double> values;
  for (int k = 0; k < n; ++k) {
    const auto bits = static_cast<std::uint32_t>(generator() >> 8);
    values.push_back(static_cast<float>(bits) * (1.0f / 16777216.0f));
  }
  return values;
}

std::vector<double> Next(int n) {
  std::vector<double> values;
  for (int k = 0; k < n; ++k) values.push_back(NextRandom());
  return values;
}

TEST(RandomSource, EachReseedTakesTheFixedSeedAndItsCount) {
  UseFixedRandomSeeds(77);
  EXPECT_EQ(Next(3), Draws(77, 1, 3));
  ReseedRandomFromClock();
  EXPECT_EQ(Next(2), Draws(77, 2, 2));
  // Re-seeds without a draw between them still count.
  ReseedRandomFromClock();
  ReseedRandomFromClock();
  ReseedRandomFromClock();
  EXPECT_EQ(Next(2), Draws(77, 5, 2));
  UseFixedRandomSeeds(77);
  EXPECT_EQ(Next(1), Draws(77, 1, 1));
}

TEST(RandomSource, SeedAndStreamGiveTheirOwnSequence) {
  UseFixedRandomSeeds(5);
  ReseedRandomFromClock();  // pending, replaced by the explicit seed
  SeedRandom(123, 4);
  const std::vector<double> first = Next(4);
  SeedRandom(123, 4);
  EXPECT_EQ(Next(4), first);
  SeedRandom(123, 5);
  EXPECT_NE(Next(4), first);
}

}  // namespace
}  // namespace bromwich
