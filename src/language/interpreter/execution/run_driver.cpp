/*
 * Takes a program text to its value: analyses the pages when ProgramAnalysed is false, then
 * executes Pages[0] and shows the progress in the display window. A successful analysis leaves
 * ProgramAnalysed set, so a later run goes straight to execution until ClearAllMemories or a
 * failed analysis drops the flag.
 */
#include "language/interpreter/execution/run_driver.h"

#include <exception>

#include "language/interpreter/analysis/first_pass.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/number_text.h"

namespace bromwich {

namespace {

// The captions of every run, made once (a text of this length would be allocated each time).
const Text kNoCaption;
const Text kAnalysing = U"Now Analising";
const Text kExecuting = U"Now Executing";

// Holds the flag for the length of a scope, so it also falls when an exception leaves RunDriver; a
// flag left set would refuse each later run.
class DriverRunning {
 public:
  explicit DriverRunning(ProgramRunState& run) : run_(run) { run_.DriverRunning = true; }
  ~DriverRunning() { run_.DriverRunning = false; }
  DriverRunning(const DriverRunning&) = delete;
  DriverRunning& operator=(const DriverRunning&) = delete;

 private:
  ProgramRunState& run_;
};

}  // namespace

bool RunInProgress(const InterpreterContext& context) { return context.Run.DriverRunning; }

// Each page is erased in its own try, so a failure on one does not keep the others. Erasing also
// clears a page's analysed tables, hence ProgramAnalysed falls too.
void ClearAllMemories(InterpreterContext& context) {
  try {
    context.ImmediatePage().AEraseMemorys();
  } catch (const std::exception&) {
  }
  context.Display().ClearGlobalMemoryList();
  for (auto& page : context.Pages) {
    try {
      if (page) page->AEraseMemorys();
    } catch (const std::exception&) {
    }
  }
  context.Display().ClearPageMemoryList();
  context.ProgramAnalysed = false;
}

bool RunDriver(InterpreterContext& context, const Text& program, double& re, double& im,
               bool clearFirst) {
  if (context.Run.DriverRunning) return false;
  // Taken after the test above: a refused request must not clear the flag of the run in progress.
  DriverRunning running(context.Run);
  DisplayWindow& window = context.Display();
  window.SetLabel5Visible(false);
  window.SetKai(kNoCaption);
  if (!context.ProgramAnalysed) {
    if (clearFirst) ClearAllMemories(context);
    window.SetKai(kAnalysing);
    window.SetMessageBoxColor(192, 255, 255);
    context.ProgramAnalysed = AnalyseAllPages(context, program);
    window.SetMessageBoxColor(255, 255, 128);
  }
  const auto pages = context.PageCount();
  if (!context.ProgramAnalysed || pages == 0) {
    context.ProgramAnalysed = false;
    window.SetKai(U"Code Error" + DecimalText(pages));
    return false;
  }
  window.SetKai(kExecuting);
  // Main writes into locals, so re and im keep their old values when it fails.
  double valueRe = 0.0, valueIm = 0.0;
  bool ok = false;
  context.Pages[0]->APc02CodeExecute(valueRe, valueIm, ok);
  if (!ok) {
    window.SetKai(U"End of Analize Page Number=" + DecimalText(pages));
    return false;
  }
  re = valueRe;
  im = valueIm;
  window.SetKaiResult(ComplexValue{re, im}, context.SingleDisplay);
  return true;
}

}  // namespace bromwich
