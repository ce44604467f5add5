// TolvekForm: wiring of the controls, editing of N, T and γ0, the calculator window and the
// small public helpers.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/immediate_statement.h"
#include "language/text/number_text.h"
#include "qt/qt_text.h"
#include "transform/core/form_helpers.h"
#include "transform/plot_canvas.h"
#include "transform/result_frame.h"
#include "transform/state_label.h"
#include "transform/tolvek_form.h"

namespace bromwich {

namespace {

// Enter in a parameter box arrives as a key press of code 13, as the box's key handler expects.
class EnterKeyFilter : public QObject {
 public:
  EnterKeyFilter(QObject* parent, std::function<void()> onEnter)
      : QObject(parent), onEnter_(std::move(onEnter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        onEnter_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onEnter_;
};

}  // namespace

void TolvekForm::ConnectControls() {
  wordNumberLb_->onChange = [this](const QString& caption) { WordNumberChanged(caption); };
  tendLb_->onChange = [this](const QString&) { ParameterChanged(); };
  ganmaLb_->onChange = [this](const QString&) { ParameterChanged(); };
  resultLb_->onChange = [this](const QString& caption) { HandleResultLb(caption); };
  dataSourceLb_->onChange = [this](const QString& caption) { HandleDataSourceLb(caption); };
  wordNumberLb_->onClick = [this] { OpenWordList(); };
  ganmaLb_->onClick = [this] { OpenParameterBox(*ganmaText_, *ganmaLb_); };
  tendLb_->onClick = [this] { OpenParameterBox(*tendText_, *tendLb_); };
  ganmaText_->installEventFilter(new EnterKeyFilter(ganmaText_, [this] {
    int key = 13;
    KeyPress(11, key);
  }));
  tendText_->installEventFilter(new EnterKeyFilter(tendText_, [this] {
    int key = 13;
    KeyPress(10, key);
  }));
  connect(wrdList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    wordNumberLb_->SetCaption(item->text());
    wrdList_->hide();
  });
  wrdList_->installEventFilter(new EnterKeyFilter(wrdList_, [this] { wrdList_->hide(); }));
  connect(haningCheck_, &QCheckBox::clicked, this,
          [this] { params_.Haning = haningCheck_->isChecked(); });

