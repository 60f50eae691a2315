// Atan, correctly rounded to nearest.
//
// Reduction. For 2^-27 <= |x| < 2^60 (smaller: atan x rounds to x; larger:
// to the double nearest pi/2, since pi/2 - atan|x| < 2^-60 while that
// double lies 2^-53.9 below pi/2 and the next one 2^-52.1 above it), with
// c = j/256 and u = 2^-53:
//   |x| <= 1:  j = round(256 |x|),           atan|x| = A + atan(N/D),
//              N = |x| - c,  D = 1 + c |x|;
//   |x| > 1:   j = round(256 RN(1/|x|)),     atan|x| = B + atan(N/D),
//              N = c |x| - 1,  D = |x| + c;
// with A = atan c, B = pi/2 - atan c from a table of 257 rows (double-
// doubles, within 2^-106). In both t = N/D has |t| <= 2^-9 + 2^-53. c has at
// most 9 bits, so with |x| = a1 + a2 split into 26-bit halves (Veltkamp) c a1
// and c a2 are exact: N = |x| - c exactly (Sterbenz for j > 0) or N = (c a1
// - 1) + c a2 with c a1 - 1 exact (c a1 lies in [1/2, 2]); D = |x| + c
// exactly (FastTwoSum), or D = 1 + c a1 + c a2 normalised by two FastTwoSums
// within 2^-79 (the rounding of the low parts' sum).
//
// First tier. The quotient needs no Dekker product: inv = RN(1/D.hi), q =
// RN(N.hi inv) cut to 26 bits, D.hi = d1 + d2 split in 26-bit halves; then
// q d1 and q d2 are exact, N.hi - q d1 is exact (Sterbenz: q d1 is within
// 2^-25 of N.hi), and rho = N - q D, about 2^-26 of N, is computed with three
// roundings; tl = RN(rho inv). Then |q + tl - t| <= 2^-75.2 |t| (+ 6u |c a2|/D
// <= 2^-76.4/|x| for |x| > 1, where N has a low part). With t1 = RN(q + tl),
//   y = T.hi + q + [T.lo + tl + t1^3 P(t1^2)],
// T = A or B, P the minimax polynomial of trig_data.h (relative error
// 2^-75.9 of atan t1), the first sum exact (FastTwoSum; |T.hi| >= 2^-8 >= |q|
// when j > 0) and the bracket in doubles. Its errors: P's four roundings
// 4.001u |t|^3/3 <= 2^-70.6 |t|; t1 for t in P, t^2 u |t| = 2^-71 |t|; the
// bracket's three roundings and the slack u |lo| that Decide (sin_cos.cpp)
// needs, 2 u |t|^3/3 + 2^-77 |t| + 8u^2 |T|; the reduction 2^-75.2 |t|; the
// approximation 2^-75.9 |t|; the table u^2 |T|; for |x| > 1 the low part of
// N, 2^-75.67/|x| <= 2^-75.3 |T| as |T| >= pi/4. So
//   err1 = 2^-69 |t1| + 2^-100 |A.hi| or 2^-75 |B.hi|   (derived: 2^-69.37
//          |t| + 2^-102.8 |A| or 2^-75.3 |B|),
// at most 2^-78 when |x| > 2^-9, relative 2^-69 below, where c = 0.
//
// Second tier. N and D again as double-doubles (N exact: TwoSum; D within
// 2u^2), q1 = RN(N.hi/D.hi), R = N - q1 D by Add and Mul of dd.h, q2 =
// RN(R.hi/D.hi), t = q1 + q2 within 13u^2 |t|; atan t - t by its Taylor
// series in double-double (six terms, the rest below 2^-138), the Horner
// steps within 3.01u^2 each (each step is 2^-18 of the one before), atan t
// within 16.1u^2 |t|, and the final Add(T, atan t) within 3.01u^2 |y| +
// u^2 |T|. As |t| <= 1.001 |y| and |T| <= 2.002 |y| (the worst case j = 1,
// t = -2^-9), or |T| >= pi/4 when |x| > 1,
//   err2 = 2^-99 |y.hi|   (kErr2; derived 2^-101.6 |y|).
#include <cmath>

#include "math/dd.h"
#include "math/elementary.h"
#include "math/slow.h"
#include "math/trig_data.h"
#include "math/trig_tiers.h"

