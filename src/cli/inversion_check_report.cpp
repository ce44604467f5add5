/*
 * Checks an FFT inversion against a second computation of the same values and reports how the two
 * compare. CheckInversion computes the check values, obtains the FFT's own error estimates, has
 * both condensed into a summary and passes that to the report functions, which only format text.
 * Rows are numbered from n = 1, while the vectors start at index 0.
 */
#include "cli/inversion_check_report.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "cli/automatic_console.h"
#include "language/interpreter/evaluation/condition_tokens.h"
#include "transform/core/fft_error_estimate.h"
#include "transform/core/inversion_check.h"

namespace bromwich::cli {

namespace {

// result.ptr marks the end because to_chars writes no terminating zero. The general format drops
// trailing zeros: 0.5 stays 0.5, and 1234567 becomes 1.23457e+06.
std::string Digits6(double x) {
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

// A NaN aliasing means that part could not be estimated; the truncation then stands alone as the
// leading figure in place of Total().
std::string FftErrorText(const FftError& e) {
  const std::string truncation = "truncation " + Digits6(e.truncation);
  if (std::isnan(e.aliasing)) {
    return Digits6(e.truncation) + " (" + truncation +
           "; the aliasing is unknown: the transform of period 2T could not be made)";
  }
  return Digits6(e.Total()) + " (aliasing e^(-gamma0)*|f(t+T)| " + Digits6(e.aliasing) + ", " +
         truncation + ")";
}

// The FFT's own estimate where the difference is largest and where it is itself largest.
void ReportFftEstimate(const TransformParams& params, const CheckSummary& s, std::ostream& err) {
  err << "bromwich-cli invert: the FFT's own error estimate at t = " << Digits6(s.t) << ": "
      << FftErrorText(s.fft) << "; largest over n = " << s.first << " ... " << s.last << ": "
      << FftErrorText(s.largestFft)
      << " at t = " << Digits6(s.largestFftN * params.Tend / params.WordNumber) << "\n";
}

// The difference and the FFT estimate are reported in any case; a verdict follows only when
// s.trusted is false. worst must be the checked value of row s.n, since its cause is printed
// beside s.t.
void ReportCheck(const TransformParams& params, const CheckSummary& s, const CheckedValue& worst,
                 std::ostream& err) {
  err << "bromwich-cli invert: check: largest |y - f_check| = " << Digits6(std::abs(s.diff))
      << " at t = " << Digits6(s.t) << " (n = " << s.n << ", over n = " << s.first << " ... "
      << s.last << "; largest |y| there " << Digits6(s.largestY) << ")\n";
  ReportFftEstimate(params, s, err);
  if (s.trusted) return;
  const std::string rule = std::to_string(s.flagged) + " rows differ by more than " +
                           Digits6(kCheckTolerance) + " of max(|f_check|, " +
                           Digits6(kAgreementFloor) + " * the largest |y|)";
  // Doubt about the check is tested first, so that a check with a large error of its own does not
  // put the blame on the FFT.
  if (s.checkInDoubt) {
    err << "bromwich-cli invert: the check is in doubt there, not necessarily the FFT result ("
        << rule << "; the check's own estimate at t = " << Digits6(s.t)
        << " is larger than that: " << worst.causeText << ").\n";
    return;
  }
  // A NaN would make the comparison below false, so the truncation is used alone when the aliasing
  // is unknown. A difference of 2E-4 against an estimate of 5E-4 prints "says as much"; against
  // 1E-5 it prints "is smaller than the difference".
  const double own = std::isnan(s.fft.aliasing) ? s.fft.truncation : s.fft.Total();
  err << "bromwich-cli invert: the FFT result is not to be trusted there (" << rule
      << "; the check agrees with itself; the FFT's own estimate there, " << Digits6(own)
      << (std::abs(s.diff) <= own ? ", says as much" : ", is smaller than the difference")
      << "). F may have a singularity to the right of gamma = "
      << "gamma0/T = " << Digits6(params.Ganma / params.Tend)
      << ", f may jump, or gamma0 may be too small (try a larger --gamma0).\n";
}

}  // namespace

// The check takes sigma = gamma0/T from the inversion's own parameters: gamma0 = 10 with T = 5
// gives 2. When the automatic run ends with another status than kExitOk, check keeps its old
// contents.
int CheckInversion(const TransformParams& params, const Channels& channels,
                   CalculatorSession& session, int m, Streams& io, std::vector<double>& check) {
  const std::vector<double> times = CheckTimes(params);
  AutomaticOptions options;
  options.talbotNodes = m;
  options.sigma = params.Ganma / params.Tend;
  AutomaticResult result;
  // The program fails at some points (Exp(-p) far left of sigma) without a message for each:
  // the causes of doubt say where.
  const QuietAttempt quiet(session.Context());
  const int status =
      RunAutomatic(session.GenerationProgram(), session.Display(), times, options, io, result);
  if (status != kExitOk) return status;
  check.clear();
  for (const CheckedValue& v : result.values) {
    // A time without a value still takes its slot, as NaN, so that check[n - 1] stays the value of
    // row n.
    check.push_back(v.status == AutomaticStatus::NoValue ? NAN : v.f);
    if (v.status == AutomaticStatus::NoValue) ReportDoubt(io.err, "invert", " (no check)", v);
  }
  // f beyond the period for the aliasing estimate: N/2 + 1 more evaluations of F.
  const std::vector<FftError> fft =
      EstimateFftError(session.GenerationProgram(), params, channels,
                       [&session] { return session.Display().StopRequested(); });
  const CheckSummary summary = SummariseCheck(params, channels, result.values, fft);
  // summary.n counts from 1, so row 1 is values[0]; an n of 0 would wrap to a huge index.
  ReportCheck(params, summary, result.values[static_cast<std::size_t>(summary.n - 1)], io.err);
  return kExitOk;
}

}  // namespace bromwich::cli
