#pragma once
// A parameter sweep: the program run at every point of the product of its parameters' values,
// each point an inversion over the FFT grid (as invert) or at chosen times (as at). Each worker
// thread owns one calculator session, so nothing a run writes is shared; the points are handed
// out in order and delivered in order on the caller's thread, so the results do not depend on
// the number of threads. A program's Random draws from a source seeded from the base seed and
// the point's index; Randomize seeds from the clock and is outside that promise.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "language/text/complex_value.h"
#include "sweep/sweep_values.h"
#include "transform/core/automatic_inversion.h"
#include "transform/core/transform_params.h"

namespace bromwich {

inline constexpr std::uint64_t kDefaultSweepSeed = 1;

enum class SweepWork {
  Invert,  // samples, FFT and f(tₙ), n = 0 … N−1
  At,      // the automatic inversion at the times
};

struct SweepJob {
  Text program;  // as PrepareSweptProgram gives it
  std::vector<SweepParameter> parameters;
  SessionOptions language;
  SweepWork work = SweepWork::Invert;
  TransformParams transform;   // Invert
  std::vector<double> times;   // At
  AutomaticOptions automatic;  // At; its stop and progress are replaced by the sweep's
  std::uint64_t seed = kDefaultSweepSeed;
};

struct SweepRun {
  int threads = 1;
  SweepShard shard;
  // Polled by every worker between points and by the runs themselves; may be empty.
  std::function<bool()> stop;
  // After each delivered point, on the caller's thread: points delivered, points of the shard.
  std::function<void(std::size_t done, std::size_t count)> progress;
  // Each worker also writes its point's CSV rows into SweepPointResult::csv.
  bool csvRows = false;
};

struct SweepPointResult {
  std::size_t index = 0;       // in the whole product
  std::vector<double> values;  // of the parameters, in their order
  bool ok = false;             // Invert: generated and inverted; At: every time has a value
  // Invert: the scaled samples of F and f(tₙ), n = 0 … N−1 (empty when it failed).
  std::vector<double> real, imag, y;
  // At: one per time (also when a time has no value).
  std::vector<CheckedValue> checked;
  // A failed Invert: the sample k where it ended, its p, the status text and why.
  int sample = -1;
  ComplexValue p;
  Text status, reason;    // reason in the console's words
  DiagnosisReason cause;  // as diagnosed, when it was
  std::string csv;        // with SweepRun::csvRows
};

struct SweepSummary {
  std::size_t points = 0;     // of the shard
  std::size_t delivered = 0;  // in order from the shard's first
  std::size_t failed = 0;     // delivered with ok false
  bool stopped = false;       // a stop came, or deliver asked to end
};

// Why the program can run at no point: it does not analyse (its structure, or a line the
// analysis refuses), with the globals of the first point set; empty when it analyses. Every
// point would fail alike, so a caller asks this first.
Text SweepProgramFault(const SweepJob& job);

// Runs the points of run.shard on run.threads workers and hands each result to deliver, in the
// order of the points, on this thread; deliver returns false to end the sweep. A point a stop
// cut short is not delivered, nor any after it. An exception of a worker (out of memory) is
// thrown here after every worker ended.
SweepSummary RunSweep(const SweepJob& job, const SweepRun& run,
                      const std::function<bool(SweepPointResult&)>& deliver);

// Every point of the shard collected in memory (for a window); stopped tells whether all came.
std::vector<SweepPointResult> CollectSweep(const SweepJob& job, const SweepRun& run,
                                           SweepSummary* summary = nullptr);

// The CSV header: the parameter names, then the columns of invert --csv or of at; LF.
std::string SweepCsvHeader(const SweepJob& job);

// The point's rows: its parameter values in front of the rows of invert --csv or of at.
void AppendSweepCsvRows(std::string& out, const SweepJob& job, const SweepPointResult& point);

}  // namespace bromwich
