// The speed goals of the language, each as a ratio to its native counterpart measured in the same
// run: the language road (sample generation and inversion) at N = 4096 against the same F(p)
// computed in C++ with the project's FFT, one ACalcu against the same expression in
// std::complex, and the CSV writer at N = 4096.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <complex>
#include <functional>
#include <optional>

#include "bench_support.h"
#include "calculator/core/calculator_session.h"
#include "calculator/core/sample_programs.h"
#include "cli/transform_output.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/sample_generation.h"
#include "transform/core/transform_document.h"

namespace bromwich {
namespace {

// The ratio to the native counterpart: the counter "x_native".
class RatioToNative : public bench::RatioTo {
 public:
  explicit RatioToNative(double nativeSeconds) : RatioTo("x_native", nativeSeconds) {}
};

using bench::NativeStep;
using bench::QuietObserver;
using bench::SecondsPerCall;

// The document of every road here: N = 4096, the other parameters the window's defaults.
TransformDocument Document4096() {
  TransformDocument document;
  document.SetWordNumber(4096);
  return document;
}

bool Road(SampleProgram& program, TransformDocument& document) {
  QuietObserver observer;
  return GenerateSampleData(document.Params(), document.ChannelValues(), program, observer) ==
             GenerationOutcome::Succeeded &&
         document.Invert(observer) == InverseOutcome::Done;
}

double NativeRoadSeconds() {
  TransformDocument document = Document4096();
  NativeStep program;
  return SecondsPerCall([&] { Road(program, document); });
}

void BM_NativeRoad4096(benchmark::State& state) {
  TransformDocument document = Document4096();
  NativeStep program;
  for (auto _ : state) {
    Road(program, document);
    benchmark::DoNotOptimize(document.ChannelValues()[2].Values.data());
  }
}
BENCHMARK(BM_NativeRoad4096)->Unit(benchmark::kMillisecond);

// The road with `program` over and over, as a ratio to the native road.
void RoadAgainstNative(benchmark::State& state, SampleProgram& program) {
  const double native = NativeRoadSeconds();
  TransformDocument document = Document4096();
  const RatioToNative ratio(native);
  for (auto _ : state) {
    if (!Road(program, document)) {
      state.SkipWithError("generation failed");
      break;
    }
    benchmark::DoNotOptimize(document.ChannelValues()[2].Values.data());
  }
  ratio.Report(state);
}

// The step-function sample run by the language: N/2 + 1 runs through the run driver.
void BM_LanguageRoad4096(benchmark::State& state) {
  CalculatorSession session;
  session.SetProgramText(SampleInvText(0));
  RoadAgainstNative(state, session.GenerationProgram());
}
BENCHMARK(BM_LanguageRoad4096)->Unit(benchmark::kMillisecond);

// The same road with p set directly on the session (as the generation does once p is no longer
// passed through the text of a statement) and the program run through the run driver.
class DirectP : public SampleProgram {
 public:
  explicit DirectP(CalculatorSession& session) : session_(session) {}
  bool SetP(double re, double im) override {
    return session_.SetLaplaceVariable(ComplexValue{re, im});
  }
  bool Run(ComplexValue& value) override {
    const RunOutcome outcome = session_.RunProgram(false);
    value = outcome.value;
    return outcome.ok;
  }

 private:
  CalculatorSession& session_;
};

void BM_LanguageRoadDirectP4096(benchmark::State& state) {
  CalculatorSession session;
  session.SetProgramText(SampleInvText(0));
  DirectP program(session);
  RoadAgainstNative(state, program);
}
BENCHMARK(BM_LanguageRoadDirectP4096)->Unit(benchmark::kMillisecond);

// One ACalcu with p = 1.5+2.5j and α = 0.7 as globals, against `native` on std::complex.
void Evaluation(benchmark::State& state, const char* expression,
                std::complex<double> (*native)(std::complex<double>, double)) {
  volatile double alphaSource = 0.7;
  std::complex<double> sink;
  const double nativeSeconds =
      SecondsPerCall([&] {
        for (int k = 0; k < 1000; ++k) {
          sink += native(std::complex<double>(1.5, 2.5 + 1e-9 * k), alphaSource);
        }
      }) /
      1000.0;
  benchmark::DoNotOptimize(sink);
  CalculatorSession session;
  std::optional<RatioToNative> ratio;
  if (bench::EvaluateEachIteration(state, bench::PageWithPAndAlpha(session), FromUtf8(expression),
                                   [&] { ratio.emplace(nativeSeconds); })) {
    ratio->Report(state);
  }
}

std::complex<double> FirstOrder(std::complex<double> p, double) { return 1.0 / (p + 1.0); }
std::complex<double> DelayStep(std::complex<double> p, double a) { return std::exp(-a * p) / p; }
std::complex<double> Sine(std::complex<double> p, double a) {
  const double w = 2 * 3.14159265358979 * a;
  return w / (p * p + w * w);
}

BENCHMARK_CAPTURE(Evaluation, first_order, "1/(p+1)", FirstOrder);
BENCHMARK_CAPTURE(Evaluation, delay_step, "exp(-α*p)/p", DelayStep);
BENCHMARK_CAPTURE(Evaluation, sine, "2*π*α/(p^2+(2*π*α)^2)", Sine);

// The CSV text of a 4096-point result, as bytes ready for standard output or a file.
void BM_CsvWriter4096(benchmark::State& state) {
  TransformDocument document = Document4096();
  NativeStep program;
  Road(program, document);
  for (auto _ : state) {
    const std::string csv = CsvText(document.Params(), document.ChannelValues());
    benchmark::DoNotOptimize(csv.data());
  }
  state.SetItemsProcessed(state.iterations() * document.Params().WordNumber);
}
BENCHMARK(BM_CsvWriter4096)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bromwich
