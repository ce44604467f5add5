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

// The cost of one level by itself, "ns_per_level": the time at depth D less the time of "p"
// (timed in the same run), over D. BM_NestingDepth's items also carry the fixed cost of an
// evaluation, which dominates at small depths.
void BM_NestingLevelCost(benchmark::State& state) {
  const long depth = state.range(0);
  CalculatorSession session;
  ClsCode& page = PageWithP(session);
  double re = 0, im = 0;
  page.ACalcu(U"p", re, im);
  page.ACalcu(U"p", re, im);
  const double base = bench::SecondsPerCall([&] {
                        for (int k = 0; k < 1000; ++k)
                          benchmark::DoNotOptimize(page.ACalcu(U"p", re, im));
                      }) /
                      1000.0;
  std::chrono::steady_clock::time_point start;
  if (!bench::EvaluateEachIteration(state, page, NestedText(depth),
                                    [&] { start = std::chrono::steady_clock::now(); })) {
    return;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const auto iterations =
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["ns_per_level"] =
      (elapsed.count() / iterations - base) / static_cast<double>(depth) * 1e9;
}
BENCHMARK(BM_NestingLevelCost)->RangeMultiplier(2)->Range(1, 64);

}  // namespace
}  // namespace bromwich
