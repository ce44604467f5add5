#include "sweep/parameter_sweep.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "calculator/core/laplace_variable.h"
#include "calculator/core/reason_english.h"
#include "language/interpreter/analysis/first_pass.h"
#include "language/interpreter/diagnosis/failure_diagnosis.h"
#include "language/interpreter/execution/null_display.h"
#include "language/text/random_source.h"
#include "transform/core/csv_text.h"
#include "transform/core/fft.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/sample_generation.h"

namespace bromwich {

namespace {

bool Stopping(const SweepRun& run) { return run.stop && run.stop(); }

// The language's messages of the point being run, and the sweep's stop for its runs.
class SweepDisplay : public NullDisplay {
 public:
  explicit SweepDisplay(const SweepRun& run) : run_(run) {}
  void Errmessage(const Text& message) override { messages_.push_back(message); }
  bool StopRequested() const override { return Stopping(run_); }
  const std::vector<Text>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

 private:
  const SweepRun& run_;
  std::vector<Text> messages_;
};

// The last status and the sample being computed when the generation ended.
class SweepGeneration : public GenerationObserver {
 public:
  explicit SweepGeneration(const SweepRun& run) : run_(run) {}
  void ShowStatus(TextView status) override { status_ = Text(status); }
  void SetRunning(bool) override {}
  bool StopRequested() override { return Stopping(run_); }
  void ClearStopRequest() override {}
  void Progress(double value, bool initialise) override {
    if (initialise) {
      maximum_ = value;
    } else if (value <= maximum_) {
      sample_ = static_cast<int>(value);
    }
  }
  const Text& Status() const { return status_; }
  int Sample() const { return sample_; }

 private:
  const SweepRun& run_;
  Text status_;
  double maximum_ = 0;
  int sample_ = 0;
};

// One worker's session, kept over its points: the program is analysed once.
class SweepWorker {
 public:
  SweepWorker(const SweepJob& job, const SweepRun& run)
      : job_(job), run_(run), display_(run), session_(&display_, job.language) {
    session_.SetProgramText(job.program);
  }

  // The parameters of point `index` set as globals; else why not.
  Text SetParameters(std::size_t index, std::vector<double>& values) {
    values = SweepPointValues(job_.parameters, index);
    for (std::size_t k = 0; k < job_.parameters.size(); ++k) {
      if (!SetGlobalScalar(session_.Context(), job_.parameters[k].name,
                           ComplexValue{values[k], 0})) {
        return U"the global variable " + job_.parameters[k].name + U" cannot be set";
      }
    }
    return {};
  }

  // Empty when the program analyses, with the first point's parameters set.
  Text AnalysisFault() {
    std::vector<double> values;
    if (SweepPointCount(job_.parameters) > 0) {
      if (Text fault = SetParameters(0, values); !fault.empty()) return fault;
    }
    if (AnalyseAllPages(session_.Context(), job_.program)) return {};
    const Text reason = FailureReason();
    return reason.empty() ? U"the program does not analyse" : reason;
  }

  // The point's result; false when a stop cut it short.
  bool Run(std::size_t index, SweepPointResult& result) {
    result.index = index;
    display_.ClearMessages();
    SeedRandom(job_.seed, index);
    result.reason = SetParameters(index, result.values);
    if (!result.reason.empty()) return true;
    const bool whole = job_.work == SweepWork::Invert ? Invert(result) : At(result);
    if (whole && run_.csvRows) AppendSweepCsvRows(result.csv, job_, result);
    return whole;
  }

 private:
  bool Invert(SweepPointResult& result) {
    const TransformParams& params = job_.transform;
    SweepGeneration observer(run_);
    const GenerationOutcome generated =
        GenerateSampleData(params, *channels_, session_.GenerationProgram(), observer);
    if (generated != GenerationOutcome::Succeeded && Stopping(run_)) return false;
    if (generated != GenerationOutcome::Succeeded) {
      result.status = observer.Status();
      result.sample = observer.Sample();
      result.p =
          ComplexValue{params.Ganma / params.Tend, result.sample * 2 * TransformPi() / params.Tend};
      result.reason = FailureReason(&result.cause);
      if (result.reason.empty()) result.reason = U"F(p)*N/T at this p is beyond the doubles";
      return true;
    }
    if (InvertSampleData(plan_, params, *channels_, observer) != InverseOutcome::Done) {
      result.status = observer.Status();
      result.reason = observer.Status();
      return true;
    }
    const auto n = static_cast<std::size_t>(params.WordNumber);
    const Channels& c = *channels_;
    result.real.assign(c[0].Values.begin(), c[0].Values.begin() + static_cast<long>(n));
    result.imag.assign(c[1].Values.begin(), c[1].Values.begin() + static_cast<long>(n));
    result.y.assign(c[2].Values.begin(), c[2].Values.begin() + static_cast<long>(n));
    result.ok = true;
    return true;
  }

