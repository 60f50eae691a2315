// Helpers of the math tests: bit-exact comparison, seeded argument
// generators, the exact value of a function from MPFR, and a sweep of many
// arguments spread over the machine's threads.
#pragma once

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "math/slow.h"

namespace tessk::math::test {

// Same bits, or both NaN (a NaN's payload and sign are not specified).
inline bool SameBits(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline std::string Hex(double x) {
  std::ostringstream s;
  s << std::hexfloat << x;
  return s.str();
}

// A finite double with uniformly random bits: each sign and binade equally
// likely, uniform within the binade (log-uniform over the whole range,
// subnormals included).
inline double AnyFinite(std::mt19937_64& g) {
  for (;;) {
    const double x = std::bit_cast<double>(g());
    if (std::isfinite(x)) return x;
  }
}

inline double Uniform(std::mt19937_64& g, double lo, double hi) {
  return lo + (hi - lo) * (static_cast<double>(g() >> 11) * 0x1p-53);
}

// Log-uniform between 2^e0 and 2^e1, either sign.
inline double LogUniform(std::mt19937_64& g, int e0, int e1) {
  const int e =
      e0 + static_cast<int>(g() % static_cast<std::uint64_t>(e1 - e0));
  const double x = std::ldexp(Uniform(g, 1, 2), e);
  return g() & 1 ? -x : x;
}

// The oracle: sin, cos and atan correctly rounded by MPFR. Where the
// results are normal doubles (|x| >= 2^-1000) one call at 53 bits with
// MPFR's default exponent range rounds exactly as to a double, and
// mpfr_sin_cos gives both in about the time of one; below that the slow
// path's functions round subnormal results too.
class Oracle {
 public:
  Oracle() { mpfr_inits2(53, a_, s_, c_, static_cast<mpfr_ptr>(nullptr)); }
  ~Oracle() { mpfr_clears(a_, s_, c_, static_cast<mpfr_ptr>(nullptr)); }
  Oracle(const Oracle&) = delete;
  Oracle& operator=(const Oracle&) = delete;

  void SinCos(double x, double& s, double& c) {
    if (!(std::fabs(x) >= 0x1p-1000)) {
      s = SlowSin(x);
      c = SlowCos(x);
      return;
    }
    mpfr_set_d(a_, x, MPFR_RNDN);
    mpfr_sin_cos(s_, c_, a_, MPFR_RNDN);
    s = mpfr_get_d(s_, MPFR_RNDN);
    c = mpfr_get_d(c_, MPFR_RNDN);
  }
  double Atan(double x) {
    if (!(std::fabs(x) >= 0x1p-1000)) return SlowAtan(x);
    mpfr_set_d(a_, x, MPFR_RNDN);
    mpfr_atan(s_, a_, MPFR_RNDN);
    return mpfr_get_d(s_, MPFR_RNDN);
  }

  // One per thread.
  static Oracle& Here() {
    thread_local Oracle oracle;
    return oracle;
  }

 private:
  mpfr_t a_, s_, c_;
};

// |f(x) - y.hi - y.lo| for an MPFR function f, computed at 256 bits (far
// below the error bounds tested, 2^-105 of the result and more).
inline double ErrorOf(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x,
                      double hi, double lo) {
  struct Vars {
    mpfr_t a, fx, y;
    Vars() { mpfr_inits2(256, a, fx, y, static_cast<mpfr_ptr>(nullptr)); }
    ~Vars() { mpfr_clears(a, fx, y, static_cast<mpfr_ptr>(nullptr)); }
  };
  thread_local Vars v;
  mpfr_set_d(v.a, x, MPFR_RNDN);
  f(v.fx, v.a, MPFR_RNDN);
  mpfr_set_d(v.y, hi, MPFR_RNDN);
  mpfr_add_d(v.y, v.y, lo, MPFR_RNDN);
  mpfr_sub(v.y, v.y, v.fx, MPFR_RNDN);
  mpfr_abs(v.y, v.y, MPFR_RNDN);
  return mpfr_get_d(v.y, MPFR_RNDU);
}

// The outcome of a sweep: how many arguments failed, and the first few.
struct Sweep {
  std::uint64_t failures = 0;
  std::vector<std::string> examples;
  std::string Report() const {
    std::string s;
    for (const auto& e : examples) s += "\n  " + e;
    return s;
  }
};

// Calls check(x, why) on count arguments from draw(rng); check returns
// false and fills why on a failure. The arguments come in 64 chunks, each
// from its own seeded generator, so they do not depend on the number of
// threads; MPFR keeps its state per thread.
template <class Draw, class Check>
Sweep RunSweep(std::uint64_t seed, std::uint64_t count, Draw draw,
               Check check) {
  constexpr int kChunks = 64;
  std::atomic<int> next{0};
  std::mutex mu;
  Sweep out;
  auto work = [&] {
    for (int c; (c = next.fetch_add(1)) < kChunks;) {
      std::mt19937_64 g(seed * 1000003 + static_cast<std::uint64_t>(c));
      const std::uint64_t n =
          count / kChunks + (c < static_cast<int>(count % kChunks));
      for (std::uint64_t k = 0; k < n; ++k) {
        const double x = draw(g);
        std::string why;
        if (check(x, why)) continue;
        const std::lock_guard<std::mutex> lock(mu);
        if (out.examples.size() < 10) out.examples.push_back(why);
        ++out.failures;
      }
    }
    // The constants MPFR cached in this thread (pi): a worker that ends
    // must leave nothing behind for the leak checker.
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
  };
  const unsigned threads =
      std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return out;
}

}  // namespace tessk::math::test
