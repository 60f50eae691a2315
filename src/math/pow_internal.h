// The inner parts of Pow (src/math/pow.cpp): the reduction of log(x), the
// fast path and the accurate path of exp(y log x), each with its error
// bound. Apart from pow.cpp only the tests that check those bounds against
// MPFR include this header.
//
// Notation: u = 2^-53; RN(a) is a rounded to nearest; "exact" means the
// floating-point operation makes no rounding error. Relative error bounds are
// given as powers of two, rounded up.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "math/dd.h"
#include "math/pow_data.h"

namespace tessk::math::pow_internal {

namespace pd = pow_data;

inline std::uint64_t Bits(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

inline double FromBits(std::uint64_t u) {
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// 2^k for -1022 <= k <= 1023.
inline double Pow2(int k) {
  return FromBits(static_cast<std::uint64_t>(k + 1023) << 52);
}

// a with its 27 low bits cleared: at most 26 significant bits and
// |a - Head(a)| < 2^-25 |a|, a - Head(a) exact with at most 27 bits. The
// product of two heads is exact, and so is the product of a head with
// a - Head(b) for any double b.
inline double Head(double a) {
  return FromBits(Bits(a) & ~((std::uint64_t{1} << 27) - 1));
}

// ---- The reduction of log(x)
//
// x = 2^e * m with the bits of m in [kLogOff, kLogOff + 2^52), so m lies in
// [0.6999, 1.3997); i = the top 8 bits of (bits of x) - kLogOff; c = the
// table's invc, 1/m rounded to 21 bits, and exactly 1 in the interval around
// 1 (i = kLogCenter), where logc = 0 too; elsewhere |logc| exceeds
// |log1p(r)| 1.667 times (the generator checks it). r = m*c - 1 is exact:
// m = mh + ml, mh rounded to 21 bits and ml of at most 32 bits, so mh*c
// (42 bits) and ml*c (53 bits) are exact, and mh*c lies in [0.99, 1.01], so
// mh*c - 1 is exact (Sterbenz); TwoSum adds the two exactly. |r| <= rho =
// 0.0019471 (the generator's bound, over every m of every interval).
//   log(x) = e*log(2) + logc + log1p(r),  logc = -log(c).

struct LogArgs {
  DD r;      // m*c - 1, exact and normalized
  double e;  // x = 2^e * m, |e| <= 1075
  int i;     // table index
};

// x positive and normal, as its bits; eOffset is added to the exponent (a
// subnormal x comes scaled by 2^64, eOffset = -64).
[[gnu::always_inline]] inline LogArgs ReduceLog(std::uint64_t ix, int eOffset) {
  const std::uint64_t t = ix - pd::kLogOff;
  const int i = static_cast<int>((t >> 44) & 255);
  const auto e = static_cast<std::int64_t>(t) >> 52;
  const std::uint64_t iz = ix - (t & (std::uint64_t{0xfff} << 52));
  const double m = FromBits(iz);
  const double mh =
      FromBits((iz + (std::uint64_t{1} << 31)) & (~std::uint64_t{0} << 32));
  const double ml = m - mh;
  const double c = pd::kLog[i].invc;
  return {TwoSum(mh * c - 1.0, ml * c), static_cast<double>(e + eOffset), i};
}

// ---- The fast path's log(x)
//
// log1p(r) = r - r^2/2 + r^3 P(r), P of degree 5, relative error 2^-75.81
// on |r| <= rho (the generator's figure). With r = rh + rl (|rl| <= u|rh|):
//  - p3 = RN(RN(RN(rh^2) rh) q), q = P(rh) by Estrin's scheme: q in
//    [0.3327, 0.3340], its roundings below 2^-55 + 2^-55 + 2^-64 < 2^-53.99,
//    1.51u relative; three products 3u; rh^3 P(rh) against r^3 P(r) 1.0u of
//    |r|^3; so |p3 - r^3 P(r)| <= |r|^3 (0.334 * 4.51u + 1.0u) = 2.51u |r|^3
//    <= 2^-69.68 |r| (|r|^2 <= 2^-18.008).
//  - r^2 = a2 + b (r + ra) exactly with ra = Head(rh), a2 = ra^2 (exact),
//    b = r - ra; sq = RN(RN((rh - ra) + rl) RN(rh + ra)) errs by 3.5u of
//    |b (r + ra)| <= 2^-24 r^2: below 2^-83.8 |r|.
//  - h = rh - a2/2 exactly (FastTwoSum, |a2/2| < |rh|).
// Then log(x) = e*log(2) + logc + h + rl - sq/2 + r^3 P(r):
//  - e*kLn2Hi is exact (42 bits times 11); u1 = e*kLn2Hi + logcHi and
//    v = u1.hi + h.hi exactly (FastTwoSum: |e log 2| > |logc| for e != 0,
//    |logc| > |h| where c != 1; zeros where e = 0 and c = 1).
//  - the low sum adds u1.lo, v.lo, e*kLn2Mid, logcLo, h.lo + rl - sq/2 and
//    p3 last: the roundings before the last add below u (2^-42.4 |L| +
//    2^-35 |r|), the last below u (|p3| + 2^-42 |L|) <= 2^-72.6 |r| +
//    2^-95 |L|; e*log(2) - e*(kLn2Hi + kLn2Mid) <= 1075 * 2^-102
//    = 2^-91.9, RN(e*kLn2Mid) below 2^-87.0, both relative to |L| >=
//    0.336 |e| below 2^-95; logc's double-double 2^-105 |logc|.
// Absolute error below |r| (2^-75.8 + 2^-69.68 + 2^-72.6 + 2^-83.8) +
// 2^-91 |L| <= 2^-69.47 |r| + 2^-91 |L|. Relative to |L|: where c = 1,
// |L| = |log1p(r)| >= 0.999 |r|; where e = 0 and c != 1, |L| >= |logc| -
// |log1p(r)| >= 0.667 |log1p(r)|; where e != 0, |L| >= 0.336. So the
// relative error of L is below eps_L = 2^-68.88.
[[gnu::always_inline]] inline DD LogFast(const LogArgs& a) {
  const double rh = a.r.hi, rl = a.r.lo;
  const double* p = pd::kLogPoly;
  const double r2 = rh * rh;
  const double p01 = p[0] + p[1] * rh;
  const double p23 = p[2] + p[3] * rh;
  const double p45 = p[4] + p[5] * rh;
  const double p3 = (r2 * rh) * (p01 + r2 * (p23 + r2 * p45));
  const double ra = Head(rh);
  const double a2 = ra * ra;
  const double sq = ((rh - ra) + rl) * (rh + ra);
  const DD h = FastTwoSum(rh, -0.5 * a2);
  const pd::LogEntry& t = pd::kLog[a.i];
  const DD u1 = FastTwoSum(a.e * pd::kLn2Hi, t.logcHi);
  const DD v = FastTwoSum(u1.hi, h.hi);
  const double lo = ((((u1.lo + v.lo) + a.e * pd::kLn2Mid) + t.logcLo) +
                     ((h.lo + rl) - 0.5 * sq)) +
                    p3;
  return FastTwoSum(v.hi, lo);
}

// ---- The reduction of exp(R)
//
// k = round(R.hi * 256/log 2) (the shift 1.5 * 2^52 rounds to an integer,
// |R.hi * 256/log 2| < 2^19), R = k log(2)/256 + f, exp(R) = 2^top *
// 2^(j/256) * exp(f) with j = k mod 256, top = floor(k/256). kd *
// kLn2NHi is exact (34 bits times 19) and R.hi - kd * kLn2NHi is exact
// (Sterbenz: both within a factor 2, or k = 0).

constexpr double kShift = 0x1.8p52;

struct ExpArgs {
  double kd;  // k as a double
  int j;      // k mod 256
  int top;    // floor(k / 256)
};

inline ExpArgs ReduceExp(double rh) {
  const double kd0 = rh * pd::kInvLn2N + kShift;
  const auto k = static_cast<std::int64_t>(Bits(kd0) - Bits(kShift));
  return {kd0 - kShift, static_cast<int>(k & 255), static_cast<int>(k >> 8)};
}

// ---- The fast path
//
// R = y * L = rh + rl: lh = Head(L.hi), ll = RN((L.hi - lh) + L.lo) (error
// u * 2^-25 |L|), yh = Head(y), yl = y - yh; rh = yh*lh and yl*lh exact,
// RN(y*ll) and the sum err by u of 2^-25 |R| and 2^-24 |R|. So R is within
// 2^-76 |R| of y * L, and |rl| < 2^-24 |R| (not normalized).
//
// exp(R): |rh - kd log(2)/256| <= (1/2 + 2^-33.9) log(2)/256; fh = rh - kd *
// kLn2NHi exact, fl = RN(rl - RN(kd * kLn2NMid)); with kLn2NLo left out,
// fh + fl is within 2^-76.9 |R| + 2^-97 of f = R - k log(2)/256, and
// |fh + fl| <= 0.0013538 + 2^-24 * 745.2 < 0.0013982 < gmax = 0.0014.
// g = RN(fh + fl); exp(g) - 1 - g = g^2 (1/2 + g Q(g)), Q of degree 3
// (relative error 2^-83.9 on |g| <= gmax), by Estrin's scheme: q =
// g^2 (1/2 + c3 g) + g^4 (c4 + c5 g + c6 g^2), the first bracket within
// 2^-54 + 2^-65 of its value (about 1/2), three roundings of the first
// product, the second term below 2^-41.9 and its errors below 2^-93, one
// last rounding: within 2^-51 |q| <= 2^-71.0; using g for fh + fl costs
// u g^2 < 2^-72.0.
// So exp(f) = 1 + fh + fl + q + d, |d| <= 2^-70.4 + 2^-76.9 |R|.
//
// z = t (1 + fh + fl + q), t = 2^(j/256) = t.hi + t.lo (2^-106): with th =
// Head(t.hi) (in the table), tl = t.hi - th, fhh = Head(fh) and fhl = fh -
// fhh, t.hi fh = th fhh + tl fhh + t.hi fhl, the first two products exact;
// s = t.hi + th fhh exactly (FastTwoSum); lo = ((s.lo + tl fhh) + (t.lo +
// t.lo fh)) + t.hi ((fhl + fl) + q). The roundings of the two last sums
// and the last product are each below u |t| |w|, w = fhl + fl + q, |w| <=
// 2^-19.97 + 2^-24 |R|; t.lo (fl + q), left out, is below 2^-73 |t| +
// 2^-77 |R| |t|; the rest below 2^-87 |t|. Total, relative to t:
// 2^-70.9 + 2^-75 |R|.
//
// Altogether, with z_exact = x^y / 2^top = t exp(f) and t <= 1.0014 z:
// |z - z_exact| <= z_exact (2^-69.63 + 2^-68.85 |R|), y * L's relative error
// eps_L = 2^-68.88 entering as |R| eps_L. The rounding test evaluates
// hi + (lo -+ e), and RN(lo -+ e) errs by at most u (|lo| + e), |lo| <=
// t (2^-19.97 + 2^-24 |R|): e = t.hi (2^-69.49 + 2^-68.84 |R|) covers all,
// with |R| <= |rh| (1 + 2^-23.9) and z_exact <= 1.00141 t.hi. The
// constants below round those up by 0.3% for the rounding of e itself.
constexpr double kFastA = 0x1.27p-69;  // >= 2^-68.80
constexpr double kFastB = 0x1.85p-70;  // >= 2^-69.40

// x^y = 2^top * (hi + lo), |hi + lo - x^y / 2^top| + u (|lo| + err) <= err:
// the rounding test may run on hi + (lo -+ err) directly (hi + lo is not
// normalized, |lo| < 2^-13 hi). Beyond the range of doubles, top is 1025
// (overflow) or -1078 (rounds to zero).
struct FastResult {
  double hi, lo, err;
  int top;
};

[[gnu::always_inline]] inline FastResult PowFast(const LogArgs& la, double y) {
  const DD L = LogFast(la);
  const double lh = Head(L.hi), ll = (L.hi - lh) + L.lo;
  const double yh = Head(y), yl = y - yh;
  const double rh = yh * lh;
  const double rl = yl * lh + y * ll;
  // Overflow beyond log(2^1024) = 709.78; below log(2^-1075) = -745.13 the
  // result is below half the smallest subnormal and rounds to zero. The
  // margins are far beyond rl and the error of R.
  if (!(rh <= 709.79 && rh >= -745.2)) [[unlikely]]
    return {1, 0, 0, rh > 0 ? 1025 : -1078};
  const ExpArgs ea = ReduceExp(rh);
  const pd::ExpEntry& t = pd::kExp[ea.j];
  const double fh = rh - ea.kd * pd::kLn2NHi;
  const double fl = rl - ea.kd * pd::kLn2NMid;
  const double g = fh + fl;
  const double* p = pd::kExpPoly;
  const double g2 = g * g;
  const double q01 = 0.5 + p[0] * g;
  const double q23 = p[1] + p[2] * g;
  const double q = g2 * q01 + (g2 * g2) * (q23 + g2 * p[3]);
  const double fhh = Head(fh), fhl = fh - fhh;
  const double th = t.head, tl = t.hi - th;
  const DD s = FastTwoSum(t.hi, th * fhh);
  const double lo =
      ((s.lo + tl * fhh) + (t.lo + t.lo * fh)) + t.hi * ((fhl + fl) + q);
  const double err = t.hi * (std::fabs(rh) * kFastA + kFastB);
  return {s.hi, lo, err, ea.top};
}

// ---- The accurate path
//
// The same reductions, Taylor's series evaluated in double-double.

// c + x*h for double-doubles with |x*h| < |c|, not normalized at the end
// (|lo| < 2 ulp(hi)): a step of Horner's scheme. Relative error below 8u^2:
// TwoProd and FastTwoSum are exact; the two cross products, the sums of
// low parts and the left-out x.lo*h.lo each err below u^2 of the result.
inline DD HornerStep(DD c, DD x, DD h) {
  DD p = TwoProd(x.hi, h.hi);
  p.lo += x.hi * h.lo + x.lo * h.hi;
  DD s = FastTwoSum(c.hi, p.hi);
  s.lo += c.lo + p.lo;
  return s;
}

// log(x) as a normalized double-double, relative error below 2^-98.5:
// log1p(r) = r h1, h_k = 1/k - r h_(k+1), h12 = 1/12 (Taylor's series,
// remainder below |r|^12/13 < 2^-111 |r|); h6 to h12 in double on r.hi
// (h6 within 2^-55, reaching log1p(r) times |r|^5 < 2^-45: 2^-100), h1 to
// h5 by HornerStep (8u^2 each), the last product 7u^2 (dd.h's bound): log1p
// within 2^-99.5. e*log(2) = e*kLn2Hi (exact) + e*kLn2Mid (exact, TwoProd)
// + RN(e*kLn2Lo); the three Adds 3u^2 of sums at most 2.1 |L|, logc's
// double-double 2^-105 |logc|, log1p relative to |L| as in the fast path
// (|L| >= 0.667 |log1p(r)|): 2^-98.9 + 2^-101.7 + 2^-103.7 < 2^-98.5.
inline DD LogAccurate(const LogArgs& a) {
  const DD r = a.r;
  double q = pd::kInvK[11][0];
  for (int k = 10; k >= 5; --k) q = pd::kInvK[k][0] - r.hi * q;
  DD h = {q, 0};
  const DD mr = {-r.hi, -r.lo};
  for (int k = 4; k >= 0; --k)
    h = HornerStep(DD{pd::kInvK[k][0], pd::kInvK[k][1]}, mr, h);
  const DD lp = Mul(r, h);
  const DD e2 = Add(DD{a.e * pd::kLn2Hi, 0}, TwoProd(a.e, pd::kLn2Mid));
  const DD el = Add(e2, a.e * pd::kLn2Lo);
  const pd::LogEntry& t = pd::kLog[a.i];
  return Add(Add(el, DD{t.logcHi, t.logcLo}), lp);
}

// exp(R) / 2^top, relative error below 2^-101.2: f = R - kd log(2)/256
// with the constant in three parts (fh exact, kd*kLn2NMid exact by TwoProd,
// the Adds 3u^2 and 2u^2 of |f|, RN(kd*kLn2NLo) below 2^-132); exp(f) = h0,
// h_k = 1/k! + f h_(k+1), h8 = 1/8! (remainder below f^9/9! < 2^-103.8 for
// |f| < 0.0014); h5 to h8 in double on f.hi (h5 within 2^-59, reaching
// exp(f) times f^5 < 2^-47.4: 2^-106.4), h0 to h4 by HornerStep (8u^2,
// 2^-103), times 2^(j/256) by Mul (7u^2 and the table's 2^-106).
inline DD ExpAccurate(DD R, const ExpArgs& a) {
  const double fh = R.hi - a.kd * pd::kLn2NHi;
  const DD m = TwoProd(a.kd, pd::kLn2NMid);
  DD f = Add(TwoSum(fh, R.lo), DD{-m.hi, -m.lo});
  f = Add(f, -(a.kd * pd::kLn2NLo));
  double q = pd::kInvFact[8][0];
  for (int k = 7; k >= 5; --k) q = pd::kInvFact[k][0] + f.hi * q;
  DD h = {q, 0};
  for (int k = 4; k >= 0; --k)
    h = HornerStep(DD{pd::kInvFact[k][0], pd::kInvFact[k][1]}, f, h);
  const pd::ExpEntry& t = pd::kExp[a.j];
  return Mul(DD{t.hi, t.lo}, h);
}

// The accurate path: x^y = 2^top * z within err. R = Mul(L, y) (2u^2) is
// within |R| (2^-98.5 + 2^-104) of y log(x); with exp's 2^-101.2 the
// relative error of z is below 2^-98.4 |R| + 2^-101.2, which the constants
// round up (z.hi for z within 2^-100).
constexpr double kAccurateA = 0x1p-97;
constexpr double kAccurateB = 0x1p-100;

struct AccurateResult {
  DD z;  // normalized
  double err;
  int top;
};

inline AccurateResult PowAccurate(const LogArgs& la, double y) {
  const DD R = Mul(LogAccurate(la), y);
  const ExpArgs ea = ReduceExp(R.hi);
  const DD z = ExpAccurate(R, ea);
  return {z, z.hi * (std::fabs(R.hi) * kAccurateA + kAccurateB), ea.top};
}

}  // namespace tessk::math::pow_internal
