// The inverse FFT alone for N = 256 … 4096, and the whole generation and inversion for
// N = 4096 with a C++ stand-in for the user's program and with the step-function sample program.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "calculator/core/calculator_session.h"
#include "calculator/core/sample_programs.h"
#include "fftw_inverse.h"
#include "transform/core/fft.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/sample_generation.h"
#include "transform/core/transform_document.h"

namespace bromwich {
namespace {

void BM_InverseFft(benchmark::State& state) {
  FftPlan plan(static_cast<int>(state.range(0)));
  std::vector<ComplexValue> input(static_cast<std::size_t>(plan.Size()));
  for (std::size_t k = 0; k < input.size(); ++k) {
    const double x = 1.0 + static_cast<double>(k);
    input[k] = {1.0 / x, -0.5 / x};
  }
  for (auto _ : state) {
    std::copy(input.begin(), input.end(), plan.Work().begin());
    plan.Inverse();
    benchmark::DoNotOptimize(plan.Work().data());
  }
  state.SetItemsProcessed(state.iterations() * plan.Size());
}
BENCHMARK(BM_InverseFft)->RangeMultiplier(2)->Range(256, 4096);

// A Hermitian spectrum of N points in split arrays, as the generation leaves it in channels 0
// and 1.
struct HermitianSpectrum {
  explicit HermitianSpectrum(int n) : re(static_cast<std::size_t>(n)), im(re.size()) {
    for (int k = 0; k <= n / 2; ++k) {
      const double x = 1.0 + k;
      const auto i = static_cast<std::size_t>(k);
      const auto mirror = static_cast<std::size_t>((n - k) % n);
      re[i] = re[mirror] = 1.0 / x;
      im[i] = -0.5 / x;
      im[mirror] = k == 0 || 2 * k == n ? 0.0 : 0.5 / x;
    }
  }
  std::vector<double> re, im;
};

// The real inverse with its exponential factors (γ0 = 5), as a ratio to FFTW's c2r doing the
// same work (filling its input, the transform, the factors) in the same run: x_fftw.
void BM_RealInverseFft(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const HermitianSpectrum x(n);
  std::vector<double> out(static_cast<std::size_t>(n));
  bench::FftwInverse fftw(n);
  const double fftwSeconds = bench::SecondsPerCall([&] {
                               for (int r = 0; r < 100; ++r) fftw.Run(x.re, x.im, 5.0, out);
                             }) /
                             100;
  FftPlan plan(n);
  const bench::RatioTo ratio("x_fftw", fftwSeconds);
  for (auto _ : state) {
    plan.InverseRealToTimeSignal(x.re, x.im, 5.0, out);
    benchmark::DoNotOptimize(out.data());
  }
  ratio.Report(state);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RealInverseFft)->RangeMultiplier(2)->Range(256, 4096);

// The step function of the first Laplace sample, F(p) = exp(−p)/p, in C++, with the p statement
// built as for the language.
class StepProgram : public bench::NativeStep {
 public:
  bool SetP(double re, double im) override {
    statement_ = LaplaceVariableStatement(re, im);
    return NativeStep::SetP(re, im);
  }

 private:
  Text statement_;
};

using bench::QuietObserver;

void BM_GenerateAndInvert4096(benchmark::State& state) {
  TransformDocument document;
  document.SetWordNumber(4096);
  StepProgram program;
  QuietObserver observer;
  for (auto _ : state) {
    GenerateSampleData(document.Params(), document.ChannelValues(), program, observer);
    document.Invert(observer);
    benchmark::DoNotOptimize(document.ChannelValues()[2].Values.data());
  }
}
BENCHMARK(BM_GenerateAndInvert4096);

// The same road with the step-function sample run by the calculation language: N/2 + 1 program
// runs, each with its p statement, then the inversion.
void BM_GenerateAndInvertLanguage4096(benchmark::State& state) {
  TransformDocument document;
  document.SetWordNumber(4096);
  CalculatorSession session;
  session.SetProgramText(SampleInvText(0));
  SampleProgram& program = session.GenerationProgram();
  QuietObserver observer;
  for (auto _ : state) {
    if (GenerateSampleData(document.Params(), document.ChannelValues(), program, observer) !=
        GenerationOutcome::Succeeded) {
      state.SkipWithError("generation failed");
      break;
    }
    document.Invert(observer);
    benchmark::DoNotOptimize(document.ChannelValues()[2].Values.data());
  }
  state.counters["program_runs_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (document.Params().WordNumber / 2 + 1),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateAndInvertLanguage4096)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bromwich
