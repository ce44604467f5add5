// The real inverse of FftPlan (fft.h): the pre-pass to half length, the radix-2² passes on split
// arrays and the post-pass that scales and interleaves the even and odd outputs.

#include <cmath>
#include <cstddef>

#include "transform/core/fft.h"

namespace bromwich {

namespace {

using Index = std::size_t;

Index At(int i) { return static_cast<Index>(i); }

// One radix-2² pass over groups of length 4·quarter: inputs x0 … x3 a quarter apart become
// y0 = (x0 + x2) + (x1 + x3), y1 = ((x0 + x2) − (x1 + x3))·w^2k, y2 = (d02 + j·d13)·w^k and
// y3 = (d02 − j·d13)·w^3k with dab = xa − xb and w = e^{+j2π/(4·quarter)}: two radix-2 DIF stages
// with their outputs where those stages put them.
void Radix4Pass(double* __restrict re, double* __restrict im, int m, int quarter,
                const double* __restrict tw) {
  const double* c1 = tw;
  const double* s1 = tw + quarter;
  const double* c2 = tw + 2 * quarter;
  const double* s2 = tw + 3 * quarter;
  const double* c3 = tw + 4 * quarter;
  const double* s3 = tw + 5 * quarter;
  for (int base = 0; base < m; base += 4 * quarter) {
    double* r0 = re + base;
    double* i0 = im + base;
    double* r1 = r0 + quarter;
    double* i1 = i0 + quarter;
    double* r2 = r1 + quarter;
    double* i2 = i1 + quarter;
    double* r3 = r2 + quarter;
    double* i3 = i2 + quarter;
    for (int k = 0; k < quarter; ++k) {
      const double s02r = r0[k] + r2[k], s02i = i0[k] + i2[k];
      const double d02r = r0[k] - r2[k], d02i = i0[k] - i2[k];
      const double s13r = r1[k] + r3[k], s13i = i1[k] + i3[k];
      const double d13r = r1[k] - r3[k], d13i = i1[k] - i3[k];
      const double ar = s02r - s13r, ai = s02i - s13i;
      const double br = d02r - d13i, bi = d02i + d13r;  // d02 + j·d13
      const double cr = d02r + d13i, ci = d02i - d13r;  // d02 − j·d13
      r0[k] = s02r + s13r;
      i0[k] = s02i + s13i;
      r1[k] = ar * c2[k] - ai * s2[k];
      i1[k] = ai * c2[k] + ar * s2[k];
      r2[k] = br * c1[k] - bi * s1[k];
      i2[k] = bi * c1[k] + br * s1[k];
      r3[k] = cr * c3[k] - ci * s3[k];
      i3[k] = ci * c3[k] + cr * s3[k];
    }
  }
}

// The last radix-2² pass, quarter = 1: every twiddle is 1.
void LastRadix4Pass(double* __restrict re, double* __restrict im, int m) {
  for (int b = 0; b < m; b += 4) {
    const double s02r = re[b] + re[b + 2], s02i = im[b] + im[b + 2];
    const double d02r = re[b] - re[b + 2], d02i = im[b] - im[b + 2];
    const double s13r = re[b + 1] + re[b + 3], s13i = im[b + 1] + im[b + 3];
    const double d13r = re[b + 1] - re[b + 3], d13i = im[b + 1] - im[b + 3];
    re[b] = s02r + s13r;
    im[b] = s02i + s13i;
    re[b + 1] = s02r - s13r;
    im[b + 1] = s02i - s13i;
    re[b + 2] = d02r - d13i;
    im[b + 2] = d02i + d13r;
    re[b + 3] = d02r + d13i;
    im[b + 3] = d02i - d13r;
  }
}

// A radix-2 DIF stage over the whole array: x[k] + x[k + h] and (x[k] − x[k + h])·w^k,
// w = e^{+j2π/(2h)}.
void Radix2Pass(double* __restrict re, double* __restrict im, int h, const double* __restrict tw) {
  const double* c = tw;
  const double* s = tw + h;
  for (int k = 0; k < h; ++k) {
    const double dr = re[k] - re[k + h];
    const double di = im[k] - im[k + h];
    re[k] += re[k + h];
    im[k] += im[k + h];
    re[k + h] = dr * c[k] - di * s[k];
    im[k + h] = di * c[k] + dr * s[k];
  }
}

bool OddPower(int m) {
  int p = 0;
  while ((1 << p) < m) ++p;
  return p % 2 == 1;
}

}  // namespace

double FftPlan::TableCos(int i) const {
  i %= n_;
  if (i > n_ / 2) i = n_ - i;
  return cosines_[At(i)];
}

// sin θ = cos(θ − π/2), the table index shifted back by N/4; for N = 2 every angle is a
// multiple of π.
double FftPlan::TableSin(int i) const { return n_ < 4 ? 0.0 : TableCos((i % n_) + 3 * n_ / 4); }

void FftPlan::BuildHalfLength() {
  const int m = n_ / 2;
  halfRe_.assign(At(m), 0.0);
  halfIm_.assign(At(m), 0.0);
  preCos_.resize(At(m));
  preSin_.resize(At(m));
  for (int k = 0; k < m; ++k) {
    preCos_[At(k)] = TableCos(k);
    preSin_[At(k)] = TableSin(k);
  }
  // Twiddles of the passes in the order they run; a pass over groups of length g reads
  // e^{+j2πk/g} at table index k·N/g.
  passTwiddles_.clear();
  int group = m;
  if (m >= 2 && OddPower(m)) {
    const int h = m / 2;
    const int stride = n_ / m;
    for (int k = 0; k < h; ++k) passTwiddles_.push_back(TableCos(k * stride));
    for (int k = 0; k < h; ++k) passTwiddles_.push_back(TableSin(k * stride));
    group = h;
  }
  for (; group >= 8; group /= 4) {
    const int quarter = group / 4;
    const int stride = n_ / group;
    for (int power = 1; power <= 3; ++power) {
      for (int k = 0; k < quarter; ++k) passTwiddles_.push_back(TableCos(power * k * stride));
      for (int k = 0; k < quarter; ++k) passTwiddles_.push_back(TableSin(power * k * stride));
    }
  }
  reversed_.resize(At(m));
  int bits = 0;
  while ((1 << bits) < m) ++bits;
  for (int i = 0; i < m; ++i) {
    int r = 0;
    for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
    reversed_[At(i)] = r;
  }
  factors_.assign(At(n_), 0.0);
  factorsMade_ = false;
}

void FftPlan::HalfLengthInverse() {
  const int m = n_ / 2;
  double* re = halfRe_.data();
  double* im = halfIm_.data();
  const double* tw = passTwiddles_.data();
  int group = m;
  if (m >= 2 && OddPower(m)) {
    Radix2Pass(re, im, m / 2, tw);
    tw += m;
    group = m / 2;
  }
  for (; group >= 8; group /= 4) {
    Radix4Pass(re, im, m, group / 4, tw);
    tw += 6 * (group / 4);
  }
  if (group == 4) LastRadix4Pass(re, im, m);
}

void FftPlan::InverseRealToTimeSignal(std::span<const double> re, std::span<const double> im,
                                      double gamma0, std::span<double> out) {
  if (n_ == 0) return;
  const int m = n_ / 2;
  // Zₖ = Eₖ + j·Oₖ from the Hermitian parts Hₖ and H_{k+M}; X_N is X_0. Halves added stay finite
  // for samples near the largest double and give a Hermitian spectrum back exactly (subnormal
  // samples up to their last bit).
  for (int k = 0; k < m; ++k) {
    const Index a = At(k), ac = At((n_ - k) % n_);
    const Index b = At(k + m), bc = At(m - k);
    const double har = 0.5 * re[a] + 0.5 * re[ac], hai = 0.5 * im[a] - 0.5 * im[ac];
    const double hbr = 0.5 * re[b] + 0.5 * re[bc], hbi = 0.5 * im[b] - 0.5 * im[bc];
    const double dr = har - hbr, di = hai - hbi;
    const double our = dr * preCos_[a] - di * preSin_[a];
    const double oui = di * preCos_[a] + dr * preSin_[a];
    halfRe_[a] = (har + hbr) - oui;
    halfIm_[a] = (hai + hbi) + our;
  }
  HalfLengthInverse();
  if (!factorsMade_ || factorGanma_ != gamma0) {
    const double a = gamma0 / n_;
    for (int i = 0; i < n_; ++i) factors_[At(i)] = std::exp(i * a) / n_;
    factorGanma_ = gamma0;
    factorsMade_ = true;
  }
  for (int i = 0; i < m; ++i) {
    const Index r = At(reversed_[At(i)]);
    out[At(2 * i)] = factors_[At(2 * i)] * halfRe_[r];
    out[At(2 * i + 1)] = factors_[At(2 * i + 1)] * halfIm_[r];
  }
}

}  // namespace bromwich
