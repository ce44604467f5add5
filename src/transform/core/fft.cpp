#include "transform/core/fft.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace bromwich {

namespace {

// Spectrum[i2] := (a − b)·W, Spectrum[i1] := a + b with W = e^{−j2πw/N}, the sine read from the
// cosine table at the distance |w − N/4|. For N = 2 there is no quarter period in the table and
// the only twiddle is w = 0, whose sine is 0.
void Butterfly(TransformParams& params, int i1, int i2, int w, int q) {
  const double wr = params.CosinTable[static_cast<std::size_t>(w)];
  const double wi = q > 0 ? -params.CosinTable[static_cast<std::size_t>(std::abs(w - q))] : 0.0;
  ComplexValue& x1 = params.Spectrum[static_cast<std::size_t>(i1)];
  ComplexValue& x2 = params.Spectrum[static_cast<std::size_t>(i2)];
  const ComplexValue a = x1;
  const ComplexValue b = x2;
  const double dr = a.re - b.re;
  const double di = a.im - b.im;
  x1 = {a.re + b.re, a.im + b.im};
  x2 = {dr * wr - di * wi, di * wr + wi * dr};
}

void BitReverse(TransformParams& params, int n) {
  for (int i = 1; i < n; ++i) {
    int t = i;
    int b = HalfCount(n);
    int r = 0;
    while (t >= 1) {
      r += (t & 1) * b;
      t /= 2;
      b /= 2;
    }
    if (r > i) {
      std::swap(params.Spectrum[static_cast<std::size_t>(i)],
                params.Spectrum[static_cast<std::size_t>(r)]);
    }
  }
}

}  // namespace

double TransformPi() { return 4.0 * std::atan(1.0); }

bool BuildCosineTable(TransformParams& params) {
  const int n = params.WordNumber;
  if (n == 0 || params.CosinTableN == n) return false;
  const int half = HalfCount(n);
  const double step = 2.0 * TransformPi() / n;
  params.CosinTable.assign(static_cast<std::size_t>(half) + 1, 0.0);
  for (int k = 0; k <= half; ++k)
    params.CosinTable[static_cast<std::size_t>(k)] = std::cos(k * step);
  params.CosinTableN = n;
  return true;
}

void FftDif(TransformParams& params) {
  const int n = params.WordNumber;
  const int q = n / 4;
  const int stages = static_cast<int>(RoundHalfEven(std::log(n) / std::log(2.0)));
  int length = n;
  int groups = 1;
  for (int stage = 0; stage < stages; ++stage) {
    length = static_cast<int>(RoundHalfEven(length / 2.0));
    int base = 0;
    for (int g = 1; g <= groups; ++g) {
      int w = 0;
      for (int k = 0; k < length; ++k) {
        const int i1 = base + k;
        Butterfly(params, i1, i1 + length, w, q);
        w += groups;
      }
      base += 2 * length;
    }
    groups *= 2;
  }
  BitReverse(params, n);
}

void InverseFft(TransformParams& params) {
  FftDif(params);
  const int n = params.WordNumber;
  const double r = 1.0 / n;
  for (int i = 0; i < n; ++i) {
    ComplexValue& x = params.Spectrum[static_cast<std::size_t>(i)];
    x.re *= r;
    x.im *= r;
  }
  const int last = static_cast<int>(RoundHalfEven(n / 2.0 - 1));
  for (int i = 1; i <= last; ++i) {
    std::swap(params.Spectrum[static_cast<std::size_t>(i)],
              params.Spectrum[static_cast<std::size_t>(n - i)]);
  }
}

void SpectrumToTimeSignal(std::span<double> out, TransformParams& params) {
  InverseFft(params);
  const int n = params.WordNumber;
  const double a = params.Ganma / n;
  for (int i = 0; i < n; ++i) {
    out[static_cast<std::size_t>(i)] =
        std::exp(i * a) * params.Spectrum[static_cast<std::size_t>(i)].re;
  }
}

}  // namespace bromwich
