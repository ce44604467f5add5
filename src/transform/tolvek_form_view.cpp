// TolvekForm: the plot's view, titles and comparison curves beyond the design.
#include "files/dialog_directories.h"
#include "qt/qt_text.h"
#include "transform/plot_canvas.h"
#include "transform/plot_tools.h"
#include "transform/tolvek_form.h"

namespace bromwich {

void TolvekForm::CreatePlotTools() {
  PlotTools::Hooks hooks;
  hooks.programName = [this] { return ProgramName(); };
  hooks.redrawResult = [this] {
    if (const int n = document_.Params().WordNumber; n > 0 && document_.HasResult()) {
      scrn_->ClearPicture();
      DrawResult(n);
    }
  };
  plotTools_ = new PlotTools(*this, *scrn_, document_, std::move(hooks));
}

// Data read from a file are named by the file; data from the program by the program.
std::string TolvekForm::ProgramName() const {
  if (document_.Source() == DataSource::File && files_ != nullptr) {
    Text name;
    SplitPath(files_->DataFileName(), name);
    return ToUtf8(name);
  }
  return ToUtf8(calculator_->ProgramName());
}

}  // namespace bromwich
