#pragma once
// TolvekForm, the transform window: the main window of the program. It shows the transform
// document (N, T, γ0, the Hanning switch, the data source and the result) in its labels,
// generates the sample data through the run service, inverts them, plots data and result in Scrn
// and shows the result text.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "qt/user_dialogs.h"
#include "qt/window_links.h"
#include "service/run_service.h"
#include "transform/core/status_sink.h"
#include "transform/core/transform_document.h"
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

class AtTimesDialog;
class ColorSample;
class PlotCanvas;
class PlotTools;
class ResultFrame;
class StateLabel;
class SweepDialog;

class TolvekForm : public QMainWindow,
                   public TransformWindowCalls,
                   public StatusSink,
                   private ResultFileWindow {
  Q_OBJECT

 public:
  // Creates the one calculator window (hidden); the window is its owner until it closes.
  using CalculatorFactory = std::function<std::unique_ptr<CalculatorWindowCalls>()>;

  // The service runs the programs; the document holds what the window shows; dialogs answers
  // the message boxes (null: the real boxes).
  TolvekForm(RunService& service, TransformDocument& document,
             const CalculatorFactory& makeCalculator, UserDialogs* dialogs = nullptr,
             QWidget* parent = nullptr);
  ~TolvekForm() override;

  // What the calculator window calls by name.
  bool ASetLapOpValur(double& re, double& im) override;
  bool TolvekDataSet(const GenerationPrelude& prelude = {},
                     std::function<void(bool generated)> done = {}) override;
  void ZOrder() override;

  // The status line.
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
  // "時刻指定計算": the dialog of values at chosen times.
  AtTimesDialog& AtTimes();
  // "パラメータ掃引": the dialog of a sweep over one of the program's variables
  // (tolvek_form_sweep.cpp).
  SweepDialog& Sweep();

  void RunInverseTransform();
  void DrawSampleData(int n);
  void DrawResult(int n);

  // The data, result and program files (tolvek_form_files.cpp).
  void ReadLapData();
  // Says "データがありません" and does nothing before any samples were generated or read.
  void WriteDataAndResult();
  void ProgramReadAndRun();
  void ProgRamWriteWhichUsed();
  ResultFileActions& Files() const { return *files_; }

  const TransformParams& Params() const { return document_.Params(); }
  const Channels& ChannelData() const { return document_.ChannelValues(); }
  TransformDocument& Document() const { return document_; }
  double PointRadius() const { return pointRadius_; }
  double ResultScale() const { return resultScale_; }
  PlotCanvas& Scrn() const { return *scrn_; }
  // The menu "表示", the titles and the comparison curves (tolvek_form_view.cpp).
  PlotTools& Tools() const { return *plotTools_; }
  // The name for the legend and the title line: the data file's name for data read from a file,
  // else the program's file or sample (empty when it has none).
  std::string ProgramName() const;
  // "初期状態に戻す": N, T, γ0, the Hanning switch, the size and the folders as at the design's
  // start; nothing of them kept any more (tolvek_form_settings.cpp).
  void ResetToDesignStart();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  QWidget* CreateConditionsFrame();
  QWidget* CreateButtonsFrame();
  QWidget* CreateReadout();
  void CreateMenus();
  void CreatePlotTools();
  void CreateSweepItem();
  // What is kept between starts (tolvek_form_settings.cpp): the recent files' menu, the
  // parameters and geometry restored at start and kept at the end, the way back to the design's
  // start, and the question before ending with a changed program.
  void CreateSettingsItems();
  void ShowRecentFiles();
  void RestoreSettings();
  void KeepSettings();
  bool ConfirmClose();
  void CreateResultFrame();
  void ConnectControls();
  void ConnectFileActions();
  void Load();

  // The captions and the buttons that follow the document.
  void ShowDocument(DocumentChange change);
  void ShowAllOfDocument();
  void WordNumberChanged();
  void OpenWordList();
  void OpenParameterBox(QLineEdit& box, StateLabel& label);
  void ParameterBoxKey(QLineEdit& box, StateLabel& label, int key);
  void CloseParameterBox(QLineEdit& box);
  void HandleResultLb();
  void HandleDataSourceLb();

  // What the generation on the worker shows: its status and running state; its end.
  void ShowDelta(const DisplayDelta& delta);
  void SetMainRunning(bool running);
  bool SamplesThere();
  void EndGeneration(GenerationOutcome outcome, const Channels& channels,
                     const std::function<void(bool)>& done);
  void SetKeyPreview(bool on);
  bool PlotGate(const QString& plot);
  void FillResultText();
  // The check (tolvek_form_check.cpp): the automatic inversion at every plotted t on the worker,
  // drawn as a second curve; the largest difference in the status line.
  void StartCheck();
  void ShowCheck(const AutomaticResult& result, const std::vector<FftError>& fft);
  void UpdateCheckAvailability();
  void PointerMoved(double x, double y);
  void CopyReadout();

  RunService& service_;
  TransformDocument& document_;
  std::unique_ptr<UserDialogs> ownedDialogs_;
  UserDialogs* dialogs_ = nullptr;
  CalculatorWindowCalls* calculator_ = nullptr;
  std::unique_ptr<CalculatorWindowCalls> ownedCalculator_;
  // The window is disabled once a generation has lasted a moment: short ones leave it as it is.
  QTimer runningLook_;
  bool calculatorShown_ = false;
  bool keyPreview_ = false;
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
  QCheckBox* verifyCheck_ = nullptr;  // "検算": the check curve after each inversion
  ColorSample* checkSample_ = nullptr;
  QLabel* checkLb_ = nullptr;        // the check value at the nearest point
  std::vector<double> checkValues_;  // f_check at tₙ, n = 1 … N−1 (NaN: no value)
  std::array<ColorSample*, 3> colorSample_{};
  QLabel* posX_ = nullptr;
  QLabel* posY_ = nullptr;
  QLabel* nearestLb_ = nullptr;  // the computed point nearest to the pointer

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
  QMenu* menueRecent_ = nullptr;
  QAction* menueDefaults_ = nullptr;
  QAction* menueSavePng_ = nullptr;
  QAction* menueSaveSvg_ = nullptr;
  QAction* menueSavePdf_ = nullptr;
  QAction* menueCopyPlot_ = nullptr;
  QAction* menueExportCsv_ = nullptr;
  QAction* menueMathemat_ = nullptr;
  QAction* menueMathematRun_ = nullptr;
  QAction* menueProgramRead_ = nullptr;
  QAction* menueProgramWrite_ = nullptr;
  QAction* menueAtTimes_ = nullptr;

  PlotTools* plotTools_ = nullptr;
  ResultFrame* frame3_ = nullptr;
  AtTimesDialog* atTimes_ = nullptr;
  SweepDialog* sweep_ = nullptr;
  std::unique_ptr<ResultFileActions> files_;

  // ResultFileWindow (tolvek_form_files.cpp)
  QWidget* DialogParent() override { return this; }
  TransformDocument& WindowDocument() override { return document_; }
  const Text& ProgramText() const override { return service_.ProgramText(); }
  void ClearScreen() override;
  void InvertAndPlot() override { RunInverseTransform(); }
  CalculatorWindowCalls& CalculatorWindow() override { return *calculator_; }
  void OpenCalculatorWindow() override { OpenCalculator(); }
  void OpenModal(QWidget& child) override { ChiledFormOpen(child); }
  const PlotCanvas& Plot() const override { return *scrn_; }
  std::span<const double> CheckValues() const override { return checkValues_; }
};

}  // namespace bromwich
