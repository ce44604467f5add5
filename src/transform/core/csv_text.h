#pragma once
// The CSV of a transform: the columns of `bromwich-cli invert --csv`, which the window exports
// too.

#include <span>
#include <string>

#include "transform/core/transform_params.h"

namespace bromwich {

// x with 17 significant digits, as every CSV number; negative zero (a mirrored or windowed-out
// zero) is written as 0.
std::string Digits17(double x);

// "n,t,real,imag,y" and one row per sample with 17 significant digits, LF line ends. With
// check values (check[n − 1] at tₙ, n = 1 … N−1) also "f_check,diff" (y − f_check), empty at n = 0.
// The UTF-8 bytes as written.
std::string CsvText(const TransformParams& params, const Channels& channels,
                    std::span<const double> check = {});

}  // namespace bromwich
