#pragma once
// The transform window's document: the user's parameters, the channels, where the samples came
// from, whether a result is shown, and the FFT plan. A window renders it through the caption
// texts and reacts to its change notifications; it never reads its captions back as data.

#include <cstdint>
#include <functional>
#include <utility>

#include "language/text/text.h"
#include "transform/core/fft.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/transform_params.h"

namespace bromwich {

enum class DataSource { None, Math, File };

// What changed; the caption of the same name changes with it.
enum class DocumentChange { WordNumber, Tend, Ganma, Haning, Source, Result, Plan };

class TransformDocument {
 public:
  using Listener = std::function<void(DocumentChange)>;

  // Called after each actual change (not for a value set again), with what changed.
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  const TransformParams& Params() const { return params_; }
  // N, T and γ0 are stored as their captions show them: T and γ0 rounded to the 15 significant
  // digits of their general number text. A stored value that changes resets the result and the
  // source (the samples no longer belong to the parameters). Each returns whether it changed.
  bool SetWordNumber(std::int16_t n);
  bool SetTend(double t);
  bool SetGanma(double gamma0);
  // The Hanning switch changes nothing else.
  bool SetHaning(bool on);

  DataSource Source() const { return source_; }
  // Whether samples were generated or read since start (they stay when a change of a parameter
  // takes their source away).
  bool HasSamples() const { return hasSamples_; }
  void SetSource(DataSource source);
  bool HasResult() const { return result_; }
  void SetResult(bool result);

  Channels& ChannelValues() { return channels_; }
  const Channels& ChannelValues() const { return channels_; }
  const FftPlan& Plan() const { return plan_; }
  // The N of the last inversion's plan, 0 before the first.
  int PlanSize() const { return plan_.Size(); }

  Text WordNumberCaption() const;
  Text TendCaption() const;
  Text GanmaCaption() const;
  Text CosinTableCaption() const;  // PlanSize()
  Text ResultCaption() const;      // "Non" or "OK"
  Text SourceCaption() const;      // "Non", "Math" or "File"

  // InvertSampleData on the channels with the plan and the parameters; the result state is left
  // to the caller, which sets it once the result is shown.
  InverseOutcome Invert(StatusSink& status);

 private:
  bool SetParameter(double& stored, double value, DocumentChange change);
  void ParameterChanged(DocumentChange change);
  void Notify(DocumentChange change) const;

  TransformParams params_;
  Channels channels_{};
  DataSource source_ = DataSource::None;
  bool result_ = false;
  bool hasSamples_ = false;
  FftPlan plan_;
  Listener listener_;
};

}  // namespace bromwich
