// Sin, Cos and SinCos, correctly rounded to nearest.
//
// Reduction. For 2^-26 <= |x| < 2^20 (smaller: sin x rounds to x, cos x to
// 1; larger, infinite or NaN: the slow path or NaN), with h = pi/256,
//   |x| = k h + r,  k = round(|x| / h) < 2^27,  |r| <= rho = h/2 (1 + 2^-20)
// (k comes from a rounded product, hence the slack), and with k = 128 (4 m
// + q) + i, 0 <= i < 128,
//   sin(|x|) = sin(q pi/2 + i h + r) = A cos r + B sin r,
// where (A, B) = (S, C), (C, -S), (-S, -C), (-C, S) for q = 0, 1, 2, 3 and
// S = sin(i h), C = cos(i h) come from a table of 128 rows; cos(|x|) is the
// same with q + 1. So |A|, |B| <= 1 and A^2 + B^2 = 1. The multiples of h
// are taken off with h = H1 + H2 + H3 (+ H4 in the second tier), H1 and H2
// of 26 bits (exponents -7 and -34) so that k H1 and k H2 are exact, and
//   t = (|x| - k H1) - k H2 is exact: with 2^E <= |x| (E <= 19), both
//   differences are multiples of g = min(2^(E-52), 2^-32 or 2^-59) and
//   below 2^53 g (|x| - k H1 is below rho + k 2^-33, which is less than
//   |x| for k >= 2 and less than 2^-7 <= 2^(E+1) for k = 1; t is below
//   rho + k 2^-60.8 < 2^-7).
//
// First tier. r = rh + rl = TwoSum(t, -RN(k H3)), off by at most dRed1 =
// u k |H3| + k |h - H1 - H2 - H3| <= 2^-113.5 k (u = 2^-53, |H3| < 2^-60.8,
// |h - H1 - H2 - H3| < 2^-116); f = A cos r + B sin r moves by at most that
// as |f'| <= sqrt(A^2 + B^2) = 1. The table holds S and C as V = V.hi +
// V.mid with V.hi of 26 bits (error <= 2^-79 |V|) and Vd = RN(V); rh = r1
// + r2 is split (Veltkamp) into 26-bit halves, so B.hi r1 and B.hi r2 are
// exact and no product needs Dekker's algorithm:
//   f = A + B r + B (sin r - r) - A (1 - cos r)
//     = [A.hi + P1] + [P2 + B.mid rh + A.mid + Bd srl - Ad cr]
// with P1 = B.hi r1, P2 = B.hi r2, srl ~ (sin rh - rh) + rl and cr ~ 1 -
// cos r = (1 - cos rh) + rh rl (+ O(u^2 r^4)) from the minimax polynomials
// of trig_data.h, shared by the sine and the cosine. The first bracket is
// summed exactly (FastTwoSum, |A.hi| >= |P1| as |A| >= sin h > rho for i >
// 0, and A = 0 or B = 0 for i = 0), the second in doubles. Its errors:
//   - Ad cr: Ad is off by u |A|, the evaluation of cr (rh^2, the Horner
//     steps, the product, the sum) by 4u |cr|, the polynomial by 2^-63
//     |cr|, the product Ad cr by u |A cr|: 6.01u |A| rho^2/2 <= 2^-66.1 |A|;
//   - Bd srl: likewise 6u |B| |rh|^3/6, the polynomial 2^-53.9 |B| |rh|^3/6,
//     rl left out of sin r - r u |rh|^3/2, the sum with rl u |rh|^3/6: all
//     <= 2^-66.9 |B rh|;
//   - the five roundings of the bracket and the slack u |lo| that Decide
//     needs: <= 2^-67.7 |A| + 2^-68.7 |B rh|;
//   - the tables and the terms left out (B.lo rl...): <= 2^-79 (|A| + |B
//     rh|).
// So |y - f| <= 2^-65.69 |A| + 2^-66.53 |B rh| + dRed1, and as |A| <=
// |A.hi| (1 + 2^-25), |B rh| <= |P1| (1 + 2^-25):
//   err1 = 2^-65.5 |A.hi| (in the table) + 2^-66.3 |P1| + 2^-112 k,
// about 2^-66 of the result, which decides all but about 1 in 3500
// arguments (bench/math_bench.cpp, BM_Decisions). The bound is relative where
// the result is small: near a zero of the function i = 0 and A = 0, so f = B
// sin r and only |P1| ~ |r| counts.
//
// Second tier. r in double-double from the four-part constant,
//   r = Add(Add(TwoSum(|x| - k H1, -k H2), -TwoProd(k, H3)), -RN(k H4)),
// off by dRed2 <= 5.02u^2 |r| + u k |H4| + k |h - H1 - ... - H4| <= 5.02u^2
// |r| + k 2^-168.6. S and C as double-doubles from three table parts
// (2.01u^2); sin r and cos r by Taylor series in double-double (Horner with
// Add and Mul of dd.h, coefficients rounded to 2^-106, the terms left out
// below 2^-120 of the result): z = r^2 within 7u^2 (+ 2 dRed2), the Horner
// steps within 3.01u^2 each as every step is 2^-18 of the one before, sin r
// within 8.1u^2 (with dRed2), cos r within 3.02u^2. Then f = Add(Mul(A, cos
// r), Mul(B, sin r)) is off by (7 + 2.01 + 8.1)u^2 (|A cos r| + |B sin r|) +
// 3.01u^2 |f|, and |A cos r| + |B sin r| <= 3 |f| (the worst cancellation
// is at i = 1, r = -h/2: sin h cos(h/2) - cos h sin(h/2) = sin(h/2)), so
//   err2 = 2^-97 |y.hi| + 2^-166 k   (kErr2*; the derivation gives
//                                     2^-100.1 |f| + 2^-168.6 k).
// Arguments within 2^-97 of a rounding boundary go to MPFR: none of the
// random arguments in the tests, only the published hardest cases.
#include <cmath>
#include <cstdint>