namespace tessk::math {

namespace {

namespace td = trig_data;
using detail::Approx;

constexpr double kShifter = 0x1.8p52;

// The table rows hold the |T.hi| part of the first tier's bound.
constexpr double kErr1T = 0x1p-69;
constexpr double kErr2 = 0x1p-99;

// atan|x| = T + atan(N/D), T from row j (the right half when big).
struct Reduced {
  int j;
  int big;       // |x| > 1
  double c;      // j/256
  double q, tl;  // N/D ~ q + tl, q of 26 bits
};

inline Reduced Reduce(double ax) {
  Reduced a;
  a.big = ax > 1;
  const double w = a.big ? 1 / ax : ax;
  const double jf = (w * 256 + kShifter) - kShifter;
  a.j = static_cast<int>(jf);
  a.c = jf * 0x1p-8;
  const DD halves = Split(ax);
  const double ca1 = a.c * halves.hi, ca2 = a.c * halves.lo;  // exact
  double nh, nl;
  DD d;
  if (a.big) {
    nh = ca1 - 1;
    nl = ca2;
    d = FastTwoSum(ax, a.c);
  } else {
    nh = ax - a.c;
    nl = 0;
    const DD s = FastTwoSum(1, ca1);
    d = FastTwoSum(s.hi, s.lo + ca2);
  }
  const double inv = 1 / d.hi;
  const double q = Split(nh * inv).hi;
  const DD dh = Split(d.hi);
  const double rho = (((nh - q * dh.hi) - q * dh.lo) + nl) - q * d.lo;
  a.q = q;
  a.tl = rho * inv;
  return a;
}

inline Approx Tier1(const Reduced& a) {
  const double* row = td::kAtan[a.j] + 4 * a.big;  // T.hi, T.lo, bound
  const double t = a.q + a.tl;
  const double z = t * t;
  const double poly = t * z * (td::kA3 + z * (td::kA5 + z * td::kA7));
  const DD s = FastTwoSum(row[0], a.q);
  double lo = s.lo + row[1];
  lo += a.tl;
  lo += poly;
  Approx out;
  out.y = {s.hi, lo};
  out.err = kErr1T * std::fabs(t) + row[2];
  return out;
}

inline DD Neg(DD a) { return {-a.hi, -a.lo}; }
inline DD Coef(const double (&c)[2]) { return {c[0], c[1]}; }

inline Approx Tier2(const Reduced& a, double ax) {
  const DD halves = Split(ax);
  const double ca1 = a.c * halves.hi, ca2 = a.c * halves.lo;
  DD n, d;
  if (a.big) {
    n = TwoSum(ca1 - 1, ca2);
    d = FastTwoSum(ax, a.c);
  } else {
    n = {ax - a.c, 0};
    d = Add(FastTwoSum(1, ca1), ca2);
  }
  const double q1 = n.hi / d.hi;
  const DD rem = Add(n, Neg(Mul(d, q1)));
  const DD t = FastTwoSum(q1, rem.hi / d.hi);

  const DD z = Mul(t, t);
  DD p = Coef(td::kAtanTaylor[5]);
  for (int k = 4; k >= 0; --k) p = Add(Mul(p, z), Coef(td::kAtanTaylor[k]));
  const DD at = Add(t, Mul(Mul(t, z), p));
  const double* row = td::kAtan[a.j] + 4 * a.big;
  Approx out;
  out.y = Add(DD{row[0], row[1]}, at);
  out.err = kErr2 * std::fabs(out.y.hi);
  return out;
}

// The rounding test on an unnormalised y (see Decide in sin_cos.cpp).
inline bool Decide(const Approx& a, double& out) {
  const double lo = a.y.hi + (a.y.lo - a.err);
  const double hi = a.y.hi + (a.y.lo + a.err);
  out = lo;
  return lo == hi;
}

// The second tier, then MPFR.
double Accurate(double ax, const Reduced& a) {
  double y;
  if (Decide(Tier2(a, ax), y)) return y;
  CountSlowPath();
  return SlowAtan(ax);
}

}  // namespace

double Atan(double x) {
  const double ax = std::fabs(x);
  if (!(ax < 0x1p60)) {
    if (std::isnan(x)) return x + x;
    return x < 0 ? -td::kPio2Hi : td::kPio2Hi;
  }
  // |atan x - x| < |x|^3/3 <= 2^-55.5 |x|: within half an ulp of x below it.
  if (ax < 0x1p-27) return x;
  const Reduced a = Reduce(ax);
  double y;
  if (!Decide(Tier1(a), y)) y = Accurate(ax, a);
  return x < 0 ? -y : y;
}

namespace detail {

Approx AtanTier1(double x) {
  Approx a = Tier1(Reduce(std::fabs(x)));
  if (x < 0) a.y = Neg(a.y);
  return a;
}

Approx AtanTier2(double x) {
  const double ax = std::fabs(x);
  Approx a = Tier2(Reduce(ax), ax);
  if (x < 0) a.y = Neg(a.y);
  return a;
}

}  // namespace detail

}  // namespace tessk::math
