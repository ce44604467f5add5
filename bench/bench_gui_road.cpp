// The whole road for N = 4096 with the step-function sample: through the transform window
// with the calculator window (offscreen: generation on the run service's worker with what it
// shows handed to the windows, inverse transform, result plot, result text) and through the CLI's
// in-process road (generation, inverse transform, data/result text); then the generation of the
// samples alone, through the run service with the calculator window showing it and through the
// CLI's console. The window's figures should be at most 1.05 times the CLI's: BM_WindowRoad and
// BM_WindowGeneration run the CLI's counterpart beside every window iteration and report the
// ratio of the two sums as "x_cli", so that a change of clock speed or load hits both alike.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

#include "calculator/calculator_window.h"
#include "calculator/core/calculator_session.h"
#include "calculator/core/sample_programs.h"
#include "cli/console_display.h"
#include "cli/transform_output.h"
#include "qt/service/run_service.h"
#include "transform/core/data_text.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/transform_document.h"
#include "transform/tolvek_form.h"

namespace {

using namespace bromwich;

constexpr std::int16_t kN = 4096;

// Seconds taken by `work`, false in ok when it failed.
double Timed(const std::function<bool()>& work, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = work() && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `window` as the benchmark's iteration and `cli` beside it, for the ratio "x_cli"; the
// two take turns at going first, so that what one leaves in the caches weighs on both alike.
void AgainstCli(benchmark::State& state, const std::function<bool()>& window,
                const std::function<bool()>& cli) {
  double windowTotal = 0.0, cliTotal = 0.0;
  bool windowFirst = true;
  for (auto _ : state) {
    bool windowOk = true, cliOk = true;
    double windowTime = 0.0;
    if (windowFirst) {
      windowTime = Timed(window, windowOk);
      cliTotal += Timed(cli, cliOk);
    } else {
      cliTotal += Timed(cli, cliOk);
      windowTime = Timed(window, windowOk);
    }
    windowFirst = !windowFirst;
    if (!windowOk || !cliOk) {
      state.SkipWithError(windowOk ? "the CLI's side failed" : "the window's side failed");
      break;
    }
    windowTotal += windowTime;
    state.SetIterationTime(windowTime);
  }
  if (cliTotal > 0) state.counters["x_cli"] = windowTotal / cliTotal;
}

// Lets events run until `done` is set.
void RunEventsUntil(const bool& done) {
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The calculator's side without its window: what the transform window itself adds to the road.
class NoCalculatorWindow : public CalculatorWindowCalls {
 public:
  explicit NoCalculatorWindow(RunService& service) : service_(service) {}
  void TolvekCliant(TransformWindowCalls*) override {}
  void LoadProgramText(const Text& program) override { service_.SetProgramText(program); }
  bool Busy() const override { return !service_.Idle(); }
  void ShowCalculator() override {}
  void HideCalculator() override {}

 private:
  RunService& service_;
};

// The CLI's in-process road: generation, inverse transform, data/result text.
class CliRoad {
 public:
  bool operator()() {
    cli::ConsoleDisplay display(std::cerr);
    CalculatorSession session(&display);
    session.SetProgramText(program_);
    TransformParams params;
    params.WordNumber = kN;
    Channels channels{};
    cli::ConsoleGeneration console;
    FftPlan plan;
    if (GenerateSampleData(params, channels, session.GenerationProgram(), console) !=
            GenerationOutcome::Succeeded ||
        InvertSampleData(plan, params, channels, console) != InverseOutcome::Done) {
      return false;
    }
    const Text text = DataResultFileText(params, channels, &program_);
    benchmark::DoNotOptimize(text.data());
    return true;
  }

 private:
  Text program_ = SampleInvText(0);
};

// The CLI's generation of the samples through its console observer.
class CliGeneration {
 public:
  CliGeneration() : session_(&display_) { session_.SetProgramText(SampleInvText(0)); }
  bool operator()() {
    TransformParams params;
    params.WordNumber = kN;
    Channels channels{};
    const bool ok = GenerateSampleData(params, channels, session_.GenerationProgram(), console_) ==
                    GenerationOutcome::Succeeded;
    benchmark::DoNotOptimize(channels[0].Values[100]);
    return ok;
  }

 private:
  cli::ConsoleDisplay display_{std::cerr};
  CalculatorSession session_;
  cli::ConsoleGeneration console_;
};

// The transform window set to N = 4096, its road run by TolvekDataSet until its end.
class WindowRoad {
 public:
  using Calculator = std::function<std::unique_ptr<CalculatorWindowCalls>(RunService&)>;
  explicit WindowRoad(const Calculator& calculator)
      : form_(service_, document_, [this, calculator] { return calculator(service_); }) {
    service_.SetProgramText(SampleInvText(0));
    form_.show();
    document_.SetWordNumber(kN);
  }
  bool operator()() {
    bool done = false, generated = false;
    if (!form_.TolvekDataSet({}, [&](bool ok) { done = true, generated = ok; })) return false;
    RunEventsUntil(done);
    benchmark::DoNotOptimize(form_.ChannelData()[2].Values[100]);
    return generated;
  }

 private:
  RunService service_;
  TransformDocument document_;
  TolvekForm form_;
};

void BM_WindowRoad(benchmark::State& state) {
  WindowRoad window([](RunService& service) { return std::make_unique<FrmCplCal>(service); });
  CliRoad cli;
  AgainstCli(state, std::ref(window), std::ref(cli));
}
BENCHMARK(BM_WindowRoad)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TransformWindowOnlyRoad(benchmark::State& state) {
  WindowRoad window(
      [](RunService& service) { return std::make_unique<NoCalculatorWindow>(service); });
  CliRoad cli;
  AgainstCli(state, std::ref(window), std::ref(cli));
}
BENCHMARK(BM_TransformWindowOnlyRoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// `Work` alone, once per iteration.
template <class Work>
void Alone(benchmark::State& state) {
  Work work;
  for (auto _ : state) {
    if (!work()) state.SkipWithError("the CLI's side failed");
  }
}

void BM_CliRoad(benchmark::State& state) { Alone<CliRoad>(state); }
BENCHMARK(BM_CliRoad)->Unit(benchmark::kMillisecond);

// The samples alone: the generation as TolvekDataSet hands it to the run service, with the
// calculator window showing its meter and running state.
class WindowGeneration {
 public:
  WindowGeneration() : calculator_(service_) {
    calculator_.LoadProgramText(SampleInvText(0));
    calculator_.show();
  }
  bool operator()() {
    TransformParams params;
    params.WordNumber = kN;
    bool done = false, ok = false;
    service_.Generate({}, params, std::make_shared<Channels>(),
                      [&](GenerationOutcome outcome, const std::shared_ptr<const Channels>& c) {
                        done = true;
                        ok = outcome == GenerationOutcome::Succeeded;
                        benchmark::DoNotOptimize((*c)[0].Values[100]);
                      });
    RunEventsUntil(done);
    return ok;
  }

 private:
  RunService service_;
  FrmCplCal calculator_;
};

void BM_WindowGeneration(benchmark::State& state) {
  WindowGeneration window;
  CliGeneration cli;
  AgainstCli(state, std::ref(window), std::ref(cli));
}
BENCHMARK(BM_WindowGeneration)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CliGeneration(benchmark::State& state) { Alone<CliGeneration>(state); }
BENCHMARK(BM_CliGeneration)->Unit(benchmark::kMillisecond);

// One empty request there and back: the two thread hops that every request of the windows
// pays beside its work.
void BM_RequestRoundTrip(benchmark::State& state) {
  RunService service;
  for (auto _ : state) {
    bool done = false;
    service.Submit([&done](CalculatorSession&, GenerationObserver&) -> RunService::Done {
      return [&done] { done = true; };
    });
    RunEventsUntil(done);
  }
}
BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
