#pragma once
// invert --check: the Talbot value at every tₙ of the inversion, and one line on standard error
// that says how far the FFT result can be trusted.

#include <vector>

#include "calculator/core/calculator_session.h"
#include "cli/cli_app.h"
#include "transform/core/transform_params.h"

namespace bromwich::cli {

// check[n − 1] := Talbot with m nodes at tₙ, n = 1 … N−1, from the session's program; then the
// largest |diff| over the compared n and its t on standard error, and a warning when it is more
// than kCheckTolerance of the largest |y| there. Returns the exit status (the Talbot run may
// fail or be stopped; a warning is no failure).
int CheckInversion(const TransformParams& params, const Channels& channels,
                   CalculatorSession& session, int m, Streams& io, std::vector<double>& check);

}  // namespace bromwich::cli
