// Atan, correctly rounded to nearest.
//
// Reduction. For 2^-27 <= |x| < 2^60 (smaller: atan x rounds to x; larger:
// to the double nearest pi/2, since pi/2 - atan|x| < 2^-60 while that
// double lies 2^-53.9 below pi/2 and the next one 2^-52.1 above it), with
// c = j/256 and u = 2^-53:
//   |x| <= 1:  j = round(256 |x|),        atan|x| = A + atan(c + d) - atan c,
//              d = |x| - c;
//   |x| > 1:   j = round(256 RN(1/|x|)),  atan|x| = B - (atan(c + d) - atan c),
//              d = 1/|x| - c;
// A = atan c and B = pi/2 - A come from a table of 257 rows (double-doubles
// within 2^-106), |d| <= 2^-9 + 2^-53, and the row also holds the Taylor
// expansion of atan at c: atan(c + d) - A = a1 d + d^2 P(d), P of degree 5,
// within 2^-72.9 (trig_data.h). No division for |x| <= 1: d = |x| - c is
// exact (Sterbenz for j > 0). For |x| > 1 one: q = RN(1/|x|) cut to 26 bits,
// |x| = x1 + x2 split in 26-bit halves (Veltkamp), rem = (1 - x1 q) - x2 q
// (the first difference exact by Sterbenz, |rem| < 2^-25.9), so 1/|x| = q (1
// + rem + rem^2) within 2^-77 q (rem^3 and three roundings), and d = dh + dl
// with dh = q - c exact and dl = RN(q (rem + rem^2)). In both cases dh has at
// most 26 bits (d's high half from Veltkamp's split when |x| <= 1), so a1.hi dh
// is exact.
//
// First tier, for |x| > 2^-9 (j > 0, or |x| > 1):
//   y = T.hi + s P1 + [T.lo + s (P2 + d^2 P(d))]
// with T = A, s = 1 or T = B, s = -1, P1 = a1.hi dh (exact), P2 = a1.hi dl
// + a1.lo d, d = RN(dh + dl), and the first sum exact (FastTwoSum; |T.hi|
// >= 2^-8 > |P1|). Its errors, absolute since |T| >= 2^-8: the evaluation
// of d^2 P(d) (|P| <= 0.3255: the rounding of d, d^2, Horner's last step
// and the product) 1.63u 2^-18 = 2^-70.3; the three roundings of the
// bracket and the slack u |lo| that Decide (sin_cos.cpp) needs, 3u
// 2^-19.62 = 2^-71.04; the expansion 2^-72.9; 1/|x| 2^-77; the tables
// 2^-88. So
//   err1 = 2^-69   (kErr1; derived 2^-69.48).
// For |x| <= 2^-9 (c = 0) the error must be relative: there y = |x| +
// [|x|^3 P0(x^2)] with the odd minimax polynomial P0 of trig_data.h
// (relative error 2^-75.9), four roundings in P0's evaluation 4.001u x^2/3
// |x| <= 2^-70.58 |x| and the slack u |x|^3/3, so
//   err1 = 2^-69.83 |x|   (kErr1Small; derived 2^-70.23 |x|).
//
// Second tier. t = tan(atan|x| - A) or tan(B - atan|x|) as a quotient
// N / D: for |x| <= 1, N = |x| - c and D = 1 + c |x|; for |x| > 1, N = c |x|
// - 1 and D = |x| + c, both exact or within 2u^2 as double-doubles (c has 9
// bits, so c x1 and c x2 are exact). q1 = RN(N.hi/D.hi), R = N - q1 D by
// Add and Mul of dd.h, q2 = RN(R.hi/D.hi), t = q1 + q2 within 13u^2 |t|;
// atan t - t by its Taylor series in double-double (six terms, the rest
// below 2^-138), the Horner steps within 3.01u^2 each (each step is 2^-18
// of the one before), atan t within 16.1u^2 |t|, and the final Add(T, atan
// t) within 3.01u^2 |y| + u^2 |T|. As |t| <= 1.001 |y| and |T| <= 2.002 |y|
// (the worst case j = 1, t = -2^-9), or |T| >= pi/4 when |x| > 1,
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
constexpr double kSign[2] = {1.0, -1.0};

constexpr double kErr1 = 0x1p-69;
constexpr double kErr1Small = 0x1.2p-70;  // 2^-69.83
constexpr double kErr2 = 0x1p-99;

