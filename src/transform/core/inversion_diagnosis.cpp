/*
 * Explains why the de Hoog and Talbot results at one time could not be accepted, and picks the
 * value and error to report all the same. DiagnoseDisagreement takes the best valid value, then
 * tries the causes in a fixed order: broken conjugate symmetry, failed evaluations, a singularity
 * right of sigma, and last what the convergence of the rungs shows. The first cause that fits is
 * recorded through Blame with its text and suggestion. The symmetry and singularity tests run the
 * program again; the others only read the rungs.
 */
#include "transform/core/inversion_diagnosis.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "transform/core/dehoog_inversion.h"

namespace bromwich {

namespace {

using Complex = std::complex<double>;

// Terms this many times larger than the value: F grows left of σ.
constexpr double kGrowthRatio = 1e6;

// A negative imaginary part brings its own sign: (1, −2) gives "1-2j", (1, 2) gives "1+2j".
std::string PointText(ComplexValue p) {
  return ShortNumber(p.re) + (p.im < 0 ? "" : "+") + ShortNumber(p.im) + "j";
}

const char* MethodName(bool dehoog) { return dehoog ? "de Hoog" : "Talbot"; }

// Infinite when either value is invalid, so a failed method never counts as agreeing within a
// finite band.
double Gap(const MethodValue& a, const MethodValue& b) {
  return a.Valid() && b.Valid() ? std::fabs(a.f - b.f) : INFINITY;
}

const MethodValue* FirstFailure(const std::vector<MethodValue>& values) {
  for (const MethodValue& v : values) {
    if (!v.Valid()) return &v;
  }
  return nullptr;
}

void Blame(CheckedValue& value, DoubtCause cause, std::string text, std::string suggestion) {
  value.cause = cause;
  value.causeText = std::move(text);
  value.suggestion = std::move(suggestion);
}

// A real f has F(p̄) = conj F(p); a branch cut across the upper half plane breaks that.
bool ConjugateSymmetric(SampleProgram& program, double t, double sigma, const StopPredicate& stop,
                        Complex& where) {
  where = Complex(sigma + 1 / t, std::numbers::pi / (2 * t));
  Complex upper, lower;
  if (EvaluateLaplace(program, where, stop, upper) != EvaluationFailure::None ||
      EvaluateLaplace(program, std::conj(where), stop, lower) != EvaluationFailure::None) {
    // Passing here lets the caller go on to the tests for failures and convergence instead of
    // blaming a branch cut without evidence.
    return true;  // untested
  }
  // The tolerance is relative, 5e-8 for |F| = 5; the tiny constant keeps it above zero where F
  // vanishes.
  return std::abs(lower - std::conj(upper)) <= 1e-8 * std::abs(upper) + 1e-300;
}

// de Hoog and Talbot further right; true with their common value when they agree there.
bool AgreeFurtherRight(SampleProgram& program, double t, double band,
                       const AutomaticOptions& options, double& sigma, double& f) {
  // With options.sigma = 1 and t = 2 the new line is at 6. The shift shrinks with t, so
  // e^(sigma·t) grows by the same factor e^10 at every time.
  sigma = options.sigma + 10 / t;
  const MethodValue d = DeHoogAt(program, t, kDefaultDeHoogTerms, sigma, options.stop);
  const MethodValue c = TalbotAt(program, t, options.talbotNodes, sigma, options.stop);
  f = d.f;
  // The values must be close and their joint rounding must fit the band too, or the agreement
  // could be chance.
  return Gap(d, c) <= band && d.rounding + c.rounding <= band;
}

std::string FailureText(const MethodValue& v, bool dehoog) {
  const std::string where = std::string(" at p = ") + PointText(v.failedP) + " (" +
                            MethodName(dehoog) + " point " + std::to_string(v.failedNode) + ")";
  return v.failure == EvaluationFailure::NotFinite ? "F(p) or the sum left the doubles" + where
                                                   : "the program failed" + where;
}

// Needs at least one failed value in the rungs, as c is read without a test. A de Hoog failure
// takes precedence; only when Talbot alone left the doubles is growth left of sigma blamed, while
// other failures are put down to the program.
void DiagnoseFailure(CheckedValue& value, const MethodRungs& rungs) {
  const MethodValue* d = FirstFailure(rungs.dehoog);
  const MethodValue* c = d ? d : FirstFailure(rungs.talbot);
  if (!d && c->failure == EvaluationFailure::NotFinite) {
    Blame(value, DoubtCause::GrowsLeft,
          "Talbot's sum left the doubles at p = " + PointText(c->failedP) +
              ": F grows left of sigma, as a delay Exp(-a*p) does; f may jump or be delayed",
          "use the FFT road (bromwich-cli invert) for delays and jumps");
    return;
  }
  Blame(value, DoubtCause::ProgramFailed, FailureText(*c, d != nullptr),
        "check the program at that p (bromwich-cli run --p RE,IM); a program that fails only left "
        "of sigma, as Exp(-p) overflows there, suits the FFT road (bromwich-cli invert)");
}

// The causes that the rungs themselves show, in order of evidence.
void DiagnoseConvergence(CheckedValue& value, const MethodRungs& rungs, double band) {
  // Reached only when every rung is valid, and needs both lists filled. Front and back are
  // compared to see whether a method still moves as its term or node count changes.
  const MethodValue &d0 = rungs.dehoog.front(), &d1 = rungs.dehoog.back();
  const MethodValue &c0 = rungs.talbot.front(), &c1 = rungs.talbot.back();
  // The band is the floor, so a value near 0 does not make ordinary rounding look like growth.
  // With |f| = 2 and a smaller band, Talbot's rounding must exceed 2e6.
  const double scale = std::max(band, std::fabs(d1.f));
  if (c1.rounding > kGrowthRatio * scale) {
    Blame(value, DoubtCause::GrowsLeft,
          "F grows left of sigma (Talbot's rounding alone is " + ShortNumber(c1.rounding) +
              "), as a delay Exp(-a*p) does: f may jump or be delayed near t",
          "use the FFT road (bromwich-cli invert) for delays and jumps");
  } else if (Gap(d1, c1) <= d1.error + c1.rounding) {
    // Tested after growth, because a huge Talbot rounding would satisfy this comparison for almost
    // any gap.
    Blame(value, DoubtCause::Rounding,
          "the methods agree only to their rounding (" + ShortNumber(d1.error + c1.rounding) +
              "), which e^(sigma*t) magnifies",
          "a smaller --sigma, if F has no singularity right of it");
  } else if (Gap(d0, d1) > band) {
    Blame(value, DoubtCause::JumpNear,
          "de Hoog changes by " + ShortNumber(Gap(d0, d1)) + " from " +
              std::to_string(d0.evaluations) + " to " + std::to_string(d1.evaluations) +
              " terms: f jumps or has a delay near t, or oscillates faster than its terms reach",
          "use the FFT road (bromwich-cli invert) for jumps, a t away from the jump, or a "
          "larger --M for oscillations");
  } else if (Gap(c0, c1) > band) {
    Blame(value, DoubtCause::Oscillation,
          "Talbot changes by " + ShortNumber(Gap(c0, c1)) + " from " +
              std::to_string(c0.evaluations) + " to " + std::to_string(c1.evaluations) +
              " nodes: f oscillates beyond its nodes (a pole at +-jw needs M above about 2.2*w*t)",
          "trust the de Hoog value with care, or use a larger --M or the FFT road");
  } else {
    Blame(value, DoubtCause::MethodsDisagree,
          "de Hoog and Talbot each converge, to values " + ShortNumber(Gap(d1, c1)) + " apart",
          "a larger --sigma if F may have a singularity right of it; check F for branch cuts");
  }
}

}  // namespace

// Formats with six significant digits and, through to_chars, with "." as decimal point whatever
// the locale: 3.14159265 becomes 3.14159. The longest such result, with sign and exponent, is well
// within the buffer.
std::string ShortNumber(double x) {
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
  return std::string(buffer, end.ptr);
}

// Takes the valid value with the smallest error, the earlier one on a tie; null when none is
// valid. The pointer refers into the vector given and lives no longer than it.
const MethodValue* BestOf(const std::vector<MethodValue>& values) {
  const MethodValue* best = nullptr;
  for (const MethodValue& v : values) {
    if (v.Valid() && (!best || v.error < best->error)) best = &v;
  }
  return best;
}

CheckedValue DiagnoseDisagreement(SampleProgram& program, const MethodRungs& rungs, double band,
                                  const AutomaticOptions& options) {
  CheckedValue value;
  value.t = rungs.t;
  value.status = AutomaticStatus::Uncertain;
  const MethodValue* d = BestOf(rungs.dehoog);
  const MethodValue* c = BestOf(rungs.talbot);
  const MethodValue* best = d ? d : c;  // Talbot alone estimates only its rounding
  if (!best) {
    value.status = AutomaticStatus::NoValue;
    value.f = value.error = NAN;
    DiagnoseFailure(value, rungs);
    return value;
  }
  value.f = best->f;
  value.method = MethodName(best == d);
  Complex where;
  double sigma = 0, f = 0;
  // Comes first because a cut across the contours spoils both methods, which makes the later
  // comparisons between them meaningless.
  if (!ConjugateSymmetric(program, rungs.t, options.sigma, options.stop, where)) {
    Blame(value, DoubtCause::NotAnalytic,
          "F(conj p) is not conj F(p) at p = " + PointText({where.real(), where.imag()}) +
              ": a branch cut crosses the contours (or f is not real)",
          "write F analytic right of its singularities: 1/Sqrt(p) for Sqrt(1/p), -Log(p) for "
          "Log(1/p) (docs/language.md, branch cuts)");
  } else if (FirstFailure(rungs.dehoog) || FirstFailure(rungs.talbot)) {
    DiagnoseFailure(value, rungs);
  } else if (AgreeFurtherRight(program, rungs.t, band, options, sigma, f) &&
             std::fabs(f - value.f) > band) {
    // The value moves to the one found further right, and the distance moved becomes its error:
    // from 1.0 to 1.5 gives 0.5.
    value.error = std::fabs(f - value.f);
    value.f = f;
    Blame(value, DoubtCause::Singularity,
          "F has a singularity right of sigma = " + ShortNumber(options.sigma) +
              ": with sigma = " + ShortNumber(sigma) + " both methods give " + ShortNumber(f),
          "give --sigma right of every singularity of F (gamma0 = sigma*T for invert)");
  } else {
    DiagnoseConvergence(value, rungs, band);
  }
  // A Talbot sum that fails or grows is no evidence against de Hoog.
  const bool discredited =
      value.cause == DoubtCause::GrowsLeft || value.cause == DoubtCause::ProgramFailed;
  // The error only grows here. A shift of 0.5, an own estimate of 0.01 and methods 0.2 apart give
  // 0.5; the gap is left out when Talbot is discredited.
  value.error =
      std::max({value.error, best->error, d && c && !discredited ? std::fabs(d->f - c->f) : 0.0});
  return value;
}

}  // namespace bromwich
