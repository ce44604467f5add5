/*
 * Estimates the error of an inverted series by comparing it with two other series, and can
 * subtract the estimates from the result. The samples thinned to half the spectrum show the
 * truncation; samples generated for a longer period give the function beyond T and so the
 * aliasing. Both comparisons go through SeriesAt, which reads channels 0 and 1, so these must
 * still hold the samples that belong to the given params. The longer samples must come from the
 * same params, since their period and damping are derived again at each use.
 */
#include "transform/core/fft_error_estimate.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>

#include "transform/core/fft.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/sample_generation.h"

namespace bromwich {

namespace {

using Complex = std::complex<double>;

// The generation of the longer period answers only the stop.
class QuietObserver : public GenerationObserver {
 public:
  // Keeps a reference, so the predicate must outlive the observer; an empty predicate counts as no
  // stop.
  explicit QuietObserver(const StopPredicate& stop) : stop_(stop) {}
  void ShowStatus(TextView) override {}
  void SetRunning(bool) override {}
  bool StopRequested() override { return stop_ && stop_(); }
  void ClearStopRequest() override {}
  void Progress(double, bool) override {}

 private:
  const StopPredicate& stop_;
};

double Gamma(const TransformParams& params) { return params.Ganma / params.Tend; }

// g(t) = y(t)·e^{−γt}: the real part of the series, periodic in T.
double DampedSeriesAt(const TransformParams& params, const Channels& channels, double t) {
  const int n = params.WordNumber;
  const int half = HalfCount(n);
  const auto& re = channels[0].Values;
  const auto& im = channels[1].Values;
  // One rotation per harmonic replaces a sine and cosine per term: at t = T/4 the step is j, and z
  // runs through j, −1, −j, 1.
  const Complex step = std::polar(1.0, 2 * TransformPi() * t / params.Tend);
  Complex z = 1;
  double sum = re[0];
  for (int k = 1; k <= half; ++k) {
    z *= step;
    const auto i = static_cast<std::size_t>(k);
    // The mirrored samples N − k are the conjugates: twice the real part, but once at N/2.
    const double weight = 2 * k == n ? 1 : 2;
    sum += weight * (Complex(re[i], im[i]) * z).real();
  }
  return sum / n;
}

// The same line with N/2 points: the first N/4 + 1 samples, their window and scale for N/2.
TransformParams HalfSpectrum(const TransformParams& params) {
  TransformParams half = params;
  // N = 2 gives 1 here, which is no usable spectrum; EstimateFftErrorAt tests for it.
  half.WordNumber = static_cast<std::int16_t>(params.WordNumber / 2);
  return half;
}

// Into half (a Channels is large: not on the stack).
void HalfSpectrumSamples(const TransformParams& params, const Channels& channels, Channels& half) {
  const int n = params.WordNumber;
  const double phi = 2 * TransformPi() / n;
  // With the window, the weight falls from 1 at k = 0 through about 0.586 at k = N/8 to 0 at k =
  // N/4, the new end of the spectrum.
  for (int k = 0; k <= HalfCount(n / 2); ++k) {
    // The Hanning weight of N, (1 + cos 2πk/N)/2, is at least ½ here; that of N/2 replaces it.
    const double weight =
        params.Haning ? (std::cos(2 * k * phi) + 1) / (std::cos(k * phi) + 1) : 1.0;
    for (int c = 0; c < 2; ++c) {
      // Halved because DampedSeriesAt divides by the number of points: a sample of 6 with N = 8
      // becomes 3 with N = 4, and both contribute 0.75.
      half[static_cast<std::size_t>(c)].Values[static_cast<std::size_t>(k)] =
          channels[static_cast<std::size_t>(c)].Values[static_cast<std::size_t>(k)] * weight / 2;
    }
  }
}

double Aliasing(const TransformParams& params, double beyond) {
  return std::exp(-params.Ganma) * std::fabs(beyond);
}

}  // namespace

double SeriesAt(const TransformParams& params, const Channels& channels, double t) {
  return std::exp(Gamma(params) * t) * DampedSeriesAt(params, channels, t);
}

TransformParams LongerPeriod(const TransformParams& params) {
  TransformParams longer = params;
  // Period and γ0 grow by the same factor, so Gamma gives the same line for both series.
  longer.Tend = kLongerPeriods * params.Tend;
  longer.Ganma = kLongerPeriods * params.Ganma;
  longer.Haning = true;  // without it the series rings over the whole period
  return longer;
}

bool GenerateAndInvert(SampleProgram& program, const TransformParams& params, Channels& channels,
                       const StopPredicate& stop) {
  // Tested before the generation, so the program is not run for samples that could not be
  // inverted.
  if (!InverseTransformRefusal(params.WordNumber, params.Ganma).empty()) return false;
  QuietObserver observer(stop);
  if (GenerateSampleData(params, channels, program, observer) != GenerationOutcome::Succeeded) {
    return false;
  }
  FftPlan plan;
  return InvertSampleData(plan, params, channels, observer) == InverseOutcome::Done;
}

bool GenerateLongerPeriod(SampleProgram& program, const TransformParams& params, Channels& longer,
                          const StopPredicate& stop) {
  return GenerateAndInvert(program, LongerPeriod(params), longer, stop);
}

std::vector<FftError> EstimateFftErrorAt(const TransformParams& params, const Channels& channels,
                                         const Channels* longer, std::span<const double> times) {
  const TransformParams halfParams = HalfSpectrum(params);
  const auto half = std::make_unique<Channels>();
  if (halfParams.WordNumber >= 2) HalfSpectrumSamples(params, channels, *half);
  // A smoothing error that falls like h² is e for N and 4e for N/2; their difference 3e is divided
  // by 3 to give e.
  const double share = params.Haning ? 3 : 1;
  const double h = params.Tend / params.WordNumber;
  std::vector<FftError> errors;
  for (const double t : times) {
    FftError e;
    // The change can cross zero where the error does not: the largest of t and its neighbours.
    for (const double s : {t - h, t, t + h}) {
      const double y = SeriesAt(params, channels, s);
      // Without a half spectrum the whole value counts as truncation.
      const double change =
          halfParams.WordNumber < 2 ? y : (y - SeriesAt(halfParams, *half, s)) / share;
      // The change at s carries the growth e^{γs}; the factor e^{γ(t−s)} turns it into e^{γt}, so
      // the three candidates are compared at the scale of t.
      e.truncation = std::max(e.truncation, std::exp(Gamma(params) * (t - s)) * std::fabs(change));
    }
    // NaN rather than 0 for absent longer samples, so that Total() does not pass for a complete
    // estimate.
    e.aliasing =
        longer ? Aliasing(params, SeriesAt(LongerPeriod(params), *longer, t + params.Tend)) : NAN;
    errors.push_back(e);
  }
  return errors;
}

std::vector<FftError> EstimateFftError(SampleProgram& program, const TransformParams& params,
                                       const Channels& channels, const StopPredicate& stop) {
  const auto longer = std::make_unique<Channels>();
  // A failed or stopped generation is not reported as an error: the null pointer leaves the
  // truncation estimate intact and makes the aliasing NaN.
  const bool made = GenerateLongerPeriod(program, params, *longer, stop);
  return EstimateFftErrorOnGrid(params, channels, made ? longer.get() : nullptr);
}

std::vector<double> CorrectedSeriesAt(const TransformParams& params, const Channels& channels,
                                      const Channels& longer, std::span<const double> times) {
  const TransformParams halfParams = HalfSpectrum(params);
  const auto half = std::make_unique<Channels>();
  HalfSpectrumSamples(params, channels, *half);
  std::vector<double> values;
  for (const double t : times) {
    const double y = SeriesAt(params, channels, t);
    // If the true value is 1 and the smoothing errors are 0.01 and 0.04, this gives (4.04 −
    // 1.04)/3 = 1.
    const double smoothed = params.Haning ? (4 * y - SeriesAt(halfParams, *half, t)) / 3 : y;
    // The signed value is subtracted here, unlike in Aliasing, which takes the magnitude for an
    // error bar.
    values.push_back(smoothed - std::exp(-params.Ganma) *
                                    SeriesAt(LongerPeriod(params), longer, t + params.Tend));
  }
  return values;
}

std::vector<FftError> EstimateFftErrorOnGrid(const TransformParams& params,
                                             const Channels& channels, const Channels* longer) {
  const int n = params.WordNumber;
  std::vector<double> times;
  // Each time comes from its index, so no rounding accumulates. Every time costs several direct
  // sums over the spectrum, so the work for the grid grows like N².
  for (int i = 0; i < n; ++i) times.push_back(i * params.Tend / n);
  return EstimateFftErrorAt(params, channels, longer, times);
}

}  // namespace bromwich
