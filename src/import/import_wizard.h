#pragma once
// ReadFileWisard, the text data import wizard: a modal dialog over ImportWizardState. It previews
// the first 200 lines of a file and lets the user point out the parameter row, the first data
// row and column and the delimiter. Its interface is the captions of the labels in the hidden
// frame Controls: the caller sets FileNameLb and MaxColumnLb before showing it and reads ResultLb,
// SpecialLb, TopRowLb, TopColumnLb and DelmLb after it has hidden itself.

#include <QDialog>
#include <memory>

#include "import/core/import_wizard_state.h"
#include "qt/user_dialogs.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace bromwich {

class ReadFileWisard : public QDialog {
  Q_OBJECT

 public:
  // dialogs shows the message of a file that cannot be opened (null: the real boxes).
  explicit ReadFileWisard(QWidget* parent = nullptr, UserDialogs* dialogs = nullptr);
  ~ReadFileWisard() override;

  // The labels of the hidden frame Controls.
  QLabel& FileNameLb() const { return *fileNameLb_; }
  QLabel& MaxColumnLb() const { return *maxColumnLb_; }
  QLabel& SpecialLb() const { return *specialLb_; }
  QLabel& TopRowLb() const { return *topRowLb_; }
  QLabel& TopColumnLb() const { return *topColumnLb_; }
  QLabel& DelmLb() const { return *delmLb_; }
  QLabel& ChnoLb() const { return *chnoLb_; }
  QLabel& ResultLb() const { return *resultLb_; }

  // The labels' captions as the window-free state reads them.
  ImportWizardLabels Labels() const;

  // Showing the wizard activates it: the file named by FileNameLb is previewed and the
  // remembered choices are selected. A file that cannot be opened (after its message) or an
  // empty one hides the wizard again at once, as Cancel does.
  void setVisible(bool visible) override;
  int exec() override;

  void ButtonOkClick();
  void ButtonCalcelClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void CreateControls();
  void CreateLabels();
  void ConnectControls();
  bool Activate();
  void FillLists();
  void PullLabels();
  void PushLabels();
  void UpdateDefaultButton();

  std::unique_ptr<UserDialogs> ownedDialogs_;
  UserDialogs* dialogs_;
  ImportWizardState state_;
  bool filling_ = false;
  bool activatedForExec_ = false;

  QFrame* controls_ = nullptr;
  QLabel* fileNameLb_ = nullptr;
  QLabel* maxColumnLb_ = nullptr;
  QLabel* specialLb_ = nullptr;
  QLabel* topRowLb_ = nullptr;
  QLabel* topColumnLb_ = nullptr;
  QLabel* delmLb_ = nullptr;
  QLabel* chnoLb_ = nullptr;
  QLabel* resultLb_ = nullptr;

  QListWidget* sampleList_ = nullptr;
  QListWidget* specialRow_ = nullptr;
  QListWidget* topRow_ = nullptr;
  QListWidget* topColumn_ = nullptr;
  QListWidget* chnoList_ = nullptr;
  QLabel* label1_ = nullptr;
  QComboBox* delimiterList_ = nullptr;
  QPushButton* buttonOk_ = nullptr;
  QPushButton* buttonCalcel_ = nullptr;
};

}  // namespace bromwich
