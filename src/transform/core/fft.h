#pragma once
// The FFT that inverts the sample data: a plan built once for a size N (a power of two from 2 to
// 4096, see IsTransformableWordNumber) holds the cosine table and the work array, and runs the
// transform in place on that array.
//
// The algorithm is the radix-2 FFT by decimation in frequency (Cooley & Tukey 1965, in the DIF
// form after Gentleman & Sande 1966). Each of the log₂N stages splits every group of length 2L
// into halves a = x[i], b = x[i + L] and stores a + b in the first and (a − b)·W^w in the second,
// W = e^{−j2π/N}, the twiddle index w stepping by the number of groups; after the last stage the
// outputs stand in bit-reversed order and one pass of swaps puts them in natural order. Only
// cos(2πk/N) for k = 0 … N/2 is stored: sin(2πw/N) = cos(2π|w − N/4|/N) reads from it too.
//
// The inverse comes from the same forward pass: (1/N)·Σₖ Xₖ·e^{+j2πkn/N} is the forward
// transform scaled by 1/N and read at index N − n (mod N), so the indices 1 … N/2 − 1 swap with
// N − i.
//
// The inversion of sample data needs only the real part of that inverse, which is the inverse of
// the Hermitian part Hₖ = (Xₖ + conj X_{N−k})/2 (equal to Xₖ for generated samples). Its N real
// values come from one complex transform of half the length (Cooley, Lewis & Welch 1970): with
// M = N/2, Eₖ = Hₖ + H_{k+M} and Oₖ = (Hₖ − H_{k+M})·e^{+j2πk/N}, the inverse z of Eₖ + j·Oₖ
// holds the even outputs in its real and the odd ones in its imaginary parts. That transform runs
// on split real and imaginary arrays, two radix-2 DIF stages fused into each radix-4 pass (the
// radix-2² form, He & Torkelson 1996), its twiddles copied from the cosine table when the plan is
// built, and reads its bit-reversed output through a table.

#include <span>
#include <vector>

#include "language/text/complex_value.h"

namespace bromwich {

// π as the transform computes it: 4·atan(1).
double TransformPi();

class FftPlan {
 public:
  // A plan for no size yet: Size() is 0 and the arrays are empty.
  FftPlan() = default;
  // The plan for N = n: cos(2πk/N) for k = 0 … N/2, and a work array of N zeros.
  explicit FftPlan(int n);

  // The N the plan was built for, 0 for none.
  int Size() const { return n_; }
  // cos(2πk/N), k = 0 … N/2.
  std::span<const double> CosineTable() const { return cosines_; }
  // The N values the complex transforms work on in place, N zeros at first. The array is made
  // when it is first asked for (the real road of the inversion never needs it).
  std::span<ComplexValue> Work();
  // The array as it stands: empty until Work() or a complex transform made it.
  std::span<const ComplexValue> Work() const { return work_; }

  // Forward FFT (kernel e^{−j2πkn/N}) of Work(), natural order in and out; nothing for a plan
  // of no size.
  void Forward();
  // Forward, then scaling by 1/N and index reversal: afterwards
  // Work()[n] = (1/N)·Σₖ Xₖ·e^{+j2πkn/N}.
  void Inverse();
  // Inverse, then out[n] = exp(n·γ0/N)·Re Work()[n] for n = 0 … N−1 (the γ0 = γ·T of the
  // Bromwich line undone on the samples of f).
  void InverseToTimeSignal(double gamma0, std::span<double> out);

  // out[n] = exp(n·γ0/N)·Re((1/N)·Σₖ Xₖ·e^{+j2πkn/N}) for n = 0 … N−1 with Xₖ = re[k] + j·im[k],
  // k = 0 … N−1, by the half-length transform: the same values as InverseToTimeSignal up to
  // rounding. Work() is not touched and nothing is allocated; the factors exp(n·γ0/N)/N are
  // computed again only for a γ0 other than the last.
  void InverseRealToTimeSignal(std::span<const double> re, std::span<const double> im,
                               double gamma0, std::span<double> out);

 private:
  void Butterfly(int i1, int i2, int w, int q);
  void BitReverse();
  void BuildHalfLength();
  // cos(2πi/N) and sin(2πi/N) for 0 ≤ i < 2N, read from the cosine table.
  double TableCos(int i) const;
  double TableSin(int i) const;

  int n_ = 0;
  std::vector<double> cosines_;
  std::vector<ComplexValue> work_;
  // The half-length transform: its split work arrays, the pass twiddles (cos, sin of w^k, w^2k,
  // w^3k for each radix-4 pass, cos, sin of w^k for a leading radix-2 pass), e^{+j2πk/N} of the
  // pre-pass, the bit reversal, and exp(n·γ0/N)/N for factorGanma_.
  std::vector<double> halfRe_, halfIm_;
  std::vector<double> passTwiddles_;
  std::vector<double> preCos_, preSin_;
  std::vector<int> reversed_;
  std::vector<double> factors_;
  double factorGanma_ = 0.0;
  bool factorsMade_ = false;
  bool avx2_ = false;  // the transform's AVX2 build runs here
};

}  // namespace bromwich
