// The parameter sweep's throughput, measured in the same run as its counterparts: K threads
// against one ("x_one_thread", goal at 16 cores >= 12, i.e. an efficiency of 0.75 on K cores;
// "x_native_scaling" is what the same family in C++ gains on those threads here, "of_native" the
// sweep's gain as a share of it, "x_arith_scaling" what pure arithmetic gains), and
// one thread's cost per point against the in-process road of one invert: a fresh session,
// generation, FFT and CSV text, no process start and no file ("x_invert", goal <= 1.2). The work
// is the impact sample (BarImpact0) at N = 1024, T = 8, over ξ.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// Wall and processor seconds of a piece of work.
struct Seconds {
  double wall = 0, cpu = 0;
  Seconds& operator+=(const Seconds& other) {
    wall += other.wall;
    cpu += other.cpu;
    return *this;
  }
};

template <typename Work>
Seconds Measure(Work work) {
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  work();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

// A sweep on `threads` threads, the CSV rows written and dropped.
Seconds SweepOnce(const SweepJob& job, int threads) {
  SweepRun run;
  run.threads = threads;
  run.csvRows = true;
  std::size_t bytes = 0;
  const Seconds seconds = Measure([&] {
    RunSweep(job, run, [&bytes](SweepPointResult& point) {
      bytes += point.csv.size();
      return true;
    });
  });
  benchmark::DoNotOptimize(bytes);
  return seconds;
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

// `work(w, threads)` on `threads` threads, w = 0 … threads − 1.
template <typename Work>
Seconds OnThreads(int threads, Work work) {
  return Measure([&] {
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int w = 0; w < threads; ++w) {
      workers.emplace_back([&work, w, threads] { work(w, threads); });
    }
    for (std::thread& t : workers) t.join();
  });
}

// The native family, the points spread round-robin: each thread keeps its plan, channels and CSV
// text over its points, so it allocates nothing per point. The family is run kNativeRounds times,
// so that the threads' start is small against the work.
constexpr int kNativeRounds = 4;

Seconds NativeOnce(const SweepJob& job, int threads) {
  const std::vector<double>& xis = job.parameters[0].values;
  std::vector<std::size_t> bytes(static_cast<std::size_t>(threads) * 8);  // a cache line each
  const Seconds seconds = OnThreads(threads, [&](int w, int k) {
    FftPlan plan;
    auto channels = std::make_unique<Channels>();
    QuietObserver observer;
    std::string csv;
    const std::size_t total = xis.size() * kNativeRounds;
    for (auto i = static_cast<std::size_t>(w); i < total; i += static_cast<std::size_t>(k)) {
      NativeImpact program(xis[i % xis.size()]);
      GenerateSampleData(job.transform, *channels, program, observer);
      InvertSampleData(plan, job.transform, *channels, observer);
      csv.clear();
      const auto n = static_cast<std::size_t>(job.transform.WordNumber);
      const Channels& c = *channels;
      AppendTransformCsvRows(csv, job.transform, {c[0].Values.data(), n}, {c[1].Values.data(), n},
                             {c[2].Values.data(), n}, {}, {});
      bytes[static_cast<std::size_t>(w) * 8] += csv.size();
    }
  });
  benchmark::DoNotOptimize(bytes);
  return seconds;
}

// What the machine gives code with no memory traffic at all: a fixed amount of arithmetic in
// registers split over the threads (a complex rotation, kept from overflow by its unit modulus).
Seconds ArithmeticOnce(int threads) {
  constexpr long kSteps = 60'000'000;
  std::vector<double> sums(static_cast<std::size_t>(threads) * 8);
  const Seconds seconds = OnThreads(threads, [&](int w, int k) {
    double re = 1, im = 0;
    const double c = std::cos(1e-3), s = std::sin(1e-3);
    for (long i = w; i < kSteps; i += k) {
      const double r = re * c - im * s;
      im = re * s + im * c;
      re = r;
    }
    sums[static_cast<std::size_t>(w) * 8] = re + im;
  });
  benchmark::DoNotOptimize(sums);
  return seconds;
}

// Each iteration runs the sweep, the native family and the arithmetic on one thread and on K, one
// right after the other, so a change of load on the shared machine hits all alike. "x_cpu" is the
// processor time of the sweep on all threads against one thread's: near 1 when the threads share
// nothing they wait on, whatever else the machine runs ("x_native_cpu", "x_arith_cpu" the same for
// the counterparts: what the machine adds, in cache and clock, when all cores run).
// "x_arith_scaling" is the ceiling the machine sets at that moment, "of_arith" the sweep's gain as
// a share of it.
void BM_SweepThreads(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const SweepJob job = ImpactJob(kPoints);
  Seconds one, many, nativeOne, nativeMany, arithOne, arithMany;
  for (auto _ : state) {
    const Seconds sweepOne = SweepOnce(job, 1);
    const Seconds sweepMany = SweepOnce(job, threads);
    state.SetIterationTime(sweepMany.wall);
    one += sweepOne;
    many += sweepMany;
    nativeOne += NativeOnce(job, 1);
    nativeMany += NativeOnce(job, threads);
    arithOne += ArithmeticOnce(1);
    arithMany += ArithmeticOnce(threads);
  }
  const double scaling = one.wall / many.wall, native = nativeOne.wall / nativeMany.wall,
               arith = arithOne.wall / arithMany.wall;
  state.counters["points_per_s"] = static_cast<double>(state.iterations()) * kPoints / many.wall;
  state.counters["x_one_thread"] = scaling;
  state.counters["x_native_scaling"] = native;
  state.counters["of_native"] = scaling / native;
  state.counters["x_arith_scaling"] = arith;
  state.counters["of_arith"] = scaling / arith;
  state.counters["x_cpu"] = many.cpu / one.cpu;
  state.counters["x_native_cpu"] = nativeMany.cpu / nativeOne.cpu;
  state.counters["x_arith_cpu"] = arithMany.cpu / arithOne.cpu;
  state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_SweepThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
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
  // Processor time on both sides, as SecondsPerCall measures it.
  Seconds total;
  for (auto _ : state) {
    const Seconds sweep = SweepOnce(job, 1);
    state.SetIterationTime(sweep.wall);
    total += sweep;
  }
  state.counters["x_invert"] =
      total.cpu / static_cast<double>(state.iterations() * (kPoints / 4)) / invert;
}
BENCHMARK(BM_SweepPointAgainstInvert)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bromwich::bench
