// The two fast tiers of Sin, Cos and Atan, open to the tests so they can
// check each tier's error bound against MPFR on many arguments (a bound
// that is too small would misround only on rare arguments; its excess over
// the true error shows on every one). The public functions inline the same
// code.
#pragma once

#include "math/dd.h"

namespace tessk::math::detail {

// f(x) lies within err of y.hi + y.lo.
struct Approx {
  DD y;
  double err = 0;
};

// Sine and cosine, for 2^-26 <= |x| < 2^20: the quick first tier (error
// about 2^-66 of the result) and the accurate second one (about 2^-97).
Approx SinTier1(double x);
Approx CosTier1(double x);
Approx SinTier2(double x);
Approx CosTier2(double x);

// Arc tangent, for 2^-27 <= |x| < 2^60; first tier about 2^-70 of the
// result, second about 2^-99.
Approx AtanTier1(double x);
Approx AtanTier2(double x);

}  // namespace tessk::math::detail