  // Why the program failed, from the language's messages; empty when they say nothing.
  // In the console's words; the diagnosed cause also into *cause, for a window's words.
  Text FailureReason(DiagnosisReason* cause = nullptr) {
    DiagnosisReason diagnosed =
        DiagnoseProgramFailure(session_.Context(), job_.program, display_.Messages());
    Text reason = EnglishReason(diagnosed);
    if (cause != nullptr) *cause = std::move(diagnosed);
    if (reason.empty() && !display_.Messages().empty()) reason = display_.Messages().front();
    return reason;
  }

  bool At(SweepPointResult& result) {
    AutomaticOptions options = job_.automatic;
    options.stop = [this] { return Stopping(run_); };
    options.progress = nullptr;
    AutomaticResult automatic =
        InvertAutomatically(session_.GenerationProgram(), job_.times, options);
    if (automatic.stopped || Stopping(run_)) return false;
    result.checked = std::move(automatic.values);
    result.ok =
        std::none_of(result.checked.begin(), result.checked.end(),
                     [](const CheckedValue& v) { return v.status == AutomaticStatus::NoValue; });
    return true;
  }

  const SweepJob& job_;
  const SweepRun& run_;
  SweepDisplay display_;
  CalculatorSession session_;
  FftPlan plan_;
  std::unique_ptr<Channels> channels_ = std::make_unique<Channels>();
};

// The points handed out in order and taken back in order; workers run ahead of the delivery by
// at most `ahead` points, so memory stays bounded whatever one slow point does. The bound is 16
// points a worker: on a loaded machine a worker may lose its core for several scheduler slices
// in the middle of the point the delivery awaits, and with a window of 4 a worker the others
// then often stood waiting for room. A point's result
// waits in slot local % ahead, and a delivered result goes back to the workers as a spare: its
// vectors and its CSV text keep their capacity, so a point allocates nothing big after the first
// few (the fresh pages of a new buffer per point, and their return to the system, cost every
// thread page faults and cross-core TLB shootdowns).
class PointQueue {
 public:
  PointQueue(std::size_t count, std::size_t ahead) : count_(count), ahead_(ahead), slots_(ahead) {}

  // The next local index for a worker, with a result to fill (a spare when there is one); false
  // when there is none (all handed out, or ending).
  bool Take(std::size_t& local, SweepPointResult& result) {
    std::unique_lock lock(mutex_);
    if (!RoomFor(next_)) {
      ++waiting_;
      room_.wait(lock, [&] { return RoomFor(next_); });
      --waiting_;
    }
    if (ending_ || next_ >= count_) return false;
    local = next_++;
    if (!spare_.empty()) {
      result = std::move(spare_.back());
      spare_.pop_back();
    }
    return true;
  }

  void Done(std::size_t local, SweepPointResult result, bool whole) {
    std::lock_guard lock(mutex_);
    if (!whole) {
      cut_ = std::min(cut_, local);
      ending_ = true;
      room_.notify_all();
    } else {
      slots_[local % ahead_].emplace(std::move(result));
    }
    // Only the point the delivery waits for, or the end, wakes it.
    if (!whole || local == delivered_) ready_.notify_one();
  }

  void WorkerEnded(std::exception_ptr failure) {
    std::lock_guard lock(mutex_);
    if (failure && !failure_) failure_ = failure;
    if (failure) {
      ending_ = true;
      room_.notify_all();
    }
    ++ended_;
    ready_.notify_one();
  }

  // The result of the next point to deliver; false when it will not come.
  bool Next(std::size_t workers, SweepPointResult& result) {
    std::unique_lock lock(mutex_);
    std::optional<SweepPointResult>& slot = slots_[delivered_ % ahead_];
    ready_.wait(lock, [&] { return slot.has_value() || delivered_ >= cut_ || ended_ == workers; });
    if (!slot || delivered_ >= cut_) return false;
    result = std::move(*slot);
    slot.reset();
    return true;
  }

  // The delivered point's result, kept as a spare for the workers.
  void Delivered(SweepPointResult& result) {
    ClearKeepingCapacity(result);
    std::lock_guard lock(mutex_);
    ++delivered_;
    spare_.push_back(std::move(result));
    if (waiting_ > 0) room_.notify_one();
  }

