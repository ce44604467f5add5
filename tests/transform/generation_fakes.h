#pragma once
// A C++ stand-in for the user's program and a recording caller for the sample generation.

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "language/text/number_text.h"
#include "transform/core/fft.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/sample_generation.h"

namespace bromwich::test {

using Complex = std::complex<double>;

// Computes F(p) in C++. p is taken from the statement text, as the language would read it.
class FakeProgram : public SampleProgram {
 public:
  explicit FakeProgram(std::function<Complex(Complex)> f, int failAtRun = -1)
      : f_(std::move(f)), failAtRun_(failAtRun) {}

  bool SetP(double re, double im) override {
    statements.push_back(LaplaceVariableStatement(re, im));
    const Text& s = statements.back();
    const auto plus = s.find(U'+', 2);
    const auto reText = ReadRealNumber(TextView(s).substr(2, plus - 2));
    const auto imText = ReadRealNumber(TextView(s).substr(plus + 1, s.size() - plus - 2));
    if (!reText || !imText) return false;
    p_ = {*reText, *imText};
    return true;
  }
  bool Run(ComplexValue& value) override {
    if (runs++ == failAtRun_) return false;
    const Complex v = f_(p_);
    value = {v.real(), v.imag()};
    return true;
  }

  std::vector<Text> statements;
  int runs = 0;

 private:
  std::function<Complex(Complex)> f_;
  int failAtRun_;
  Complex p_;
};

class RecordingObserver : public GenerationObserver {
 public:
  void ShowStatus(TextView status) override { statuses.emplace_back(status); }
  void SetRunning(bool running) override { runningSwitches.push_back(running); }
  bool StopRequested() override { return stopAtPoll >= 0 && polls++ >= stopAtPoll && !stopCleared; }
  void ClearStopRequest() override { stopCleared = polls > 0; }
  void Progress(double value, bool initialise) override {
    progress.push_back(initialise ? -value : value);
  }

  std::vector<Text> statuses;
  std::vector<bool> runningSwitches;
  std::vector<double> progress;  // initialisation recorded as −maximum
  int stopAtPoll = -1;
  int polls = 0;
  bool stopCleared = false;
};

struct TransformRun {
  TransformParams params;
  Channels channels{};
  FftPlan plan;
  RecordingObserver observer;
};

// The largest |f| over the times: the scale of the floor of the automatic inversion's band.
inline double LargestAbs(const std::vector<double>& times, const std::function<double(double)>& f) {
  double scale = 0;
  for (const double t : times) scale = std::max(scale, std::fabs(f(t)));
  return scale;
}

// Generates and inverts F with the window's parameters.
inline GenerationOutcome GenerateAndInvert(TransformRun& run, FakeProgram& program) {
  const GenerationOutcome outcome =
      GenerateSampleData(run.params, run.channels, program, run.observer);
  if (outcome == GenerationOutcome::Succeeded) {
    InvertSampleData(run.plan, run.params, run.channels, run.observer);
  }
  return outcome;
}

}  // namespace bromwich::test
