#pragma once
// Compares the first `lines` lines of two data/result texts: everything but y (the last field)
// exactly, y to its four digits, since a result recomputed from saved data may differ in its
// fourth digit where the saved value lay on a rounding edge.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "transform/core/data_text.h"

namespace bromwich::test {

inline void ExpectSameDataResult(const std::vector<Text>& got, const std::vector<Text>& want,
                                 std::size_t lines) {
  ASSERT_GE(got.size(), lines);
  ASSERT_GE(want.size(), lines);
  for (std::size_t i = 0; i < lines; ++i) {
    const auto cut = got[i].rfind(U',');
    ASSERT_EQ(got[i].substr(0, cut), want[i].substr(0, cut)) << i;
    if (i < 3) continue;
    const double y = *ReadFieldNumber(got[i].substr(cut + 1));
    const double y0 = *ReadFieldNumber(want[i].substr(cut + 1));
    EXPECT_NEAR(y, y0, 1.001e-3 * std::fabs(y0)) << i;
  }
}

}  // namespace bromwich::test