// The row of c = j/256 and the side of 1.
struct Table {
  int j;
  int big;  // |x| > 1: T = B and s = -1
  double c;
};

inline Table Row(double w, int big) {
  const double jf = (w * 256 + kShifter) - kShifter;
  return {static_cast<int>(jf), big, jf * 0x1p-8};
}

// The first tier for 2^-9 < |x| < 2^60.
inline Approx Tier1(double ax, Table& at) {
  double dh, dl;
  if (ax > 1) {
    const double inv = 1 / ax;
    at = Row(inv, 1);
    const double q = Split(inv).hi;
    const DD halves = Split(ax);
    const double rem = (1 - halves.hi * q) - halves.lo * q;
    dh = q - at.c;
    dl = q * (rem + rem * rem);
  } else {
    at = Row(ax, 0);
    const DD d = Split(ax - at.c);
    dh = d.hi;
    dl = d.lo;
  }
  const double* row = td::kAtan[at.j];
  const double s = kSign[at.big];
  const double p1 = row[4] * dh;
  const double d = dh + dl;
  const double p2 = row[4] * dl + row[5] * d;
  const double poly =
      d * d *
      (row[6] + d * (row[7] + d * (row[8] + d * (row[9] + d * (row[10] +
                                                               d * row[11])))));
  const DD sum = FastTwoSum(row[2 * at.big], s * p1);
  double lo = sum.lo + row[2 * at.big + 1];
  lo += s * (p2 + poly);
  Approx out;
  out.y = {sum.hi, lo};
  out.err = kErr1;
  return out;
}

// The first tier for 2^-27 <= |x| <= 2^-9.
inline Approx Tier1Small(double ax) {
  const double z = ax * ax;
  Approx out;
  out.y = {ax, ax * z * (td::kA3 + z * (td::kA5 + z * td::kA7))};
  out.err = kErr1Small * ax;
  return out;
}

inline DD Neg(DD a) { return {-a.hi, -a.lo}; }
inline DD Coef(const double (&c)[2]) { return {c[0], c[1]}; }

inline Approx Tier2(double ax, const Table& a) {
  const DD halves = Split(ax);
  const double ca1 = a.c * halves.hi, ca2 = a.c * halves.lo;  // exact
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
  const double* row = td::kAtan[a.j] + 2 * a.big;
  Approx out;
  out.y = Add(DD{row[0], row[1]}, at);
  out.err = kErr2 * std::fabs(out.y.hi);
  return out;
}

inline Table RowOf(double ax) { return ax > 1 ? Row(1 / ax, 1) : Row(ax, 0); }

// The rounding test on an unnormalised y (see Decide in sin_cos.cpp).
inline bool Decide(const Approx& a, double& out) {
  const double lo = a.y.hi + (a.y.lo - a.err);
  const double hi = a.y.hi + (a.y.lo + a.err);
  out = lo;
  return lo == hi;
}

// The second tier, then MPFR.
double Accurate(double ax, const Table& at) {
  double y;
  if (Decide(Tier2(ax, at), y)) return y;
  CountSlowPath();
  return SlowAtan(ax);
}

}  // namespace

double Atan(double x) {
  const double ax = std::fabs(x);
  if (!(ax < 0x1p60)) {
    if (std::isnan(x)) return x + x;
    return std::copysign(td::kPio2Hi, x);
  }
  // |atan x - x| < |x|^3/3 <= 2^-55.5 |x|: within half an ulp of x below it.
  if (ax < 0x1p-27) return x;
  double y;
  if (ax <= 0x1p-9) {
    if (!Decide(Tier1Small(ax), y)) y = Accurate(ax, Table{0, 0, 0});
  } else {
    Table at;
    if (!Decide(Tier1(ax, at), y)) y = Accurate(ax, at);
  }
  return std::copysign(y, x);
}

namespace detail {

Approx AtanTier1(double x) {
  const double ax = std::fabs(x);
  Table at;
  Approx a = ax <= 0x1p-9 ? Tier1Small(ax) : Tier1(ax, at);
  if (x < 0) a.y = Neg(a.y);
  return a;
}

Approx AtanTier2(double x) {
  const double ax = std::fabs(x);
  Approx a = Tier2(ax, ax <= 0x1p-9 ? Table{0, 0, 0} : RowOf(ax));
  if (x < 0) a.y = Neg(a.y);
  return a;
}

}  // namespace detail

}  // namespace tessk::math
