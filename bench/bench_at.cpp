// The automatic inversion (what bromwich-cli at runs) per time against the fixed Talbot method
// alone at its default M, both through the calculation language in the same run. Goal: the
// counter x_talbot, the automatic time over Talbot's, at most 3 on smooth F (where the first
// rung agrees: 33 + 24 evaluations against 24).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "transform/core/automatic_inversion.h"

namespace {

using namespace bromwich;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void AutomaticAgainstTalbot(benchmark::State& state, const char32_t* text) {
  CalculatorSession session;
  session.SetProgramText(text);
  SampleProgram& program = session.GenerationProgram();
  std::vector<double> times;
  for (int i = 1; i <= 16; ++i) times.push_back(0.25 * i);
  AutomaticOptions options;
  options.sigma = 0;
  double automatic = 0, talbot = 0;
  for (auto _ : state) {
    automatic += Seconds([&] { InvertAutomatically(program, times, options); });
    talbot += Seconds([&] { TalbotInvert(program, times, kDefaultTalbotNodes, 0.0, nullptr); });
  }
  state.counters["x_talbot"] = automatic / talbot;
  state.counters["us_per_t"] =
      1e6 * automatic /
      (static_cast<double>(state.iterations()) * static_cast<double>(times.size()));
}

void BM_AtDecay(benchmark::State& state) {
  AutomaticAgainstTalbot(state, U"Return 1/(p+1)\r\nEnd");
}
BENCHMARK(BM_AtDecay)->Unit(benchmark::kMillisecond);

void BM_AtSine(benchmark::State& state) {
  AutomaticAgainstTalbot(state, U"Return 1/(p^2+1)\r\nEnd");
}
BENCHMARK(BM_AtSine)->Unit(benchmark::kMillisecond);

void BM_AtBesselLike(benchmark::State& state) {
  AutomaticAgainstTalbot(state, U"Return 1/Sqrt(p*p+1)\r\nEnd");
}
BENCHMARK(BM_AtBesselLike)->Unit(benchmark::kMillisecond);

}  // namespace
