#include "transform/core/automatic_inversion.h"

#include <algorithm>
#include <cmath>

#include "transform/core/dehoog_inversion.h"
#include "transform/core/fft_road.h"
#include "transform/core/inversion_diagnosis.h"

namespace bromwich {

namespace {

// The second rung: twice de Hoog's terms, 16 more Talbot nodes.
constexpr int kRefinedDeHoogTerms = 2 * kDefaultDeHoogTerms;
constexpr int kTalbotRefinement = 16;

bool Stopped(const MethodValue& v) { return v.failure == EvaluationFailure::Stopped; }

void AddRung(SampleProgram& program, MethodRungs& rungs, int terms, int nodes,
             const AutomaticOptions& options) {
  rungs.dehoog.push_back(DeHoogAt(program, rungs.t, terms, options.sigma, options.stop));
  rungs.talbot.push_back(TalbotAt(program, rungs.t, nodes, options.sigma, options.stop));
}

bool AnyStopped(const MethodRungs& rungs) {
  return std::any_of(rungs.dehoog.begin(), rungs.dehoog.end(), Stopped) ||
         std::any_of(rungs.talbot.begin(), rungs.talbot.end(), Stopped);
}

// The agreeing pair of methods with the smallest gap, newest rungs first; false if none.
bool Agreement(const MethodRungs& rungs, double band, CheckedValue& value) {
  double bestGap = INFINITY;
  for (std::size_t i = rungs.dehoog.size(); i-- > 0;) {
    for (std::size_t k = rungs.talbot.size(); k-- > 0;) {
      const MethodValue &d = rungs.dehoog[i], &c = rungs.talbot[k];
      if (!d.Valid() || !c.Valid()) continue;
      const double gap = std::fabs(d.f - c.f);
      const bool dehoog = d.error <= c.error;
      const double error = std::max(gap, std::min(d.error, c.error));
      if (error > band || gap >= bestGap) continue;
      bestGap = gap;
      value.f = dehoog ? d.f : c.f;
      value.method = dehoog ? "de Hoog" : "Talbot";
      value.error = error;
    }
  }
  return std::isfinite(bestGap);
}

// The largest |f| of the first rung over all times: the scale of the floor.
double Scale(const std::vector<MethodRungs>& all) {
  double scale = 0;
  for (const MethodRungs& rungs : all) {
    if (const MethodValue* best =
            BestOf(rungs.dehoog.front().Valid() ? rungs.dehoog : rungs.talbot)) {
      if (std::isfinite(best->f)) scale = std::max(scale, std::fabs(best->f));
    }
  }
  return scale;
}

// The FFT road is the second method beside de Hoog where Talbot has no contour (a delay), de
// Hoog converges slowly (a jump), Talbot's nodes miss an oscillation or the rounding of the
// contours hides the value; not where F itself is at fault (a singularity right of σ, a cut).
bool RoadHelps(const CheckedValue& value) {
  return value.status == AutomaticStatus::Uncertain && value.cause != DoubtCause::Singularity &&
         value.cause != DoubtCause::NotAnalytic;
}

// How far de Hoog's value moved from the first rung to the last: its own estimate is no bound at
// a jump.
double DeHoogChange(const MethodRungs& rungs) {
  const MethodValue &first = rungs.dehoog.front(), &last = rungs.dehoog.back();
  return first.Valid() && last.Valid() ? std::fabs(first.f - last.f) : 0.0;
}

// de Hoog against the FFT road at the doubtful times, with a third rung of de Hoog (its terms
// converge slowly at a jump): "ok" where that rung agrees with the road as two rungs would have
// to; else the value with the smaller own estimate, and the road's value in words.
void TakeFftRoad(SampleProgram& program, std::vector<MethodRungs>& all,
                 const std::vector<std::size_t>& doubtful, double scale,
                 const AutomaticOptions& options, std::vector<CheckedValue>& values) {
  std::vector<double> times;
  for (const std::size_t i : doubtful) times.push_back(all[i].t);
  const std::vector<MethodValue> road = FftRoadAt(program, times, options.sigma, options.stop);
  for (std::size_t k = 0; k < doubtful.size(); ++k) {
    const MethodValue& r = road[k];
    MethodRungs& rungs = all[doubtful[k]];
    if (!r.Valid()) continue;
    rungs.dehoog.push_back(
        DeHoogAt(program, rungs.t, kMaxDeHoogTerms, options.sigma, options.stop));
    const MethodValue* d =
        rungs.dehoog.back().Valid() ? &rungs.dehoog.back() : BestOf(rungs.dehoog);
    if (d == nullptr) continue;
    CheckedValue& value = values[doubtful[k]];
    const double gap = std::fabs(d->f - r.f);
    const double error = std::max(gap, std::min(d->error, r.error));
    const bool fft = r.error <= std::max(d->error, DeHoogChange(rungs));
    if (error <= AgreementBand(options.tolerance, r.f, scale)) {
      value = CheckedValue{};
      value.t = rungs.t;
    } else {
      value.causeText += "; the FFT road gives " + ShortNumber(r.f) + " (its own estimate " +
                         ShortNumber(r.error) + "), " + ShortNumber(gap) + " from de Hoog";
    }
    if (fft && value.status == AutomaticStatus::Uncertain) {
      value.suggestion =
          "the value given is the FFT road's, about as good as its estimate; " + value.suggestion;
    }
    // The disagreement of the first rungs is no evidence against the road's value.
    value.error = fft ? error : std::max(value.error, error);
    value.f = fft ? r.f : d->f;
    value.method = fft ? "FFT" : "de Hoog";
  }
}

void Report(const AutomaticOptions& options, std::size_t done, std::size_t count) {
  if (options.progress) options.progress(done, count);
}

}  // namespace

double AgreementBand(double tolerance, double f, double scale) {
  return tolerance * std::max(std::fabs(f), kAgreementFloor * scale);
}

AutomaticResult InvertAutomatically(SampleProgram& program, std::span<const double> times,
                                    const AutomaticOptions& options) {
  AutomaticResult result;
  const std::size_t count = times.size();
  std::vector<MethodRungs> all(count);
  for (std::size_t i = 0; i < count; ++i) {
    all[i].t = times[i];
    AddRung(program, all[i], kDefaultDeHoogTerms, options.talbotNodes, options);
    if ((result.stopped = AnyStopped(all[i]))) return result;
    Report(options, i + 1, 2 * count);
  }
  const double scale = Scale(all);
  std::vector<std::size_t> doubtful;
  for (std::size_t i = 0; i < count; ++i) {
    MethodRungs& rungs = all[i];
    const MethodValue* best = BestOf(rungs.dehoog);
    const double band = AgreementBand(options.tolerance, best ? best->f : 0, scale);
    CheckedValue value;
    value.t = rungs.t;
    if (!Agreement(rungs, band, value)) {
      const int nodes = std::min(kMaxTalbotNodes, options.talbotNodes + kTalbotRefinement);
      AddRung(program, rungs, kRefinedDeHoogTerms, nodes, options);
      if (!AnyStopped(rungs) && !Agreement(rungs, band, value)) {
        value = DiagnoseDisagreement(program, rungs, band, options);
      }
    }
    if ((result.stopped = AnyStopped(rungs) || (options.stop && options.stop()))) return result;
    if (RoadHelps(value)) doubtful.push_back(i);
    result.values.push_back(value);
    Report(options, count + i + 1, 2 * count);
  }
  if (!doubtful.empty()) {
    TakeFftRoad(program, all, doubtful, scale, options, result.values);
    result.stopped = options.stop && options.stop();
  }
  return result;
}

}  // namespace bromwich
