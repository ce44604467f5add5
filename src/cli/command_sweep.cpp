/*
 * Runs invert or at for each point of a product of parameter lists and writes the rows as one CSV.
 * The outer options give the lists, seed, threads and shard; the words after them are parsed again
 * as the inner command, and both fill one SweepJob. The program is then adapted to the swept names
 * and tested before any output. RunSweep hands each finished point to a callback that writes its
 * rows, reports its failures and counts them for the exit status.
 */
#include <charconv>
#include <cmath>
#include <ostream>

#include "cli/automatic_console.h"
#include "cli/commands.h"
#include "cli/console_display.h"
#include "cli/console_text.h"
#include "cli/failure_reason.h"
#include "cli/input_text.h"
#include "cli/interrupt_stops.h"
#include "cli/time_options.h"
#include "cli/transform_output.h"
#include "sweep/parameter_sweep.h"
#include "sweep/swept_program.h"

namespace bromwich::cli {

namespace {

// Keeps the order of the --set options, which fixes both the leading columns and which parameter
// varies slowest.
std::vector<SweepParameter> SweepParameters(const ParsedArguments& args) {
  std::vector<SweepParameter> parameters;
  for (const std::string& setting : args.Values("--set")) {
    std::string error;
    auto parameter = ParseSweepSetting(setting, error);
    if (!parameter) throw UsageError("--set " + error);
    parameters.push_back(std::move(*parameter));
  }
  if (parameters.empty()) throw UsageError("--set NAME=LIST is needed");
  // A count of 0 stands for a product beyond kMaxSweepPoints; the case of no parameters has been
  // refused just before.
  if (SweepPointCount(parameters) == 0) {
    throw UsageError("the product of the lists holds more than " + std::to_string(kMaxSweepPoints) +
                     " points");
  }
  return parameters;
}

SweepRun RunOptions(const ParsedArguments& args) {
  SweepRun run;
  run.threads = args.IntValue("--threads", 1);
  if (run.threads < 1 || run.threads > 1024) throw UsageError("--threads must be 1 to 1024");
  if (const auto shard = args.Value("--shard")) {
    std::string error;
    const auto parsed = ParseSweepShard(*shard, error);
    if (!parsed) throw UsageError("--shard: " + error);
    run.shard = *parsed;
  }
  // Lets the sweep ask about a stop signal while it works; RunSweepCommand keeps the matching
  // InterruptStops alive during the run.
  run.stop = [] { return ConsoleStopRequested(); };
  // Asks for the finished CSV text in each point, which the callback writes as it stands.
  run.csvRows = true;
  return run;
}

std::uint64_t SeedOption(const ParsedArguments& args) {
  const auto text = args.Value("--seed");
  if (!text) return kDefaultSweepSeed;
  std::uint64_t seed = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seed);
  // The whole text must be used up: "12x" stops early and is refused, "-1" fails because an
  // unsigned number takes no sign, and a number beyond 64 bits fails through ec.
  if (ec != std::errc() || end != text->data() + text->size() || text->empty()) {
    throw UsageError("--seed needs a whole number from 0, not '" + *text + "'");
  }
  return seed;
}

// The inner command's options into the job; returns them.
ParsedArguments InnerCommand(const ParsedArguments& args, SweepJob& job) {
  const std::vector<std::string>& positionals = args.Positionals();
  const std::string& name = positionals.front();
  if (name != "invert" && name != "at") {
    throw UsageError("the command to sweep is invert or at, not '" + name + "'");
  }
  // The pointer is used below without a test, so Commands() must list both names accepted above.
  const Command* inner = nullptr;
  for (const Command& c : Commands()) {
    if (c.name == name) inner = &c;
  }
  // A copy, so that adding and removing options here leaves the command table unchanged.
  OptionSpec spec = inner->options;
  AddCommonOptions(spec);
  // The output belongs to the sweep as a whole; once erased, --output after the inner command's
  // name is no longer a known option.
  spec.valued.erase("--output");
  const ParsedArguments parsed =
      ParseArguments(std::vector<std::string>(positionals.begin() + 1, positionals.end()), spec);
  job.language = LanguageOptions(parsed);
  if (name == "invert") {
    // These options still parse, because they are in invert's own lists, and are then refused with
    // a message that points to at.
    if (parsed.Has("--check") || parsed.Has("--M")) {
      throw UsageError("invert --check is not available in a sweep (use at)");
    }
    job.work = SweepWork::Invert;
    job.transform = InvertParameters(parsed);
  } else {
    job.work = SweepWork::At;
    job.automatic = AtOptions(parsed);
    job.times = RequestedTimes(parsed);
  }
  return parsed;
}

// Names a point for messages by pairing values with parameters by index, as in "a=1, b=0.5"; both
// vectors must keep the same order.
std::string PointText(const SweepJob& job, const SweepPointResult& point) {
  std::string text;
  for (std::size_t k = 0; k < point.values.size(); ++k) {
    text += (k > 0 ? ", " : "") + ToUtf8(job.parameters[k].name) + "=" +
            SweepValueText(point.values[k]);
  }
  return text;
}

// What a point said: its failure, its doubts, a value of f that is not finite. True when the
// point counts as failed for the exit status.
bool ReportPoint(std::ostream& err, const SweepJob& job, const SweepPointResult& point,
                 bool strict) {
  const std::string where = PointText(job, point);
  if (job.work == SweepWork::At) {
    bool failed = false;
    for (const CheckedValue& v : point.checked) {
      if (v.status == AutomaticStatus::Ok) continue;
      ReportDoubt(err, "sweep", " at " + where, v);
      // No early return, so each doubtful time gets its report, yet a point with three failing
      // times still counts once. With --strict an uncertain time is enough.
      failed = failed || strict || v.status == AutomaticStatus::NoValue;
    }
    return failed;
  }
  if (!point.ok) {
    err << "bromwich-cli sweep: " << where << ": ";
    // A negative sample means the failure belongs to no sample, so k and p are left out.
    if (point.sample >= 0) {
      err << "the generation failed at sample k = " << point.sample << " of 0 ... "
          << HalfCount(job.transform.WordNumber)
          << ", p = " << ToUtf8(ComplexToText(point.p, false)) << ": ";
    }
    err << ConsoleText(point.reason) << "\n";
    return true;
  }
  for (std::size_t n = 0; n < point.y.size(); ++n) {
    // Only the first bad value is reported. For n = 64, T = 5 and N = 256 its time is 64*5/256 =
    // 1.25.
    if (std::isfinite(point.y[n])) continue;
    err << "bromwich-cli sweep: " << where
        << ": the first value of f(t) that is not finite (inf or nan) stands at n = " << n
        << ", t = "
        << Digits17((static_cast<double>(n) * job.transform.Tend) / job.transform.WordNumber)
        << "\n";
    return true;
  }
  return false;
}

// The program with the swept names given way to, said on standard error; false when refused.
bool PrepareProgram(const Text& program, SweepJob& job, std::ostream& err) {
  std::vector<Text> names;
  for (const SweepParameter& parameter : job.parameters) names.push_back(parameter.name);
  const SweptProgram swept = PrepareSweptProgram(program, names, job.language);
  // A refusal leaves job.program unset, so the caller must stop on false.
  if (!swept.refusal.empty()) {
    err << "bromwich-cli sweep: " << ConsoleText(swept.refusal) << "\n";
    return false;
  }
  for (const ReplacedAssignment& r : swept.replaced) {
    err << "bromwich-cli sweep: line " << r.line << ": \"" << ConsoleText(r.statement)
        << "\" gives way to the swept values of " << ToUtf8(r.name) << "\n";
  }
  if (swept.randomize) {
    err << "bromwich-cli sweep: warning: the program calls Randomize, which seeds from the "
           "clock: its results change from run to run and with the threads (Random alone is "
           "seeded per point)\n";
  }
  job.program = swept.program;
  return true;
}

int RunSweepCommand(const ParsedArguments& args, Streams& io) {
  // The options are parsed before the program is read, so bad usage shows up without waiting for
  // standard input.
  SweepJob job;
  job.parameters = SweepParameters(args);
  job.seed = SeedOption(args);
  SweepRun run = RunOptions(args);
  const ParsedArguments inner = InnerCommand(args, job);
  const bool strict = inner.Has("--strict");
  InterruptStops interrupts;  // a stop signal ends the sweep after the whole points
  Text program;
  std::string error;
  if (!ReadProgramInput(inner.Positionals().front(), io.in, program, error)) {
    io.err << "bromwich-cli sweep: " << error << "\n";
    return kExitFailed;
  }
  {
    // This session serves only the reading warnings and goes away at the end of the block; with no
    // display it shows no messages of its own.
    CalculatorSession session(nullptr, job.language);
    ReportReadingWarnings(io.err, "sweep", session.Context(), program);
  }
  if (!PrepareProgram(program, job, io.err)) return kExitFailed;
  // Tested on the adapted program and before the header, so a program that cannot run at any point
  // leaves no output behind.
  if (const Text fault = SweepProgramFault(job); !fault.empty()) {
    io.err << "bromwich-cli sweep: the program runs at no point: " << ConsoleText(fault) << "\n";
    return kExitFailed;
  }

  const auto output = args.Value("--output");
  const bool toFile = output && *output != "-";
  std::string file;
  // Rows for a file are gathered in memory and written once at the end; rows for standard output
  // are flushed point by point, so a reader sees each one as it is done.
  const auto emit = [&](const std::string& bytes) {
    if (toFile) {
      file += bytes;
    } else {
      io.out << bytes;
      io.out.flush();
    }
  };
  if (!args.Has("--no-header")) emit(SweepCsvHeader(job));
  ProgressLine progress(io.err, IsTerminal(io.err), "sweep: point");
  run.progress = [&progress](std::size_t done, std::size_t count) { progress.Update(done, count); };
  std::size_t failed = 0;
  // The callback returns the state of the output stream, which tells RunSweep whether rows can
  // still be delivered.
  const SweepSummary summary = RunSweep(job, run, [&](SweepPointResult& point) {
    emit(point.csv);
    progress.Erase();
    if (ReportPoint(io.err, job, point, strict)) ++failed;
    return static_cast<bool>(io.out);
  });
  progress.Erase();
  if (toFile) {
    // Comes before the stop and failure tests, so the rows gathered so far reach the file even
    // when the exit status will be 1.
    if (WriteResult(args, file, io, "sweep") != kExitOk) return kExitFailed;
  }
  // Both conditions are needed: the sweep can also end early for another cause, such as a broken
  // output stream, and that is not reported as a stop by the user.
  if (summary.stopped && ConsoleStopRequested()) {
    io.err << ToUtf8(kStatusStopped) << "\n";
    return kExitFailed;
  }
  // Failed points do not hold back the others' rows; they only change the exit status and add this
  // count.
  if (failed > 0) {
    io.err << "bromwich-cli sweep: " << failed << " of " << summary.points << " points failed\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

Command MakeSweepCommand() {
  Command c;
  c.name = "sweep";
  c.synopsis = "invert or at over the product of parameter values, on several threads";
  c.help =
      "usage: bromwich-cli sweep --set NAME=LIST [--set NAME2=LIST2 ...] [--threads K]\n"
      "         [--shard I/K] [--seed S] [--no-header] [--output FILE]\n"
      "         (invert [invert options] | at [at options]) PROGRAM\n\n"
      "Run invert or at for every point of the product of the lists, setting the named global\n"
      "variables first, and write one CSV: the parameters as leading columns, then the columns\n"
      "of invert --csv (n,t,real,imag,y) or of at (t,f,error,method,status). The first --set\n"
      "varies slowest, the last fastest; the rows keep that order whatever the threads.\n"
      "A plain assignment of a number to a swept name, alone on its line at the top of the\n"
      "main program (xi=0.5), gives way to the swept values, as standard error says; any other\n"
      "assignment of it is refused with its line. A failing point is reported with its\n"
      "parameters (for invert also the sample k and p, and why) and the others go on.\n"
      "More in docs/sweeps.md.\n\n"
      "  --set NAME=LIST    LIST is a,b,c or start:stop:step (stop included when the steps\n"
      "                     reach it, exact decimal steps: 0:1:0.1 gives 0, 0.1, ..., 1)\n"
      "  --threads K        K worker threads, each with its own interpreter (default 1)\n"
      "  --shard I/K        only the points I, I+K, I+2K, ... (0 <= I < K), for job runners\n"
      "  --seed S           the base seed of Random: point i draws from a source seeded from\n"
      "                     S and i (default 1); Randomize seeds from the clock instead\n"
      "  --no-header        no header line (for every shard but the first)\n"
      "  --output FILE      write to FILE (replaced atomically at the end); \"-\" is standard\n"
      "                     output, where the rows go point by point\n\n"
      "The options of invert and at are theirs (bromwich-cli invert --help), without --check\n"
      "and --output. Ctrl+C ends the sweep after the last whole point, with exit status 1.\n"
      "Exit status 1 also when any point failed (at: a time without a value, or with --strict\n"
      "an uncertain one); 2 bad usage.\n";
  c.options.flags = {"--no-header"};
  c.options.valued = {"--set", "--threads", "--shard", "--seed", "--output"};
  c.options.repeated = {"--set"};
  // Two at least: the inner command's name and its PROGRAM. There is no upper limit, because the
  // inner options are counted here too.
  c.options.minPositionals = 2;
  c.options.maxPositionals = -1;
  // Ends option parsing at the inner command's name, so that what follows, such as --N, stays
  // among the positionals for InnerCommand to parse.
  c.options.positionalEndsOptions = true;
  c.run = RunSweepCommand;
  return c;
}

}  // namespace bromwich::cli
