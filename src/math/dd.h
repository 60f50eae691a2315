// Double-double arithmetic: a value held as an unevaluated sum hi + lo of two
// doubles with |lo| <= ulp(hi) / 2, about 106 bits. Built from IEEE double
// +, -, * only (Knuth's and Dekker's error-free transformations, Veltkamp's
// split), with no reliance on a fused multiply-add, so the same operations
// give the same bits on every machine. Every build compiles with
// -ffp-contract=off, which the exactness of these transformations needs.
//
// Error bounds, with u = 2^-53 (Joldes, Muller, Popescu, "Tight and rigorous
// error bounds for basic building blocks of double-word arithmetic", 2017):
//   TwoSum, FastTwoSum, TwoProd: exact (no overflow, TwoProd also no
//     underflow in the product's low part);
//   Add(dd, dd): relative error <= 3u^2 / (1 - 4u) (the accurate sum);
//   Add(dd, double): relative error <= 2u^2;
//   Mul(dd, double): relative error <= 2u^2;
//   Mul(dd, dd): relative error <= 7u^2 (lo * lo left out; the paper's
//     DWTimesDW1).
#pragma once

namespace tessk::math {

struct DD {
  double hi = 0, lo = 0;
};

// s + e = a + b exactly, where |a| >= |b| or a == 0.
inline DD FastTwoSum(double a, double b) {
  const double s = a + b;
  const double e = b - (s - a);
  return {s, e};
}

// s + e = a + b exactly, any order.
inline DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// hi + lo = a with hi holding the upper 26 bits (Veltkamp), |a| < 2^995.
inline DD Split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double t = kSplitter * a;
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// p + e = a * b exactly (Dekker), barring overflow and underflow.
inline DD TwoProd(double a, double b) {
  const double p = a * b;
  const DD as = Split(a), bs = Split(b);
  const double e =
      ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, e};
}

inline DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  const DD t = TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = FastTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return FastTwoSum(s.hi, s.lo);
}

inline DD Add(DD a, double b) {
  DD s = TwoSum(a.hi, b);
  s.lo += a.lo;
  return FastTwoSum(s.hi, s.lo);
}

inline DD Mul(DD a, double b) {
  DD p = TwoProd(a.hi, b);
  p.lo += a.lo * b;
  return FastTwoSum(p.hi, p.lo);
}

inline DD Mul(DD a, DD b) {
  DD p = TwoProd(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return FastTwoSum(p.hi, p.lo);
}

// The rounding test: y = hi + lo approximates f(x) with |y - f(x)| <= err.
// If hi + (lo - err) and hi + (lo + err) round to the same double, that
// double is the correctly rounded f(x), because rounding to nearest is
// monotone. The bound is widened by 2^-50 of |lo| + err first, so the
// rounding of lo - err and lo + err themselves can only widen the interval
// tested. Needs |lo| <= ulp(hi) / 2 (FastTwoSum leaves it so), err well below
// ulp(hi), and y not in the subnormal range (the caller handles those).
inline bool RoundsTo(DD y, double err, double& out) {
  const double l = y.lo < 0 ? -y.lo : y.lo;
  const double e = err + 0x1p-50 * (l + err);
  const double a = y.hi + (y.lo - e);
  const double b = y.hi + (y.lo + e);
  if (a != b) return false;
  out = a;
  return true;
}

}  // namespace tessk::math
