// The real inverse of FftPlan (fft.h): the pre-pass to half length, the radix-2² passes on split
// arrays and the post-pass that scales and interleaves the even and odd outputs.

#include <cmath>
#include <cstddef>

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <cpuid.h>
#endif

#include "transform/core/fft.h"

namespace bromwich {

namespace {

using Index = std::size_t;

Index At(int i) { return static_cast<Index>(i); }

// The kernels are inlined into the transform, which is built twice where GCC builds for x86-64:
// for AVX2, taken where the processor and the system have it, and for the plain instruction set.
// Without contraction into fused multiply-adds both give the same bits.
#define BROMWICH_KERNEL [[gnu::always_inline]] inline
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define BROMWICH_AVX2_BUILD 1
#endif

// One group of a radix-2² pass: inputs x0 … x3 a quarter apart (in the quarters r0, i0 … r3, i3)
// become y0 = (x0 + x2) + (x1 + x3), y1 = ((x0 + x2) − (x1 + x3))·w^2k, y2 = (d02 + j·d13)·w^k
// and y3 = (d02 − j·d13)·w^3k with dab = xa − xb and w = e^{+j2π/(4·quarter)}: two radix-2 DIF
// stages with their outputs where those stages put them. The quarters are separate restrict
// arguments, so that the compiler vectorizes over k.
BROMWICH_KERNEL
void Radix4Group(double* __restrict r0, double* __restrict r1, double* __restrict r2,
                 double* __restrict r3, double* __restrict i0, double* __restrict i1,
                 double* __restrict i2, double* __restrict i3, const double* __restrict tw,
                 int quarter) {
  const double* c1 = tw;
  const double* s1 = tw + quarter;
  const double* c2 = tw + 2 * quarter;
  const double* s2 = tw + 3 * quarter;
  const double* c3 = tw + 4 * quarter;
  const double* s3 = tw + 5 * quarter;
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

// A radix-2² pass over groups of length 4·quarter.
BROMWICH_KERNEL void Radix4Pass(double* re, double* im, int m, int quarter, const double* tw) {
  for (int base = 0; base < m; base += 4 * quarter) {
    double* r = re + base;
    double* i = im + base;
    Radix4Group(r, r + quarter, r + 2 * quarter, r + 3 * quarter, i, i + quarter, i + 2 * quarter,
                i + 3 * quarter, tw, quarter);
  }
}

// The last radix-2² pass, quarter = 1 (every twiddle 1), fused with the post-pass: the output
// at position b + t is z at index rev(b + t) = rev(b) + rev₂(t)·M/4, whose real part is signal
// value 2·rev(b + t) and whose imaginary part the next, both times their factors.
BROMWICH_KERNEL
void LastRadix4PassToSignal(const double* __restrict re, const double* __restrict im, int m,
                            const int* __restrict reversed, const double* __restrict factors,
                            double* __restrict out) {
  const int q = m / 4;
  for (int b = 0; b < m; b += 4) {
    const double s02r = re[b] + re[b + 2], s02i = im[b] + im[b + 2];
    const double d02r = re[b] - re[b + 2], d02i = im[b] - im[b + 2];
    const double s13r = re[b + 1] + re[b + 3], s13i = im[b + 1] + im[b + 3];
    const double d13r = re[b + 1] - re[b + 3], d13i = im[b + 1] - im[b + 3];
    const int r = 2 * reversed[b];
    const auto put = [&](int index, double zr, double zi) {
      out[index] = factors[index] * zr;
      out[index + 1] = factors[index + 1] * zi;
    };
    put(r, s02r + s13r, s02i + s13i);
    put(r + 4 * q, s02r - s13r, s02i - s13i);
    put(r + 2 * q, d02r - d13i, d02i + d13r);
    put(r + 6 * q, d02r + d13i, d02i - d13r);
  }
}

// A radix-2 DIF stage over the whole array: x[k] + x[k + h] and (x[k] − x[k + h])·w^k,
// w = e^{+j2π/(2h)}, with the halves r0, i0 and r1, i1.
BROMWICH_KERNEL
void Radix2Halves(double* __restrict r0, double* __restrict r1, double* __restrict i0,
                  double* __restrict i1, int h, const double* __restrict tw) {
  const double* c = tw;
  const double* s = tw + h;
  for (int k = 0; k < h; ++k) {
    const double dr = r0[k] - r1[k];
    const double di = i0[k] - i1[k];
    r0[k] += r1[k];
    i0[k] += i1[k];
    r1[k] = dr * c[k] - di * s[k];
    i1[k] = di * c[k] + dr * s[k];
  }
}

BROMWICH_KERNEL void Radix2Pass(double* re, double* im, int h, const double* tw) {
  Radix2Halves(re, re + h, im, im + h, h, tw);
}

// Zₖ = Eₖ + j·Oₖ for k = 0 … M − 1 from the Hermitian parts A = Hₖ and B = H_{k+M}, X_N being
// X_0: with S = A + B and O = (A − B)·e^{+j2πk/N}, Zₖ = S + j·O and, since H_{M−k} = conj B,
// H_{N−k} = conj A and e^{+j2π(M−k)/N} = −conj e^{+j2πk/N}, Z_{M−k} = conj S + j·conj O. Halves
// added stay finite for samples near the largest double and give a Hermitian spectrum back
// exactly (subnormal samples up to their last bit).
BROMWICH_KERNEL
void PrePass(const double* __restrict re, const double* __restrict im, int n,
             const double* __restrict c, const double* __restrict s, double* __restrict zr,
             double* __restrict zi) {
  const int m = n / 2;
  zr[0] = re[0] + re[m];
  zi[0] = re[0] - re[m];
  const auto pair = [&](int k, bool mirrored) {
    const double ar = 0.5 * re[k] + 0.5 * re[n - k], ai = 0.5 * im[k] - 0.5 * im[n - k];
    const double br = 0.5 * re[k + m] + 0.5 * re[m - k], bi = 0.5 * im[k + m] - 0.5 * im[m - k];
    const double sr = ar + br, si = ai + bi;
    const double dr = ar - br, di = ai - bi;
    const double orr = dr * c[k] - di * s[k];
    const double oi = di * c[k] + dr * s[k];
    zr[k] = sr - oi;
    zi[k] = si + orr;
    if (mirrored) {
      zr[m - k] = sr + oi;
      zi[m - k] = orr - si;
    }
  };
  for (int k = 1; k < m / 2; ++k) pair(k, true);
  if (m >= 2) pair(m / 2, false);  // its own mirror
}

bool OddPower(int m) {
  int p = 0;
  while ((1 << p) < m) ++p;
  return p % 2 == 1;
}

// What one real inverse reads and writes.
struct HalfLengthRun {
  const double* re;
  const double* im;
  int n;
  const double* preCos;
  const double* preSin;
  const double* twiddles;
  const int* reversed;
  const double* factors;
  double* zr;
  double* zi;
  double* out;
};

// The pre-pass, the passes of the half-length transform and the post-pass.
BROMWICH_KERNEL void RunHalfLength(const HalfLengthRun& run) {
  PrePass(run.re, run.im, run.n, run.preCos, run.preSin, run.zr, run.zi);
  const int m = run.n / 2;
  const double* tw = run.twiddles;
  int group = m;
  if (m >= 2 && OddPower(m)) {
    Radix2Pass(run.zr, run.zi, m / 2, tw);
    tw += m;
    group = m / 2;
  }
  for (; group >= 8; group /= 4) {
    Radix4Pass(run.zr, run.zi, m, group / 4, tw);
    tw += 6 * (group / 4);
  }
  if (group == 4) {
    LastRadix4PassToSignal(run.zr, run.zi, m, run.reversed, run.factors, run.out);
    return;
  }
  for (int i = 0; i < m; ++i) {  // M = 1 or 2: no radix-2² pass
    const int r = run.reversed[i];
    run.out[2 * i] = run.factors[2 * i] * run.zr[r];
    run.out[2 * i + 1] = run.factors[2 * i + 1] * run.zi[r];
  }
}

void RunHalfLengthPlain(const HalfLengthRun& run) { RunHalfLength(run); }

#ifdef BROMWICH_AVX2_BUILD
[[gnu::target("avx2")]] void RunHalfLengthAvx2(const HalfLengthRun& run) { RunHalfLength(run); }

// AVX2 usable: the processor has it (CPUID leaf 7, EBX bit 5) and the system saves the YMM
// registers (OSXSAVE set and XCR0 bits 1 and 2, the SSE and AVX states).
bool DetectAvx2() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) {
    return false;
  }
  unsigned low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  if ((low & 6) != 6) return false;
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & bit_AVX2) != 0;
}
#endif

