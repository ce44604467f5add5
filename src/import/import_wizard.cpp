/*
 * Shows the import wizard as a modal dialog around an ImportWizardState, which makes the decisions
 * while the widgets display them. The captions of hidden labels are the interface to the caller:
 * Activate pulls them into the state, and each later change in the state's captions is pushed back
 * to them. User actions go from a widget signal or the event filter to a state method and then to
 * PushLabels. Both exec and a plain show run Activate before the window appears, and a failed
 * activation keeps it hidden.
 */
#include "import/import_wizard.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "qt/file_messages.h"
#include "qt/qt_text.h"

namespace bromwich {

namespace {

// Returns the widget with its own type, so creating, naming and storing it fit in one expression.
template <typename W>
W* Named(W* widget, const char* name, const char* toolTip = nullptr) {
  widget->setObjectName(QString::fromLatin1(name));
  if (toolTip != nullptr) widget->setToolTip(QString::fromUtf8(toolTip));
  return widget;
}

QLabel* Caption(QWidget* parent, const char* name, const char* caption, const char* toolTip) {
  return Named(new QLabel(QString::fromUtf8(caption), parent), name, toolTip);
}

QListWidget* NumberListWidget(QWidget* parent, const char* name) {
  auto* list = Named(new QListWidget(parent), name);
  list->setFixedWidth(64);
  list->setMinimumHeight(110);
  return list;
}

// Fills a list widget with the numbers of `list` and selects its selection, quietly: the state
// has already copied the selection into its label.
void Show(QListWidget& widget, const NumberList& list) {
  const QSignalBlocker quiet(widget);
  widget.clear();
  for (const Text& item : list.items) widget.addItem(ToQString(item));
  // A selection of -1 leaves the widget without a current row.
  widget.setCurrentRow(list.selected);
  // The numbers run downwards, so row 4 of 200 stands at index 196, far below the visible part.
  if (list.selected >= 0) widget.scrollToItem(widget.item(list.selected));
}

// Qt reports the main key as Key_Return and the one on the keypad as Key_Enter.
bool IsEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// A dialogs object passed in is borrowed and must outlive the wizard; with null the wizard creates
// and owns one. dialogs_ is initialised from ownedDialogs_, so ownedDialogs_ has to be declared
// before it in the class.
ReadFileWisard::ReadFileWisard(QWidget* parent, UserDialogs* dialogs)
    : QDialog(parent),
      ownedDialogs_(dialogs == nullptr ? std::make_unique<QtUserDialogs>() : nullptr),
      dialogs_(dialogs == nullptr ? ownedDialogs_.get() : dialogs) {
  setObjectName(QStringLiteral("ReadFileWisard"));
  setWindowTitle(QStringLiteral("テキストデータ読込み"));
  setModal(true);
  // The order matters: CreateControls places the frame made by CreateLabels in the grid, and
  // ConnectControls needs the widgets of CreateControls.
  CreateLabels();
  CreateControls();
  ConnectControls();
  // Loading: the delimiter box offers " ", ",", ";" and "=" and shows " ".
  for (const Text& item : state_.DelimiterItems()) delimiterList_->addItem(ToQString(item));
  delimiterList_->setEditText(ToQString(state_.DelimiterText()));
  PushLabels();
}

ReadFileWisard::~ReadFileWisard() = default;

void ReadFileWisard::CreateLabels() {
  controls_ = Named(new QFrame(this), "Controls");
  const ImportWizardLabels initial;
  const auto label = [this](const char* name, const Text& caption) {
    return Named(new QLabel(ToQString(caption), controls_), name);
  };
  fileNameLb_ = label("FileNameLb", initial.FileNameLb);
  maxColumnLb_ = label("MaxColumnLb", initial.MaxColumnLb);
  specialLb_ = label("SpecialLb", initial.SpecialLb);
  topRowLb_ = label("TopRowLb", initial.TopRowLb);
  topColumnLb_ = label("TopColumnLb", initial.TopColumnLb);
  delmLb_ = label("DelmLb", initial.DelmLb);
  chnoLb_ = label("ChnoLb", initial.ChnoLb);
  resultLb_ = label("ResultLb", initial.ResultLb);
  // A child hidden explicitly stays hidden when the dialog is shown.
  controls_->hide();
}

void ReadFileWisard::CreateControls() {
  sampleList_ = Named(new QListWidget(this), "SampleList", "ファイルの内容です．");
  sampleList_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  sampleList_->setMinimumSize(460, 300);
  specialRow_ = NumberListWidget(this, "SpecialRow");
  topRow_ = NumberListWidget(this, "TopRow");
  topColumn_ = NumberListWidget(this, "TopColumn");
  chnoList_ = NumberListWidget(this, "ChnoList");
  label1_ = Caption(this, "Label1", "列", nullptr);
  // The widgets take their visibility from the state's flags here, and FillLists reads the same
  // flags later. Code that changes a flag after construction must show or hide the widget as well.
  chnoList_->setVisible(state_.chnoListVisible);
  label1_->setVisible(state_.chnoListVisible);
  specialRow_->setVisible(state_.specialRowVisible);
  delimiterList_ = Named(new QComboBox(this), "DelimiterList");
  delimiterList_->setEditable(true);
  // Otherwise Enter would add the typed text as a new item, and the box's indexes would no longer
  // match DelimiterItems, which ChooseDelimiter relies on.
  delimiterList_->setInsertPolicy(QComboBox::NoInsert);
  delimiterList_->setFixedWidth(64);
  buttonOk_ = Named(new QPushButton(QStringLiteral("Ok"), this), "ButtonOk");
  buttonCalcel_ = Named(new QPushButton(QStringLiteral("Cancel"), this), "ButtonCalcel");
  // Only Ok is ever the default button, and only while the delimiter box has not the focus.
  buttonOk_->setAutoDefault(false);
  buttonCalcel_->setAutoDefault(false);
  // Reached with Tab, either button takes Enter as its click (Space does too).
  buttonOk_->installEventFilter(this);
  buttonCalcel_->installEventFilter(this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(sampleList_, 0, 0, 6, 1);
  grid->addWidget(
      Caption(this, "SpecialLabel", "Nwrd,Te,γのある行",
              "Ｎ，Ｔ，γ0　の値がある行番号：これらは区切り文字で区切ってあるものとする"),
      0, 1);
  grid->addWidget(specialRow_, 1, 1);
  grid->addWidget(Caption(this, "RowLabel", "行目から",
                          "有効な数値データがある先頭行番号：この行移行に，計算点数分データが続い"
                          "ているものとする"),
                  0, 2);
  grid->addWidget(topRow_, 1, 2);
  grid->addWidget(Caption(this, "ColumnLable", "列目から",
                          "有効な実部データがある列番号，この列に続いて虚部データが区切り文字で区"
                          "切って在るものとする"),
                  0, 3);
  grid->addWidget(topColumn_, 1, 3);
  grid->addWidget(label1_, 0, 4);
  grid->addWidget(chnoList_, 1, 4);
  grid->addWidget(Caption(this, "Delimlabel", "区切り文字", "データ数値の区切り文字"), 2, 1);
  grid->addWidget(delimiterList_, 2, 2);
  // Row 3 has no control of its own, so it takes the spare height and the buttons stay at the
  // bottom.
  grid->setRowStretch(3, 1);
  grid->addWidget(buttonOk_, 4, 2);
  grid->addWidget(buttonCalcel_, 4, 3);
  grid->addWidget(controls_, 5, 1);
}

void ReadFileWisard::ConnectControls() {
  // Connects a list to the state method that stores its choice. Row -1, reported when a list loses
  // its current item, is ignored by the state, so the label keeps its number.
  const auto select = [this](QListWidget* list, void (ImportWizardState::*choose)(int)) {
    connect(list, &QListWidget::currentRowChanged, this, [this, choose](int row) {
      if (filling_) return;
      (state_.*choose)(row);
      PushLabels();
    });
  };
  select(specialRow_, &ImportWizardState::SelectSpecialRow);
  select(topRow_, &ImportWizardState::SelectTopRow);
  select(topColumn_, &ImportWizardState::SelectTopColumn);
  select(chnoList_, &ImportWizardState::SelectChno);
  // activated comes from the user's choice alone, so filling the box or setting its text from code
  // does not change DelmLb.
  connect(delimiterList_, &QComboBox::activated, this, [this](int index) {
    state_.ChooseDelimiter(index);
    PushLabels();
  });
  // Typed text waits in the state until Enter; Ok without Enter returns the delimiter that DelmLb
  // held before.
  connect(delimiterList_->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { state_.TypeDelimiter(ToText(text)); });
  // The line edit has the box as its focus proxy, so focus changes are followed on the box, while
  // Enter is caught on either.
  delimiterList_->installEventFilter(this);
  delimiterList_->lineEdit()->installEventFilter(this);
  connect(buttonOk_, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  connect(buttonCalcel_, &QPushButton::clicked, this, [this] { ButtonCalcelClick(); });
}

// Reads the widgets and not state_.labels, so captions that the caller set directly on the labels
// count. A new caption needs a line here, in PushLabels and in CreateLabels.
ImportWizardLabels ReadFileWisard::Labels() const {
  ImportWizardLabels labels;
  labels.FileNameLb = ToText(fileNameLb_->text());
  labels.MaxColumnLb = ToText(maxColumnLb_->text());
  labels.SpecialLb = ToText(specialLb_->text());
  labels.TopRowLb = ToText(topRowLb_->text());
  labels.TopColumnLb = ToText(topColumnLb_->text());
  labels.DelmLb = ToText(delmLb_->text());
  labels.ChnoLb = ToText(chnoLb_->text());
  labels.ResultLb = ToText(resultLb_->text());
  return labels;
}

void ReadFileWisard::PullLabels() { state_.labels = Labels(); }

void ReadFileWisard::PushLabels() {
  const ImportWizardLabels& labels = state_.labels;
  fileNameLb_->setText(ToQString(labels.FileNameLb));
  maxColumnLb_->setText(ToQString(labels.MaxColumnLb));
  specialLb_->setText(ToQString(labels.SpecialLb));
  topRowLb_->setText(ToQString(labels.TopRowLb));
  topColumnLb_->setText(ToQString(labels.TopColumnLb));
  delmLb_->setText(ToQString(labels.DelmLb));
  chnoLb_->setText(ToQString(labels.ChnoLb));
  resultLb_->setText(ToQString(labels.ResultLb));
}

// Activation, each time the wizard is shown: the captions the caller set are taken, the file is
// previewed and the remembered choices selected.
bool ReadFileWisard::Activate() {
  PullLabels();
  std::string error;
  const bool ok = state_.Activate(&error);
  // Pushed before the result is looked at, because a failed activation has also set ResultLb to
  // "0".
  PushLabels();
  if (!ok) {
    sampleList_->clear();
    // An empty file closes the wizard silently; it is recognised by the text of kEmptyFileError,
    // so the state must report exactly that constant.
    if (error != kEmptyFileError) ShowFileFailure(*dialogs_, this, FileFailure::Open, error);
    return false;
  }
  FillLists();
  delimiterList_->setFocus();
  // The window is not shown yet, so no focus event has arrived; the state already counts the box
  // as focused, and Ok starts without being the default button.
  UpdateDefaultButton();
  return true;
}

void ReadFileWisard::FillLists() {
  // While this is set the row handlers return at once, so rows changed by the filling are not
  // taken for choices of the user.
  filling_ = true;
  {
    const QSignalBlocker quiet(sampleList_);
    sampleList_->clear();
    for (const Text& line : state_.SampleList()) sampleList_->addItem(ToQString(line));
  }
  Show(*topRow_, state_.TopRow());
  if (state_.specialRowVisible) Show(*specialRow_, state_.SpecialRow());
  Show(*topColumn_, state_.TopColumn());
  if (state_.chnoListVisible) Show(*chnoList_, state_.ChnoList());
  delimiterList_->setEditText(ToQString(state_.DelimiterText()));
  filling_ = false;
}

// Catches each way of showing the dialog. A wizard that is already visible is not activated again,
// so a repeated show neither reads the file anew nor resets the lists.
void ReadFileWisard::setVisible(bool visible) {
  if (visible && !isVisible()) {
    // After exec the activation has already run and the flag skips a second one. It is cleared at
    // once, so the next plain show activates again.
    const bool activated = activatedForExec_ || Activate();
    activatedForExec_ = false;
    if (!activated) {
      setResult(Rejected);
      return;  // hidden itself, as on Cancel
    }
  }
  QDialog::setVisible(visible);
  if (visible) UpdateDefaultButton();
}

int ReadFileWisard::exec() {
  // Activation must come before QDialog::exec, which would start its event loop even if setVisible
  // had refused to show the window, and then wait with nothing to close.
  if (!Activate()) return Rejected;
  activatedForExec_ = true;
  return QDialog::exec();
}

void ReadFileWisard::ButtonOkClick() {
  state_.Ok();
  // ResultLb has to reach its widget before accept, whose signals may lead a receiver to read
  // Labels.
  PushLabels();
  sampleList_->clear();
  QDialog::accept();
}

void ReadFileWisard::ButtonCalcelClick() {
  // ResultLb still holds the "0" that Activate gave it, while rows and columns chosen meanwhile
  // stay in their labels.
  state_.Cancel();
  PushLabels();
  sampleList_->clear();
  // The qualified call is needed: the class's own reject calls this method, so an unqualified one
  // would recurse without end.
  QDialog::reject();
}

// Esc and the window's close button act as Cancel.
void ReadFileWisard::reject() { ButtonCalcelClick(); }

void ReadFileWisard::UpdateDefaultButton() { buttonOk_->setDefault(state_.OkIsDefault()); }

// The delimiter box: Enter takes the typed text over and never closes the wizard; while the box
// has the focus Ok is not the default button.
bool ReadFileWisard::eventFilter(QObject* watched, QEvent* event) {
  // With the focus on Cancel, Ok is the default button; an Enter that reached the dialog would
  // press Ok instead.
  if ((watched == buttonOk_ || watched == buttonCalcel_) && IsEnter(event)) {
    static_cast<QPushButton*>(watched)->click();
    return true;
  }
  if (watched == delimiterList_ || watched == delimiterList_->lineEdit()) {
    if (IsEnter(event)) {
      // The shown text is read afresh, so what Enter takes over is what the user sees in the box.
      state_.TypeDelimiter(ToText(delimiterList_->currentText()));
      state_.DelimiterEnter();
      PushLabels();
      // Consuming the key keeps it from the dialog's own handling of Enter.
      return true;
    }
    if (watched == delimiterList_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
      // The focus event itself goes on to the box, which needs it for its own handling.
      state_.SetDelimiterFocus(event->type() == QEvent::FocusIn);
      UpdateDefaultButton();
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace bromwich
