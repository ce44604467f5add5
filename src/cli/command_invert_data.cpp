/*
 * Reads sample data from a text file, inverts them and writes the result in the same two formats
 * as invert. The import choices say where the parameters and the first sample stand and which
 * field begins a pair; the reader fills the parameters and channels from them, and the inversion
 * works on those in place of generated samples. No session or program is involved, so there is no
 * listing to write and no language option to heed.
 */
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/input_text.h"
#include "cli/transform_output.h"
#include "transform/core/data_text.h"
#include "transform/core/inverse_transform.h"

namespace bromwich::cli {

namespace {

// Rows and columns count from 1, as the wizard's lists offer them.
int PositiveValue(const ParsedArguments& args, const std::string& option, int fallback) {
  // The fallback passes through the same test as a given value; 1 is the lowest accepted, so 0 and
  // negative numbers are bad usage.
  const int value = args.IntValue(option, fallback);
  if (value < 1) throw UsageError(option + " counts from 1, not " + std::to_string(value));
  return value;
}

int RunInvertData(const ParsedArguments& args, Streams& io) {
  ImportChoices choices;
  // The defaults of ImportChoices serve as fallbacks, so they are kept in that type alone and not
  // repeated here.
  choices.parameterRow = PositiveValue(args, "--param-row", choices.parameterRow);
  choices.topRow = PositiveValue(args, "--top-row", choices.topRow);
  choices.firstColumn = PositiveValue(args, "--column", choices.firstColumn);
  if (const auto d = args.Value("--delimiter")) choices.delimiter = FromUtf8(*d);

  TransformParams params;
  Channels channels{};
  Text reason;
  std::vector<Text> lines;
  std::string error;
  DataReadNotes notes;
  if (!ReadInputLines(args.Positionals().front(), io.in, lines, error)) {
    // An unreadable file and unreadable data share one reason and one exit below; the parser is
    // not called when the file gave no lines.
    reason = FromUtf8(error);
  } else if (ReadLapDataLines(lines, choices, params, channels, reason, &notes)) {
    // Success clears the reason, because the test below takes any text left in it as a failure.
    reason.clear();
  }
  if (!reason.empty()) {
    io.err << ToUtf8(kStatusReadFailed) << "\n" << ToUtf8(reason) << "\n";
    return kExitFailed;
  }
  // A warning only: the inversion goes on with the substituted numbers. With --column 2 the two
  // fields named are 2 and 3.
  if (notes.rowsWithoutNumber > 0) {
    io.err << "bromwich-cli invert-data: " << notes.rowsWithoutNumber
           << " data rows have no number in field " << choices.firstColumn << " or "
           << choices.firstColumn + 1 << " (read as 0 or as the row before), the first at line "
           << notes.firstRowWithoutNumber << "; check --delimiter and --column\n";
  }
  ConsoleGeneration console;
  // No size is given here, unlike in invert, which needs the plan's cosine table before the
  // inversion.
  FftPlan plan;
  if (InvertSampleData(plan, params, channels, console) != InverseOutcome::Done) {
    io.err << ToUtf8(console.LastStatus()) << "\n";
    return kExitFailed;
  }
  // No check values are passed, as this command has no program to evaluate at other points.
  if (args.Has("--csv")) return WriteCheckedCsv(args, io, "invert-data", params, channels);
  return WriteCheckedResult(args, DataResultFileBytes(params, channels), io, "invert-data", params,
                            channels);
}

}  // namespace

Command MakeInvertDataCommand() {
  Command c;
  c.name = "invert-data";
  c.synopsis = "read a data file and invert it";
  c.help =
      std::string(
          "usage: bromwich-cli invert-data [options] [--param-row 2] [--top-row 4]\n"
          "         [--column 1] [--delimiter ,] [--csv] [--output FILE] DATAFILE\n\n"
          "Read sample data as the transform window reads a file with these import\n"
          "choices, invert them and write the data/result text (no program listing).\n"
          "DATAFILE \"-\" is standard input. A failed read prints \"データ読込み失敗\" and the\n"
          "reason; data rows without a number where the chosen fields are are counted.\n\n"
          "  --param-row ROW    line of N, T and gamma0 (from 1)\n"
          "  --top-row ROW      line of the first sample (from 1)\n"
          "  --column COL       field of the real part (1 to 3); the imaginary part follows\n"
          "  --delimiter TEXT   the delimiter between the numbers (\" \" for blanks)\n") +
      kOutputOptionsHelp;
  c.options.flags = {"--csv"};
  c.options.valued = {"--param-row", "--top-row", "--column", "--delimiter", "--output"};
  c.options.minPositionals = 1;
  c.options.maxPositionals = 1;
  c.run = RunInvertData;
  return c;
}

}  // namespace bromwich::cli
