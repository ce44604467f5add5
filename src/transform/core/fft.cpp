/*
 * Runs a complex FFT in place on the plan's work array and derives the scaled inverse and the
 * undamped time signal from it. The constructor fills the cosine table that each butterfly reads.
 * A caller fills Work() first, then starts one transform: InverseToTimeSignal runs Inverse, which
 * runs Forward, which ends in BitReverse. Each step overwrites the array, so another transform of
 * the same data needs the array filled again.
 */
#include "transform/core/fft.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "transform/core/transform_params.h"

namespace bromwich {

double TransformPi() { return 4.0 * std::atan(1.0); }

FftPlan::FftPlan(int n) : n_(n) {
  const int half = HalfCount(n);
  const double step = 2.0 * TransformPi() / n;
  cosines_.assign(static_cast<std::size_t>(half) + 1, 0.0);
  for (int k = 0; k <= half; ++k) cosines_[static_cast<std::size_t>(k)] = std::cos(k * step);
  BuildHalfLength();
}

// x[i2] := (a − b)·W, x[i1] := a + b with W = e^{−j2πw/N}, the sine read from the cosine table
// at the distance |w − q|, q = N/4. For N = 2 there is no quarter period in the table and the
// only twiddle is w = 0, whose sine is 0.
void FftPlan::Butterfly(int i1, int i2, int w, int q) {
  const double wr = cosines_[static_cast<std::size_t>(w)];
  const double wi = q > 0 ? -cosines_[static_cast<std::size_t>(std::abs(w - q))] : 0.0;
  ComplexValue& x1 = work_[static_cast<std::size_t>(i1)];
  ComplexValue& x2 = work_[static_cast<std::size_t>(i2)];
  const ComplexValue a = x1;
  const ComplexValue b = x2;
  const double dr = a.re - b.re;
  const double di = a.im - b.im;
  x1 = {a.re + b.re, a.im + b.im};
  x2 = {dr * wr - di * wi, di * wr + wi * dr};
}

void FftPlan::BitReverse() {
  for (int i = 1; i < n_; ++i) {
    int t = i;
    int b = HalfCount(n_);
    int r = 0;
    // The lowest bit of t goes to the highest free place of r: for N = 8, i = 3 gives r = 4, then
    // 4 + 2 = 6.
    while (t >= 1) {
      r += (t & 1) * b;
      t /= 2;
      b /= 2;
    }
    // Swapping at the smaller index only; a second swap at r would undo the first.
    if (r > i) {
      std::swap(work_[static_cast<std::size_t>(i)], work_[static_cast<std::size_t>(r)]);
    }
  }
}

std::span<ComplexValue> FftPlan::Work() {
  if (work_.empty()) work_.resize(static_cast<std::size_t>(n_));
  return work_;
}

void FftPlan::Forward() {
  Work();
  if (n_ == 0) return;
  const int q = n_ / 4;
  // The quotient of logarithms can fall just below a whole number, where truncation would lose a
  // stage.
  const int stages = static_cast<int>(RoundHalfEven(std::log(n_) / std::log(2.0)));
  int length = n_;
  int groups = 1;
  for (int stage = 0; stage < stages; ++stage) {
    length = static_cast<int>(RoundHalfEven(length / 2.0));
    int base = 0;
    for (int g = 1; g <= groups; ++g) {
      int w = 0;
      for (int k = 0; k < length; ++k) {
        const int i1 = base + k;
        Butterfly(i1, i1 + length, w, q);
        w += groups;
      }
      base += 2 * length;
    }
    groups *= 2;
  }
  BitReverse();
}

void FftPlan::Inverse() {
  Forward();
  const double r = 1.0 / n_;
  for (ComplexValue& x : work_) {
    x.re *= r;
    x.im *= r;
  }
  // For N = 8 this is 3: 1, 2, 3 swap with 7, 6, 5, while 0 and 4 stay.
  const int last = static_cast<int>(RoundHalfEven(n_ / 2.0 - 1));
  for (int i = 1; i <= last; ++i) {
    std::swap(work_[static_cast<std::size_t>(i)], work_[static_cast<std::size_t>(n_ - i)]);
  }
}

void FftPlan::InverseToTimeSignal(double gamma0, std::span<double> out) {
  Inverse();
  const double a = gamma0 / n_;
  for (int i = 0; i < n_; ++i) {
    out[static_cast<std::size_t>(i)] = std::exp(i * a) * work_[static_cast<std::size_t>(i)].re;
  }
}

}  // namespace bromwich
