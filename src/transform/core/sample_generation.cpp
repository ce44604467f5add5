/*
 * Samples F(p) with the user's program at evenly spaced points of a vertical line in the p plane
 * and turns the runs into a full, conjugate-symmetric spectrum in channels 0 and 1. The loop
 * covers only the lower half of the indices, and each stored sample also fills its mirror. A
 * refused request returns before the observer is told anything but a status. Once the loop has
 * begun, a stop or a failure breaks out of it, so that the closing progress and running calls are
 * reached on each of these paths.
 */
#include "transform/core/sample_generation.h"

#include <cmath>

#include "language/text/number_text.h"
#include "transform/core/fft.h"
#include "transform/core/plot_scale.h"

namespace bromwich {

namespace {

// Wider than IsTransformableWordNumber: N = 100 passes here although it is not a power of two.
bool GenerationPermitted(const TransformParams& params) {
  const int n = params.WordNumber;
  return params.Tend > 0 && n != 0 && params.Ganma != 0 && n >= 1 && n <= kMaxWordNumber;
}

// Stores the scaled sample and its mirror; false (nothing stored) when the scaled sample leaves
// the doubles, which no transform or data file could hold.
bool StoreSample(Channels& channels, int n, int k, ComplexValue value, double scale, double w) {
  const double sre = value.re * scale * w;
  const double sim = value.im * scale * w;
  // Both parts are checked before either is written, so a rejected sample leaves no half-stored
  // pair.
  if (!std::isfinite(sre) || !std::isfinite(sim)) return false;
  auto& re = channels[0].Values;
  auto& im = channels[1].Values;
  const auto i = static_cast<std::size_t>(k);
  re[i] = sre;
  im[i] = sim;
  if (k != 0 && 2 * k != n) {  // index 0 and the exact half are stored once
    // For n = 8, k = 3 fills index 5 with the conjugate; k = 0 and k = 4 have no partner.
    const auto mirror = static_cast<std::size_t>(n - k);
    re[mirror] = re[i];
    im[mirror] = -im[i];
  }
  return true;
}

}  // namespace

Text LaplaceVariableStatement(double re, double im) {
  Text text = U"p=";
  text += GeneralNumberText(re);
  text += U"+";
  text += GeneralNumberText(im);
  text += U"j";
  return text;
}

GenerationOutcome GenerateSampleData(const TransformParams& params, Channels& channels,
                                     SampleProgram& program, GenerationObserver& observer,
                                     std::span<const double> cosines) {
  if (!GenerationPermitted(params)) {
    observer.ShowStatus(kStatusNotPermitted);
    return GenerationOutcome::NotPermitted;
  }
  const int n = params.WordNumber;
  const int half = HalfCount(n);
  observer.SetRunning(true);
  observer.ShowStatus(kStatusGenerating);
  const double pi = TransformPi();
  // With γ0 = 5 and T = 5 the line is at γ = 1 and the points are 2π/5 ≈ 1.2566 apart.
  const double gamma = params.Ganma / params.Tend;
  const double omegaStep = 2 * pi / params.Tend;
  const double phiStep = 2 * pi / n;  // the step of FftPlan's table, so its cosines are these
  // A table of another length belongs to another N and is dropped, and std::cos takes over; N =
  // 256 needs 129 entries.
  if (cosines.size() != static_cast<std::size_t>(half) + 1) cosines = {};
  const double scale = n / params.Tend;
  observer.ClearStopRequest();
  observer.Progress(half, true);

  const auto stopped = [&] {
    observer.ClearStopRequest();
    observer.ShowStatus(kStatusStopped);
    observer.Progress(half, false);
    return GenerationOutcome::Stopped;
  };
  GenerationOutcome outcome = GenerationOutcome::Succeeded;
  for (int k = 0; k <= half; ++k) {
    observer.Progress(k, false);
    const double cosine =
        cosines.empty() ? std::cos(k * phiStep) : cosines[static_cast<std::size_t>(k)];
    // The weight falls from 1 at k = 0 through 0.5 at N/4 to 0 at N/2.
    const double weight = params.Haning ? (cosine + 1) * 0.5 : 1.0;
    if (observer.StopRequested()) {
      outcome = stopped();
      break;
    }
    ComplexValue value;
    // The order matters: the program runs only once p is set, and value is stored only after a run
    // that succeeded.
    if (!program.SetP(gamma, k * omegaStep) || !program.Run(value) ||
        !StoreSample(channels, n, k, value, scale, weight)) {
      // A run that the stop request ended inside is a stop, not a fault of the program.
      if (observer.StopRequested()) {
        outcome = stopped();
        break;
      }
      observer.ShowStatus(kStatusRunError);
      outcome = GenerationOutcome::Failed;
      break;
    }
    observer.Progress(k, false);
  }
  observer.Progress(half + 1, false);
  observer.SetRunning(false);
  if (outcome == GenerationOutcome::Succeeded) {
    observer.ShowStatus(kStatusGenerated);
    ComputeChannelScale(channels, 0, n);
    ComputeChannelScale(channels, 1, n);
  }
  return outcome;
}

}  // namespace bromwich
