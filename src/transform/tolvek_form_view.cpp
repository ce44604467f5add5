// TolvekForm: the plot's view, titles and comparison curves beyond the design.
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

std::string TolvekForm::ProgramName() const { return ToUtf8(calculator_->ProgramName()); }

}  // namespace bromwich
