// TolvekForm: wiring of the controls, editing of N, T and γ0, the calculator window and the
// small public helpers.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "language/text/number_text.h"
#include "qt/qt_text.h"
#include "qt/while_alive.h"
#include "transform/core/form_helpers.h"
#include "transform/plot_canvas.h"
#include "transform/result_frame.h"
#include "transform/state_label.h"
#include "transform/tolvek_form.h"

namespace bromwich {

namespace {

// Enter in a parameter box arrives as a key press of code 13, as the box's key handler expects;
// Esc, where the box takes it, cancels the box.
class EnterKeyFilter : public QObject {
 public:
  EnterKeyFilter(QObject* parent, std::function<void()> onEnter, std::function<void()> onEsc = {})
      : QObject(parent), onEnter_(std::move(onEnter)), onEsc_(std::move(onEsc)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        onEnter_();
        return true;
      }
      if (key == Qt::Key_Escape && onEsc_) {
        onEsc_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onEnter_;
  std::function<void()> onEsc_;
};

// The list of N by keyboard: the arrows (and typing the number) move to an entry, Space takes it
// as a click does, Esc closes the list without a change (Enter does too, as designed).
class WordListKeys : public QObject {
 public:
  WordListKeys(QListWidget* list, std::function<void(QListWidgetItem*)> take)
      : QObject(list), list_(list), take_(std::move(take)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Space && list_->currentItem() != nullptr) {
        take_(list_->currentItem());
        return true;
      }
      if (key == Qt::Key_Escape) {
        list_->hide();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QListWidget* list_;
  std::function<void(QListWidgetItem*)> take_;
};

const QString kParameterNotEvaluated =
    QStringLiteral("値を計算できません（Esc で元の値に戻ります）");
const QString kParameterNotPositive =
    QStringLiteral("0 より大きい値を入力してください（Esc で元の値に戻ります）");

}  // namespace

void TolvekForm::ConnectControls() {
  connect(&service_, &RunService::displayChanged, this,
          [this](const DisplayDelta& delta) { ShowDelta(delta); });
  wordNumberLb_->onClick = [this] { OpenWordList(); };
  ganmaLb_->onClick = [this] { OpenParameterBox(*ganmaText_, *ganmaLb_); };
  tendLb_->onClick = [this] { OpenParameterBox(*tendText_, *tendLb_); };
  // Enter reaches KeyPress with the box's index (10 TendText, 11 GanmaText) and key code 13.
  for (auto [box, index] : {std::pair{ganmaText_, 11}, std::pair{tendText_, 10}}) {
    box->installEventFilter(new EnterKeyFilter(
        box,
        [this, index = index] {
          int key = 13;
          KeyPress(index, key);
        },
        [this, box = box] { CloseParameterBox(*box); }));
  }
  connect(wrdList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The samples being generated belong to the parameters they were started with.
    if (!service_.Busy()) document_.SetWordNumber(static_cast<std::int16_t>(item->text().toInt()));
    wrdList_->hide();
    wordNumberLb_->setFocus();
  });
  wrdList_->installEventFilter(new EnterKeyFilter(wrdList_, [this] { wrdList_->hide(); }));
  wrdList_->installEventFilter(new WordListKeys(
      wrdList_, [this](QListWidgetItem* item) { emit wrdList_->itemClicked(item); }));
  for (StateLabel* label : {wordNumberLb_, tendLb_, ganmaLb_}) label->SetKeyboardEditable();
  connect(haningCheck_, &QCheckBox::clicked, this,
          [this] { document_.SetHaning(haningCheck_->isChecked()); });

