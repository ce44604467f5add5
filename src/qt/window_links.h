#pragma once
// What the two windows ask of each other by name. The transform window implements
// TransformWindowCalls for the calculator; the calculator window implements CalculatorWindowCalls
// for the transform window. Each window holds only the other's interface, so each is tested
// with a fake of the other. Both run their programs through the one run service.

#include <functional>

#include "language/text/text.h"
#include "service/run_service.h"

namespace bromwich {

class TransformWindowCalls {
 public:
  virtual ~TransformWindowCalls() = default;
  // Sets the Laplace variable p = re + j·im on the immediate page (a request of the run service,
  // run before the requests that follow it); true when it was handed over.
  virtual bool ASetLapOpValur(double& re, double& im) = 0;
  // Starts generating the sample data from the program (after `prelude`); `done` runs once they
  // have been generated, inverted and plotted (true) or the generation failed or stopped (false).
  // False, and `done` never runs, when the generation could not start.
  virtual bool TolvekDataSet(const GenerationPrelude& prelude,
                             std::function<void(bool generated)> done) = 0;
  // Brings the transform window to the front.
  virtual void ZOrder() = 0;
};

class CalculatorWindowCalls {
 public:
  virtual ~CalculatorWindowCalls() = default;
  // Hands the owning transform window over (sets mTolvek).
  virtual void TolvekCliant(TransformWindowCalls* owner) = 0;
  // True while a program runs or a message waits: the interpreter is in use, so nothing else
  // may run, set variables or replace the program.
  virtual bool Busy() const = 0;
  virtual void ShowCalculator() = 0;
  virtual void HideCalculator() = 0;
  // Puts a program into the editor (and so into the run service).
  virtual void LoadProgramText(const Text& program) = 0;
  // The program now in the editor was read or written as the file `path`.
  virtual void ProgramNamed(const Text& path) { static_cast<void>(path); }
  // Whether the program text changed since it was last read, written or chosen.
  virtual bool ProgramChanged() const { return false; }
  // The program's name for the plots: its file's name or the sample's caption; empty if none.
  virtual Text ProgramName() const { return {}; }
};

}  // namespace bromwich
