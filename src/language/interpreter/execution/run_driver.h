#pragma once
// The single entry through which a program runs: analysis when the text has changed, the run of
// the Main page, and the outcome in the result label.

#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

// Analyses `program` when ProgramAnalysed is false (erasing every variable first when
// clearFirst), runs the Main page and writes the status texts into the result label: "Now
// Analising", "Code Error<pages>", "Now Executing", "Result=<value>" or "End of Analize Page
// Number=<pages>". True only when the program was analysed and Main ran without failure; re and
// im then hold Main's value. A request while a run is in progress is refused (false, nothing
// changes).
bool RunDriver(InterpreterContext& context, const Text& program, double& re, double& im,
               bool clearFirst);

// Erases the global variables and the variables of every page and clears ProgramAnalysed.
void ClearAllMemories(InterpreterContext& context);

// True while RunDriver is running.
bool RunInProgress(const InterpreterContext& context);

}  // namespace bromwich