  void End() {
    std::lock_guard lock(mutex_);
    ending_ = true;
    room_.notify_all();
  }

  std::exception_ptr Failure() const { return failure_; }

 private:
  bool RoomFor(std::size_t local) const {
    return ending_ || local >= count_ || local < delivered_ + ahead_;
  }

  static void ClearKeepingCapacity(SweepPointResult& result) {
    result.index = 0;
    result.values.clear();
    result.ok = false;
    result.real.clear();
    result.imag.clear();
    result.y.clear();
    result.checked.clear();
    result.sample = -1;
    result.p = {};
    result.status.clear();
    result.reason.clear();
    result.csv.clear();
  }

  std::mutex mutex_;
  std::condition_variable room_, ready_;
  std::size_t count_, ahead_;
  std::size_t next_ = 0, delivered_ = 0, cut_ = static_cast<std::size_t>(-1);
  std::vector<std::optional<SweepPointResult>> slots_;
  std::vector<SweepPointResult> spare_;
  std::size_t ended_ = 0, waiting_ = 0;
  bool ending_ = false;
  std::exception_ptr failure_;
};

void RunWorker(const SweepJob& job, const SweepRun& run, PointQueue& queue) {
  std::exception_ptr failure;
  try {
    SweepWorker worker(job, run);
    std::size_t local = 0;
    SweepPointResult result;
    while (!Stopping(run) && queue.Take(local, result)) {
      const bool whole = worker.Run(ShardPointIndex(run.shard, local), result);
      queue.Done(local, std::move(result), whole);
      result = SweepPointResult();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  queue.WorkerEnded(failure);
}

std::string ParameterPrefix(const SweepPointResult& point) {
  std::string prefix;
  for (const double v : point.values) prefix += SweepValueText(v) + ",";
  return prefix;
}

}  // namespace

Text SweepProgramFault(const SweepJob& job) {
  const SweepRun run;
  return SweepWorker(job, run).AnalysisFault();
}

SweepSummary RunSweep(const SweepJob& job, const SweepRun& run,
                      const std::function<bool(SweepPointResult&)>& deliver) {
  SweepSummary summary;
  summary.points = ShardPointCount(SweepPointCount(job.parameters), run.shard);
  if (summary.points == 0) return summary;
  const std::size_t workers = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(run.threads, 1)), 1, summary.points);
  PointQueue queue(summary.points, 16 * workers);
  std::vector<std::jthread> threads;  // joined before the queue goes
  threads.reserve(workers);
  SweepPointResult result;
  try {
    for (std::size_t w = 0; w < workers; ++w) {
      threads.emplace_back([&] { RunWorker(job, run, queue); });
    }
    while (queue.Next(workers, result)) {
      if (!result.ok) ++summary.failed;
      const bool more = deliver(result);
      queue.Delivered(result);
      ++summary.delivered;
      if (run.progress) run.progress(summary.delivered, summary.points);
      if (!more) break;
    }
  } catch (...) {
    queue.End();  // no worker waits for room any longer, and the threads can be joined
    throw;
  }
  queue.End();
  threads.clear();  // joins
  if (queue.Failure()) std::rethrow_exception(queue.Failure());
  summary.stopped = summary.delivered < summary.points;
  return summary;
}

std::vector<SweepPointResult> CollectSweep(const SweepJob& job, const SweepRun& run,
                                           SweepSummary* summary) {
  std::vector<SweepPointResult> points;
  const SweepSummary s = RunSweep(job, run, [&points](SweepPointResult& point) {
    points.push_back(std::move(point));
    return true;
  });
  if (summary != nullptr) *summary = s;
  return points;
}

std::string SweepCsvHeader(const SweepJob& job) {
  std::string header;
  for (const SweepParameter& parameter : job.parameters) header += ToUtf8(parameter.name) + ",";
  header += job.work == SweepWork::Invert ? kTransformCsvColumns : kAtCsvColumns;
  return header + "\n";
}

void AppendSweepCsvRows(std::string& out, const SweepJob& job, const SweepPointResult& point) {
  const std::string prefix = ParameterPrefix(point);
  if (job.work == SweepWork::At) {
    AppendAtCsvRows(out, point.checked, prefix);
  } else if (point.ok) {
    AppendTransformCsvRows(out, job.transform, point.real, point.imag, point.y, {}, prefix);
  }
}

}  // namespace bromwich
