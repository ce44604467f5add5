// Evaluations per second of ACalcu on typical F(p) texts, with p and α set as globals.

#include <benchmark/benchmark.h>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"

namespace {

using namespace bromwich;

void BM_ACalcu(benchmark::State& state, const char* expression) {
  CalculatorSession session;
  ClsCode& page = session.Context().ImmediatePage();
  double re = 0, im = 0;
  page.AImidateStatement(U"p=1.5+2.5j", re, im);
  page.AImidateStatement(FromUtf8("α=0.7"), re, im);
  const Text text = FromUtf8(expression);
  if (!page.ACalcu(text, re, im)) {
    state.SkipWithError("the expression does not evaluate");
    return;
  }
  for (auto _ : state) {
    const bool ok = page.ACalcu(text, re, im);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(re);
  }
  state.counters["evaluations"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_ACalcu, delay_step, "exp(-α*p)/p");
BENCHMARK_CAPTURE(BM_ACalcu, sine, "2*π*α/(p^2+(2*π*α)^2)");
BENCHMARK_CAPTURE(BM_ACalcu, first_order, "1/(p+1)");

}  // namespace
