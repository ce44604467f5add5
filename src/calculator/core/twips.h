#pragma once
// Sizes of the window design are given in twips; 15 twips are one pixel.

#include <cmath>

namespace bromwich {

inline constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace bromwich
