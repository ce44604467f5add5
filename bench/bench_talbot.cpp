// The fixed Talbot inversion through the calculation language.
//
// BM_TalbotAccuracy/M is the accuracy study that fixed the default M: for each closed form of the
// table, Talbot with M nodes at t = 0.1 … 10, the largest |error| relative to the largest |f| over
// those times (counters named after F). BM_TalbotSine256 inverts 1/(p²+1) at 256 times with the
// default M; BM_InvertCheck1024 runs `bromwich-cli invert --check --csv` at N = 1024 next to its
// counterpart BM_Invert1024 without the check.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "cli/cli_app.h"
#include "transform/core/talbot_inversion.h"

namespace {

using namespace bromwich;

struct ClosedForm {
  const char* name;
  const char32_t* program;
  std::function<double(double)> f;
};

const std::vector<ClosedForm>& Table() {
  static const double pi = std::numbers::pi;
  static const std::vector<ClosedForm> table = {
      {"1/(p+1)", U"Return 1/(p+1)\r\nEnd", [](double t) { return std::exp(-t); }},
      {"1/(p^2+1)", U"Return 1/(p^2+1)\r\nEnd", [](double t) { return std::sin(t); }},
      {"p/(p^2+4)", U"Return p/(p^2+4)\r\nEnd", [](double t) { return std::cos(2 * t); }},
      {"1/(p+1)^2", U"Return 1/(p+1)^2\r\nEnd", [](double t) { return t * std::exp(-t); }},
      {"1/sqrt(p)", U"Return 1/Sqrt(p)\r\nEnd", [](double t) { return 1 / std::sqrt(pi * t); }},
      {"exp(-sqrt(p))", U"Return Exp(-Sqrt(p))\r\nEnd",
       [](double t) { return std::exp(-1 / (4 * t)) / (2 * std::sqrt(pi) * std::pow(t, 1.5)); }},
      {"log(p)/p", U"Return Log(p)/p\r\nEnd",
       [](double t) { return -std::numbers::egamma - std::log(t); }},
  };
  return table;
}

// The program on an interpreter of its own, as the generation runs it.
struct LanguageProgram {
  explicit LanguageProgram(const char32_t* text) : program(session.GenerationProgram()) {
    session.SetProgramText(text);
  }
  CalculatorSession session;
  SampleProgram& program;
};

std::vector<double> StudyTimes() {
  std::vector<double> times = {0.1, 0.2, 0.5};
  for (int t = 1; t <= 10; ++t) times.push_back(t);
  return times;
}

void BM_TalbotAccuracy(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const std::vector<double> times = StudyTimes();
  for (auto _ : state) {
    for (const ClosedForm& form : Table()) {
      LanguageProgram language(form.program);
      const TalbotResult result = TalbotInvert(language.program, times, m, nullptr);
      if (result.outcome != TalbotOutcome::Done) {
        state.SkipWithError(form.name);
        return;
      }
      double worst = 0, scale = 0;
      for (std::size_t i = 0; i < times.size(); ++i) {
        worst = std::max(worst, std::fabs(result.values[i] - form.f(times[i])));
        scale = std::max(scale, std::fabs(form.f(times[i])));
      }
      state.counters[form.name] = worst / scale;
    }
  }
}
BENCHMARK(BM_TalbotAccuracy)->DenseRange(8, 64, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TalbotSine256(benchmark::State& state) {
  std::vector<double> times;
  for (int n = 1; n <= 256; ++n) times.push_back(n * 10.0 / 256);
  LanguageProgram language(U"Return 1/(p^2+1)\r\nEnd");
  double worst = 0;
  for (auto _ : state) {
    const TalbotResult result = TalbotInvert(language.program, times, kDefaultTalbotNodes, nullptr);
    if (result.outcome != TalbotOutcome::Done) {
      state.SkipWithError("the program failed");
      return;
    }
    for (std::size_t i = 0; i < times.size(); ++i)
      worst = std::max(worst, std::fabs(result.values[i] - std::sin(times[i])));
  }
  state.counters["max_abs_error"] = worst;
  state.counters["times/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(times.size()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TalbotSine256)->Unit(benchmark::kMillisecond);

// bromwich-cli on a program file of 1/(p^2+1), output kept in memory.
void RunCli(benchmark::State& state, const std::vector<std::string>& extra) {
  const std::string path = "/tmp/bench_talbot_sine.Prg";
  { std::ofstream(path) << "Return 1/(p^2+1)\r\nEnd\r\n"; }
  std::vector<std::string> args = {"invert", "--N", "1024", "--csv"};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back(path);
  std::string csv;
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out, err;
    if (cli::RunCli(args, {in, out, err}) != cli::kExitOk) {
      state.SkipWithError(err.str().c_str());
      return;
    }
    csv = out.str();
  }
  // The largest error of y and, with --check, of f_check against sin t over n = 2 … 0.8·N.
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  double fft = 0, check = 0;
  for (int n = 0; std::getline(lines, line); ++n) {
    std::vector<double> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');)
      fields.push_back(field.empty() || field == "\r" ? 0 : std::stod(field));
    if (n < 2 || n > 819) continue;
    fft = std::max(fft, std::fabs(fields[4] - std::sin(fields[1])));
    if (fields.size() > 5) check = std::max(check, std::fabs(fields[5] - std::sin(fields[1])));
  }
  state.counters["y_max_error"] = fft;
  if (!extra.empty()) state.counters["f_check_max_error"] = check;
}

void BM_Invert1024(benchmark::State& state) { RunCli(state, {}); }
BENCHMARK(BM_Invert1024)->Unit(benchmark::kMillisecond);

void BM_InvertCheck1024(benchmark::State& state) { RunCli(state, {"--check"}); }
BENCHMARK(BM_InvertCheck1024)->Unit(benchmark::kMillisecond);

}  // namespace
