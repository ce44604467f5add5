// Evaluations per second of ACalcu on typical F(p) texts, with p and α set as globals.

#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace {

using namespace bromwich;

void BM_ACalcu(benchmark::State& state, const char* expression) {
  CalculatorSession session;
  if (!bench::EvaluateEachIteration(state, bench::PageWithPAndAlpha(session),
                                    FromUtf8(expression))) {
    return;
  }
  state.counters["evaluations"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_ACalcu, delay_step, "exp(-α*p)/p");
BENCHMARK_CAPTURE(BM_ACalcu, sine, "2*π*α/(p^2+(2*π*α)^2)");
BENCHMARK_CAPTURE(BM_ACalcu, first_order, "1/(p+1)");

}  // namespace
