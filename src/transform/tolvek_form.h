#pragma once
// TolvekForm, the transform window: the main window of the program. It holds N, T, γ0 and the
// Hanning switch in its labels, generates the sample data through the calculator window's
// session, inverts them, plots data and result in Scrn and shows the result text.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "qt/held_switch.h"
#include "qt/user_dialogs.h"
#include "qt/window_links.h"
#include "transform/core/status_sink.h"
#include "transform/core/transform_params.h"
#include "transform/result_file_actions.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QPlainTextEdit;

namespace bromwich {

class ColorSample;
class PlotCanvas;
class ResultFrame;
class StateLabel;

class TolvekForm : public QMainWindow,
                   public TransformWindowCalls,
                   public StatusSink,
                   private ResultFileWindow {
  Q_OBJECT

 public:
  // Creates the one calculator window (hidden); the window is its owner until it closes.
  using CalculatorFactory = std::function<std::unique_ptr<CalculatorWindowCalls>()>;

  // dialogs answers the message boxes (null: the real boxes).
  explicit TolvekForm(const CalculatorFactory& makeCalculator, UserDialogs* dialogs = nullptr,
                      QWidget* parent = nullptr);
  ~TolvekForm() override;

  // What the calculator window calls by name.
  bool ASetLapOpValur(double& re, double& im) override;
  bool TolvekDataSet() override;
  void ZOrder() override;

  // The status line; lets pending events run so that it is painted during long work.
  void ShowStatus(TextView text) override;

  // Index 10 hands the key to TendText, 11 to GanmaText (13 is Enter); others do nothing.
  void KeyPress(int index, int& key);
  void PauseBecouseError();
  void InitGlobalConstants();
  void ChiledFormOpen(QWidget& child);
  void ChiledFormOpen0(QWidget& child);
  void ChiledFormClose(QWidget& child);
  // Makes c the calculator window used from now on (the created one stays owned here).
  void SetEngine(CalculatorWindowCalls& c);
  void OpenCalculator();

  void ReadParameterLabels();
  void RunInverseTransform();
  void DrawSampleData(int n);
  void DrawResult(int n);
  void SetPanelsAvailable(bool available);

  // The data, result and program files (tolvek_form_files.cpp).
  void ReadLapData();
  void WriteDataAndResult();
  void ProgramReadAndRun();
  void ProgRamWriteWhichUsed();
  ResultFileActions& Files() const { return *files_; }

  const TransformParams& Params() const { return params_; }
  const Channels& ChannelData() const { return channels_; }
  double PointRadius() const { return pointRadius_; }
  double ResultScale() const { return resultScale_; }
  PlotCanvas& Scrn() const { return *scrn_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  QWidget* CreateConditionsFrame();
  QWidget* CreateButtonsFrame();
  QWidget* CreateReadout();
  void CreateMenus();
  void CreateResultFrame();
  void ConnectControls();
  void ConnectFileActions();
  void Load();

  void WordNumberChanged(const QString& caption);
  void ParameterChanged();
  void OpenWordList();
  void OpenParameterBox(QLineEdit& box, StateLabel& label);
  void ParameterBoxKey(QLineEdit& box, StateLabel& label, int key);
  void HandleResultLb(const QString& caption);
  void HandleDataSourceLb(const QString& caption);

  void SetMainRunning(bool running);
  void SetKeyPreview(bool on);
  bool PlotGate(const QString& plot);
  void FillResultText();
  void PointerMoved(double x, double y);
  void CopyReadout();

  std::unique_ptr<UserDialogs> ownedDialogs_;
  UserDialogs* dialogs_ = nullptr;
  CalculatorWindowCalls* calculator_ = nullptr;
  std::unique_ptr<CalculatorWindowCalls> ownedCalculator_;
  // The window disabled during a generation, the panels hidden during a plot: put on the screen
  // when events run (see HeldSwitch).
  HeldSwitch mainDisabled_{[this](bool on) { setEnabled(!on); }};
  HeldSwitch panelsHidden_{[this](bool on) { SetPanelsAvailable(!on); }};
  bool calculatorShown_ = false;
  bool keyPreview_ = false;
  TransformParams params_;
  Channels channels_{};
  int halfCount_ = 0;
  double pointRadius_ = 0.0;
  double resultScale_ = 1.0;
  double pi_ = 0.0;
  QString crLf_;
  QString floatCaption_;

  QLabel* statusBar_ = nullptr;
  PlotCanvas* scrn_ = nullptr;
  QLabel* floatLb_ = nullptr;
  QFrame* buttonsFrame_ = nullptr;
  QFrame* conditionsFrame_ = nullptr;
  StateLabel* wordNumberLb_ = nullptr;
  StateLabel* tendLb_ = nullptr;
  StateLabel* ganmaLb_ = nullptr;
  StateLabel* cosinTableLb_ = nullptr;
  StateLabel* resultLb_ = nullptr;
  StateLabel* dataSourceLb_ = nullptr;
  StateLabel* nowDispLb_ = nullptr;
  QListWidget* wrdList_ = nullptr;
  QLineEdit* ganmaText_ = nullptr;
  QLineEdit* tendText_ = nullptr;
  QCheckBox* haningCheck_ = nullptr;
  std::array<ColorSample*, 3> colorSample_{};
  QLabel* posX_ = nullptr;
  QLabel* posY_ = nullptr;

  QPushButton* buttonCallPfunction_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* buttonExeTolvek_ = nullptr;
  QPushButton* buttonClearScreen_ = nullptr;
  QPushButton* buttonDrawLapData_ = nullptr;
  QPushButton* buttonDrawResult_ = nullptr;
  QPushButton* buttonDataRead_ = nullptr;
  QPushButton* buttonResultWrite_ = nullptr;

  QMenu* fileMenues_ = nullptr;
  QMenu* dataMenues_ = nullptr;
  QAction* menueReadLapData_ = nullptr;
  QAction* menueWriteResult_ = nullptr;
  QAction* menueResultMemo_ = nullptr;
  QAction* menueEnd_ = nullptr;
  QAction* menueMathemat_ = nullptr;
  QAction* menueMathematRun_ = nullptr;
  QAction* menueProgramRead_ = nullptr;
  QAction* menueProgramWrite_ = nullptr;

  ResultFrame* frame3_ = nullptr;
  std::unique_ptr<ResultFileActions> files_;

  // ResultFileWindow (tolvek_form_files.cpp)
  QWidget* DialogParent() override { return this; }
  QString FormCaptionText(FormCaption label) const override;
  void SetFormCaption(FormCaption label, const QString& caption) override;
  TransformParams& RefreshedParameters() override;
  Channels& ChannelValues() override { return channels_; }
  void ClearScreen() override;
  void InvertAndPlot() override { RunInverseTransform(); }
  CalculatorWindowCalls& CalculatorWindow() override { return *calculator_; }
  void OpenCalculatorWindow() override { OpenCalculator(); }
  void OpenModal(QWidget& child) override { ChiledFormOpen(child); }
  StateLabel& CaptionLabel(FormCaption label) const;
};

}  // namespace bromwich
