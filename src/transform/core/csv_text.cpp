#include "transform/core/csv_text.h"

#include <charconv>
#include <string>

namespace bromwich {

namespace {

void AppendDigits17(std::string& out, double x) {
  if (x == 0.0) x = 0.0;
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 17);
  out.append(buffer, result.ptr);
}

}  // namespace

std::string Digits17(double x) {
  std::string text;
  AppendDigits17(text, x);
  return text;
}

std::string CsvText(const TransformParams& params, const Channels& channels,
                    std::span<const double> check) {
  std::string csv = check.empty() ? "n,t,real,imag,y\n" : "n,t,real,imag,y,f_check,diff\n";
  csv.reserve(static_cast<std::size_t>(params.WordNumber) * (check.empty() ? 96 : 144) + 32);
  for (int n = 0; n < params.WordNumber; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const double y = channels[2].Values[i];
    csv += std::to_string(n);
    for (const double x :
         {(n * params.Tend) / params.WordNumber, channels[0].Values[i], channels[1].Values[i], y}) {
      csv += ',';
      AppendDigits17(csv, x);
    }
    if (!check.empty() && (n == 0 || std::isnan(check[i - 1]))) csv += ",,";
    if (!check.empty() && n > 0 && !std::isnan(check[i - 1])) {
      csv += ',';
      AppendDigits17(csv, check[i - 1]);
      csv += ',';
      AppendDigits17(csv, y - check[i - 1]);
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace bromwich