#include "math/dd.h"
#include "math/elementary.h"
#include "math/slow.h"
#include "math/trig_data.h"
#include "math/trig_tiers.h"

namespace tessk::math {

namespace {

namespace td = trig_data;
using detail::Approx;

// Adding it to a double below 2^51 in magnitude rounds it to an integer.
constexpr double kShifter = 0x1.8p52;
constexpr double kSign[2] = {1.0, -1.0};

// kErr1A lives in the table (trig_data.h), multiplied by each |A.hi|.
constexpr double kErr1B = 0x1.ap-67;  // 2^-66.3
constexpr double kErr1K = 0x1p-112;
constexpr double kErr2F = 0x1p-97;
constexpr double kErr2K = 0x1p-166;

// |x| = k h + r, k = 128 (4 m + q) + i.
struct Quadrant {
  double kf;  // k, exactly
  int q, i;
};

inline Quadrant Locate(double ax) {
  const double kf = (ax * td::kInvH + kShifter) - kShifter;
  const auto k = static_cast<std::int64_t>(kf);  // 0 <= kf < 2^27
  return {kf, static_cast<int>((k >> 7) & 3), static_cast<int>(k & 127)};
}

// What the first tier's sine and cosine of one argument share.
struct Reduced1 {
  Quadrant at;
  double rh;      // r = rh + rl
  double r1, r2;  // rh = r1 + r2, 26 bits each
  double srl;     // ~ sin r - rh = (sin r - r) + rl
  double cr;      // ~ 1 - cos r
  double errK;    // the reduction's part of the error bound
};

inline Reduced1 Reduce1(double ax) {
  Reduced1 a;
  a.at = Locate(ax);
  const double kf = a.at.kf;
  // Both subtractions are exact: see the top of the file.
  const double t = (ax - kf * td::kH1) - kf * td::kH2;
  const DD r = TwoSum(t, -(kf * td::kH3));
  a.rh = r.hi;
  const DD halves = Split(a.rh);
  a.r1 = halves.hi;
  a.r2 = halves.lo;
  const double z = a.rh * a.rh;
  a.srl = a.rh * z * (td::kS3 + z * (td::kS5 + z * td::kS7)) + r.lo;
  a.cr = z * (td::kC2 + z * (td::kC4 + z * td::kC6)) + a.rh * r.lo;
  a.errK = kErr1K * kf;
  return a;
}

// f = A cos r + B sin r with (A, B) = (S, C) (swap 0) or (C, -S) (swap 1)
// of row i; the quadrant's sign is the caller's. y is left unnormalised:
// Decide takes it as it is.
inline Approx Tier1(const Reduced1& a, int swap) {
  const double* row = td::kSinCos[a.at.i];
  const double* av = row + 3 * swap;      // A.hi, A.mid, A.d
  const double* bv = row + 3 + 3 * swap;  // B.hi, B.mid, B.d
  const double p1 = bv[0] * a.r1, p2 = bv[0] * a.r2;
  const DD s = FastTwoSum(av[0], p1);
  double lo = p2 + bv[1] * a.rh;
  lo += s.lo;
  lo += av[1];
  lo += bv[2] * a.srl;
  lo -= av[2] * a.cr;
  Approx out;
  out.y = {s.hi, lo};
  out.err = row[9 + swap] + (kErr1B * std::fabs(p1) + a.errK);
  return out;
}

// The rounding test (as RoundsTo of dd.h) on y.hi + y.lo, which need not
// be normalised: f lies in [y.hi + (y.lo - err), y.hi + (y.lo + err)] as
// the bound includes u (|y.lo| + err) for the rounding of y.lo -+ err, and
// rounding to nearest is monotone, so when both ends round to the same
// double, so does f.
inline bool Decide(const Approx& a, double& out) {
  const double lo = a.y.hi + (a.y.lo - a.err);
  const double hi = a.y.hi + (a.y.lo + a.err);
  out = lo;
  return lo == hi;
}

inline DD Neg(DD a) { return {-a.hi, -a.lo}; }
inline DD Coef(const double (&c)[2]) { return {c[0], c[1]}; }

inline Approx Tier2(double ax, int shift) {
  const Quadrant at = Locate(ax);
  const double kf = at.kf;
  const double t = ax - kf * td::kH1;
  DD r = Add(TwoSum(t, -(kf * td::kH2)), Neg(TwoProd(kf, td::kH3)));
  r = Add(r, -(kf * td::kH4));

  const DD z = Mul(r, r);
  DD ps = Coef(td::kSinTaylor[4]), pc = Coef(td::kCosTaylor[4]);
  for (int n = 3; n >= 0; --n) {
    ps = Add(Mul(ps, z), Coef(td::kSinTaylor[n]));
    pc = Add(Mul(pc, z), Coef(td::kCosTaylor[n]));
  }
  const DD sinR = Add(r, Mul(Mul(r, z), ps));
  const DD cosR = Add(DD{1, 0}, Neg(Mul(z, pc)));

  const double* v = td::kSinCos[at.i];
  const double* w = td::kSinCosLo[at.i];
  const DD sv = Add(FastTwoSum(v[0], v[1]), w[0]);
  const DD cv = Add(FastTwoSum(v[3], v[4]), w[1]);
  const int q = (at.q + shift) & 3;
  const DD a = (q & 1) ? cv : sv;
  const DD b = (q & 1) ? Neg(sv) : cv;
  const DD f = Add(Mul(a, cosR), Mul(b, sinR));
  Approx out;
  out.y = (q & 2) ? Neg(f) : f;
  out.err = kErr2F * std::fabs(f.hi) + kErr2K * kf;
  return out;
}

// The second tier, then MPFR: sin(ax + shift pi/2) for ax >= 2^-26.
double Accurate(double ax, int shift) {
  double y;
  if (Decide(Tier2(ax, shift), y)) return y;
  CountSlowPath();
  return shift == 0 ? SlowSin(ax) : SlowCos(ax);
}

// Outside the fast range: NaN for infinities and NaN, MPFR for huge x.
double Huge(double x, double (*slow)(double)) {
  if (!std::isfinite(x)) return x - x;
  CountSlowPath();
  return slow(x);
}

// sin(|x| + shift pi/2) times sign (+-1).
inline double Finish(const Reduced1& a, double ax, int shift, double sign) {
  const int q = (a.at.q + shift) & 3;
  double y;
  if (Decide(Tier1(a, q & 1), y)) return y * (sign * kSign[q >> 1]);
  return sign * Accurate(ax, shift);
}

}  // namespace

double Sin(double x) {
  const double ax = std::fabs(x);
  if (!(ax < 0x1p20)) return Huge(x, SlowSin);
  // |sin x - x| < |x|^3/6 <= 2^-54.5 |x|: within half an ulp of x below it.
  if (ax < 0x1p-26) return x;
  return Finish(Reduce1(ax), ax, 0, kSign[x < 0]);
}

double Cos(double x) {
  const double ax = std::fabs(x);
  if (!(ax < 0x1p20)) return Huge(x, SlowCos);
  // 1 - cos x < x^2/2 < 2^-55: rounds to 1.
  if (ax < 0x1p-27) return 1.0;
  return Finish(Reduce1(ax), ax, 1, 1.0);
}

void SinCos(double x, double& s, double& c) {
  const double ax = std::fabs(x);
  if (!(ax < 0x1p20) || ax < 0x1p-26) {
    s = Sin(x);
    c = Cos(x);
    return;
  }
  const Reduced1 a = Reduce1(ax);
  s = Finish(a, ax, 0, kSign[x < 0]);
  c = Finish(a, ax, 1, 1.0);
}

namespace detail {

// The tiers with their signs, for the tests.
Approx Tier1Signed(double x, int shift) {
  const Reduced1 a = Reduce1(std::fabs(x));
  const int q = (a.at.q + shift) & 3;
  Approx f = Tier1(a, q & 1);
  const double sign = kSign[q >> 1] * (shift == 0 ? kSign[x < 0] : 1.0);
  f.y = {sign * f.y.hi, sign * f.y.lo};
  return f;
}

Approx SinTier1(double x) { return Tier1Signed(x, 0); }
Approx CosTier1(double x) { return Tier1Signed(x, 1); }
Approx SinTier2(double x) {
  Approx a = Tier2(std::fabs(x), 0);
  if (x < 0) a.y = Neg(a.y);
  return a;
}
Approx CosTier2(double x) { return Tier2(std::fabs(x), 1); }

}  // namespace detail

}  // namespace tessk::math
