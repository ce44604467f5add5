#pragma once
// The FFT inversion's own error estimate at each t (Dubner & Abate 1968; Crump 1976). The
// inverted series of period T on the line γ = γ0/T gives
//   y(t) = f(t) + Σ_{m≥1} e^{−mγ0}·f(t + mT) + the truncation of the spectrum,
// and both parts are estimated from what can be computed:
// - aliasing: its first term e^{−γ0}·|f(t + T)|, f beyond the period from the transform of
//   period 3T on the same line (N samples, γ0' = 3γ0, with the Hanning window): t + T lies in
//   its first 60 %, clear of the end of its period, where its own error is magnified;
// - truncation: what the series loses when the spectrum ends at N/2 instead of N/4, the
//   same samples inverted with N/2 points: its smoothing by the Hanning window falls like h² and
//   its ringing at jumps like 1/m³ (m samples from the jump), so the change from N/2 to N is
//   three times the truncation of N or more; without the window the ringing falls like 1/m and
//   the change is about the truncation itself.

#include <span>
#include <vector>

#include "language/interpreter/execution/sample_program.h"
#include "transform/core/laplace_evaluation.h"
#include "transform/core/transform_params.h"

namespace bromwich {

struct FftError {
  double aliasing = 0;    // e^{−γ0}·|f(t + T)|; NaN when f beyond the period is unknown
  double truncation = 0;  // what the result shows of the smoothing and the ringing at jumps
  // Both together; NaN when the aliasing is unknown.
  double Total() const { return aliasing + truncation; }
};

// The inverted series of the sample data at any t (at tₙ = n·T/N what the FFT gives), summed
// directly from channels 0 and 1 as the generation stored them.
double SeriesAt(const TransformParams& params, const Channels& channels, double t);

inline constexpr int kLongerPeriods = 3;

// The transform of period 3T on the same line: N, 3T, 3γ0, the Hanning window.
TransformParams LongerPeriod(const TransformParams& params);

// The samples of params into channels 0 and 1 and their inversion into channel 2, without
// status or progress; false when the program fails, the stop predicate says so (polled before
// every sample) or the transform cannot be made (InverseTransformRefusal).
bool GenerateAndInvert(SampleProgram& program, const TransformParams& params, Channels& channels,
                       const StopPredicate& stop);

// The samples of LongerPeriod(params) into longer (channels 0 and 1) from the program; false
// when the program fails, the stop predicate says so (polled before every sample) or the longer
// transform cannot be made (exp(n·3γ0/N) beyond the doubles).
bool GenerateLongerPeriod(SampleProgram& program, const TransformParams& params, Channels& longer,
                          const StopPredicate& stop);

// The estimate at every tₙ, n = 0 … N−1, of the inverted channel 2; longer holds the samples of
// the longer period, or is null (aliasing unknown).
std::vector<FftError> EstimateFftErrorOnGrid(const TransformParams& params,
                                             const Channels& channels, const Channels* longer);

// The estimate at every tₙ of the inversion of the program's data: the longer period generated
// from the program (N/2 + 1 evaluations; the aliasing stays unknown where that fails or stops).
std::vector<FftError> EstimateFftError(SampleProgram& program, const TransformParams& params,
                                       const Channels& channels, const StopPredicate& stop);

// The estimate at chosen times (0 < t < T) of the series of the sample data.
std::vector<FftError> EstimateFftErrorAt(const TransformParams& params, const Channels& channels,
                                         const Channels* longer, std::span<const double> times);

// The series at chosen times (0 < t < T, N ≥ 4) corrected by both estimates: with the window
// the smoothing removed to the next order, (4·y − y_{N/2})/3 (Richardson's extrapolation in h²),
// and the aliasing term e^{−γ0}·f(t + T) taken off with its sign.
std::vector<double> CorrectedSeriesAt(const TransformParams& params, const Channels& channels,
                                      const Channels& longer, std::span<const double> times);

}  // namespace bromwich