  connect(buttonCallPfunction_, &QPushButton::clicked, this, [this] { OpenCalculator(); });
  connect(command2_, &QPushButton::clicked, menueMathematRun_, &QAction::trigger);
  connect(buttonExeTolvek_, &QPushButton::clicked, this, [this] { RunInverseTransform(); });
  connect(buttonClearScreen_, &QPushButton::clicked, this, [this] { scrn_->ClearPicture(); });
  connect(buttonDrawLapData_, &QPushButton::clicked, this, [this] {
    if (const auto n = CaptionWordNumber(ToText(wordNumberLb_->text())); n && *n > 0) {
      DrawSampleData(*n);
    }
  });
  connect(buttonDrawResult_, &QPushButton::clicked, this, [this] {
    if (const auto n = CaptionWordNumber(ToText(wordNumberLb_->text())); n && *n > 0) {
      DrawResult(*n);
    }
  });
  connect(menueResultMemo_, &QAction::triggered, frame3_, [this] {
    frame3_->show();
    frame3_->raise();
  });
  connect(menueEnd_, &QAction::triggered, this, [] { QCoreApplication::quit(); });
  connect(menueMathemat_, &QAction::triggered, this, [this] { OpenCalculator(); });
  connect(menueMathematRun_, &QAction::triggered, this, [this] {
    OpenCalculator();
    TolvekDataSet();
  });
  scrn_->onPointerMove = [this](double x, double y) { PointerMoved(x, y); };
  scrn_->onRightRelease = [this] { CopyReadout(); };
}

void TolvekForm::WordNumberChanged(const QString& caption) {
  ParameterChanged();
  const auto n = CaptionWordNumber(ToText(caption));
  if (!n || *n <= 0) return;
  params_.WordNumber = *n;
  halfCount_ = HalfCount(*n);
  scrn_->SetHorizontalScale(-0.1 * *n, 1.2 * *n);
  pointRadius_ = *n / 500.0;
}

void TolvekForm::ParameterChanged() {
  resultLb_->SetCaption(QStringLiteral("Non"));
  dataSourceLb_->SetCaption(QStringLiteral("Non"));
}

void TolvekForm::OpenWordList() {
  // Below the label, moved left as far as needed to stay within the window.
  const QPoint at = wordNumberLb_->mapTo(this, QPoint(0, wordNumberLb_->height()));
  const int listWidth = wordNumberLb_->width() + 20;
  wrdList_->setGeometry(std::max(0, std::min(at.x(), width() - listWidth)), at.y(), listWidth,
                        wrdList_->sizeHintForRow(0) * wrdList_->count() + 6);
  wrdList_->show();
  wrdList_->raise();
  wrdList_->setFocus();
}

void TolvekForm::OpenParameterBox(QLineEdit& box, StateLabel& label) {
  box.setText(label.text());
  box.setGeometry(label.geometry());
  box.show();
  box.raise();
  box.selectAll();
  box.setFocus();
  buttonsFrame_->setEnabled(false);
}

// Enter evaluates the trimmed text as an input line; a value with a real part above 0 becomes
// the caption. Anything else leaves the box open with its text.
void TolvekForm::ParameterBoxKey(QLineEdit& box, StateLabel& label, int key) {
  if (key != 13 || calculator_->Busy()) return;
  double real = 0.0;
  if (!EvalImmediateReal(calculator_->Session().Context(), Trim(ToText(box.text())), real) ||
      !(real > 0)) {
    return;
  }
  label.SetCaption(ToQString(GeneralNumberText(real)));
  box.hide();
  buttonsFrame_->setEnabled(true);
}

void TolvekForm::KeyPress(int index, int& key) {
  if (index == 10) ParameterBoxKey(*tendText_, *tendLb_, key);
  if (index == 11) ParameterBoxKey(*ganmaText_, *ganmaLb_, key);
}

void TolvekForm::ReadParameterLabels() {
  ReadParameterCaptions(
      {ToText(wordNumberLb_->text()), ToText(tendLb_->text()), ToText(ganmaLb_->text())}, params_);
  halfCount_ = HalfCount(params_.WordNumber);
}

void TolvekForm::ShowStatus(TextView text) {
  statusBar_->setText(ToQString(text));
  calculator_->ProcessEvents();
}

bool TolvekForm::ASetLapOpValur(double& re, double& im) {
  return calculator_->Session().SetLaplaceVariable(ComplexValue{re, im});
}

void TolvekForm::SetEngine(CalculatorWindowCalls& c) { calculator_ = &c; }

namespace {

// A child that its layout sizes and that was never shown takes that size first, so it is centred
// at the size it is shown with.
void CentreOver(const QWidget& owner, QWidget& child) {
  if (!child.testAttribute(Qt::WA_Resized)) child.adjustSize();
  child.move(static_cast<int>(Midposition(owner.x(), owner.width(), child.width())),
             static_cast<int>(Midposition(owner.y(), owner.height(), child.height())));
}

}  // namespace

// Shown modally: returns when the child is hidden again.
void TolvekForm::ChiledFormOpen(QWidget& child) {
  CentreOver(*this, child);
  child.setWindowModality(Qt::ApplicationModal);
  child.show();
  while (child.isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  child.setWindowModality(Qt::NonModal);
  calculator_->ProcessEvents();
}

void TolvekForm::ChiledFormOpen0(QWidget& child) {
  CentreOver(*this, child);
  child.show();
  calculator_->ProcessEvents();
}

void TolvekForm::ChiledFormClose(QWidget& child) {
  child.hide();
  calculator_->ProcessEvents();
  show();
}

// The first time the calculator window is centred over this one; it is shown without modality.
void TolvekForm::OpenCalculator() {
  frame3_->hide();
  if (auto* window = dynamic_cast<QWidget*>(calculator_); !calculatorShown_ && window) {
    CentreOver(*this, *window);
  }
  calculatorShown_ = true;
  calculator_->ShowCalculator();
  calculator_->ProcessEvents();
}

}  // namespace bromwich
