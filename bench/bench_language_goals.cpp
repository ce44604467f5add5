// The cost of running the language against what it computes, each as a ratio measured in the
// same run: a loop-heavy program against the same loop on std::complex ("x_native"), one sample
// of the step-function generation against one evaluation of its expression ("over_eval_ns", the
// nanoseconds above the evaluation), the Do Loop sample, and fixed Talbot per node against the
// same nodes on a C++ F(p) ("x_native").

#include <benchmark/benchmark.h>

#include <chrono>
#include <complex>
#include <vector>

#include "bench_support.h"
#include "calculator/core/calculator_session.h"
#include "calculator/core/sample_programs.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "transform/core/talbot_inversion.h"

namespace bromwich {
namespace {

using bench::NativeStep;

// Seconds per call of `work` over at least 0.2 s, the clock read once per batch of calls (a read
// costs about as much as a short call).
template <int kBatch = 64, typename Work>
double SecondsPerCall(Work work) {
  using Clock = std::chrono::steady_clock;
  long calls = 0;
  const auto start = Clock::now();
  std::chrono::duration<double> elapsed{};
  do {
    for (int k = 0; k < kBatch; ++k) work();
    calls += kBatch;
    elapsed = Clock::now() - start;
  } while (elapsed.count() < 0.2);
  return elapsed.count() / static_cast<double>(calls);
}

constexpr int kLoopCount = 100000;

const char32_t* const kLoopProgram =
    U"s=0\r\nFor k = 1 To 100000\r\ns = s + exp(-p*k/100000)/(p+k)\r\nNext k\r\nReturn s\r\nEnd";

std::complex<double> NativeLoop(std::complex<double> p) {
  std::complex<double> s = 0;
  for (int k = 1; k <= kLoopCount; ++k) {
    const double kk = k;
    s = s + std::exp(-p * kk / static_cast<double>(kLoopCount)) / (p + kk);
  }
  return s;
}

// Seconds per call of `work` and of its counterpart, timed by turns once each per iteration, so
// that a change of the machine's load meets both.
template <int kBatch, typename Work, typename Counterpart>
void ByTurns(benchmark::State& state, Work work, Counterpart counterpart, double& workSeconds,
             double& counterpartSeconds) {
  double workTotal = 0, counterpartTotal = 0;
  for (auto _ : state) {
    counterpartTotal += SecondsPerCall<kBatch>(counterpart);
    workTotal += SecondsPerCall<kBatch>(work);
  }
  const double iterations = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
  workSeconds = workTotal / iterations;
  counterpartSeconds = counterpartTotal / iterations;
}

// A session whose program is `text`, analysed by a first run at p = 1+1j.
bool Prepared(CalculatorSession& session, const Text& text) {
  session.SetProgramText(text);
  return session.SetLaplaceVariable(ComplexValue{1, 1}) && session.RunProgram(false).ok;
}

void BM_LoopProgram(benchmark::State& state) {
  const std::complex<double> p{1, 1};
  CalculatorSession session;
  if (!Prepared(session, kLoopProgram)) state.SkipWithError("the program failed");
  double language = 0, native = 0;
  ByTurns<1>(
      state, [&] { benchmark::DoNotOptimize(session.RunProgram(false).value); },
      [&] { benchmark::DoNotOptimize(NativeLoop(p)); }, language, native);
  state.counters["x_native"] = language / native;
}
BENCHMARK(BM_LoopProgram)->Iterations(5)->Unit(benchmark::kMillisecond);

// One sample as the generation takes it (p set, the program run), over one ACalcu of the
// program's expression with the same globals.
void BM_GenerationSample(benchmark::State& state) {
  CalculatorSession evaluation;
  ClsCode& page = evaluation.Context().ImmediatePage();
  double re = 0, im = 0;
  page.AImidateStatement(U"p=1.5+2.5j", re, im);
  page.AImidateStatement(FromUtf8("α=1"), re, im);
  const Text expression = FromUtf8("exp(-α*p)/p");
  CalculatorSession session;
  if (!Prepared(session, SampleInvText(0))) state.SkipWithError("the sample failed");
  SampleProgram& program = session.GenerationProgram();
  double k = 0;
  ComplexValue value;
  double sample = 0, evaluate = 0;
  ByTurns<64>(
      state,
      [&] {
        program.SetP(1.5, 2.5 + k);
        benchmark::DoNotOptimize(program.Run(value));
        k += 1;
      },
      [&] { benchmark::DoNotOptimize(page.ACalcu(expression, re, im)); }, sample, evaluate);
  state.counters["eval_ns"] = evaluate * 1e9;
  state.counters["sample_ns"] = sample * 1e9;
  state.counters["over_eval_ns"] = (sample - evaluate) * 1e9;
}
BENCHMARK(BM_GenerationSample)->Iterations(3);

void BM_DoLoopSample(benchmark::State& state) {
  CalculatorSession session;
  if (!Prepared(session, SampleText(3))) state.SkipWithError("the sample failed");
  for (auto _ : state) benchmark::DoNotOptimize(session.RunProgram(false).value);
}
BENCHMARK(BM_DoLoopSample);

// Talbot with the default nodes at 16 times from 1 on (nearer 0 the nodes overflow exp(−p)):
// per node, the language's F(p) = exp(−p)/p over the same F(p) in C++.
void BM_TalbotPerNode(benchmark::State& state) {
  std::vector<double> times;
  for (int k = 0; k < 16; ++k) times.push_back(1 + 0.25 * k);
  NativeStep native;
  CalculatorSession session;
  if (!Prepared(session, U"Return exp(-p)/p\r\nEnd")) state.SkipWithError("the program failed");
  SampleProgram& program = session.GenerationProgram();
  if (TalbotInvert(program, times, kDefaultTalbotNodes, nullptr).outcome != TalbotOutcome::Done) {
    state.SkipWithError("the inversion failed");
  }
  double language = 0, nativeSeconds = 0;
  ByTurns<1>(
      state, [&] { TalbotInvert(program, times, kDefaultTalbotNodes, nullptr); },
      [&] { TalbotInvert(native, times, kDefaultTalbotNodes, nullptr); }, language, nativeSeconds);
  state.counters["x_native"] = language / nativeSeconds;
  const double nodes = static_cast<double>(times.size() * kDefaultTalbotNodes);
  state.counters["node_ns"] = language / nodes * 1e9;
  state.counters["native_node_ns"] = nativeSeconds / nodes * 1e9;
}
BENCHMARK(BM_TalbotPerNode)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bromwich
