#include "transform/core/csv_text.h"

#include <charconv>
#include <cmath>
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

void AppendNumberOrEmpty(std::string& out, double x) {
  if (!std::isnan(x)) AppendDigits17(out, x);
}

std::span<const double> Samples(const ChannelRecord& channel, int n) {
  return std::span<const double>(channel.Values).first(static_cast<std::size_t>(n));
}

}  // namespace

std::string Digits17(double x) {
  std::string text;
  AppendDigits17(text, x);
  return text;
}

std::string CsvText(const TransformParams& params, const Channels& channels,
                    std::span<const double> check) {
  std::string csv(kTransformCsvColumns);
  if (!check.empty()) csv += kCheckCsvColumns;
  csv += '\n';
  csv.reserve(static_cast<std::size_t>(params.WordNumber) * (check.empty() ? 96 : 144) + 32);
  const int n = params.WordNumber;
  AppendTransformCsvRows(csv, params, Samples(channels[0], n), Samples(channels[1], n),
                         Samples(channels[2], n), check, {});
  return csv;
}

void AppendTransformCsvRows(std::string& out, const TransformParams& params,
                            std::span<const double> real, std::span<const double> imag,
                            std::span<const double> y, std::span<const double> check,
                            std::string_view prefix) {
  for (int n = 0; n < params.WordNumber; ++n) {
    const auto i = static_cast<std::size_t>(n);
    out += prefix;
    out += std::to_string(n);
    for (const double x : {(n * params.Tend) / params.WordNumber, real[i], imag[i], y[i]}) {
      out += ',';
      AppendDigits17(out, x);
    }
    if (!check.empty() && (n == 0 || std::isnan(check[i - 1]))) out += ",,";
    if (!check.empty() && n > 0 && !std::isnan(check[i - 1])) {
      out += ',';
      AppendDigits17(out, check[i - 1]);
      out += ',';
      AppendDigits17(out, y[i] - check[i - 1]);
    }
    out += '\n';
  }
}

const char* StatusText(AutomaticStatus status) {
  return status == AutomaticStatus::Ok ? "ok" : "uncertain";
}

void AppendAtCsvRows(std::string& out, std::span<const CheckedValue> values,
                     std::string_view prefix) {
  for (const CheckedValue& v : values) {
    out += prefix;
    AppendDigits17(out, v.t);
    out += ',';
    AppendNumberOrEmpty(out, v.f);
    out += ',';
    AppendNumberOrEmpty(out, v.error);
    out += ',';
    out += v.method;
    out += ',';
    out += StatusText(v.status);
    out += '\n';
  }
}

}  // namespace bromwich
