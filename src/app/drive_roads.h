#pragma once
// Roads the GUI executable can be told to drive by itself, for the screenshots of the README and
// for tests of the whole process: the windows as a user works them.

#include <QString>

namespace bromwich {

class FrmCplCal;
class TolvekForm;

// --screenshots DIR: "作成" opens the calculator with the step-function sample, a test run,
// "Tolvek実行" generates, inverts and plots, the pointer at t = T/2; both windows are saved as
// PNG files in DIR (made where it is missing). Then the result is kept, inverted again with
// N = 512 and compared with exp(−t) (the window and the comparison curves' panel saved), and the
// jump zoomed into (saved); then the main window is closed. Returns why a screenshot could not be
// written, or an empty text.
QString DriveScreenshotRoad(TolvekForm& window, FrmCplCal& calculator, const QString& dir);

// --close-during ROAD: an endless program started as ROAD ("test-run", "generation", or
// "message": a run that waits in its error message), then the main window closed as its close box
// does. The process must end on its own.
bool DriveCloseDuring(TolvekForm& window, FrmCplCal& calculator, const QString& road);

}  // namespace bromwich
