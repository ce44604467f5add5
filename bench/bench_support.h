#pragma once
// What several benchmark programs share: a generation observer that shows nothing, F(p) =
// exp(−p)/p in C++ as a stand-in for the step-function sample, one calculator page with
// p = 1.5+2.5j and α = 0.7 as globals for timing single evaluations, and a timer for
// counterparts measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <complex>
#include <functional>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "transform/core/sample_generation.h"

namespace bromwich::bench {

class QuietObserver : public GenerationObserver {
 public:
  void ShowStatus(TextView) override {}
  void SetRunning(bool) override {}
  bool StopRequested() override { return false; }
  void ClearStopRequest() override {}
  void Progress(double, bool) override {}
};

// The processor time of this process in seconds: the counterparts and the timed loops are
// measured by it, so that time the process spends preempted on a shared machine counts on
// neither side of a ratio.
inline double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Processor seconds per call of `work`, timed over at least 0.2 s.
inline double SecondsPerCall(const std::function<void()>& work) {
  long calls = 0;
  const double start = ProcessorSeconds();
  double elapsed = 0;
  do {
    work();
    ++calls;
    elapsed = ProcessorSeconds() - start;
  } while (elapsed < 0.2);
  return elapsed / static_cast<double>(calls);
}

// Processor time of the timed loop as a ratio: the benchmark's time per iteration over a
// counterpart's seconds (SecondsPerCall), reported as the counter `name` (x_native, x_fftw, …).
class RatioTo {
 public:
  RatioTo(const char* name, double counterpartSeconds)
      : name_(name), counterpart_(counterpartSeconds), start_(ProcessorSeconds()) {}
  void Report(benchmark::State& state) const {
    const double elapsed = ProcessorSeconds() - start_;
    const auto iterations =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters[name_] = elapsed / iterations / counterpart_;
  }

 private:
  const char* name_;
  double counterpart_;
  double start_;
};

// F(p) = exp(−p)/p in C++, p set directly.
class NativeStep : public SampleProgram {
 public:
  bool SetP(double re, double im) override {
    p_ = {re, im};
    return true;
  }
  bool Run(ComplexValue& value) override {
    const std::complex<double> f = std::exp(-p_) / p_;
    value = {f.real(), f.imag()};
    return true;
  }

 private:
  std::complex<double> p_;
};

// The immediate page of `session` with p = 1.5+2.5j and α = 0.7 set by input lines.
inline ClsCode& PageWithPAndAlpha(CalculatorSession& session) {
  ClsCode& page = session.Context().ImmediatePage();
  double re = 0, im = 0;
  page.AImidateStatement(U"p=1.5+2.5j", re, im);
  page.AImidateStatement(FromUtf8("α=0.7"), re, im);
  return page;
}

// ACalcu of `text` on `page` once per iteration, `starting()` called just before the timed loop;
// false (and the benchmark skipped) when the text does not evaluate.
inline bool EvaluateEachIteration(
    benchmark::State& state, ClsCode& page, const Text& text,
    const std::function<void()>& starting = [] {}) {
  double re = 0, im = 0;
  if (!page.ACalcu(text, re, im)) {
    state.SkipWithError("the expression does not evaluate");
    return false;
  }
  starting();
  for (auto _ : state) {
    const bool ok = page.ACalcu(text, re, im);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(re);
  }
  return true;
}

}  // namespace bromwich::bench
