#pragma once
// A reference f(t) typed as an expression of t ("exp(-t)"), evaluated by the calculation
// language on an interpreter of its own: the program's variables and globals stay untouched.

#include <span>
#include <string>
#include <vector>

namespace bromwich {

struct ReferenceValues {
  std::vector<double> f;  // the real part at each t; NaN where the expression failed there
  std::size_t failures = 0;
};

// The expression's value at every t (the global t set exactly before each evaluation).
ReferenceValues EvaluateReference(const std::string& expression, std::span<const double> t);

}  // namespace bromwich
