#pragma once
// The user's parameters of a transform and its five plotted channels (the FFT's tables live in
// its FftPlan, fft.h).

#include <array>
#include <cmath>
#include <cstdint>

namespace bromwich {

inline constexpr int kMaxWordNumber = 4096;  // the largest N
inline constexpr int kChannelLength = 4097;  // Values indices 0 … 4096
inline constexpr int kChannelCount = 5;

struct TransformParams {
  std::int16_t WordNumber = 256;  // N
  double Ganma = 5.0;             // γ0 = γ·T
  double Tend = 5.0;              // T, the period
  bool Haning = true;             // Hanning window on
};

struct ChannelRecord {
  std::array<double, kChannelLength> Values{};
  double FullScale = 0.0;
  double GridStep = 0.0;
  std::int16_t GridCount = 0;
};

// Channel 0 sample real parts, 1 sample imaginary parts, 2 result f(tₙ); 3 and 4 unused.
using Channels = std::array<ChannelRecord, kChannelCount>;

// x rounded to the nearest integer, halves to even (the rounding of every count here).
inline double RoundHalfEven(double x) { return std::nearbyint(x); }

// N/2 rounded half to even: the last sample index the program is run for.
inline int HalfCount(int n) { return static_cast<int>(RoundHalfEven(n / 2.0)); }

// True for the N the transform accepts: a power of two from 2 to 4096.
inline bool IsTransformableWordNumber(int n) {
  return n >= 2 && n <= kMaxWordNumber && (n & (n - 1)) == 0;
}

}  // namespace bromwich
