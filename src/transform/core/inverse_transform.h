#pragma once
// The inverse transform of the sample data in channels 0 and 1 into f(tₙ) in channel 2, without
// the drawing: the window plots the result, fills the result text and sets ResultLb afterwards.

#include "transform/core/fft.h"
#include "transform/core/status_sink.h"
#include "transform/core/transform_params.h"

namespace bromwich {

enum class InverseOutcome {
  Skipped,  // N < 1: nothing computed, status emptied
  Refused,  // N no power of two from 2 to 4096, or exp(n·γ0/N) beyond the doubles: status says why
  Done,     // channel 2 holds f(tₙ), n = 0 … N−1, and its scale
};

inline constexpr std::u32string_view kStatusInverting = U"逆ラプラス変換中";
inline constexpr std::u32string_view kStatusInverseFft = U"逆ＦＦＴ";
inline constexpr std::u32string_view kStatusInverted = U"逆変換終了";
inline constexpr std::u32string_view kStatusNoSamples = U"データがありません";

// Why N or γ0 cannot be transformed, or empty when they can.
Text InverseTransformRefusal(int n, double gamma0);

// With N = params.WordNumber and γ0 = params.Ganma: builds the plan anew when it was built for
// another N, computes channel 2 from channels 0 and 1 by the plan's real inverse and its scale
// over the first round(0.8·N) values. A skipped or refused transform changes neither the plan nor a
// channel.
InverseOutcome InvertSampleData(FftPlan& plan, const TransformParams& params, Channels& channels,
                                StatusSink& status);

}  // namespace bromwich
