#pragma once
// The transform window's files: the data/result file written with WriteDataAndResult, sample
// data read back through the import wizard with ReadLapData (then inverted and plotted), and the
// calculator's program read with ProgramReadAndRun and written with ProgRamWriteWhichUsed. The
// window keeps its current data and program file names and its directory memories here.

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/dialog_directories.h"
#include "language/text/text.h"
#include "qt/file_dialogs.h"
#include "qt/user_dialogs.h"
#include "transform/core/transform_params.h"
#include "transform/plot_export.h"

class QWidget;

namespace bromwich {

class CalculatorWindowCalls;
class PlotCanvas;
class ReadFileWisard;
class TransformDocument;

// What the file actions need of the transform window.
class ResultFileWindow {
 public:
  virtual ~ResultFileWindow() = default;
  virtual QWidget* DialogParent() = 0;
  virtual void ShowStatus(TextView text) = 0;
  // The parameters, channels and states that the window shows.
  virtual TransformDocument& WindowDocument() = 0;
  // The calculator's program, as the editor holds it.
  virtual const Text& ProgramText() const = 0;
  virtual void ClearScreen() = 0;
  virtual void InvertAndPlot() = 0;  // RunInverseTransform
  virtual CalculatorWindowCalls& CalculatorWindow() = 0;
  virtual void OpenCalculatorWindow() = 0;     // OpenCalculator
  virtual void OpenModal(QWidget& child) = 0;  // ChiledFormOpen: returns once it is closed
  virtual const PlotCanvas& Plot() const = 0;
  // The check values f_check at tₙ, n = 1 … N−1, or none.
  virtual std::span<const double> CheckValues() const = 0;
};

class ResultFileActions {
 public:
  // The wizard is created here as a child of the window's dialog parent.
  ResultFileActions(ResultFileWindow& window, UserDialogs& dialogs);

  // The open and save dialogs (null: the real ones).
  void SetFileDialogs(FileDialogs* files);

  void WriteDataAndResult();
  // The plot as PNG, SVG or PDF, through the save dialog.
  void SavePlot(PlotFormat format);
  // The data and the result as the CSV of `bromwich-cli invert --csv` (with the check's columns
  // when a check is shown), through the save dialog.
  void ExportCsv();
  // Any CSV text (a sweep's family) written where the user chooses.
  void ExportCsvText(const std::string& csv);
  // With a path (a recent file): that file, without the open dialog.
  void ReadLapData(const std::optional<Text>& path = std::nullopt);
  void ProgramReadAndRun(const std::optional<Text>& path = std::nullopt);
  void ProgRamWriteWhichUsed();

  // The question for γ0 when the file is the CSV of `invert --csv`, which holds none: the text
  // typed, or none when cancelled (null: the real input box).
  using GanmaQuestion = std::function<std::optional<QString>(QWidget* parent, double current)>;
  void SetGanmaQuestion(GanmaQuestion question) { ganmaQuestion_ = std::move(question); }

  ReadFileWisard& Wizard() const { return *wizard_; }
  DialogDirectories& Directories() { return directories_; }
  const Text& DataFileName() const { return dataFileName_; }
  const Text& ProgramFileName() const { return programFileName_; }

 private:
  std::optional<Text> AskOpen(std::u32string_view title, int filterIndex);
  std::optional<Text> AskSave(std::u32string_view title, int filterIndex,
                              std::u32string_view suffix);
  bool ReadWithWizard(const std::optional<Text>& path, Text& reason);
  // The samples read with the wizard's choices, or from the CLI's CSV with γ0 asked for.
  bool ReadSamples(TransformParams& params, Channels& channels, Text& reason);
  void StartRead();
  void ReadFailed(const Text& reason);

  ResultFileWindow& window_;
  UserDialogs& dialogs_;
  QtFileDialogs qtFiles_;
  FileDialogs* files_ = &qtFiles_;
  DialogDirectories directories_;
  ReadFileWisard* wizard_;
  GanmaQuestion ganmaQuestion_;
  Text dataFileName_;
  Text programFileName_;
};

}  // namespace bromwich
