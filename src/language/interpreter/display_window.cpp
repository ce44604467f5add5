/*
 * Shows a complex result as text after "Result=", through SetKai.
 */
#include "language/interpreter/display_window.h"

namespace bromwich {

void DisplayWindow::SetKaiResult(ComplexValue value, bool single) {
  SetKai(U"Result=" + ComplexToText(value, single));
}

}  // namespace bromwich
