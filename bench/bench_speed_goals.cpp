// The speed goals, each as a ratio to its counterpart measured in the same run: the language
// road (sample generation and inversion) at N = 4096 against the same F(p) computed in C++ with
// the project's FFT (x_native) and with FFTW's c2r (x_native_fftw), one ACalcu against the same
// expression in std::complex, the CSV and the data/result text at N = 4096 against the
// generation (x_generation), and one number of them against std::to_chars (x_to_chars).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <complex>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "calculator/core/calculator_session.h"
#include "calculator/core/sample_programs.h"
#include "cli/transform_output.h"
#include "fftw_inverse.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/decimal_writer.h"
#include "transform/core/data_text.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/plot_scale.h"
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

// The native road with FFTW's real-output transform in place of the project's FFT: the
// generation in C++, the c2r with its factors, the scale of channel 2.
double NativeFftwRoadSeconds() {
  TransformDocument document = Document4096();
  NativeStep program;
  QuietObserver observer;
  bench::FftwInverse fftw(document.Params().WordNumber);
  return SecondsPerCall([&] {
    GenerateSampleData(document.Params(), document.ChannelValues(), program, observer);
    Channels& channels = document.ChannelValues();
    fftw.Run(channels[0].Values, channels[1].Values, document.Params().Ganma, channels[2].Values);
    ComputeChannelScale(channels, 2, static_cast<int>(RoundHalfEven(0.8 * 4096)));
    benchmark::DoNotOptimize(channels[2].Values.data());
  });
}

// The road with `program` over and over, as a ratio to the native road (x_native) and to the
// native road on FFTW (x_native_fftw).
void RoadAgainstNative(benchmark::State& state, SampleProgram& program) {
  const double native = NativeRoadSeconds();
  const double nativeFftw = NativeFftwRoadSeconds();
  TransformDocument document = Document4096();
  const RatioToNative ratio(native);
  const bench::RatioTo ratioFftw("x_native_fftw", nativeFftw);
  for (auto _ : state) {
    if (!Road(program, document)) {
      state.SkipWithError("generation failed");
      break;
    }
    benchmark::DoNotOptimize(document.ChannelValues()[2].Values.data());
  }
  ratio.Report(state);
  ratioFftw.Report(state);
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

// The generation of N = 4096 samples by the step-function sample in the language, the yardstick
// of the texts below (x_generation).
double LanguageGenerationSeconds() {
  CalculatorSession session;
  session.SetProgramText(SampleInvText(0));
  TransformDocument document = Document4096();
  QuietObserver observer;
  return SecondsPerCall([&] {
    GenerateSampleData(document.Params(), document.ChannelValues(), session.GenerationProgram(),
                       observer);
  });
}

// A text of the 4096-point result of the native road, made by `text` over and over, as a ratio
// to the generation (x_generation).
void TextAgainstGeneration(benchmark::State& state,
                           const std::function<std::string(const TransformDocument&)>& text) {
  const double generation = LanguageGenerationSeconds();
  TransformDocument document = Document4096();
  NativeStep program;
  Road(program, document);
  const bench::RatioTo ratio("x_generation", generation);
  for (auto _ : state) {
    const std::string bytes = text(document);
    benchmark::DoNotOptimize(bytes.data());
  }
  ratio.Report(state);
  state.SetItemsProcessed(state.iterations() * document.Params().WordNumber);
}

// The CSV text, as bytes ready for standard output or a file.
void BM_CsvWriter4096(benchmark::State& state) {
  TextAgainstGeneration(state, [](const TransformDocument& document) {
    return CsvText(document.Params(), document.ChannelValues());
  });
}
BENCHMARK(BM_CsvWriter4096)->Unit(benchmark::kMillisecond);

// The data/result text, as the window's result box and the data file take it.
void BM_DataResultText4096(benchmark::State& state) {
  TextAgainstGeneration(state, [](const TransformDocument& document) {
    return DataResultTextBytes(document.Params(), document.ChannelValues());
  });
}
BENCHMARK(BM_DataResultText4096)->Unit(benchmark::kMillisecond);

// One number of a 4096-point result (t, real, imag, y in turn) by the writer, as a ratio to
// std::to_chars with the same format (x_to_chars): 17 significant digits for the CSV, 8 and 4
// for the data/result text.
void NumberAgainstToChars(benchmark::State& state, std::chars_format format, int precision,
                          char* (*write)(char*, double)) {
  TransformDocument document = Document4096();
  NativeStep program;
  Road(program, document);
  std::vector<double> numbers;
  for (int n = 0; n < 4096; ++n) {
    const auto i = static_cast<std::size_t>(n);
    for (const std::size_t c : {0u, 1u, 2u})
      numbers.push_back(document.ChannelValues()[c].Values[i]);
    numbers.push_back(n * 5.0 / 4096);
  }
  char buffer[64];
  const double toChars =
      SecondsPerCall([&] {
        for (const double x : numbers) {
          benchmark::DoNotOptimize(
              std::to_chars(buffer, buffer + sizeof buffer, x, format, precision).ptr);
        }
      }) /
      static_cast<double>(numbers.size());
  std::size_t next = 0;
  const bench::RatioTo ratio("x_to_chars", toChars);
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(buffer, numbers[next]));
    next = next + 1 == numbers.size() ? 0 : next + 1;
  }
  ratio.Report(state);
}

void BM_NumberGeneral17(benchmark::State& state) {
  NumberAgainstToChars(state, std::chars_format::general, 17, WriteGeneral17);
}
BENCHMARK(BM_NumberGeneral17);

void BM_NumberScientific7(benchmark::State& state) {
  NumberAgainstToChars(state, std::chars_format::scientific, 7,
                       [](char* out, double x) { return WriteScientific(out, x, 7); });
}
BENCHMARK(BM_NumberScientific7);

void BM_NumberScientific3(benchmark::State& state) {
  NumberAgainstToChars(state, std::chars_format::scientific, 3,
                       [](char* out, double x) { return WriteScientific(out, x, 3); });
}
BENCHMARK(BM_NumberScientific3);

}  // namespace
}  // namespace bromwich
