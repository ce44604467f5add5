/*
 * Sets p, runs the program and tests the result, in that order; the first step that fails is
 * returned as the cause, and value is written on success alone.
 */
#include "transform/core/laplace_evaluation.h"

#include <cmath>

namespace bromwich {

EvaluationFailure EvaluateLaplace(SampleProgram& program, std::complex<double> p,
                                  const StopPredicate& stop, std::complex<double>& value) {
  // Calling an empty std::function throws, hence the first test.
  if (stop && stop()) return EvaluationFailure::Stopped;
  if (!program.SetP(p.real(), p.imag())) return EvaluationFailure::SetP;
  ComplexValue result;
  if (!program.Run(result)) return EvaluationFailure::Run;
  if (!std::isfinite(result.re) || !std::isfinite(result.im)) return EvaluationFailure::NotFinite;
  value = {result.re, result.im};
  return EvaluationFailure::None;
}

}  // namespace bromwich
