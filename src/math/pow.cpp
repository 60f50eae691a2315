// Pow(x, y): x^y correctly rounded to nearest for every pair of doubles.
//
// The special cases (zeros, infinities, NaN, negative bases, exponents so
// small or large that the result is 1, infinite or zero) follow C's Annex F
// as the C library does, signaling NaNs included. y = 2, 1, 0.5 and -1 are
// single IEEE operations, which round correctly: x*x, x, sqrt(x) and 1/x.
// Integer exponents up to 8 in magnitude multiply out x^|y| in
// double-double (relative error below 2^-96, then one division for y < 0).
// Every other positive x takes x^y = exp(y log x) (pow_internal.h has the
// parts and the derivation of their error bounds):
//
//   Fast path: log(x) = e log(2) - log(c) + log1p(r) with a 256-entry table
//   of c ~ 1/m (21 bits, exactly 1 around m = 1) and -log(c), r = m c - 1
//   exact, |r| <= 0.00195, log1p(r) = r - r^2/2 + r^3 P(r), P of degree 5;
//   relative error below 2^-68.9. y log(x) through 26-bit heads. exp(R) =
//   2^(k/256) exp(f) with a 256-entry table of 2^(j/256), |f| < 0.0014,
//   exp(f) = 1 + f + f^2/2 + f^3 Q(f), Q of degree 3. Error bound relative
//   to the result: 2^-69.4 + 2^-68.8 |y log x|. The rounding test fails
//   for about one call in 3000 with the engine's arguments (x in [1e-3,
//   1e6], |y| <= 4), more as |y log x| grows: 0.9% over results spread
//   evenly in exponent over the whole range.
//
//   Accurate path, for those (about 0.1 us): the same reductions with
//   Taylor's series of log1p (degree 12) and exp (degree 8) in
//   double-double; bound 2^-100 + 2^-97 |y log x|. What it leaves undecided
//   goes to the slow path (MPFR, about 20 us): the exact midpoints between
//   two doubles (x^y with 54 significant bits, which no bound can decide)
//   and the published hardest cases; otherwise fewer than one call in 2^32
//   (the chance that x^y lies within the bound of a midpoint).
//
// Results below 2^-1022 are rounded at their own precision (see FinishRare),
// overflow gives infinity and underflow a correctly rounded subnormal or
// zero. The tables and polynomials come from src/math/gen/pow.sollya, which
// writes src/math/pow_data.h.
#include <cmath>
#include <cstdint>
#include <limits>

#include "math/dd.h"
#include "math/elementary.h"
#include "math/pow_internal.h"
#include "math/slow.h"

