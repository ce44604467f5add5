#pragma once
// Sample data generation: F(p) is evaluated by the user's program at pₖ = γ + jkΔω,
// k = 0 … HalfCount, scaled by N/T, optionally Hanning-weighted, and mirrored to N − k.

#include <span>

#include "language/interpreter/execution/sample_program.h"
#include "language/text/complex_value.h"
#include "transform/core/status_sink.h"
#include "transform/core/transform_params.h"

namespace bromwich {

// The caller's side: stop request, progress meter, status text, running-panel switch.
class GenerationObserver : public StatusSink {
 public:
  // True: the main window is disabled and the calculator shows its running panel (buttons and
  // result label hidden). False: back to normal. Called once each way around the loop.
  virtual void SetRunning(bool running) = 0;
  // The stop request (the calculator's Stop button), polled before every sample.
  virtual bool StopRequested() = 0;
  virtual void ClearStopRequest() = 0;
  // The progress meter: initialise with the maximum, then the current position.
  virtual void Progress(double value, bool initialise) = 0;
};

enum class GenerationOutcome { NotPermitted, Stopped, Failed, Succeeded };

inline constexpr std::u32string_view kStatusNotPermitted = U"データ作成不許可";
inline constexpr std::u32string_view kStatusGenerating = U"データ作成中";
inline constexpr std::u32string_view kStatusStopped = U"プログラム実行中断";
inline constexpr std::u32string_view kStatusRunError = U"数値計算実行時エラー";
inline constexpr std::u32string_view kStatusGenerated = U"データ作成成功";

// The immediate statement that sets p: "p=" + re + "+" + im + "j" with the general number text,
// e.g. p=1+1.25663706143592j.
Text LaplaceVariableStatement(double re, double im);

// The loop of TolvekDataSet with WordNumber, Tend, Ganma and Haning from params (the caller reads
// them from the labels first). Refuses unless T > 0, γ0 ≠ 0 and 1 ≤ N ≤ 4096. A sample whose
// scaled value leaves the doubles fails like a failing program run. On success channels
// 0 and 1 hold the samples and their scales; on a stop or failure they hold the samples computed
// before it (and their mirrors) and the old values elsewhere. The caller then sets its state
// labels and, on success, runs the inverse transform. Given the cosine table of the FFT plan for
// N (FftPlan::CosineTable, cos(2πk/N) for k = 0 … N/2), the Hanning weights read the same
// doubles from it instead of computing them again.
GenerationOutcome GenerateSampleData(const TransformParams& params, Channels& channels,
                                     SampleProgram& program, GenerationObserver& observer,
                                     std::span<const double> cosines = {});

}  // namespace bromwich
