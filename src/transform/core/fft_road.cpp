/*
 * Answers all requested times from one pair of inversions instead of inverting once per time.
 * RoadParams fixes the period and the damping, the samples are generated and inverted for them,
 * and GenerateLongerPeriod fills a second channel set; the two sets together give the corrected
 * values and their error estimates. A failure before that point marks the whole batch, afterwards
 * only single values.
 */
#include "transform/core/fft_road.h"

#include <algorithm>
#include <memory>

#include "transform/core/fft_error_estimate.h"

namespace bromwich {

namespace {

TransformParams RoadParams(std::span<const double> times, double sigma) {
  TransformParams params;
  params.WordNumber = kRoadWordNumber;
  params.Tend = 2 * *std::max_element(times.begin(), times.end());
  // A negative sigma counts as 0: sigma = 0.5 with a largest time of 10 gives Tend = 20 and Ganma
  // = 0.5·20 + 12 = 22, sigma = −1 gives 12.
  params.Ganma = std::max(sigma, 0.0) * params.Tend + kRoadDamping;
  params.Haning = true;
  return params;
}

}  // namespace

std::vector<MethodValue> FftRoadAt(SampleProgram& program, std::span<const double> times,
                                   double sigma, const StopPredicate& stop) {
  std::vector<MethodValue> values(times.size());
  if (times.empty()) return values;
  const TransformParams params = RoadParams(times, sigma);
  const auto channels = std::make_unique<Channels>();
  const auto longer = std::make_unique<Channels>();
  EvaluationFailure failure = EvaluationFailure::None;
  if (!GenerateAndInvert(program, params, *channels, stop) ||
      !GenerateLongerPeriod(program, params, *longer, stop)) {
    // Asking stop again tells a stop from a failed run; an empty predicate must not be called.
    failure = stop && stop() ? EvaluationFailure::Stopped : EvaluationFailure::Run;
  }
  if (failure != EvaluationFailure::None) {
    for (MethodValue& v : values) v.failure = failure;
    return values;
  }
  const std::vector<double> corrected = CorrectedSeriesAt(params, *channels, *longer, times);
  const std::vector<FftError> errors = EstimateFftErrorAt(params, *channels, longer.get(), times);
  for (std::size_t i = 0; i < times.size(); ++i) {
    values[i].f = corrected[i];
    values[i].error = errors[i].Total();
    values[i].evaluations = 2 * (HalfCount(params.WordNumber) + 1);
    if (!std::isfinite(values[i].f) || !std::isfinite(values[i].error)) {
      values[i].failure = EvaluationFailure::NotFinite;
    }
  }
  return values;
}

}  // namespace bromwich
