// Runs per second of whole programs through the run driver: the step-function sample at a fixed
// p (analysed once, as during sample generation) and the Do Loop sample.

#include <benchmark/benchmark.h>

#include "calculator/core/calculator_session.h"
#include "calculator/core/sample_programs.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"

namespace {

using namespace bromwich;

void RunSample(benchmark::State& state, const Text& program, bool analyseEachRun) {
  CalculatorSession session;
  session.SetProgramText(program);
  double re = 0, im = 0;
  session.Context().ImmediatePage().AImidateStatement(U"p=1+1j", re, im);
  if (!session.RunProgram(false).ok) state.SkipWithError("the program failed");
  for (auto _ : state) {
    if (analyseEachRun) session.Context().ProgramAnalysed = false;
    const RunOutcome outcome = session.RunProgram(false);
    benchmark::DoNotOptimize(outcome.ok);
    benchmark::DoNotOptimize(outcome.value.re);
  }
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_StepFunctionSample(benchmark::State& state) { RunSample(state, SampleInvText(0), false); }
BENCHMARK(BM_StepFunctionSample);

void BM_StepFunctionSampleWithAnalysis(benchmark::State& state) {
  RunSample(state, SampleInvText(0), true);
}
BENCHMARK(BM_StepFunctionSampleWithAnalysis);

void BM_DoLoopSample(benchmark::State& state) { RunSample(state, SampleText(3), false); }
BENCHMARK(BM_DoLoopSample);

}  // namespace
