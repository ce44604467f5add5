#include "transform/core/csv_text.h"

#include <algorithm>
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
  // The rows are written straight into the string, which grows when fewer places are left than
  // the longest row takes (n and up to six numbers with their commas), and is cut to what was
  // written.
  constexpr std::ptrdiff_t kLongestRow = 8 + 7 * (kDecimalWriterMaxChars + 1);
  const std::size_t header = csv.size();
  csv.resize(header + static_cast<std::size_t>(std::max<int>(params.WordNumber, 0)) * 96 +
             kLongestRow);
  char* at = csv.data() + header;
  for (int n = 0; n < params.WordNumber; ++n) {
    if (csv.data() + csv.size() - at < kLongestRow) {
      const auto written = at - csv.data();
      csv.resize(2 * csv.size());
      at = csv.data() + written;
    }
    const auto i = static_cast<std::size_t>(n);
    const double y = channels[2].Values[i];
    at = std::to_chars(at, at + 8, n).ptr;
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
  }
  csv.resize(static_cast<std::size_t>(at - csv.data()));
  return csv;
}

}  // namespace bromwich
