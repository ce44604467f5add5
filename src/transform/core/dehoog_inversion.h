#pragma once
// de Hoog, Knight & Stokes (1982), "An improved method for numerical inversion of Laplace
// transforms", SIAM J. Sci. Stat. Comput. 3: the Fourier series of f on a Bromwich line
//   f(t) ≈ (e^{γt}/T)·Re[ ½F(γ) + Σₖ₌₁ F(γ + jkπ/T)·zᵏ ],  z = e^{jπt/T},  0 < t < 2T,
// summed as the continued fraction that the quotient-difference algorithm builds from its first
// 2M + 1 terms, with the improved remainder of its tail. Here T = 2t (so z = j) and
// γ = σ − ln(kDeHoogDiscretisation)/(2T), which keeps the aliased copies f(t + 2kT)·e^{−2kγT}
// below that share of e^{σt}.

#include "transform/core/laplace_evaluation.h"

namespace bromwich {

inline constexpr int kDefaultDeHoogTerms = 16;  // M: 2M + 1 evaluations per time
inline constexpr int kMinDeHoogTerms = 4;
inline constexpr int kMaxDeHoogTerms = 40;
inline constexpr double kDeHoogDiscretisation = 1e-13;

// f(t) (t > 0) with M terms (kMinDeHoogTerms … kMaxDeHoogTerms) on the line right of σ. Its
// error estimate is the change between the last two approximants of the continued fraction,
// plus the rounding of the terms magnified by e^{γt}/T.
MethodValue DeHoogAt(SampleProgram& program, double t, int terms, double sigma,
                     const StopPredicate& stop);

}  // namespace bromwich
