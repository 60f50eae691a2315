// What the wave layer's FFTW users share: the planner's lock, the lengths
// FFTW transforms fast, and plans made once per length and kept.
//
// Plans are made with FFTW_ESTIMATE: planning takes no measurements, so a
// length always gets the same plan and a transform the same numbers, on
// every run and thread of the program.
#pragma once

#include <fftw3.h>

#include <cstdint>
#include <memory>
#include <mutex>

namespace tessk::wave {

// FFTW runs a plan from any thread, but makes and destroys plans only one at
// a time: every plan of the program is made and destroyed under this lock.
std::mutex& FftwPlannerLock();

// The smallest length of the form 2^a 3^b 5^c 7^d that is at least n.
std::int64_t FastFftLength(std::int64_t n);
// The smallest length 2^a or 3 * 2^a that is at least n: a little longer
// than FastFftLength's on average, but of few distinct lengths, whose plans
// are quick to make and then kept.
std::int64_t FewFftLength(std::int64_t n);

// A buffer from fftw_malloc (aligned as every plan below expects).
struct FftwFree {
  void operator()(void* p) const { fftw_free(p); }
};
using RealBuffer = std::unique_ptr<double[], FftwFree>;
using ComplexBuffer = std::unique_ptr<fftw_complex[], FftwFree>;
RealBuffer AllocReal(std::int64_t n);        // zeroed
ComplexBuffer AllocComplex(std::int64_t n);  // zeroed

// The plans of one length, each made on its first use and kept for the life
// of the program. Each runs on any buffers from AllocReal / AllocComplex, out
// of place; input buffers of the real transforms are overwritten.
// Unnormalised: a transform and its inverse multiply by n.
class FftPlans {
 public:
  static const FftPlans& Of(int n);
  int Length() const { return n_; }
  // real[n] -> half spectrum[n/2 + 1], e^{-2 pi i k j / n}
  void Forward(double* real, fftw_complex* half) const;
  // half spectrum[n/2 + 1] (overwritten) -> real[n], e^{+2 pi i k j / n}
  void Inverse(fftw_complex* half, double* real) const;
  // complex[n] -> complex[n], e^{-2 pi i ...} / e^{+2 pi i ...}
  void ForwardComplex(fftw_complex* in, fftw_complex* out) const;
  void InverseComplex(fftw_complex* in, fftw_complex* out) const;

  explicit FftPlans(int n) : n_(n) {}
  FftPlans(const FftPlans&) = delete;
  FftPlans& operator=(const FftPlans&) = delete;

 private:
  enum Kind { kR2c, kC2r, kForward, kBackward, kKinds };
  fftw_plan Plan(Kind k) const;
  int n_;
  mutable fftw_plan plans_[kKinds] = {};
  mutable std::once_flag made_[kKinds];
};

}  // namespace tessk::wave
