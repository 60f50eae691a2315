// The error bounds of Pow's fast and accurate paths (math/pow_internal.h)
// against MPFR on the arguments that stress them: x at the edges of the log
// table's intervals (|r| largest), x near 1 with large exponents (the
// relative error of log x), results whose reduced argument f sits at the
// edge of exp's interval, and |y log x| near the overflow and underflow
// limits. A bound that is too small would let the rounding test accept a
// wrong result; the random comparisons would only catch that by luck.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "math/pow_internal.h"

namespace {

using namespace tessk::math::pow_internal;

// Pairs per test: a tenth of TESSK_MATH_SAMPLES (default 100000), at most
// 100000 (each pair costs two MPFR evaluations at 400 bits).
long Samples() {
  const char* s = std::getenv("TESSK_MATH_SAMPLES");
  const long n = s != nullptr ? std::atol(s) : 0;
  return std::min(n > 0 ? n : 100000, 1000000L) / 10;
}

// |hi + lo - x^y / 2^top| at 400 bits, rounded up to a double (0 if
// hi + lo is exact).
class Exact {
 public:
  Exact() { mpfr_inits2(400, x_, y_, v_, d_, nullptr); }
  ~Exact() { mpfr_clears(x_, y_, v_, d_, nullptr); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;

  double Error(double x, double y, int top, double hi, double lo) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    mpfr_set_d(y_, y, MPFR_RNDN);
    mpfr_pow(v_, x_, y_, MPFR_RNDN);  // 400 bits of x^y: error 2^-400
    mpfr_mul_2si(v_, v_, -top, MPFR_RNDN);
    mpfr_set_d(d_, hi, MPFR_RNDN);
    mpfr_add_d(d_, d_, lo, MPFR_RNDN);
    mpfr_sub(d_, d_, v_, MPFR_RNDN);
    return std::fabs(mpfr_get_d(d_, MPFR_RNDU));
  }

 private:
  mpfr_t x_, y_, v_, d_;
};

struct Worst {
  double ratio = 0, x = 0, y = 0;
  void Note(double r, double xx, double yy) {
    if (r > ratio) {
      ratio = r;
      x = xx;
      y = yy;
    }
  }
};

// Checks both paths on n pairs from make; prints the largest observed share
// of each bound (the bounds are not tight; a share above 1 is a fault).
template <class Make>
void CheckBounds(const char* what, long n, Make make) {
  std::mt19937_64 g(7);
  Exact exact;
  Worst fast, accurate;
  long checked = 0;
  for (long i = 0; i < n; ++i) {
    double x, y;
    make(g, x, y);
    if (!(x > 0) || !std::isfinite(x) || !std::isfinite(y) ||
        !(std::fabs(y) >= 0x1p-65 && std::fabs(y) < 0x1p64) || x == 1)
      continue;
    std::uint64_t ix = Bits(x);
    int eOffset = 0;
    if (ix < (std::uint64_t{1} << 52)) {
      ix = Bits(x * 0x1p64);
      eOffset = -64;
    }
    const LogArgs la = ReduceLog(ix, eOffset);
    const FastResult f = PowFast(la, y);
    if (f.top > 1024 || f.top < -1077) continue;  // beyond the range
    ++checked;
    // The fast bound also covers the rounding of lo -+ err.
    const double ef = exact.Error(x, y, f.top, f.hi, f.lo) +
                      0x1p-53 * (std::fabs(f.lo) + f.err);
    fast.Note(ef / f.err, x, y);
    const AccurateResult a = PowAccurate(la, y);
    accurate.Note(exact.Error(x, y, a.top, a.z.hi, a.z.lo) / a.err, x, y);
  }
  std::printf(
      "%-28s %7ld pairs, largest share of the bound: fast %.3f, "
      "accurate %.3f\n",
      what, checked, fast.ratio, accurate.ratio);
  EXPECT_GT(checked, n / 2) << what;
  EXPECT_LE(fast.ratio, 1.0)
      << what << ": fast path at x = " << fast.x << ", y = " << fast.y;
  EXPECT_LE(accurate.ratio, 1.0)
      << what << ": accurate path at x = " << accurate.x
      << ", y = " << accurate.y;
}

double Unit(std::mt19937_64& g) {
  return static_cast<double>(g() >> 11) * 0x1p-53;
}

// y with y log(x) = R uniform in [-745, 709]: results over the whole range.
double SpreadY(std::mt19937_64& g, double x) {
  return (-745 + 1454 * Unit(g)) / std::log(x);
}

TEST(PowBounds, TableEdges) {
  // m within 64 ulps of either end of a random interval of the log table:
  // |r| near its largest.
  CheckBounds("table edges", Samples(),
              [](std::mt19937_64& g, double& x, double& y) {
                const std::uint64_t i = g() % 256;
                const std::uint64_t off = g() % 64;
                const std::uint64_t b =
                    pd::kLogOff + (i << 44) +
                    ((g() & 1) != 0 ? off : (std::uint64_t{1} << 44) - 1 - off);
                const int e = static_cast<int>(g() % 2046) - 1023;
                x = std::ldexp(FromBits(b), e);
                y = SpreadY(g, x);
              });
}

TEST(PowBounds, NearOne) {
  // x within 2^-6 of 1 (the center interval and its neighbours), so y is
  // large: log x's relative error is what counts.
  CheckBounds("near one", Samples(),
              [](std::mt19937_64& g, double& x, double& y) {
                const double d = std::exp2(-52 + 46 * Unit(g));
                x = (g() & 1) != 0 ? 1 + d : 1 - d;
                y = SpreadY(g, x);
              });
}

TEST(PowBounds, ExpIntervalEdges) {
  // y log(x) = (k +- 0.4999999) log(2)/256: f at the edge of exp's interval.
  CheckBounds("exp interval edges", Samples(),
              [](std::mt19937_64& g, double& x, double& y) {
                x = std::exp((Unit(g) - 0.5) * 46);
                const double k = static_cast<double>(g() % 380000) - 190000;
                const double half = (g() & 1) != 0 ? 0.4999999 : -0.4999999;
                y = (k + half) * 0x1.62e42fefa39efp-9 / std::log(x);
              });
}

TEST(PowBounds, WholeRange) {
  // x anywhere, subnormals included; results anywhere.
  CheckBounds("whole range", Samples(),
              [](std::mt19937_64& g, double& x, double& y) {
                x = FromBits(g() & 0x7fefffffffffffff);
                y = SpreadY(g, x);
              });
}

TEST(PowBounds, EngineRanges) {
  CheckBounds("engine ranges", Samples(),
              [](std::mt19937_64& g, double& x, double& y) {
                x = 1e-3 * std::exp(Unit(g) * std::log(1e9));
                y = (Unit(g) - 0.5) * 8;
              });
}

}  // namespace
