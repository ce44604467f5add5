#pragma once
// The counterpart of FftPlan::InverseRealToTimeSignal built on FFTW's real-output transform
// (c2r), planned with FFTW_MEASURE: the limit the benchmarks measure the product's FFT against.
// FFTW is a dependency of the benchmarks alone.

#include <fftw3.h>

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace bromwich::bench {

class FftwInverse {
 public:
  explicit FftwInverse(int n)
      : n_(n),
        spectrum_(fftw_alloc_complex(static_cast<std::size_t>(n / 2 + 1))),
        signal_(fftw_alloc_real(static_cast<std::size_t>(n))),
        plan_(fftw_plan_dft_c2r_1d(n, spectrum_, signal_, FFTW_MEASURE)),
        factors_(static_cast<std::size_t>(n)) {}
  ~FftwInverse() {
    fftw_destroy_plan(plan_);
    fftw_free(signal_);
    fftw_free(spectrum_);
  }
  FftwInverse(const FftwInverse&) = delete;
  FftwInverse& operator=(const FftwInverse&) = delete;

  // out[n] = exp(n·γ0/N)/N · Σₖ Xₖ·e^{+j2πkn/N} for the Hermitian X given by k = 0 … N/2.
  void Run(std::span<const double> re, std::span<const double> im, double gamma0,
           std::span<double> out) {
    if (gamma0 != factorGamma_) {
      for (int i = 0; i < n_; ++i) factors_[At(i)] = std::exp(i * (gamma0 / n_)) / n_;
      factorGamma_ = gamma0;
    }
    for (int k = 0; k <= n_ / 2; ++k) {
      spectrum_[k][0] = re[At(k)];
      spectrum_[k][1] = im[At(k)];
    }
    fftw_execute(plan_);
    for (int i = 0; i < n_; ++i) out[At(i)] = factors_[At(i)] * signal_[i];
  }

 private:
  static std::size_t At(int i) { return static_cast<std::size_t>(i); }

  int n_;
  fftw_complex* spectrum_;
  double* signal_;
  fftw_plan plan_;
  std::vector<double> factors_;
  double factorGamma_ = std::nan("");
};

}  // namespace bromwich::bench
