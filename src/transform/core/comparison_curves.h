#pragma once
// Comparison curves of the result plot: kept results and reference functions, each a named
// coloured list of points in time units, drawn onto whatever axis the result plot has (its x is
// the sample index n = t·N/T), so they outlive a change of N or T.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "transform/core/plot_picture.h"
#include "transform/core/transform_params.h"

namespace bromwich {

struct ComparisonCurve {
  std::string name;  // the legend text (UTF-8)
  std::vector<double> t, f;
  PlotColor color;
  bool reference = false;  // a reference function (drawn as a line, compared with the result)
};

class ComparisonCurves {
 public:
  // Adds a curve of the points (t[i], f[i]) (the shorter length counts) in the next colour of
  // the palette; returns its index.
  std::size_t Add(std::string name, std::span<const double> t, std::span<const double> f);
  // The reference function: replaces the points and name of the one there is (keeping its
  // colour) or adds it.
  std::size_t SetReference(std::string name, std::span<const double> t, std::span<const double> f);
  // The index of the reference function, if there is one.
  std::optional<std::size_t> Reference() const;
  // Out of range: nothing happens.
  void Remove(std::size_t index);
  void Clear() { curves_.clear(); }
  bool Empty() const { return curves_.empty(); }
  std::size_t Size() const { return curves_.size(); }
  const std::vector<ComparisonCurve>& Curves() const { return curves_; }
  const ComparisonCurve& operator[](std::size_t i) const { return curves_[i]; }

 private:
  std::size_t Insert(ComparisonCurve curve);

  std::vector<ComparisonCurve> curves_;
  std::size_t added_ = 0;  // colours go round by additions, so a removal changes no colour
};

// The colours of the curves in turn (none of them the red of the result or the orange of the
// check).
PlotColor ComparisonColor(std::size_t k);

// The legend text of a kept result: "N=256 T=10 γ0=5 H" (H: with the Hanning window) followed by
// the program's name when there is one.
std::string KeptCurveName(const TransformParams& params, const std::string& programName);

// The times tₙ = n·T/N and values f(tₙ) of the result, n = 0 … N−1 (channel 2).
void ResultPoints(const TransformParams& params, const Channels& channels, std::vector<double>& t,
                  std::vector<double>& f);

// Every curve as a line through its points at x = t·N/T, y = resultScale·f, with line width 2,
// broken where a value is not finite. Lines only: kept results drawn as points would pass for
// the design's result.
void DrawComparisonCurves(PlotPicture& picture, const ComparisonCurves& curves, int n, double tend,
                          double resultScale);

// The result itself as a line through f(tₙ) (the line mode beside the design's points).
void DrawResultLine(PlotPicture& picture, const Channels& channels, int count, PlotColor color,
                    double resultScale);

struct LargestDifference {
  double difference = 0.0;  // max |f(tₙ) − g(tₙ)|
  double t = 0.0;           // where it is
};

// The largest difference between the result f(tₙ) and the curve g at the result's times up to
// 0.8·T (the part the result's full scale counts: the inversion's error grows towards T) within
// the curve's span (g linear between its points, which are in ascending t); none when no tₙ lies
// there or no difference is finite.
std::optional<LargestDifference> LargestDifferenceTo(const TransformParams& params,
                                                     const Channels& channels,
                                                     const ComparisonCurve& curve);

}  // namespace bromwich
