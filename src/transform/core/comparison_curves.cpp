/*
 * Keeps a list of named curves with their points in time units, and draws them and the result as
 * lines over the sample index. New curves pass through Insert, which sets the colour and the
 * index; the result's samples are taken from channel 2. Conversion to plot units happens on
 * temporary vectors while drawing, so the stored points stay unscaled. LargestDifferenceTo takes
 * the result's times from ResultPoints and looks each one up in the curve by binary search, which
 * needs ascending times; drawing does not.
 */
#include "transform/core/comparison_curves.h"

#include <algorithm>
#include <cmath>

#include "transform/core/number_format.h"

namespace bromwich {

namespace {

constexpr PlotColor kPalette[] = {{0, 0, 192},  {0, 150, 0},  {160, 0, 160}, {0, 150, 170},
                                  {120, 80, 0}, {90, 90, 90}, {230, 0, 120}, {80, 160, 255}};

// A segment needs both its ends, so one NaN point leaves out the two segments that touch it, and
// fewer than two points draw nothing.
void LineThrough(PlotPicture& picture, std::span<const double> x, std::span<const double> y,
                 PlotColor color) {
  const std::size_t count = std::min(x.size(), y.size());
  for (std::size_t i = 1; i < count; ++i) {
    picture.Line(x[i - 1], y[i - 1], x[i], y[i], color);  // not finite: skipped
  }
}

}  // namespace

// Eight colours go round: k = 8 gives the first one again.
PlotColor ComparisonColor(std::size_t k) { return kPalette[k % std::size(kPalette)]; }

std::size_t ComparisonCurves::Insert(ComparisonCurve curve) {
  // Whatever colour the caller put in is overwritten. Clear leaves added_ as it is, so the next
  // curve after it takes the next colour, not the first.
  curve.color = ComparisonColor(added_++);
  curves_.push_back(std::move(curve));
  return curves_.size() - 1;
}

std::size_t ComparisonCurves::Add(std::string name, std::span<const double> t,
                                  std::span<const double> f) {
  const std::size_t count = std::min(t.size(), f.size());
  // The initialiser follows the field order of ComparisonCurve; the empty colour is filled in by
  // Insert.
  return Insert({std::move(name),
                 {t.begin(), t.begin() + static_cast<std::ptrdiff_t>(count)},
                 {f.begin(), f.begin() + static_cast<std::ptrdiff_t>(count)},
                 {},
                 false});
}

// Searched for by its flag on each call, because Remove shifts the indices and a stored one would
// go stale.
std::optional<std::size_t> ComparisonCurves::Reference() const {
  const auto at = std::find_if(curves_.begin(), curves_.end(),
                               [](const ComparisonCurve& c) { return c.reference; });
  if (at == curves_.end()) return std::nullopt;
  return static_cast<std::size_t>(at - curves_.begin());
}

std::size_t ComparisonCurves::SetReference(std::string name, std::span<const double> t,
                                           std::span<const double> f) {
  std::optional<std::size_t> k = Reference();
  if (!k) {
    // The empty curve only claims a place and a colour; the code below fills it just as it refills
    // an existing one.
    k = Add({}, {}, {});
    curves_[*k].reference = true;
  }
  const std::size_t count = std::min(t.size(), f.size());
  ComparisonCurve& curve = curves_[*k];
  curve.name = std::move(name);
  curve.t.assign(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(count));
  curve.f.assign(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(count));
  return *k;
}

void ComparisonCurves::Remove(std::size_t index) {
  // Later curves move down by one, so indices handed out for them earlier no longer fit.
  if (index < curves_.size()) curves_.erase(curves_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string KeptCurveName(const TransformParams& params, const std::string& programName) {
  std::string name = "N=" + std::to_string(params.WordNumber) +
                     " T=" + ShortestNumberText(params.Tend) +
                     " γ0=" + ShortestNumberText(params.Ganma);
  if (params.Haning) name += " H";
  if (!programName.empty()) name += " " + programName;
  return name;
}

void ResultPoints(const TransformParams& params, const Channels& channels, std::vector<double>& t,
                  std::vector<double>& f) {
  const int n = std::clamp<int>(params.WordNumber, 0, kChannelLength - 1);
  t.resize(static_cast<std::size_t>(n));
  f.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Divided by N itself, not by the clamped n, so the spacing stays T/N: N = 4 and T = 10 give
    // 0, 2.5, 5, 7.5. For N ≤ 0 the loop does not run.
    t[static_cast<std::size_t>(i)] = params.Tend * i / params.WordNumber;
    f[static_cast<std::size_t>(i)] = channels[2].Values[static_cast<std::size_t>(i)];
  }
}

void DrawComparisonCurves(PlotPicture& picture, const ComparisonCurves& curves, int n, double tend,
                          double resultScale) {
  // Written as a negation so that a NaN tend is turned away too, before the division by it.
  if (n <= 0 || !(tend > 0)) return;
  const int width = picture.LineWidth();
  picture.SetLineWidth(2);
  std::vector<double> x, y;
  for (const ComparisonCurve& curve : curves.Curves()) {
    x.resize(curve.t.size());
    y.resize(curve.f.size());
    // With n = 256 and tend = 10, t = 5 lands at x = 128.
    std::transform(curve.t.begin(), curve.t.end(), x.begin(),
                   [&](double t) { return t * n / tend; });
    std::transform(curve.f.begin(), curve.f.end(), y.begin(),
                   [&](double f) { return resultScale * f; });
    LineThrough(picture, x, y, curve.color);
  }
  picture.SetLineWidth(width);
}

void DrawResultLine(PlotPicture& picture, const Channels& channels, int count, PlotColor color,
                    double resultScale) {
  const auto n = static_cast<std::size_t>(std::clamp(count, 0, kChannelLength - 1));
  std::vector<double> x(n), y(n);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = static_cast<double>(i);
    y[i] = resultScale * channels[2].Values[i];
  }
  const int width = picture.LineWidth();
  picture.SetLineWidth(2);
  LineThrough(picture, x, y, color);
  picture.SetLineWidth(width);
}

std::optional<LargestDifference> LargestDifferenceTo(const TransformParams& params,
                                                     const Channels& channels,
                                                     const ComparisonCurve& curve) {
  const std::size_t m = std::min(curve.t.size(), curve.f.size());
  if (m == 0) return std::nullopt;
  std::vector<double> t, f;
  ResultPoints(params, channels, t, f);
  // N = 256 gives 204.8, rounded to 205 points, so the last time compared is 204·T/256.
  t.resize(std::min(t.size(), static_cast<std::size_t>(RoundHalfEven(0.8 * params.WordNumber))));
  std::optional<LargestDifference> largest;
  const double slack = 1e-9 * std::fabs(params.Tend);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] < curve.t.front() - slack || t[i] > curve.t[m - 1] + slack) continue;
    // The first point at or after tᵢ (within the slack), and the one before it.
    const auto end = curve.t.begin() + static_cast<std::ptrdiff_t>(m);
    // Searching from tᵢ − slack finds a curve point that rounding put just below tᵢ.
    const auto at = std::lower_bound(curve.t.begin(), end, t[i] - slack);
    const auto k = static_cast<std::size_t>(at - curve.t.begin());
    double g = 0.0;
    // No point is left at or after tᵢ: the last value stands in, and curve.t[k] is not read past
    // the end.
    if (k >= m) {
      g = curve.f[m - 1];
    } else if (std::fabs(curve.t[k] - t[i]) <= slack || k == 0) {
      g = curve.f[k];
    } else {
      // Point k − 1 lies below tᵢ − slack and point k above tᵢ + slack, so the divisor is
      // positive. Points (1, 10) and (3, 20) with tᵢ = 1.5 give w = 0.25 and g = 12.5.
      const double w = (t[i] - curve.t[k - 1]) / (curve.t[k] - curve.t[k - 1]);
      g = curve.f[k - 1] + w * (curve.f[k] - curve.f[k - 1]);
    }
    const double d = std::fabs(f[i] - g);
    if (!std::isfinite(d)) continue;
    // Strictly greater, so the earliest of equal differences is kept.
    if (!largest || d > largest->difference) largest = LargestDifference{d, t[i]};
  }
  return largest;
}

}  // namespace bromwich
