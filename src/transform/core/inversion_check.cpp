/*
 * Compares the inverted channel 2 row by row with independently computed values and condenses the
 * result into one summary. A first pass finds the largest |y|, which the second needs for the
 * tolerance band of each row; the row kept there then selects the time and the FFT estimate
 * reported.
 */
#include "transform/core/inversion_check.h"

#include <cmath>

namespace bromwich {

std::vector<double> CheckTimes(const TransformParams& params) {
  const int n = params.WordNumber;
  std::vector<double> times;
  for (int i = 1; i < n; ++i) times.push_back((i * params.Tend) / n);
  return times;
}

namespace {

// A NaN difference counts as infinite, so it ranks above every finite one instead of failing each
// comparison.
double Size(double diff) { return std::isfinite(diff) ? std::fabs(diff) : INFINITY; }

// The truncation alone where the aliasing is unknown.
double Size(const FftError& e) { return std::isnan(e.aliasing) ? e.truncation : e.Total(); }

}  // namespace

CheckSummary SummariseCheck(const TransformParams& params, const Channels& channels,
                            std::span<const CheckedValue> check, std::span<const FftError> fft) {
  CheckSummary s;
  s.first = 2;
  s.last = static_cast<int>(std::floor(0.8 * params.WordNumber));
  const auto& y = channels[2].Values;
  for (int n = s.first; n <= s.last; ++n) {
    s.largestY = std::max(s.largestY, std::fabs(y[static_cast<std::size_t>(n)]));
  }
  // Below any size, so that the first row with a check value is taken even when its difference is
  // 0.
  double worst = -1;
  bool worstFlagged = false;
  for (int n = s.first; n <= s.last; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // The check values start at n = 1, the channel at n = 0.
    const CheckedValue& c = check[i - 1];
    if (c.status == AutomaticStatus::NoValue) {
      ++s.unchecked;
      continue;
    }
    const double diff = y[i] - c.f;
    const double band = kCheckTolerance * std::max(std::fabs(c.f), kAgreementFloor * s.largestY);
    const bool flagged = !(Size(diff) <= band);  // NaN is flagged
    s.flagged += flagged ? 1 : 0;
    // A flagged row replaces any unflagged one, even one with a larger difference, and is replaced
    // only by a larger flagged one.
    if ((flagged && !worstFlagged) || (flagged == worstFlagged && Size(diff) > worst)) {
      worst = Size(diff);
      worstFlagged = flagged;
      s.n = n;
      s.diff = diff;
      s.checkInDoubt = !(c.error <= band) && c.cause != DoubtCause::Singularity;
    }
  }
  // When no row had a check value, s.n is still 0 and so is the time.
  s.t = (s.n * params.Tend) / params.WordNumber;
  if (!fft.empty()) {
    s.fft = fft[static_cast<std::size_t>(s.n)];
    for (int n = s.first; n <= s.last; ++n) {
      const FftError& e = fft[static_cast<std::size_t>(n)];
      if (s.largestFftN == 0 || Size(e) > Size(s.largestFft)) {
        s.largestFftN = n;
        s.largestFft = e;
      }
    }
  }
  s.trusted = s.flagged == 0;
  return s;
}

}  // namespace bromwich
