#include "wave/fft.h"

#include <algorithm>
#include <map>

namespace tessk::wave {

std::mutex& FftwPlannerLock() {
  // Never destroyed, as the plans below.
  static auto& lock = *new std::mutex;
  return lock;
}

std::int64_t FastFftLength(std::int64_t n) {
  std::int64_t best = 1;
  while (best < n) best *= 2;
  for (std::int64_t p7 = 1; p7 < best; p7 *= 7)
    for (std::int64_t p5 = p7; p5 < best; p5 *= 5)
      for (std::int64_t p3 = p5; p3 < best; p3 *= 3) {
        std::int64_t p = p3;
        while (p < n) p *= 2;
        best = std::min(best, p);
      }
  return best;
}

RealBuffer AllocReal(std::int64_t n) {
  RealBuffer b(
      fftw_alloc_real(static_cast<std::size_t>(std::max<std::int64_t>(n, 1))));
  std::fill(b.get(), b.get() + n, 0.0);
  return b;
}

ComplexBuffer AllocComplex(std::int64_t n) {
  ComplexBuffer b(fftw_alloc_complex(
      static_cast<std::size_t>(std::max<std::int64_t>(n, 1))));
  // Laid out as 2n doubles (re, im, re, im, ...).
  double* first = reinterpret_cast<double*>(b.get());
  std::fill(first, first + 2 * n, 0.0);
  return b;
}

std::int64_t FewFftLength(std::int64_t n) {
  std::int64_t two = 1;
  while (two < n) two *= 2;
  // 3 * 2^a between two / 2 and two, when there is one at least n.
  const std::int64_t three = two / 4 * 3;
  return three >= n && three > 0 ? three : two;
}

fftw_plan FftPlans::Plan(Kind k) const {
  std::call_once(made_[k], [&] {
    // Plans are made on scratch buffers of the kind the callers pass; FFTW
    // then runs them on any buffers of the same alignment (fftw_malloc's).
    RealBuffer real = AllocReal(n_);
    ComplexBuffer a = AllocComplex(n_), b = AllocComplex(n_);
    const std::lock_guard<std::mutex> hold(FftwPlannerLock());
    switch (k) {
      case kR2c:
        plans_[k] =
            fftw_plan_dft_r2c_1d(n_, real.get(), a.get(), FFTW_ESTIMATE);
        break;
      case kC2r:
        plans_[k] =
            fftw_plan_dft_c2r_1d(n_, a.get(), real.get(), FFTW_ESTIMATE);
        break;
      case kForward:
        plans_[k] =
            fftw_plan_dft_1d(n_, a.get(), b.get(), FFTW_FORWARD, FFTW_ESTIMATE);
        break;
      default:
        plans_[k] = fftw_plan_dft_1d(n_, a.get(), b.get(), FFTW_BACKWARD,
                                     FFTW_ESTIMATE);
        break;
    }
  });
  return plans_[k];
}

const FftPlans& FftPlans::Of(int n) {
  // Never destroyed: a transform may still run on another thread while the
  // program ends.
  static auto& lock = *new std::mutex;
  static auto& plans = *new std::map<int, std::unique_ptr<FftPlans>>;
  const std::lock_guard<std::mutex> hold(lock);
  auto& slot = plans[n];
  if (!slot) slot = std::make_unique<FftPlans>(n);
  return *slot;
}

void FftPlans::Forward(double* real, fftw_complex* half) const {
  fftw_execute_dft_r2c(Plan(kR2c), real, half);
}

void FftPlans::Inverse(fftw_complex* half, double* real) const {
  fftw_execute_dft_c2r(Plan(kC2r), half, real);
}

void FftPlans::ForwardComplex(fftw_complex* in, fftw_complex* out) const {
  fftw_execute_dft(Plan(kForward), in, out);
}

void FftPlans::InverseComplex(fftw_complex* in, fftw_complex* out) const {
  fftw_execute_dft(Plan(kBackward), in, out);
}

}  // namespace tessk::wave
