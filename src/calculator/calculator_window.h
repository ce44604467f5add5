#pragma once
// The calculator window FrmCplCal: input line and result label, message pane, program editor
// with its execution list, test run, running panel with progress meter and Stop, options. It
// owns the session the transform window generates its samples through.

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "calculator/core/calculator_session.h"
#include "qt/held_switch.h"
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

namespace bromwich {

class EventPump;
class FrameKeyBoard;
class FrmMemory;
class InsertionMenuBar;
class MessagePane;
class ProgramFileMenu;
class ProgressMeter;
class QtDisplayWindow;

class FrmCplCal : public QMainWindow, public CalculatorWindowCalls {
  Q_OBJECT

 public:
  // Creates and loads the window, hidden. A null pump or dialogs: the window makes its own
  // (the transform window passes the GUI's one pump).
  explicit FrmCplCal(QWidget* parent = nullptr, EventPump* pump = nullptr,
                     UserDialogs* dialogs = nullptr);
  ~FrmCplCal() override;

  // CalculatorWindowCalls
  void TolvekCliant(TransformWindowCalls* owner) override;
  CalculatorSession& Session() override;
  bool GPrgStopFlg() const override;
  void ClearGPrgStopFlg() override;
  void CalProcMeter(double value, bool initialise) override;
  void SetRunning(bool running) override;
  bool Busy() const override;
  void ProcessEvents() override;
  EventPump* Pump() override { return pump_; }
  void ShowCalculator() override;
  void HideCalculator() override;

  bool mTolvek() const { return mTolvek_; }
  // The Stop button: the session's stop request for a run of this window; during a generation
  // GPrgStopFlg, which the running program itself sees only after kGenerationStopGraceMs.
  void Stop();
  static constexpr int kGenerationStopGraceMs = 500;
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
  void ArrangeProgramButtons();
  // Program runs from this window: the running panel with Stop instead of the buttons.
  void RunWithStop(const std::function<void()>& run);
  void SetBusy(bool busy);
  bool Idle() const;
  void UpdateControls();
  void OnProgramTextChanged();
  DialogAnswer ConfirmOption(QAction* option, Text (*question)(bool), DialogButtons buttons);
  void ToggleClearGlobals();
  void ToggleCaseSensitivity();
  bool GenerationStopOverdue() const;
  // The generation's look: the running panel instead of the buttons and kai, the controls locked.
  void ApplyGenerationLook(bool on);

  std::unique_ptr<EventPump> ownPump_;
  EventPump* pump_;
  std::unique_ptr<UserDialogs> ownDialogs_;
  UserDialogs* dialogs_;
  std::unique_ptr<QtDisplayWindow> display_;
  CalculatorSession session_;
  TransformWindowCalls* transformWindow_ = nullptr;
  bool mTolvek_ = false;
  bool lastEvalOk_ = false;
  bool generating_ = false;
  bool gprgStop_ = false;
  QElapsedTimer stopClock_;
  int busy_ = 0;
  // A generation's look, shown once events run: generations shorter than one pump interval
  // cost no relayout and no repaint.
  HeldSwitch generationLook_{[this](bool on) { ApplyGenerationLook(on); }};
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
  QPlainTextEdit* programText_ = nullptr;
  QListWidget* programList_ = nullptr;
  MessagePane* messages_ = nullptr;
  FrmMemory* memoryBrowser_ = nullptr;
  FrameKeyBoard* keyBoard_ = nullptr;
  InsertionMenuBar* insertionMenus_ = nullptr;
  ProgramFileMenu* programFiles_ = nullptr;
};

}  // namespace bromwich
