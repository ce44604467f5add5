#pragma once
// F(p) from the user's program at one point of a contour, and the value of one inversion method
// at one time: what the Talbot, de Hoog and automatic inversions share.

#include <complex>
#include <functional>

#include "language/interpreter/execution/sample_program.h"
#include "language/text/complex_value.h"

namespace bromwich {

using StopPredicate = std::function<bool()>;  // polled before every evaluation; may be empty

enum class EvaluationFailure {
  None,
  Stopped,    // the stop predicate said so
  SetP,       // p could not be set to the point
  Run,        // the program failed
  NotFinite,  // its value, or the method's sum, left the doubles
};

// F(p) into value, or why not.
EvaluationFailure EvaluateLaplace(SampleProgram& program, std::complex<double> p,
                                  const StopPredicate& stop, std::complex<double>& value);

// One method at one time.
struct MethodValue {
  double f = 0;
  double error = 0;     // the method's own estimate of |f − exact|
  double rounding = 0;  // the part of error that cancellation of its terms explains
  int evaluations = 0;  // of the program
  EvaluationFailure failure = EvaluationFailure::None;
  ComplexValue failedP;  // where the program failed
  int failedNode = 0;    // the index of that point in the method's sequence
  bool Valid() const { return failure == EvaluationFailure::None; }
};

}  // namespace bromwich
