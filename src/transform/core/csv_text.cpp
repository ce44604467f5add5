#include "transform/core/csv_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "language/text/decimal_writer.h"

namespace bromwich {

namespace {

// A negative zero is written as 0.
char* WriteDigits17(char* out, double x) { return WriteGeneral17(out, x == 0.0 ? 0.0 : x); }

}  // namespace

std::string Digits17(double x) {
  char buffer[kDecimalWriterMaxChars];
  return {buffer, WriteDigits17(buffer, x)};
}

std::string CsvText(const TransformParams& params, const Channels& channels,
                    std::span<const double> check) {
  std::string csv = check.empty() ? "n,t,real,imag,y\n" : "n,t,real,imag,y,f_check,diff\n";
  csv.reserve(static_cast<std::size_t>(params.WordNumber) * (check.empty() ? 96 : 144) + 32);
  // One row: n and up to six numbers with their commas.
  char row[8 + 7 * (kDecimalWriterMaxChars + 1)];
  for (int n = 0; n < params.WordNumber; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const double y = channels[2].Values[i];
    char* at = std::to_chars(row, row + 8, n).ptr;
    for (const double x :
         {(n * params.Tend) / params.WordNumber, channels[0].Values[i], channels[1].Values[i], y}) {
      *at++ = ',';
      at = WriteDigits17(at, x);
    }
    if (!check.empty() && (n == 0 || std::isnan(check[i - 1]))) {
      *at++ = ',';
      *at++ = ',';
    }
    if (!check.empty() && n > 0 && !std::isnan(check[i - 1])) {
      *at++ = ',';
      at = WriteDigits17(at, check[i - 1]);
      *at++ = ',';
      at = WriteDigits17(at, y - check[i - 1]);
    }
    *at++ = '\n';
    csv.append(row, at);
  }
  return csv;
}

}  // namespace bromwich
