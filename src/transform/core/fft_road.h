#pragma once
// The FFT road of the automatic inversion, for times at which de Hoog and Talbot do not agree
// (delays, jumps, oscillations beyond Talbot's nodes): the inverted series of the sample data
// with N = 4096 and the Hanning window on a line of period T = 2·(the largest time), γ0 = σ·T +
// kRoadDamping, corrected by its own estimates (CorrectedSeriesAt, after Dubner & Abate 1968 and
// Crump 1976). Half a unit from a jump it is within about 1e-6 of f, mostly far closer.

#include <span>
#include <vector>

#include "transform/core/laplace_evaluation.h"

namespace bromwich {

inline constexpr int kRoadWordNumber = 4096;
inline constexpr double kRoadDamping = 12;  // e^{−12}: the aliasing before its correction

// f at each time (above 0) with error the FFT's own estimate of the uncorrected value, which
// the correction usually beats by far; 2·(N/2 + 1) evaluations for all times together. Every
// value fails alike (Stopped on a stop, else Run) when the program fails on the line, a stop
// comes or γ0 is too large.
std::vector<MethodValue> FftRoadAt(SampleProgram& program, std::span<const double> times,
                                   double sigma, const StopPredicate& stop);

}  // namespace bromwich
