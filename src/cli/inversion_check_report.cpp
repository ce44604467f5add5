#include "cli/inversion_check_report.h"

#include <charconv>
#include <ostream>

#include "cli/talbot_console.h"
#include "transform/core/inversion_check.h"

namespace bromwich::cli {

namespace {

std::string Digits6(double x) {
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

void ReportCheck(const TransformParams& params, const CheckSummary& s, std::ostream& err) {
  err << "bromwich-cli invert: check: largest |y - f_check| = " << Digits6(std::abs(s.diff))
      << " at t = " << Digits6(s.t) << " (n = " << s.n << ", over n = " << s.first << " ... "
      << s.last << "; largest |y| there " << Digits6(s.largestY) << ")\n";
  if (s.trusted) return;
  err << "bromwich-cli invert: the FFT result is not to be trusted there: it differs from the "
         "Talbot check by more than "
      << Digits6(kCheckTolerance) << " of the largest |y|. F may have a singularity to the right "
      << "of gamma = gamma0/T = " << Digits6(params.Ganma / params.Tend)
      << ", f may jump, or gamma0 may be too small (try a larger --gamma0).\n";
}

}  // namespace

int CheckInversion(const TransformParams& params, const Channels& channels,
                   CalculatorSession& session, int m, Streams& io, std::vector<double>& check) {
  const std::vector<double> times = CheckTimes(params);
  const int status =
      RunTalbot(session.GenerationProgram(), session.Display(), times, m, io, "invert", check);
  if (status == kExitOk) ReportCheck(params, SummariseCheck(params, channels, check), io.err);
  return status;
}

}  // namespace bromwich::cli
