#pragma once
// The CSV of a transform: the columns of `bromwich-cli invert --csv`, which the window exports
// too, and of `bromwich-cli at`; a sweep writes the same rows after its parameter columns.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "transform/core/automatic_inversion.h"
#include "transform/core/transform_params.h"

namespace bromwich {

inline constexpr std::string_view kTransformCsvColumns = "n,t,real,imag,y";
inline constexpr std::string_view kCheckCsvColumns = ",f_check,diff";
inline constexpr std::string_view kAtCsvColumns = "t,f,error,method,status";

// x with 17 significant digits, as every CSV number; negative zero (a mirrored or windowed-out
// zero) is written as 0.
std::string Digits17(double x);

// "n,t,real,imag,y" and one row per sample with 17 significant digits, LF line ends. With
// check values (check[n − 1] at tₙ, n = 1 … N−1) also "f_check,diff" (y − f_check), empty at n = 0.
// The UTF-8 bytes as written.
std::string CsvText(const TransformParams& params, const Channels& channels,
                    std::span<const double> check = {});

// Takes the bytes of a CSV a piece at a time, in order.
using CsvSink = std::function<void(std::string_view)>;

// The bytes of CsvText handed to sink in pieces of some kilobytes as they are written: standard
// output takes them without the whole text in memory.
void WriteCsvText(const TransformParams& params, const Channels& channels,
                  std::span<const double> check, const CsvSink& sink);

// The rows of CsvText for n = 0 … N−1 from the scaled samples (real, imag) and f(tₙ) (y), each
// begun with prefix.
void AppendTransformCsvRows(std::string& out, const TransformParams& params,
                            std::span<const double> real, std::span<const double> imag,
                            std::span<const double> y, std::span<const double> check,
                            std::string_view prefix);

// "ok" or "uncertain" (also for a time without a value).
const char* StatusText(AutomaticStatus status);

// One row "t,f,error,method,status" per value, each begun with prefix; f and error are empty for
// a time without a value.
void AppendAtCsvRows(std::string& out, std::span<const CheckedValue> values,
                     std::string_view prefix);

}  // namespace bromwich
