// The whole road for N = 4096 with the step-function sample: through the transform window
// with the calculator window (offscreen: generation with the progress meter, the execution list
// and the event pump, inverse transform, result plot, result text) and through the CLI's in-process
// road (generation, inverse transform, data/ result text). The window's road should take at
// most 1.2 times as long.

#include <benchmark/benchmark.h>

#include <QApplication>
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
  bool GPrgStopFlg() const override { return session_.StopRequested(); }
  void ClearGPrgStopFlg() override { session_.ClearStop(); }
  void CalProcMeter(double, bool) override { pump_.Pump(); }
  void SetRunning(bool) override {}
  void ProcessEvents() override { pump_.Pump(); }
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
