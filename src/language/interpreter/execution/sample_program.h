#pragma once
// The user's program as a function of the Laplace variable: what the sample generation and the
// Talbot inversion evaluate. The calculator session gives one that runs the editor's program.

#include "language/text/complex_value.h"

namespace bromwich {

// The program that computes F(p), seen from the generation.
class SampleProgram {
 public:
  virtual ~SampleProgram() = default;
  // Sets the global variable p = re + j·im as the immediate statement of
  // LaplaceVariableStatement gives it (each part rounded to its 15-digit text); false when p
  // cannot be set.
  virtual bool SetP(double re, double im) = 0;
  // Runs the program (run driver, variables not cleared first); false on an analysis or
  // run-time error, else true with F(p) in value.
  virtual bool Run(ComplexValue& value) = 0;
};

}  // namespace bromwich