namespace tessk::math {

namespace {

using namespace pow_internal;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Rounding z * 2^k

// The rare cases of rounding z * 2^k, z = z.hi + z.lo normalized in
// [0.5, 2) within err of the exact value / 2^k (err well below ulp(z.hi)):
// overflow, and results near or below 2^-1022. Returns false if the
// rounding test cannot decide. Normal results: the test runs on z and the
// result is scaled exactly; if the scaled double overflows, the exact
// value rounds to infinity (z rounded to 53 bits with an unbounded exponent
// is at least 2^1024 exactly then). Below 2^-1022: c = 2^(-1022-k) is
// added to z, so c + z lies in [c, 2c) where doubles are spaced like the
// subnormals scaled by 2^-k; the test runs on c + z, and the rounded sum
// minus c (exact) is the subnormal, scaled exactly. Where z.hi < c but the
// exact value is not, the test interval straddles 2c within 2 err, so it
// decides 2c, which is right (2^-1022 is then the nearest double).
[[gnu::noinline]] bool FinishRare(DD z, int k, double err, double& out) {
  if (k > 1024) {
    out = kInf;
    return true;
  }
  if (k < -1077) {  // z * 2^k < 2^-1076: rounds to zero
    out = 0;
    return true;
  }
  double v;
  if (k >= -1021 || (k == -1022 && z.hi >= 1)) {
    if (!RoundsTo(z, err, v)) return false;
    out = k <= 1023 ? v * Pow2(k) : v * 0x1p1023 * 2;
    return true;
  }
  const double c = Pow2(-1022 - k);  // 1 <= c <= 2^55, z.hi < c
  DD w = TwoSum(c, z.hi);
  w.lo += z.lo;
  // The rounding of w.lo + z.lo is at most 2^-53 of the new w.lo.
  const double e = err + 0x1p-52 * std::fabs(w.lo);
  w = FastTwoSum(w.hi, w.lo);
  if (!RoundsTo(w, e, v)) return false;
  // v - c is a multiple of ulp(c) = 2^(-1074-k) below 2^(-1021-k): both
  // products are exact.
  out = ((v - c) * Pow2(k + 200)) * 0x1p-200;
  return true;
}

inline bool Finish(DD z, int k, double err, double& out) {
  if (k < -1021 || k > 1023) [[unlikely]]
    return FinishRare(z, k, err, out);
  double v;
  if (!RoundsTo(z, err, v)) return false;
  out = v * Pow2(k);
  return true;
}

double SlowPowCounted(double x, double y) {
  CountSlowPath();
  return SlowPow(x, y);
}

// ---- x^n for small integers n

// x positive and finite (normal or subnormal), 3 <= |n| <= 8 or n = -2;
// (x0, y0) are the arguments as given, for the slow path.
[[gnu::noinline]] double IntPow(double x, int n, bool negate, double x0,
                                double y0) {
  int ex = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p64;
    ex = -64;
  }
  const std::uint64_t ix = Bits(x);
  ex += static_cast<int>(ix >> 52) - 1023;
  const double m = FromBits((ix & ((std::uint64_t{1} << 52) - 1)) |
                            (std::uint64_t{1023} << 52));  // [1, 2)
  const unsigned a = static_cast<unsigned>(n < 0 ? -n : n);
  // Left-to-right binary powering. Each double-double product adds at most
  // 7u^2 (u = 2^-53) of relative error, which reaches m^a multiplied by
  // a/p for a product that yields the partial power p (later squarings
  // double it); the partial powers at least double, so the relative error
  // of m^a is below 2 * 7u^2 * a <= 112u^2 < 2^-99 for a <= 8.
  int b = 3;
  while (((a >> b) & 1) == 0) --b;
  DD p = {m, 0};
  for (--b; b >= 0; --b) {
    p = Mul(p, p);
    if ((a >> b) & 1) p = Mul(p, m);
  }
  // p in [1, 2^8): scale it to [1, 2) exactly.
  const int ep = static_cast<int>(Bits(p.hi) >> 52) - 1023;
  const double s = Pow2(-ep);
  DD z = {p.hi * s, p.lo * s};
  int k = ex * static_cast<int>(a) + ep;
  if (n < 0) {
    // 1/z: q1 = RN(1/z.hi), the remainder 1 - q1 z within 2^-104 (1 - t.hi
    // is exact), the correction q1 * remainder; relative error below 2^-101.
    const double q1 = 1 / z.hi;
    const DD t = TwoProd(q1, z.hi);
    const double rem = ((1 - t.hi) - t.lo) - q1 * z.lo;
    z = FastTwoSum(q1, rem * q1);  // in (0.5, 1]
    k = -k;
  }
  double out;
  if (Finish(z, k, z.hi * 0x1p-96, out)) return negate ? -out : out;
  return SlowPowCounted(x0, y0);  // an exact midpoint, or as good as one
}

// ---- the general case

// The accurate path, then the slow path.
[[gnu::noinline]] double PowAccurateOrSlow(const LogArgs& la, double y,
                                           bool negate, double x0, double y0) {
  const AccurateResult a = PowAccurate(la, y);
  double out;
  if (Finish(a.z, a.top, a.err, out)) return negate ? -out : out;
  return SlowPowCounted(x0, y0);
}

// x positive and finite (normal or subnormal), y finite with 2^-65 <= |y|
// < 2^64; negate gives the result the sign of an odd power of a negative
// base; (x0, y0) are the arguments as given, for the slow path.
double PowPositive(double x, double y, bool negate, double x0, double y0) {
  if (std::fabs(y) <= 8) {
    const int n = static_cast<int>(y);
    if (n == y && n != 1 && n != 2 && n != -1)
      return IntPow(x, n, negate, x0, y0);
  }
  std::uint64_t ix = Bits(x);
  int eOffset = 0;
  if (ix < (std::uint64_t{1} << 52)) {  // subnormal
    ix = Bits(x * 0x1p64);
    eOffset = -64;
  }
  const LogArgs la = ReduceLog(ix, eOffset);
  const FastResult f = PowFast(la, y);
  double out;
  if (f.top >= -1021 && f.top <= 1023) [[likely]] {
    // The rounding test on the unnormalized f.hi + f.lo (see PowFast).
    const double lower = f.hi + (f.lo - f.err);
    const double upper = f.hi + (f.lo + f.err);
    if (lower == upper) {
      out = lower * Pow2(f.top);
      return negate ? -out : out;
    }
  } else if (FinishRare(FastTwoSum(f.hi, f.lo), f.top, f.err, out)) {
    return negate ? -out : out;
  }
  return PowAccurateOrSlow(la, y, negate, x0, y0);
}

bool IsSignaling(double x) {
  const std::uint64_t u = Bits(x);
  return (u & 0x7ff0000000000000) == 0x7ff0000000000000 &&
         (u & 0x000fffffffffffff) != 0 && (u & 0x0008000000000000) == 0;
}

// 0: y is not an integer; 1: an odd integer; 2: an even integer. y finite.
int IntegerKind(double y) {
  if (y == 0) return 2;
  const std::uint64_t u = Bits(y);
  const int e = static_cast<int>((u >> 52) & 0x7ff) - 1023;
  if (e < 0) return 0;
  if (e > 52) return 2;
  const std::uint64_t unit = std::uint64_t{1} << (52 - e);
  if ((u & (unit - 1)) != 0) return 0;
  return (u & unit) != 0 ? 1 : 2;
}

// Everything but a positive normal x with 2^-65 <= |y| < 2^64.
[[gnu::noinline]] double PowSpecial(double x, double y) {
  // As the C library: pow(x, +-0) = 1 and pow(1, y) = 1 even for a quiet
  // NaN; a signaling NaN gives NaN.
  if (y == 0) return IsSignaling(x) ? x + y : 1.0;
  if (x == 1) return IsSignaling(y) ? x + y : 1.0;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (std::isinf(y)) {
    const double ax = std::fabs(x);
    if (ax == 1) return 1.0;  // pow(-1, +-inf) = 1
    return (ax < 1) == (y > 0) ? 0.0 : kInf;
  }
  const int kind = IntegerKind(y);
  if (x == 0) {
    if (y < 0) return kind == 1 ? std::copysign(kInf, x) : kInf;
    return kind == 1 ? x : 0.0;
  }
  if (std::isinf(x)) {
    const double out = y < 0 ? 0.0 : kInf;
    return x < 0 && kind == 1 ? -out : out;
  }
  bool negate = false;
  double ax = x;
  if (x < 0) {
    if (kind == 0) return kNaN;
    negate = kind == 1;
    ax = -x;
  }
  if (ax == 1) return negate ? -1.0 : 1.0;
  const double ay = std::fabs(y);
  if (ay < 0x1p-65) return 1.0;  // |y log x| < 2^-55: rounds to 1
  if (ay >= 0x1p64) {
    // |log x| >= 2^-53 for x != 1, so |y log x| >= 2^11: overflow or
    // underflow (y is an even integer here if x < 0).
    return (ax < 1) == (y > 0) ? 0.0 : kInf;
  }
  return PowPositive(ax, y, negate, x, y);
}

double HalfPower(double x) {
  if (x == 0) return 0.0;       // pow(-0, 0.5) = +0
  if (x == -kInf) return kInf;  // pow(-inf, 0.5) = +inf
  return std::sqrt(x);          // NaN for negative x, as pow
}

}  // namespace

double Pow(double x, double y) {
  const std::uint64_t ix = Bits(x), iy = Bits(y);
  // y = 2, 0.5, 1 and -1 (all with an empty significand) are single IEEE
  // operations.
  if ((iy & 0x000fffffffffffff) == 0) {
    if (y == 2) return x * x;
    if (y == 0.5) return HalfPower(x);
    if (y == 1) return x;
    if (y == -1) return x == 0 ? std::copysign(kInf, x) : 1 / x;
  }
  const std::uint64_t ey = (iy >> 52) & 0x7ff;
  // The common case: x positive and normal, 2^-65 <= |y| < 2^64.
  constexpr std::uint64_t kMinNormal = std::uint64_t{1} << 52;
  constexpr std::uint64_t kInfBits = std::uint64_t{0x7ff} << 52;
  if (ix - kMinNormal >= kInfBits - kMinNormal || ey - (1023 - 65) >= 129)
      [[unlikely]]
    return PowSpecial(x, y);
  return PowPositive(x, y, false, x, y);
}

}  // namespace tessk::math
