// The whole road for N = 4096 with the step-function sample: through the transform window
// with the calculator window (offscreen: generation with the progress meter, the execution list
// and the event pump, inverse transform, result plot, result text) and through the CLI's in-process
// road (generation, inverse transform, data/result text); then the generation of the samples
// alone, through the window's observer and calculator window and through the CLI's console.
// The window's figures should be at most 1.2 times the CLI's.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <cstdlib>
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

void RunWindowRoad(benchmark::State& state, const TolvekForm::CalculatorFactory& calculator) {
  TolvekForm form(calculator);
  form.show();
  form.findChild<StateLabel*>(QStringLiteral("WordNumberLb"))->SetCaption(QStringLiteral("4096"));
  for (auto _ : state) {
    if (!form.TolvekDataSet()) state.SkipWithError("the window's road failed");
    benchmark::DoNotOptimize(form.ChannelData()[2].Values[100]);
  }
}

void BM_WindowRoad(benchmark::State& state) {
  EventPump pump;
  RunWindowRoad(state, [&pump] { return std::make_unique<FrmCplCal>(nullptr, &pump); });
}
BENCHMARK(BM_WindowRoad)->Unit(benchmark::kMillisecond);

void BM_TransformWindowOnlyRoad(benchmark::State& state) {
  EventPump pump;
  RunWindowRoad(state, [&pump] { return std::make_unique<SessionOnlyCalculator>(pump); });
}
BENCHMARK(BM_TransformWindowOnlyRoad)->Unit(benchmark::kMillisecond);

void BM_CliRoad(benchmark::State& state) {
  const Text program = SampleInvText(0);
  for (auto _ : state) {
    cli::ConsoleDisplay display(std::cerr);
    CalculatorSession session(&display);
    session.SetProgramText(program);
    TransformParams params;
    params.WordNumber = kN;
    Channels channels{};
    cli::ConsoleGeneration console;
    if (GenerateSampleData(params, channels, session.GenerationProgram(), console) !=
            GenerationOutcome::Succeeded ||
        InvertSampleData(params, channels, console) != InverseOutcome::Done) {
      state.SkipWithError("the CLI road failed");
    }
    const Text text = DataResultFileText(params, channels, &program);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_CliRoad)->Unit(benchmark::kMillisecond);

// The samples alone: the generation as TolvekDataSet runs it (its observer over the calculator
// window: meter, running panel, stop flag, the one pump) against the CLI's console observer.
void BM_WindowGeneration(benchmark::State& state) {
  EventPump pump;
  QLabel status;
  FrmCplCal calculator(nullptr, &pump);
  calculator.LoadProgramText(SampleInvText(0));
  calculator.show();
  struct LabelStatus : StatusSink {
    QLabel* label;
    CalculatorWindowCalls* calculator;
    void ShowStatus(TextView text) override {
      label->setText(QString::fromStdU32String(std::u32string(text)));
      calculator->ProcessEvents();
    }
  } sink;
  sink.label = &status;
  sink.calculator = &calculator;
  WindowGenerationObserver observer(calculator, sink, [](bool) {});
  for (auto _ : state) {
    TransformParams params;
    params.WordNumber = kN;
    Channels channels{};
    if (GenerateSampleData(params, channels, calculator.Session().GenerationProgram(), observer) !=
        GenerationOutcome::Succeeded) {
      state.SkipWithError("the window's generation failed");
    }
    benchmark::DoNotOptimize(channels[0].Values[100]);
  }
}
BENCHMARK(BM_WindowGeneration)->Unit(benchmark::kMillisecond);

void BM_CliGeneration(benchmark::State& state) {
  cli::ConsoleDisplay display(std::cerr);
  CalculatorSession session(&display);
  session.SetProgramText(SampleInvText(0));
  cli::ConsoleGeneration console;
  for (auto _ : state) {
    TransformParams params;
    params.WordNumber = kN;
    Channels channels{};
    if (GenerateSampleData(params, channels, session.GenerationProgram(), console) !=
        GenerationOutcome::Succeeded) {
      state.SkipWithError("the CLI's generation failed");
    }
    benchmark::DoNotOptimize(channels[0].Values[100]);
  }
}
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
