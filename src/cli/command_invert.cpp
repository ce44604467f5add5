#include <ostream>

#include "calculator/core/calculator_session.h"
#include "calculator/core/program_file.h"
#include "cli/commands.h"
#include "cli/console_display.h"
#include "cli/interrupt_stops.h"
#include "cli/transform_output.h"
#include "transform/core/data_text.h"
#include "transform/core/inverse_transform.h"

namespace bromwich::cli {

namespace {

bool ValidWordNumber(int n) { return n >= 4 && IsTransformableWordNumber(n); }

int RunInvert(const ParsedArguments& args, Streams& io) {
  TransformParams params;
  const int n = args.IntValue("--N", params.WordNumber);
  if (!ValidWordNumber(n)) {
    throw UsageError("--N must be a power of two from 4 to 4096, not " + std::to_string(n));
  }
  params.WordNumber = static_cast<std::int16_t>(n);
  params.Tend = args.DoubleValue("--T", params.Tend);
  params.Ganma = args.DoubleValue("--gamma0", params.Ganma);
  params.Haning = !args.Has("--no-hanning");

  InterruptStops interrupts;  // a stop signal ends the generation, also one during reading
  Text program;
  std::string error;
  if (!ReadProgramFile(args.Positionals().front(), program, &error)) {
    io.err << "bromwich-cli invert: " << error << "\n";
    return kExitFailed;
  }
  ConsoleDisplay display(io.err);
  CalculatorSession session(&display, LanguageOptions(args));
  session.SetProgramText(program);
  Channels channels{};
  ConsoleGeneration console;
  if (GenerateSampleData(params, channels, session.GenerationProgram(), console) !=
          GenerationOutcome::Succeeded ||
      InvertSampleData(params, channels, console) != InverseOutcome::Done) {
    io.err << ToUtf8(console.LastStatus()) << "\n";
    return kExitFailed;
  }
  const Text text = args.Has("--csv") ? CsvText(params, channels)
                                      : DataResultFileText(params, channels, &program);
  return WriteResult(args, text, io, "invert");
}

}  // namespace

Command MakeInvertCommand() {
  Command c;
  c.name = "invert";
  c.synopsis = "generate sample data from a program and invert them";
  c.help = std::string(
               "usage: bromwich-cli invert [options] [--N 256] [--T 5] [--gamma0 5]\n"
               "         [--no-hanning] [--csv] [--output FILE] PROGRAM\n\n"
               "Run the program of F(p) at the sample points of the Bromwich line, invert the\n"
               "samples and write the data/result text with the program listing, as the\n"
               "transform window saves it.\n\n"
               "  --N N              number of points, a power of two from 4 to 4096\n"
               "  --T T              period of the result\n"
               "  --gamma0 G         gamma0 = gamma * T\n"
               "  --no-hanning       do not weight the samples with the Hanning window\n") +
           kOutputOptionsHelp;
  c.options.flags = {"--csv", "--no-hanning"};
  c.options.valued = {"--N", "--T", "--gamma0", "--output"};
  c.options.minPositionals = 1;
  c.options.maxPositionals = 1;
  c.run = RunInvert;
  return c;
}

}  // namespace bromwich::cli
