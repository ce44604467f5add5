#pragma once
// The calculator window FrmCplCal: input line and result label, message pane, program editor
// with its execution list, test run, running panel with progress meter and Stop, options. Its
// requests go to the run service, which runs them on its worker; what they show comes back
// from it.

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

#include "calculator/core/program_identity.h"
#include "calculator/display_controls.h"
#include "calculator/growing_places.h"
#include "qt/user_dialogs.h"
#include "qt/window_links.h"
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace bromwich {

class FrameKeyBoard;
class FrmMemory;
class InsertionMenuBar;
class MessagePane;
class ProgramFileMenu;
class ProgramEditor;
class ProgressMeter;

class FrmCplCal : public QMainWindow, public CalculatorWindowCalls {
  Q_OBJECT

 public:
  // Creates and loads the window, hidden. Null dialogs: the window makes its own.
  explicit FrmCplCal(RunService& service, QWidget* parent = nullptr,
                     UserDialogs* dialogs = nullptr);
  ~FrmCplCal() override;

  // CalculatorWindowCalls
  void TolvekCliant(TransformWindowCalls* owner) override;
  bool Busy() const override;
  void ShowCalculator() override;
  // Hides the window; while a program runs it is stopped first and the window hides once the
  // run has ended (and its messages have been dismissed), so no run is left without its Stop.
  void HideCalculator() override;

  RunService& Service() { return service_; }
  const Text& ProgramText() const;
  bool mTolvek() const { return mTolvek_; }
  // The Stop button: the run service's stop request (during a generation the program itself
  // sees it only after StopFlags::kGenerationGrace).
  void Stop();
  void SetDialogs(UserDialogs* dialogs);
  // Called when the message pane starts to wait; tests dismiss the message through it.
  void SetMessageWaitHook(std::function<void()> hook);
  MessagePane& Messages() { return *messages_; }
  bool LastEvalOk() const { return lastEvalOk_; }
  // The text box that menus and the on-screen keyboard insert into.
  QWidget* InsertTarget() const { return insertTarget_; }

  // Puts a program into the editor (the session's program text follows every change).
  void LoadProgramText(const Text& program) override;
  // Program files and the sample menu.
  ProgramFileMenu& ProgramFiles() { return *programFiles_; }
  // The program's file or sample, shown after the caption with " *" once the text changed
  // (calculator_window_caption.cpp).
  void ProgramNamed(const Text& path) override;
  void ProgramChosen(const Text& sampleCaption);
  bool ProgramChanged() const override;
  Text ProgramName() const override;

  // The actions of the window's controls.
  void Enter();
  void Copy();
  void TestRun();
  void MakeTolvekData();
  void RunFromMenu();
  void ToggleExecutionList();
  void ShowExecutionList(bool show);
  void SelectProgramMode();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildCalcuFrame(QWidget* parent);
  void BuildProgramFrame(QWidget* parent);
  void BuildProgramButtons(QWidget* parent);
  void BuildRunningBox(QWidget* parent);
  // The memory browser, the on-screen keyboard and the insertion menus.
  void AttachInputAids(QWidget* form);
  void Load();
  void ArrangeWindow();
  void PlaceOnScreen();
  int DesignHeight() const;
  // The result label's tool tip as the design has it.
  static const QString& KaiToolTip();
  void ArrangeProgramButtons();
  // Program runs from this window: the running panel with Stop instead of the buttons until the
  // run has ended.
  void RunWithStop(const std::function<void(std::function<void(const RunOutcome&)> done)>& run);
  bool Idle() const;
  void UpdateControls();
  void OnProgramTextChanged();
  void ShowProgramCaption();
  void StartProgramIdentity();
  DialogAnswer ConfirmOption(QAction* option, Text (*question)(bool), DialogButtons buttons);
  void ToggleClearGlobals();
  void ToggleCaseSensitivity();
  SessionOptions CurrentOptions() const;
  // What a run shows; the generation's look and meter.
  void ShowDelta(const DisplayDelta& delta);
  void ShowGenerating(bool generating);
  void ShowMessage(const Text& message, const DiagnosisReason& reason);
  // A diagnosed cause in the status line (empty: the status line is cleared).
  void ShowReason(const QString& reason);
  // After a run or a generation (also one the transform window asked for): how the first pass
  // read the program, in the notice Label5 (as much as fits; all of it in its tool tip) and the
  // first warning in the status line.
  void ShowReadingWarnings(const std::vector<ReadingWarning>& warnings);
  void PeekReadingWarnings();
  void OnIdle();
  void EndTestRun();
  // The generation's look: the running panel instead of the buttons and kai.
  void ApplyGenerationLook(bool on);

  RunService& service_;
  ProgramIdentity identity_;
  std::unique_ptr<UserDialogs> ownDialogs_;
  UserDialogs* dialogs_;
  DisplayControls controls_;
  TransformWindowCalls* transformWindow_ = nullptr;
  bool mTolvek_ = false;
  bool lastEvalOk_ = false;
  bool hideWhenIdle_ = false;
  bool markedInRun_ = false;  // a failed line of the run under way is marked already
  // A generation's look comes when it has lasted a moment: short ones leave the window as it is.
  GrowingPlaces places_;
  QTimer generationLook_;
  bool generationLookOn_ = false;
  QWidget* insertTarget_ = nullptr;

  QMenu* fileMenu_ = nullptr;
  QAction* menueExe_ = nullptr;
  QAction* menueEnd_ = nullptr;
  QAction* menueExeList_ = nullptr;
  QAction* menueChecMemory_ = nullptr;
  QAction* menueSingleDisp_ = nullptr;
  QAction* menueClearGlVar_ = nullptr;
  QAction* menuCaps_ = nullptr;

  QFrame* calcuFrame_ = nullptr;
  QLineEdit* imidateTextBox_ = nullptr;
  QLabel* kai_ = nullptr;
  QLabel* label5_ = nullptr;
  QPushButton* buttonEnter_ = nullptr;
  QStatusBar* status_ = nullptr;
  QLabel* reasonLb_ = nullptr;
  QFrame* programFrame_ = nullptr;
  QFrame* programButtons_ = nullptr;
  QPushButton* buttonTolvek_ = nullptr;
  QPushButton* buttonPrgRun_ = nullptr;
  QCheckBox* checkMenueExeRec_ = nullptr;
  QLabel* pgLb_ = nullptr;
  QLabel* pcLb_ = nullptr;
  QFrame* prgRningBox_ = nullptr;
  QPushButton* buttonStop_ = nullptr;
  ProgressMeter* meter_ = nullptr;
  ProgramEditor* programText_ = nullptr;
  QListWidget* programList_ = nullptr;
  MessagePane* messages_ = nullptr;
  FrmMemory* memoryBrowser_ = nullptr;
  FrameKeyBoard* keyBoard_ = nullptr;
  InsertionMenuBar* insertionMenus_ = nullptr;
  ProgramFileMenu* programFiles_ = nullptr;
};

}  // namespace bromwich
