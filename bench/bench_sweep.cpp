// The parameter sweep's throughput, measured in the same run as its counterparts: K threads
// against one ("x_one_thread", goal at 16 cores >= 12; "x_native_scaling" is what the same
// family in C++ gains on those threads here, "of_native" the sweep's gain as a share of it), and
// one thread's cost per point against the in-process road of one invert: a fresh session,
// generation, FFT and CSV text, no process start and no file ("x_invert", goal <= 1.2). The work
// is the impact sample (BarImpact0) at N = 1024, T = 8, over ξ.

#include <benchmark/benchmark.h>

#include <chrono>
#include <complex>
#include <ctime>
#include <memory>
#include <thread>

#include "bench_support.h"
#include "calculator/core/sample_texts.h"
#include "sweep/parameter_sweep.h"
#include "sweep/swept_program.h"
#include "transform/core/csv_text.h"
#include "transform/core/inverse_transform.h"

namespace bromwich::bench {
namespace {

constexpr int kPoints = 240;

SweepJob ImpactJob(int points) {
  SweepJob job;
  job.parameters = {{U"ξ", {}}};
  for (int k = 0; k < points; ++k) job.parameters[0].values.push_back((k + 0.5) / points);
  const Text names[] = {U"ξ"};
  job.program = PrepareSweptProgram(ImpactProblemsSampleText(), names, {}).program;
  job.transform.WordNumber = 1024;
  job.transform.Tend = 8;
  return job;
}

// Seconds per point of a sweep on `threads` threads, the CSV rows written and dropped.
double SweepOnce(const SweepJob& job, int threads) {
  SweepRun run;
  run.threads = threads;
  run.csvRows = true;
  const auto start = std::chrono::steady_clock::now();
  std::size_t bytes = 0;
  RunSweep(job, run, [&bytes](SweepPointResult& point) {
    bytes += point.csv.size();
    return true;
  });
  benchmark::DoNotOptimize(bytes);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<double>(SweepPointCount(job.parameters));
}

// The same family in C++: F(p) = cosh(p(1−ξ))/(p·cosh p) (the sample's BarImpact0), generated,
// inverted and written as CSV per point, the points spread over `threads` threads as the sweep
// spreads them. Its scaling is what the machine gives code that shares nothing.
class NativeImpact : public SampleProgram {
 public:
  explicit NativeImpact(double xi) : xi_(xi) {}
  bool SetP(double re, double im) override {
    p_ = {re, im};
    return true;
  }
  bool Run(ComplexValue& value) override {
    const std::complex<double> f = std::cosh(p_ * (1 - xi_)) / (p_ * std::cosh(p_));
    value = {f.real(), f.imag()};
    return true;
  }

 private:
  double xi_;
  std::complex<double> p_;
};

double NativeOnce(const SweepJob& job, int threads) {
  const std::vector<double>& xis = job.parameters[0].values;
  std::vector<std::size_t> bytes(static_cast<std::size_t>(threads));
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int w = 0; w < threads; ++w) {
    workers.emplace_back([&, w] {
      FftPlan plan;
      auto channels = std::make_unique<Channels>();
      QuietObserver observer;
      for (std::size_t k = static_cast<std::size_t>(w); k < xis.size();
           k += static_cast<std::size_t>(threads)) {
        NativeImpact program(xis[k]);
        GenerateSampleData(job.transform, *channels, program, observer);
        InvertSampleData(plan, job.transform, *channels, observer);
        bytes[static_cast<std::size_t>(w)] += CsvText(job.transform, *channels).size();
      }
    });
  }
  for (std::thread& t : workers) t.join();
  benchmark::DoNotOptimize(bytes);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

// Each iteration also runs the sweep on one thread, so a change of load hits both alike.
// "x_cpu" is the processor time of all threads against one thread's: near 1 when the threads
// share nothing they wait on, whatever else the machine runs.
void BM_SweepThreads(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const SweepJob job = ImpactJob(kPoints);
  double one = 0, many = 0;
  std::clock_t cpuOne = 0, cpuMany = 0;
  for (auto _ : state) {
    const std::clock_t start = std::clock();
    one += SweepOnce(job, 1);
    const std::clock_t middle = std::clock();
    const double perPoint = SweepOnce(job, threads);
    cpuOne += middle - start;
    cpuMany += std::clock() - middle;
    state.SetIterationTime(perPoint * kPoints);
    many += perPoint;
  }
  state.counters["x_cpu"] = static_cast<double>(cpuMany) / static_cast<double>(cpuOne);
  state.counters["points_per_s"] = static_cast<double>(state.iterations()) / many;
  state.counters["x_one_thread"] = one / many;
  // The native family's scaling on the same threads, and the sweep's as a share of it.
  const double nativeOne = NativeOnce(job, 1), nativeMany = NativeOnce(job, threads);
  state.counters["x_native_scaling"] = nativeOne / nativeMany;
  state.counters["of_native"] = (one / many) / (nativeOne / nativeMany);
  state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_SweepThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(14)
    ->Arg(15)
    ->Arg(16)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One invert in process: what a sweep point does, with a session of its own.
std::size_t InvertInProcess(const Text& program, const TransformParams& params) {
  CalculatorSession session;
  session.SetProgramText(program);
  auto channels = std::make_unique<Channels>();
  QuietObserver observer;
  GenerateSampleData(params, *channels, session.GenerationProgram(), observer);
  FftPlan plan;
  InvertSampleData(plan, params, *channels, observer);
  return CsvText(params, *channels).size();
}

void BM_SweepPointAgainstInvert(benchmark::State& state) {
  const SweepJob job = ImpactJob(kPoints / 4);
  const Text sample = ImpactProblemsSampleText();
  const double invert =
      SecondsPerCall([&] { benchmark::DoNotOptimize(InvertInProcess(sample, job.transform)); });
  double total = 0;
  long iterations = 0;
  for (auto _ : state) {
    const double perPoint = SweepOnce(job, 1);
    state.SetIterationTime(perPoint * (kPoints / 4));
    total += perPoint;
    ++iterations;
  }
  state.counters["x_invert"] = total / static_cast<double>(iterations) / invert;
}
BENCHMARK(BM_SweepPointAgainstInvert)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bromwich::bench