  connect(buttonCallPfunction_, &QPushButton::clicked, this, [this] { OpenCalculator(); });
  connect(command2_, &QPushButton::clicked, menueMathematRun_, &QAction::trigger);
  connect(buttonExeTolvek_, &QPushButton::clicked, this, [this] {
    if (service_.Busy() || !SamplesThere()) return;
    RunInverseTransform();
  });
  connect(buttonClearScreen_, &QPushButton::clicked, this, [this] { scrn_->ClearPicture(); });
  connect(buttonDrawLapData_, &QPushButton::clicked, this, [this] {
    if (const int n = document_.Params().WordNumber; n > 0) DrawSampleData(n);
  });
  connect(buttonDrawResult_, &QPushButton::clicked, this, [this] {
    if (const int n = document_.Params().WordNumber; n > 0) DrawResult(n);
  });
  connect(menueResultMemo_, &QAction::triggered, frame3_, [this] {
    frame3_->show();
    frame3_->raise();
  });
  connect(menueEnd_, &QAction::triggered, this, [this] { close(); });
  connect(menueMathemat_, &QAction::triggered, this, [this] { OpenCalculator(); });
  connect(menueMathematRun_, &QAction::triggered, this, [this] {
    OpenCalculator();
    TolvekDataSet();
  });
  scrn_->onPointerMove = [this](double x, double y) { PointerMoved(x, y); };
  scrn_->onPointerGone = [this] { floatLb_->hide(); };
  scrn_->onRightRelease = [this] { CopyReadout(); };
}

void TolvekForm::ShowDocument(DocumentChange change) {
  switch (change) {
    case DocumentChange::WordNumber:
      wordNumberLb_->SetCaption(ToQString(document_.WordNumberCaption()));
      WordNumberChanged();
      scrn_->ClearPicture();  // drawn for another N, it would stand at the wrong scale
      break;
    case DocumentChange::Tend:
      tendLb_->SetCaption(ToQString(document_.TendCaption()));
      break;
    case DocumentChange::Ganma:
      ganmaLb_->SetCaption(ToQString(document_.GanmaCaption()));
      break;
    case DocumentChange::Haning:
      haningCheck_->setChecked(document_.Params().Haning);
      break;
    case DocumentChange::Source:
      dataSourceLb_->SetCaption(ToQString(document_.SourceCaption()));
      HandleDataSourceLb();
      UpdateCheckAvailability();
      break;
    case DocumentChange::Result:
      resultLb_->SetCaption(ToQString(document_.ResultCaption()));
      HandleResultLb();
      UpdateCheckAvailability();
      break;
    case DocumentChange::Plan:
      cosinTableLb_->SetCaption(ToQString(document_.CosinTableCaption()));
      break;
  }
}

// At load: the captions only; the buttons keep their design-time states until a state changes.
void TolvekForm::ShowAllOfDocument() {
  wordNumberLb_->SetCaption(ToQString(document_.WordNumberCaption()));
  WordNumberChanged();
  tendLb_->SetCaption(ToQString(document_.TendCaption()));
  ganmaLb_->SetCaption(ToQString(document_.GanmaCaption()));
  cosinTableLb_->SetCaption(ToQString(document_.CosinTableCaption()));
  resultLb_->SetCaption(ToQString(document_.ResultCaption()));
  dataSourceLb_->SetCaption(ToQString(document_.SourceCaption()));
  haningCheck_->setChecked(document_.Params().Haning);
}

void TolvekForm::WordNumberChanged() {
  const int n = document_.Params().WordNumber;
  halfCount_ = HalfCount(n);
  if (n <= 0) return;
  scrn_->SetHorizontalScale(-0.1 * n, 1.2 * n);
  pointRadius_ = n / 500.0;
}

void TolvekForm::OpenWordList() {
  // Below the label, moved left as far as needed to stay within the window.
  const QPoint at = wordNumberLb_->mapTo(this, QPoint(0, wordNumberLb_->height()));
  const int listWidth = wordNumberLb_->width() + 20;
  wrdList_->setGeometry(std::max(0, std::min(at.x(), width() - listWidth)), at.y(), listWidth,
                        wrdList_->sizeHintForRow(0) * wrdList_->count() + 6);
  const QList<QListWidgetItem*> current =
      wrdList_->findItems(wordNumberLb_->text(), Qt::MatchExactly);
  if (!current.isEmpty()) wrdList_->setCurrentItem(current.front());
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

// Enter evaluates the trimmed text as an input line (a request of the run service); a value with
// a real part above 0 becomes the parameter. Anything else leaves the box open with its text.
void TolvekForm::ParameterBoxKey(QLineEdit& box, StateLabel& label, int key) {
  if (key != 13 || calculator_->Busy()) return;
  const bool isTend = &label == tendLb_;
  service_.EvaluateReal(
      Trim(ToText(box.text())), WhileAlive(this, [this, &box, isTend](bool ok, double real) {
        if (!ok || !(real > 0)) {
          // The box stays open with its text; the reason shows.
          const QString& reason = ok ? kParameterNotPositive : kParameterNotEvaluated;
          statusBar_->setText(reason);
          box.setToolTip(reason);
          return;
        }
        if (isTend) {
          document_.SetTend(real);
        } else {
          document_.SetGanma(real);
        }
        CloseParameterBox(box);
      }));
}

// The box hides with the value it was opened with or the one it took; the buttons come back.
void TolvekForm::CloseParameterBox(QLineEdit& box) {
  box.hide();
  box.setToolTip({});
  buttonsFrame_->setEnabled(true);
  if (statusBar_->text() == kParameterNotEvaluated || statusBar_->text() == kParameterNotPositive) {
    statusBar_->clear();
  }
}

void TolvekForm::KeyPress(int index, int& key) {
  if (index == 10) ParameterBoxKey(*tendText_, *tendLb_, key);
  if (index == 11) ParameterBoxKey(*ganmaText_, *ganmaLb_, key);
}

void TolvekForm::ShowStatus(TextView text) { statusBar_->setText(ToQString(text)); }

// A request of the run service, run before the requests that follow it.
bool TolvekForm::ASetLapOpValur(double& re, double& im) {
  service_.SetLaplaceVariable(ComplexValue{re, im});
  return true;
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

// Shown modally: a dialog returns once it is closed; another window is shown application-modal.
void TolvekForm::ChiledFormOpen(QWidget& child) {
  CentreOver(*this, child);
  if (auto* dialog = qobject_cast<QDialog*>(&child)) {
    dialog->exec();
    return;
  }
  child.setWindowModality(Qt::ApplicationModal);
  child.show();
}

void TolvekForm::ChiledFormOpen0(QWidget& child) {
  CentreOver(*this, child);
  child.show();
}

void TolvekForm::ChiledFormClose(QWidget& child) {
  child.hide();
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
}

}  // namespace bromwich
