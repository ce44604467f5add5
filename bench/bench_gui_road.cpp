// The whole road for N = 4096 with the step-function sample: through the transform window
// with the calculator window (offscreen: generation with the progress meter, the execution list
// and the event pump, inverse transform, result plot, result text) and through the CLI's in-process
// road (generation, inverse transform, data/result text); then the generation of the samples
// alone, through the window's observer and calculator window and through the CLI's console.
// The window's figures should be at most 1.2 times the CLI's: BM_WindowRoad and
// BM_WindowGeneration run the CLI's counterpart beside every window iteration and report the
// ratio of the two sums as "x_cli", so that a change of clock speed or load hits both alike.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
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
#include "qt/event_pump.h"
#include "transform/core/data_text.h"
#include "transform/core/inverse_transform.h"
#include "transform/state_label.h"
#include "transform/tolvek_form.h"
#include "transform/window_generation_observer.h"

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

// The calculator's side without its window (session, meter through the pump): what the
// transform window itself adds to the road.
class SessionOnlyCalculator : public CalculatorWindowCalls {
 public:
  explicit SessionOnlyCalculator(EventPump& pump) : pump_(pump) {
    session_.SetProgramText(SampleInvText(0));
  }
  void TolvekCliant(TransformWindowCalls*) override {}
  CalculatorSession& Session() override { return session_; }
  void LoadProgramText(const Text& program) override { session_.SetProgramText(program); }
  bool GPrgStopFlg() const override { return session_.StopRequested(); }
  void ClearGPrgStopFlg() override { session_.ClearStop(); }
  void CalProcMeter(double, bool) override { pump_.Pump(); }
  void SetRunning(bool) override {}
  bool Busy() const override { return false; }
  void ProcessEvents() override { pump_.Pump(); }
  EventPump* Pump() override { return &pump_; }
  void ShowCalculator() override {}
  void HideCalculator() override {}

 private:
  CalculatorSession session_;
  EventPump& pump_;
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
    if (GenerateSampleData(params, channels, session.GenerationProgram(), console) !=
            GenerationOutcome::Succeeded ||
        InvertSampleData(params, channels, console) != InverseOutcome::Done) {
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

// The transform window set to N = 4096, its road run by TolvekDataSet.
class WindowRoad {
 public:
  explicit WindowRoad(const TolvekForm::CalculatorFactory& calculator) : form_(calculator) {
    form_.show();
    form_.findChild<StateLabel*>(QStringLiteral("WordNumberLb"))
        ->SetCaption(QStringLiteral("4096"));
  }
  bool operator()() {
    const bool ok = form_.TolvekDataSet();
    benchmark::DoNotOptimize(form_.ChannelData()[2].Values[100]);
    return ok;
  }

 private:
  TolvekForm form_;
};

void BM_WindowRoad(benchmark::State& state) {
  EventPump pump;
  WindowRoad window([&pump] { return std::make_unique<FrmCplCal>(nullptr, &pump); });
  CliRoad cli;
  AgainstCli(state, std::ref(window), std::ref(cli));
}
BENCHMARK(BM_WindowRoad)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TransformWindowOnlyRoad(benchmark::State& state) {
  EventPump pump;
  WindowRoad window([&pump] { return std::make_unique<SessionOnlyCalculator>(pump); });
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

// The samples alone: the generation as TolvekDataSet runs it (its observer over the calculator
// window: meter, running panel, stop flag, the one pump).
class WindowGeneration {
 public:
  explicit WindowGeneration(EventPump& pump)
      : calculator_(nullptr, &pump), observer_(calculator_, sink_, [](bool) {}) {
    calculator_.LoadProgramText(SampleInvText(0));
    calculator_.show();
    sink_.label = &status_;
    sink_.calculator = &calculator_;
  }
  bool operator()() {
    TransformParams params;
    params.WordNumber = kN;
    Channels channels{};
    const bool ok = GenerateSampleData(params, channels, calculator_.Session().GenerationProgram(),
                                       observer_) == GenerationOutcome::Succeeded;
    benchmark::DoNotOptimize(channels[0].Values[100]);
    return ok;
  }

 private:
  struct LabelStatus : StatusSink {
    QLabel* label = nullptr;
    CalculatorWindowCalls* calculator = nullptr;
    void ShowStatus(TextView text) override {
      label->setText(QString::fromStdU32String(std::u32string(text)));
      calculator->ProcessEvents();
    }
  };
  QLabel status_;
  FrmCplCal calculator_;
  LabelStatus sink_;
  WindowGenerationObserver observer_;
};

void BM_WindowGeneration(benchmark::State& state) {
  EventPump pump;
  WindowGeneration window(pump);
  CliGeneration cli;
  AgainstCli(state, std::ref(window), std::ref(cli));
}
BENCHMARK(BM_WindowGeneration)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CliGeneration(benchmark::State& state) { Alone<CliGeneration>(state); }
BENCHMARK(BM_CliGeneration)->Unit(benchmark::kMillisecond);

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