// Asked once, when the first plan is built (nothing at the start of a process).
bool UseAvx2() {
#ifdef BROMWICH_AVX2_BUILD
  static const bool avx2 = DetectAvx2();
  return avx2;
#else
  return false;
#endif
}

}  // namespace

double FftPlan::TableCos(int i) const {
  while (i >= n_) i -= n_;
  if (i > n_ / 2) i = n_ - i;
  return cosines_[At(i)];
}

// sin θ = cos(θ − π/2), the table index shifted back by N/4; for N = 2 every angle is a
// multiple of π.
double FftPlan::TableSin(int i) const { return n_ < 4 ? 0.0 : TableCos(i + 3 * n_ / 4); }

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
  passTwiddles_.reserve(At(2 * m));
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
  reversed_.assign(At(m), 0);
  int bits = 0;
  while ((1 << bits) < m) ++bits;
  // rev(i) from rev(i/2): the bits of i/2 reversed and shifted down, i's last bit on top.
  for (int i = 1; i < m; ++i) {
    reversed_[At(i)] = (reversed_[At(i / 2)] >> 1) | ((i & 1) << (bits - 1));
  }
  factors_.assign(At(n_), 0.0);
  factorsMade_ = false;
  avx2_ = UseAvx2();
}

void FftPlan::InverseRealToTimeSignal(std::span<const double> re, std::span<const double> im,
                                      double gamma0, std::span<double> out) {
  if (n_ == 0) return;
  if (!factorsMade_ || factorGanma_ != gamma0) {
    const double a = gamma0 / n_;
    for (int i = 0; i < n_; ++i) factors_[At(i)] = std::exp(i * a) / n_;
    factorGanma_ = gamma0;
    factorsMade_ = true;
  }
  const HalfLengthRun run{re.data(),        im.data(),       n_,
                          preCos_.data(),   preSin_.data(),  passTwiddles_.data(),
                          reversed_.data(), factors_.data(), halfRe_.data(),
                          halfIm_.data(),   out.data()};
#ifdef BROMWICH_AVX2_BUILD
  if (avx2_) {
    RunHalfLengthAvx2(run);
    return;
  }
#endif
  RunHalfLengthPlain(run);
}

}  // namespace bromwich
