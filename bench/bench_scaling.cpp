// Cost per unit over growing sizes, which should stay flat: program lines (analysis and one run
// of a program of L lines), variables (analysis and one run of a program of V variables, each
// read once; and the sample runs of the analysed program alone) and parenthesis nesting (one
// evaluation of an expression nested D deep, and the cost of a level by itself).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench_support.h"
#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich {
namespace {

// Each iteration analyses the program again and runs it once, or (`analyseOnce`) only runs it,
// as the samples of a generation do.
void AnalyseAndRun(benchmark::State& state, const Text& program, long units,
                   bool analyseOnce = false) {
  CalculatorSession session;
  session.SetProgramText(program);
  if (!session.TestRun(ComplexValue{1, 1}).ok) {
    state.SkipWithError("the program failed");
    return;
  }
  for (auto _ : state) {
    if (!analyseOnce) session.Context().ProgramAnalysed = false;
    const bool ok = session.RunProgram(false).ok;
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations() * units);
}

// L lines: "x=x+p" repeated, then Return and End.
void BM_ProgramLines(benchmark::State& state) {
  const long lines = state.range(0);
  std::string text = "x=0\r\n";
  for (long k = 3; k < lines; ++k) text += "x=x+p\r\n";
  text += "Return x\r\nEnd\r\n";
  AnalyseAndRun(state, FromUtf8(text), lines);
}
BENCHMARK(BM_ProgramLines)->RangeMultiplier(4)->Range(64, 16384)->Unit(benchmark::kMillisecond);

// V variables: v1 = p, v2 = v1 + 1, … each created by its assignment and read by the next line.
Text VariablesProgram(long count) {
  std::string text = "v1=p\r\n";
  for (long k = 2; k <= count; ++k) {
    text += 'v';
    text += std::to_string(k);
    text += "=v";
    text += std::to_string(k - 1);
    text += "+1\r\n";
  }
  text += "Return v";
  text += std::to_string(count);
  text += "\r\nEnd\r\n";
  return FromUtf8(text);
}

void BM_Variables(benchmark::State& state) {
  AnalyseAndRun(state, VariablesProgram(state.range(0)), state.range(0));
}
BENCHMARK(BM_Variables)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMillisecond);

void BM_VariablesRun(benchmark::State& state) {
  AnalyseAndRun(state, VariablesProgram(state.range(0)), state.range(0), true);
}
BENCHMARK(BM_VariablesRun)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMillisecond);

// (((p+1)+1)+1)… with D levels; "p" for D = 0.
Text NestedText(long depth) {
  std::string text(static_cast<std::size_t>(depth), '(');
  text += "p";
  for (long k = 0; k < depth; ++k) text += "+1)";
  return FromUtf8(text);
}

ClsCode& PageWithP(CalculatorSession& session) {
  ClsCode& page = session.Context().ImmediatePage();
  double re = 0, im = 0;
  page.AImidateStatement(U"p=1+1j", re, im);
  return page;
}

// D levels: (((p+1)+1)+1)…
void BM_NestingDepth(benchmark::State& state) {
  const long depth = state.range(0);
  CalculatorSession session;
  if (!bench::EvaluateEachIteration(state, PageWithP(session), NestedText(depth))) return;
  state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_NestingDepth)->RangeMultiplier(2)->Range(1, 64);

// The cost of one level by itself, "ns_per_level": the time at depth D less the time of "p",
// over D. Each iteration times both, one after the other with the same clock reads, so that the
// difference holds neither the fixed cost of an evaluation nor that of the timing.
// BM_NestingDepth's items also carry the fixed cost, which dominates at small depths.
void BM_NestingLevelCost(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const long depth = state.range(0);
  CalculatorSession session;
  ClsCode& page = PageWithP(session);
  const Text nested = NestedText(depth);
  double re = 0, im = 0;
  if (!page.ACalcu(nested, re, im) || !page.ACalcu(U"p", re, im)) {
    state.SkipWithError("the expression does not evaluate");
    return;
  }
  Clock::duration nestedTime{}, baseTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(page.ACalcu(nested, re, im));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(page.ACalcu(U"p", re, im));
    const auto t2 = Clock::now();
    nestedTime += t1 - t0;
    baseTime += t2 - t1;
  }
  const auto iterations =
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  const std::chrono::duration<double, std::nano> level = nestedTime - baseTime;
  state.counters["ns_per_level"] = level.count() / iterations / static_cast<double>(depth);
}
BENCHMARK(BM_NestingLevelCost)->RangeMultiplier(2)->Range(1, 64);

}  // namespace
}  // namespace bromwich
