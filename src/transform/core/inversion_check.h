#pragma once
// The check of an FFT inversion against the automatic inversion at the same times: which rows
// differ by more than the tolerance, the largest such difference, and which side is in doubt.

#include <span>
#include <vector>

#include "transform/core/automatic_inversion.h"
#include "transform/core/fft_error_estimate.h"
#include "transform/core/transform_params.h"

namespace bromwich {

// A row is flagged where |y − f_check| > kCheckTolerance·max(|f_check|, kAgreementFloor·the
// largest |y|) over the compared rows.
inline constexpr double kCheckTolerance = 1e-2;

struct CheckSummary {
  int first = 0, last = 0;    // the n compared: 2 … floor(0.8·N)
  int n = 0;                  // the flagged row with the largest |diff| (else the largest |diff|)
  double t = 0;               // tₙ = n·T/N
  double diff = 0;            // y − f_check there
  double largestY = 0;        // the largest |y| over first … last
  int flagged = 0;            // rows beyond their band
  int unchecked = 0;          // rows of first … last without a check value
  bool trusted = true;        // no row flagged
  bool checkInDoubt = false;  // at n the check's own estimate exceeds the band: the check, not
                              // the FFT, is the likely culprit (unless a singularity lies right
                              // of σ, which spoils both)
  FftError fft;               // the FFT's own estimate at n (zero when none was given)
  int largestFftN = 0;        // the n of the largest FFT estimate over first … last
  FftError largestFft;
};

// The times of the check column: tₙ = n·T/N for n = 1 … N−1 (as the CSV writes t).
std::vector<double> CheckTimes(const TransformParams& params);

// check[n − 1] is the automatic value at tₙ. Compared from n = 2 on: n = 0 and 1 touch the jump
// of the periodised f at t = 0, which the inversion smooths by design; up to floor(0.8·N), as
// the plot scale, since the last fifth is magnified aliasing. A check without a value is skipped.
// fft, when not empty, is the FFT's own estimate at every tₙ, n = 0 … N−1.
CheckSummary SummariseCheck(const TransformParams& params, const Channels& channels,
                            std::span<const CheckedValue> check,
                            std::span<const FftError> fft = {});

}  // namespace bromwich
