// TolvekForm: the data/result file, reading data through the import wizard and the program
// files, wired to their menus and buttons.
#include <QAction>
#include <QPushButton>

#include "import/import_wizard.h"
#include "qt/qt_text.h"
#include "transform/at_times_dialog.h"
#include "transform/plot_canvas.h"
#include "transform/result_frame.h"
#include "transform/tolvek_form.h"

namespace bromwich {

void TolvekForm::ConnectFileActions() {
  ResultFileWindow& self = *this;
  files_ = std::make_unique<ResultFileActions>(self, *dialogs_);
  connect(menueReadLapData_, &QAction::triggered, this, [this] { ReadLapData(); });
  connect(menueWriteResult_, &QAction::triggered, this, [this] { WriteDataAndResult(); });
  connect(menueProgramRead_, &QAction::triggered, this, [this] { ProgramReadAndRun(); });
  connect(menueProgramWrite_, &QAction::triggered, this, [this] { ProgRamWriteWhichUsed(); });
  connect(menueSavePng_, &QAction::triggered, this, [this] { files_->SavePlot(PlotFormat::Png); });
  connect(menueSaveSvg_, &QAction::triggered, this, [this] { files_->SavePlot(PlotFormat::Svg); });
  connect(menueSavePdf_, &QAction::triggered, this, [this] { files_->SavePlot(PlotFormat::Pdf); });
  connect(menueCopyPlot_, &QAction::triggered, this, [this] { CopyPlotImage(*scrn_); });
  connect(menueExportCsv_, &QAction::triggered, this, [this] { files_->ExportCsv(); });
  connect(menueAtTimes_, &QAction::triggered, this, [this] {
    AtTimes().show();
    AtTimes().raise();
  });
  connect(buttonDataRead_, &QPushButton::clicked, this, [this] { ReadLapData(); });
  // The button saves whenever there are data, even while the menu item waits for a result.
  connect(buttonResultWrite_, &QPushButton::clicked, this, [this] { WriteDataAndResult(); });
  frame3_->Command3().setEnabled(true);
  connect(&frame3_->Command3(), &QPushButton::clicked, this, [this] { WriteDataAndResult(); });
}

void TolvekForm::ReadLapData() { files_->ReadLapData(); }
void TolvekForm::WriteDataAndResult() {
  if (SamplesThere()) files_->WriteDataAndResult();
}

// Before any samples were generated or read, inverting or saving them would show or write
// zeros as if they were a result.
bool TolvekForm::SamplesThere() {
  if (document_.HasSamples()) return true;
  ShowStatus(kStatusNoSamples);
  return false;
}
void TolvekForm::ProgramReadAndRun() { files_->ProgramReadAndRun(); }
void TolvekForm::ProgRamWriteWhichUsed() { files_->ProgRamWriteWhichUsed(); }

void TolvekForm::ClearScreen() { scrn_->ClearPicture(); }

}  // namespace bromwich
