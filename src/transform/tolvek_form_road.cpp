// TolvekForm: the road of one generation (program → samples → inverse transform → plot and
// result text).
#include <QPlainTextEdit>
#include <QPushButton>

#include "calculator/core/calculator_session.h"
#include "qt/qt_text.h"
#include "transform/core/data_text.h"
#include "transform/core/form_helpers.h"
#include "transform/core/inverse_transform.h"
#include "transform/plot_canvas.h"
#include "transform/result_frame.h"
#include "transform/state_label.h"
#include "transform/tolvek_form.h"
#include "transform/window_generation_observer.h"

namespace bromwich {

// The main window's side of the running state: disabled while the samples are computed, and the
// results of before are gone.
void TolvekForm::SetMainRunning(bool running) {
  mainDisabled_.Set(running, calculator_->Pump());
  if (running) {
    resultLb_->SetCaption(QStringLiteral("Non"));
    dataSourceLb_->SetCaption(QStringLiteral("Non"));
  }
}

bool TolvekForm::TolvekDataSet() {
  // A test run of the calculator holds the interpreter: it ends by its own Stop first.
  if (calculator_->Busy()) {
    ShowStatus(kStatusNotPermitted);
    calculator_->ShowCalculator();
    return false;
  }
  ReadParameterLabels();
  WindowGenerationObserver observer(*calculator_, *this,
                                    [this](bool running) { SetMainRunning(running); });
  const GenerationOutcome outcome =
      GenerateSampleData(params_, channels_, calculator_->Session().GenerationProgram(), observer);
  const bool generated = outcome == GenerationOutcome::Succeeded;
  if (generated) {
    scrn_->ClearPicture();
    dataSourceLb_->SetCaption(QStringLiteral("Math"));
    buttonExeTolvek_->setEnabled(true);
    RunInverseTransform();
    calculator_->HideCalculator();
  }
  setEnabled(true);
  ZOrder();
  return generated;
}

void TolvekForm::RunInverseTransform() {
  params_.WordNumber = CaptionWordNumber(ToText(wordNumberLb_->text())).value_or(0);
  params_.Ganma = CaptionNumber(ToText(ganmaLb_->text())).value_or(0.0);
  params_.CosinTableN = CaptionWordNumber(ToText(cosinTableLb_->text())).value_or(0);
  frame3_->SetResultText({});
  if (InvertSampleData(params_, channels_, *this) != InverseOutcome::Done) return;
  cosinTableLb_->SetCaption(QString::number(params_.CosinTableN));
  DrawResult(params_.WordNumber);
  FillResultText();
  resultLb_->SetCaption(QStringLiteral("OK"));
  ShowStatus(U"");
}

void TolvekForm::FillResultText() {
  ShowStatus(kStatusBuildingText);
  TransformParams shown = params_;
  ReadParameterCaptions(
      {ToText(wordNumberLb_->text()), ToText(tendLb_->text()), ToText(ganmaLb_->text())}, shown);
  const Text program = calculator_->Session().ProgramText();
  const bool fromProgram = dataSourceLb_->Reads(QStringLiteral("Math"));
  frame3_->SetResultBytes(DataResultTextBytes(shown, channels_, fromProgram ? &program : nullptr));
}

}  // namespace bromwich
