/*
 * Makes captions from numbers and results and passes them to the text setters that a concrete
 * display implements. Appending 3 to the list entry "A" rewrites it as "A:3".
 */
#include "language/interpreter/execution/display_window.h"

#include "language/text/number_text.h"

namespace bromwich {

void DisplayWindow::SetKaiResult(ComplexValue value, bool single) {
  SetKai(U"Result=" + ComplexToText(value, single));
}

void DisplayWindow::AppendToProgramListEntry(int index, long long number) {
  SetProgramListEntry(index, ProgramListEntry(index) + U":" + DecimalText(number));
}

void DisplayWindow::SetPGLbNumber(long long number) { SetPGLb(DecimalText(number)); }

void DisplayWindow::SetPCLbNumber(long long number) { SetPCLb(DecimalText(number)); }

}  // namespace bromwich
