/*
 * Checks N and γ0, then runs the plan's real inverse from channels 0 and 1 into channel 2 and
 * scales the result. The refusal comes before the plan or a channel is touched, and the status
 * sink is told of each stage, its last text saying how the call ended.
 */
#include "transform/core/inverse_transform.h"

#include <cmath>

#include "language/text/number_text.h"
#include "transform/core/plot_scale.h"

namespace bromwich {

Text InverseTransformRefusal(int n, double gamma0) {
  // Must come first, since the exponent below divides by n.
  if (!IsTransformableWordNumber(n)) {
    return U"逆変換不許可：N=" + DecimalText(n) +
           U"（N は 2 から 4096 までの 2 のべき乗でなければなりません）";
  }
  // The largest factor is exp((N−1)·γ0/N); it must stay a finite double.
  if (!std::isfinite(std::exp((n - 1) * (gamma0 / n)))) {
    return U"逆変換不許可：γ0=" + GeneralNumberText(gamma0) +
           U"（exp(n·γ0/N) が倍精度の範囲を超えます）";
  }
  return {};
}

InverseOutcome InvertSampleData(FftPlan& plan, const TransformParams& params, Channels& channels,
                                StatusSink& status) {
  const int n = params.WordNumber;
  if (n < 1) {
    status.ShowStatus(U"");
    return InverseOutcome::Skipped;
  }
  if (const Text refusal = InverseTransformRefusal(n, params.Ganma); !refusal.empty()) {
    status.ShowStatus(refusal);
    return InverseOutcome::Refused;
  }
  status.ShowStatus(kStatusInverting);
  if (plan.Size() != n) plan = FftPlan(n);
  status.ShowStatus(kStatusInverseFft);
  plan.InverseRealToTimeSignal(channels[0].Values, channels[1].Values, params.Ganma,
                               channels[2].Values);
  // For N = 4096, 0.8·N = 3276.8 rounds to 3277 values.
  ComputeChannelScale(channels, 2, static_cast<int>(RoundHalfEven(0.8 * n)));
  status.ShowStatus(kStatusInverted);
  return InverseOutcome::Done;
}

}  // namespace bromwich
