#pragma once
// The cosine table and the radix-2 decimation-in-frequency FFT that inverts the sample data.
// All work in place on TransformParams::Spectrum[0 … N−1] with N = WordNumber, a power of two
// from 2 to 4096 (the caller checks it, see IsTransformableWordNumber).

#include <span>

#include "transform/core/transform_params.h"

namespace bromwich {

// π as the transform computes it: 4·atan(1).
double TransformPi();

// Rebuilds CosinTable as cos(k·2π/N), k = 0 … N/2, unless it was built for this N already
// (CosinTableN). Returns true when it was rebuilt.
bool BuildCosineTable(TransformParams& params);

// In-place forward FFT (kernel e^{−j2πkn/N}) of Spectrum, natural order in and out; the
// twiddles come from CosinTable, which must be built for N.
void FftDif(TransformParams& params);

// FftDif, then scaling by 1/N and reversal of the indices 1 … N/2 − 1 with N − i: afterwards
// Spectrum[n] = (1/N)·Σₖ Xₖ·e^{+j2πkn/N}.
void InverseFft(TransformParams& params);

// InverseFft, then out[n] = exp(n·Ganma/N)·Re Spectrum[n] for n = 0 … N−1.
void SpectrumToTimeSignal(std::span<double> out, TransformParams& params);

}  // namespace bromwich
