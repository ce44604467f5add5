#include "transform/core/automatic_inversion.h"

#include <algorithm>
#include <cmath>

#include "transform/core/dehoog_inversion.h"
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
    result.values.push_back(value);
    Report(options, count + i + 1, 2 * count);
  }
  return result;
}

}  // namespace bromwich
