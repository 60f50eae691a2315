#include "math/slow.h"

#include <mpfr.h>

#include <atomic>
#include <cstdint>

#include "math/elementary.h"

namespace tessk::math {

namespace {

std::atomic<std::uint64_t> slowCalls{0};

// A double's exponent range in MPFR's convention (x = m * 2^e, 1/2 <= m < 1):
// the largest finite double is just below 2^1024, the smallest subnormal is
// 2^-1074 = 1/2 * 2^-1073.
constexpr mpfr_exp_t kEmin = -1073;
constexpr mpfr_exp_t kEmax = 1024;

// Frees the constants MPFR cached in this thread (log 2, pi, ...) when the
// thread ends, so a worker thread that ends leaves nothing behind. Freeing
// them after every call instead would make each call compute them again
// (about 50 us).
class CacheRelease {
 public:
  CacheRelease() = default;
  ~CacheRelease() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
  CacheRelease(const CacheRelease&) = delete;
  CacheRelease& operator=(const CacheRelease&) = delete;
};

// Sets MPFR's exponent range to a double's for the lifetime of the object
// (the range is per thread in a thread-safe MPFR), and arranges for the
// thread's cached constants to be freed when it ends.
class DoubleRange {
 public:
  DoubleRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    static thread_local CacheRelease release;
    mpfr_set_emin(kEmin);
    mpfr_set_emax(kEmax);
  }
  ~DoubleRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  DoubleRange(const DoubleRange&) = delete;
  DoubleRange& operator=(const DoubleRange&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};

// Rounds f's exact value once, to nearest, into a double: f computes into a
// 53-bit result in the double's exponent range, then the result is brought
// into that range (overflow to infinity) and rounded again for subnormals,
// which MPFR does without a second rounding error (it knows the ternary
// value of the first).
template <class F>
double RoundedOnce(F f) {
  DoubleRange range;
  mpfr_t r;
  mpfr_init2(r, 53);
  int t = f(r);
  t = mpfr_check_range(r, t, MPFR_RNDN);
  mpfr_subnormalize(r, t, MPFR_RNDN);
  const double y = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  return y;
}

template <class Fn>
double Unary(Fn fn, double x) {
  return RoundedOnce([&](mpfr_t r) {
    mpfr_t a;
    mpfr_init2(a, 53);
    mpfr_set_d(a, x, MPFR_RNDN);  // exact: a double has 53 bits
    const int t = fn(r, a, MPFR_RNDN);
    mpfr_clear(a);
    return t;
  });
}

}  // namespace

void CountSlowPath() { slowCalls.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t SlowPathCalls() {
  return slowCalls.load(std::memory_order_relaxed);
}

double SlowSin(double x) { return Unary(mpfr_sin, x); }
double SlowCos(double x) { return Unary(mpfr_cos, x); }
double SlowAtan(double x) { return Unary(mpfr_atan, x); }

double SlowPow(double x, double y) {
  // mpfr_pow follows Annex F in its special cases: pow(x, +-0) = 1 and
  // pow(1, y) = 1 even for NaN, a negative base with a non-integer exponent
  // is NaN, the signs of zeros and infinities as C's pow.
  return RoundedOnce([&](mpfr_t r) {
    mpfr_t a, b;
    mpfr_init2(a, 53);
    mpfr_init2(b, 53);
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    const int t = mpfr_pow(r, a, b, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(b);
    return t;
  });
}

}  // namespace tessk::math
