// TolvekForm: the road of one generation (program → samples on the run service's worker →
// inverse transform → plot and result text).
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>
#include <optional>

#include "qt/qt_text.h"
#include "qt/while_alive.h"
#include "transform/core/data_text.h"
#include "transform/core/inverse_transform.h"
#include "transform/plot_canvas.h"
#include "transform/result_frame.h"
#include "transform/tolvek_form.h"

namespace bromwich {

// The main window's side of the running state: the results of before are gone at once; the
// window is disabled once the generation has lasted a moment.
void TolvekForm::SetMainRunning(bool running) {
  if (running) {
    document_.SetResult(false);
    document_.SetSource(DataSource::None);
    runningLook_.start();
    return;
  }
  runningLook_.stop();
  setEnabled(true);
}

void TolvekForm::ShowDelta(const DisplayDelta& delta) {
  if (delta.generating && *delta.generating) SetMainRunning(true);
  if (delta.status) ShowStatus(*delta.status);
  if (delta.generating && !*delta.generating) SetMainRunning(false);
}

bool TolvekForm::TolvekDataSet(const GenerationPrelude& prelude,
                               std::function<void(bool generated)> done) {
  // A test run of the calculator holds the interpreter: it ends by its own Stop first.
  if (calculator_->Busy()) {
    ShowStatus(kStatusNotPermitted);
    calculator_->ShowCalculator();
    return false;
  }
  auto channels = std::make_shared<Channels>(document_.ChannelValues());
  service_.Generate(prelude, document_.Params(), std::move(channels),
                    WhileAlive(this, [this, done = std::move(done)](
                                         GenerationOutcome outcome,
                                         const std::shared_ptr<const Channels>& result) {
                      EndGeneration(outcome, *result, done);
                    }));
  return true;
}

// The samples computed (all of them, or those before a stop or failure) are the window's now.
void TolvekForm::EndGeneration(GenerationOutcome outcome, const Channels& channels,
                               const std::function<void(bool)>& done) {
  const bool generated = outcome == GenerationOutcome::Succeeded;
  if (outcome != GenerationOutcome::NotPermitted) document_.ChannelValues() = channels;
  if (generated) {
    // Hidden first: the check that follows the inversion is work of the service, which a hide
    // during work would stop.
    calculator_->HideCalculator();
    scrn_->ClearPicture();
    document_.SetSource(DataSource::Math);
    buttonExeTolvek_->setEnabled(true);
    RunInverseTransform();
  }
  setEnabled(true);
  ZOrder();
  if (done) done(generated);
}

void TolvekForm::RunInverseTransform() {
  frame3_->SetResultText({});
  if (document_.Invert(*this) != InverseOutcome::Done) return;
  DrawResult(document_.Params().WordNumber);
  FillResultText();
  document_.SetResult(true);
  ShowStatus(U"");
  StartCheck();
}

// The text is made from what the result is now, once somebody looks at it.
void TolvekForm::FillResultText() {
  ShowStatus(kStatusBuildingText);
  const std::optional<Text> program = document_.Source() == DataSource::Math
                                          ? std::optional<Text>(service_.ProgramText())
                                          : std::nullopt;
  frame3_->SetResultBuilder(
      [params = document_.Params(),
       channels = std::make_shared<const Channels>(document_.ChannelValues()),
       program] { return DataResultTextBytes(params, *channels, program ? &*program : nullptr); });
}

}  // namespace bromwich
