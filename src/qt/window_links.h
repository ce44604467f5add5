#pragma once
// What the two windows ask of each other by name. The transform window implements
// TransformWindowCalls for the calculator; the calculator window implements CalculatorWindowCalls
// for the transform window. Each window holds only the other's interface, so each is tested
// with a fake of the other.

#include "language/text/text.h"

namespace bromwich {

class CalculatorSession;
class EventPump;

class TransformWindowCalls {
 public:
  virtual ~TransformWindowCalls() = default;
  // Sets the Laplace variable p = re + j·im on the immediate page; true when it was set.
  virtual bool ASetLapOpValur(double& re, double& im) = 0;
  // Generates the sample data from the program, inverts and plots them; true on success.
  virtual bool TolvekDataSet() = 0;
  // Brings the transform window to the front.
  virtual void ZOrder() = 0;
};

class CalculatorWindowCalls {
 public:
  virtual ~CalculatorWindowCalls() = default;
  // Hands the owning transform window over (sets mTolvek).
  virtual void TolvekCliant(TransformWindowCalls* owner) = 0;
  // The session whose program and interpreter both windows use.
  virtual CalculatorSession& Session() = 0;
  // The stop request GPrgStopFlg (the Stop button).
  virtual bool GPrgStopFlg() const = 0;
  virtual void ClearGPrgStopFlg() = 0;
  // The progress meter CalProcMeter: initialise with the maximum, then the current position.
  virtual void CalProcMeter(double value, bool initialise) = 0;
  // Running state: PrgRningBox shown and ProgramButtons and kai hidden, or back.
  virtual void SetRunning(bool running) = 0;
  // True while a program of this window runs or a message waits: the interpreter is in use, so
  // nothing else may run, set variables or replace the program.
  virtual bool Busy() const = 0;
  // Lets pending events run (through the one event pump).
  virtual void ProcessEvents() = 0;
  // The one event pump, if events run through one (null: they run at every ProcessEvents).
  virtual EventPump* Pump() { return nullptr; }
  virtual void ShowCalculator() = 0;
  virtual void HideCalculator() = 0;
  // Puts a program into the editor (and so into the session).
  virtual void LoadProgramText(const Text& program) = 0;
};

}  // namespace bromwich
