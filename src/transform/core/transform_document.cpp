/*
 * Holds the state behind the transform window and tells one listener what changed. Each setter
 * compares first, stores, and only then notifies, so the listener already reads the new value when
 * it is called. Changes of N, T and γ0 go through ParameterChanged, which also withdraws the
 * result and the source; the Hanning switch does not.
 */
#include "transform/core/transform_document.h"

#include <cmath>

#include "language/text/number_text.h"

namespace bromwich {

namespace {

// Equal as captions: NaN shows as "NaN" whatever it came from.
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

bool TransformDocument::SetWordNumber(std::int16_t n) {
  if (params_.WordNumber == n) return false;
  params_.WordNumber = n;
  ParameterChanged(DocumentChange::WordNumber);
  return true;
}

bool TransformDocument::SetTend(double t) {
  return SetParameter(params_.Tend, t, DocumentChange::Tend);
}

bool TransformDocument::SetGanma(double gamma0) {
  return SetParameter(params_.Ganma, gamma0, DocumentChange::Ganma);
}

bool TransformDocument::SetHaning(bool on) {
  if (params_.Haning == on) return false;
  params_.Haning = on;
  Notify(DocumentChange::Haning);
  return true;
}

void TransformDocument::SetSource(DataSource source) {
  // Only ever raised: None leaves it set, since the channels still hold the samples.
  if (source != DataSource::None) hasSamples_ = true;
  if (source_ == source) return;
  source_ = source;
  Notify(DocumentChange::Source);
}

void TransformDocument::SetResult(bool result) {
  if (result_ == result) return;
  result_ = result;
  Notify(DocumentChange::Result);
}

Text TransformDocument::WordNumberCaption() const { return DecimalText(params_.WordNumber); }
Text TransformDocument::TendCaption() const { return GeneralNumberText(params_.Tend); }
Text TransformDocument::GanmaCaption() const { return GeneralNumberText(params_.Ganma); }
Text TransformDocument::CosinTableCaption() const { return DecimalText(plan_.Size()); }
Text TransformDocument::ResultCaption() const { return result_ ? U"OK" : U"Non"; }

Text TransformDocument::SourceCaption() const {
  switch (source_) {
    case DataSource::Math:
      return U"Math";
    case DataSource::File:
      return U"File";
    case DataSource::None:
      break;
  }
  return U"Non";
}

InverseOutcome TransformDocument::Invert(StatusSink& status) {
  const int before = plan_.Size();
  const InverseOutcome outcome = InvertSampleData(plan_, params_, channels_, status);
  // Compared by size, so a second inversion with the same N sends no Plan change.
  if (plan_.Size() != before) Notify(DocumentChange::Plan);
  return outcome;
}

bool TransformDocument::SetParameter(double& stored, double value, DocumentChange change) {
  // Rounded before the comparison: 1/3 is stored as 0.333333333333333, and setting 1/3 again then
  // counts as no change and keeps the result.
  const double shown = GeneralNumberValue(value);
  // A plain == would take NaN set over NaN as a change each time and reset the result.
  if (SameValue(stored, shown)) return false;
  stored = shown;
  ParameterChanged(change);
  return true;
}

// The parameter first, then the result and the source it resets.
void TransformDocument::ParameterChanged(DocumentChange change) {
  Notify(change);
  // Both calls notify only if their state really changes, so one setter causes between one and
  // three notifications.
  SetResult(false);
  SetSource(DataSource::None);
}

void TransformDocument::Notify(DocumentChange change) const {
  // Calling an empty std::function throws, hence the test for a document without a listener.
  if (listener_) listener_(change);
}

}  // namespace bromwich
