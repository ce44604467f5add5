#pragma once
// invert --check: the automatic value at every tₙ of the inversion, and lines on standard error
// that say how far the FFT result can be trusted and, where they differ, which side is in doubt.

#include <vector>

#include "calculator/core/calculator_session.h"
#include "cli/cli_app.h"
#include "transform/core/transform_params.h"

namespace bromwich::cli {

// check[n − 1] := the automatic value at tₙ, n = 1 … N−1 (NaN where it has none, with the
// reason on standard error), σ = γ0/T, Talbot's first rung m; then the largest |diff| and, when
// rows are flagged, a warning that names the side in doubt. Returns the exit status: only a stop
// fails; a warning or a time that cannot be checked is no failure.
int CheckInversion(const TransformParams& params, const Channels& channels,
                   CalculatorSession& session, int m, Streams& io, std::vector<double>& check);

}  // namespace bromwich::cli
