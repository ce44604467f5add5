/*
 * Generates samples of F(p) from a program, inverts them by FFT and writes the result as data text
 * or CSV. InvertParameters turns the options into checked parameters, and the sweep command uses
 * it too. RunInvert then passes the same parameters, channels and FFT plan from the generation to
 * the inversion and on to the optional check and the writer. Each stage must succeed before the
 * next starts, because the later ones read what the earlier ones left in the channels.
 */
#include <ostream>

#include "calculator/core/calculator_session.h"
#include "cli/commands.h"
#include "cli/console_display.h"
#include "cli/failure_reason.h"
#include "cli/input_text.h"
#include "cli/interrupt_stops.h"
#include "cli/inversion_check_report.h"
#include "cli/talbot_console.h"
#include "cli/transform_output.h"
#include "language/text/number_text.h"
#include "transform/core/data_text.h"
#include "transform/core/fft.h"
#include "transform/core/inverse_transform.h"

namespace bromwich::cli {

namespace {

// Sets the lower bound of 4 itself and leaves the other conditions on N to
// IsTransformableWordNumber.
bool ValidWordNumber(int n) { return n >= 4 && IsTransformableWordNumber(n); }

// The data file must read back with T and γ0 in the class they were given in.
void RefuseUnreadableParameters(const ParsedArguments& args, const TransformParams& params) {
  // The parameters are judged as they read back from the file text, not as given: a tiny T can be
  // above 0 as a double and still read back as 0.
  const TransformParams read = ReadBackParameters(params);
  const auto readsAs = [&args](const char* option, double value) {
    // Builds the shared start of two messages: the option as the user typed it, then the value the
    // file would give back.
    return std::string(option) + " " + args.Value(option).value_or("") +
           " reads back from the data file as " + ToUtf8(GeneralNumberText(value));
  };
  switch (DataParameterFault(read.WordNumber, read.Tend, read.Ganma)) {
    case ParameterFault::Tend:
      throw UsageError(readsAs("--T", read.Tend) + "; T must be above 0 there too");
    case ParameterFault::GanmaZero:
      throw UsageError(readsAs("--gamma0", read.Ganma) + "; gamma0 must not be 0 there too");
    // With N = 256, gamma0 = 720 would need exp(255*720/256) = exp(717.2), while the doubles end
    // near exp(709.8).
    case ParameterFault::GanmaRange:
      throw UsageError("--gamma0 " + args.Value("--gamma0").value_or("") +
                       " is too large for N = " + std::to_string(params.WordNumber) +
                       ": exp((N-1)*gamma0/N) must stay within the doubles");
    case ParameterFault::None:
      break;
  }
}

}  // namespace

TransformParams InvertParameters(const ParsedArguments& args) {
  TransformParams params;
  const int n = args.IntValue("--N", params.WordNumber);
  if (!ValidWordNumber(n)) {
    throw UsageError("--N must be a power of two from 4 to 4096, not " + std::to_string(n));
  }
  // The cast narrows to 16 bits, so the check of N must come first: 65792 would otherwise turn
  // into 256.
  params.WordNumber = static_cast<std::int16_t>(n);
  params.Tend = args.DoubleValue("--T", params.Tend);
  // The negated comparison also refuses a NaN. Reading the option's text without a test relies on
  // the default Tend being above 0, so that only a given --T can get here.
  if (!(params.Tend > 0)) throw UsageError("--T must be above 0, not " + *args.Value("--T"));
  params.Ganma = args.DoubleValue("--gamma0", params.Ganma);
  // Only zero is refused at this point; a negative gamma0 goes on to the read-back test.
  if (params.Ganma == 0) throw UsageError("--gamma0 must not be 0");
  params.Haning = !args.Has("--no-hanning");
  // Comes last because the read-back needs N, T and gamma0 all filled in.
  RefuseUnreadableParameters(args, params);
  return params;
}

namespace {

// Where the generation ended: the sample k and its p, then why the program failed there.
void ReportFailedSample(Streams& io, const TransformParams& params,
                        const ConsoleGeneration& console, CalculatorSession& session,
                        const Text& program, const ConsoleDisplay& display) {
  const int k = console.LastSample();
  // Rebuilds the point from its index: p = gamma0/T + j*2*pi*k/T. With gamma0 = 5, T = 5 and k = 3
  // this is 1 + 3.77j.
  const ComplexValue p{params.Ganma / params.Tend, k * 2 * TransformPi() / params.Tend};
  io.err << "bromwich-cli invert: the generation failed at sample k = " << k << " of 0 ... "
         << HalfCount(params.WordNumber) << ", p = " << ToUtf8(ComplexToText(p, false)) << "\n";
  // Three cases follow: a diagnosed reason is reported; with no reason and no message, the scaled
  // sample was out of range; with no reason but messages already shown, nothing is added.
  const Text reason = ProgramFailureReason(session.Context(), program, display.Messages());
  if (!reason.empty()) {
    ReportReason(io.err, "invert", reason);
  } else if (display.Messages().empty()) {
    io.err << "bromwich-cli invert: F(p)*N/T at this p is beyond the doubles\n";
  }
}

int RunInvert(const ParsedArguments& args, Streams& io) {
  TransformParams params = InvertParameters(args);
  // --M sets the Talbot rung of the check, so without --check it is refused rather than ignored.
  if (args.Has("--M") && !args.Has("--check")) throw UsageError("--M needs --check");
  const int m = TalbotNodeOption(args);
  Text program;
  std::string error;
  if (!ReadProgramInput(args.Positionals().front(), io.in, program, error)) {
    io.err << "bromwich-cli invert: " << error << "\n";
    return kExitFailed;
  }
  InterruptStops interrupts;  // from here on a stop signal ends the generation
  ConsoleDisplay display(io.err);
  CalculatorSession session(&display, LanguageOptions(args));
  session.SetProgramText(program);
  ReportReadingWarnings(io.err, "invert", session.Context(), program);
  Channels channels{};
  ProgressLine progress(io.err, IsTerminal(io.err), "invert: sample");
  // The display gets the progress line because messages of the running program and the sample
  // counter share standard error.
  display.SetProgressLine(&progress);
  ConsoleGeneration console(&progress);
  // Built before the generation, which takes the cosine table from it; the same plan then does the
  // inversion.
  FftPlan plan(params.WordNumber);  // its cosines are the Hanning weights' too
  const GenerationOutcome generated = GenerateSampleData(
      params, channels, session.GenerationProgram(), console, plan.CosineTable());
  // Erased before any status or failure text, which would otherwise run into the counter on the
  // terminal.
  progress.Erase();
  // Tested before the general failure, since a stop can also show up as a failed program run. A
  // stop that arrives after the last sample does not discard a generation that succeeded.
  if (generated != GenerationOutcome::Succeeded && ConsoleStopRequested()) {
    // A stop signal, seen before a sample or by the program run it ended.
    io.err << ToUtf8(kStatusStopped) << "\n";
    return kExitFailed;
  }
  if (generated != GenerationOutcome::Succeeded) {
    io.err << ToUtf8(console.LastStatus()) << "\n";
    // Only the Failed outcome has a sample to report; other outcomes end with the status text
    // alone.
    if (generated == GenerationOutcome::Failed) {
      ReportFailedSample(io, params, console, session, program, display);
    }
    return kExitFailed;
  }
  if (InvertSampleData(plan, params, channels, console) != InverseOutcome::Done) {
    io.err << ToUtf8(console.LastStatus()) << "\n";
    return kExitFailed;
  }
  // Stays empty without --check and is handed to the CSV writer in either case.
  std::vector<double> check;
  if (args.Has("--check")) {
    const int status = CheckInversion(params, channels, session, m, io, check);
    if (status != kExitOk) return status;
  }
  // The check columns go only into the CSV; the data text carries the program listing instead.
  if (args.Has("--csv")) return WriteCheckedCsv(args, io, "invert", params, channels, check);
  return WriteCheckedResult(args, DataResultFileBytes(params, channels, &program), io, "invert",
                            params, channels);
}

}  // namespace

Command MakeInvertCommand() {
  Command c;
  c.name = "invert";
  c.synopsis = "generate sample data from a program and invert them";
  c.help = std::string(
               "usage: bromwich-cli invert [options] [--N 256] [--T 5] [--gamma0 5]\n"
               "         [--no-hanning] [--check [--M 24]] [--csv] [--output FILE] PROGRAM\n\n"
               "Run the program of F(p) at the sample points of the Bromwich line, invert the\n"
               "samples and write the data/result text with the program listing, as the\n"
               "transform window saves it. PROGRAM \"-\" is standard input. A failed generation\n"
               "says at which sample k and p, and why; Ctrl+C stops it before the next sample.\n\n"
               "  --N N              number of points, a power of two from 4 to 4096\n"
               "  --T T              period of the result, above 0: f(t) for t in [0, T)\n"
               "  --gamma0 G         gamma0 = gamma * T, not 0; gamma lies right of every\n"
               "                     singularity of F\n"
               "  --no-hanning       do not weight the samples with the Hanning window\n"
               "  --check            check the result by the automatic inversion (bromwich-cli\n"
               "                     at, sigma = gamma0/T) at every t > 0: the CSV gains f_check\n"
               "                     and diff = y - f_check; standard error says where they\n"
               "                     differ most over n = 2 ... 0.8*N, the FFT's own error\n"
               "                     estimate there (aliasing and truncation, from N/2 + 1 more\n"
               "                     evaluations of F on a line of period 3T), and which side is\n"
               "                     in doubt where they differ by more than 1e-2 relative\n"
               "  --M M              the first Talbot rung of --check, 4 to 64 (default 24)\n") +
           kOutputOptionsHelp;
  c.options.flags = {"--csv", "--no-hanning", "--check"};
  c.options.valued = {"--N", "--T", "--gamma0", "--output", "--M"};
  c.options.minPositionals = 1;
  c.options.maxPositionals = 1;
  // Case sensitivity is listed because a program is read here; usesPrecision stays false, so the
  // precision option is accepted but not listed.
  c.usesCaseSensitivity = true;
  c.run = RunInvert;
  return c;
}

}  // namespace bromwich::cli
