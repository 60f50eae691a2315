#include "engine/modtessk.h"

#include <cmath>

#include "math/elementary.h"

namespace tessk::engine {

namespace {

constexpr double kHalfPi = 1.5707963267949;  // as written, not the exact pi/2
constexpr double kPi = 3.14159265358979;

// Ratios of a distance or a speed can land a rounding step outside [-1, 1];
// clamping keeps the square root below real.
double Clamp1(double x) {
  if (x > 1) return 1;
  if (x < -1) return -1;
  return x;
}

}  // namespace

double ArcSin(double x) {
  x = Clamp1(x);
  if (std::fabs(x) != 1) return math::Atan(x / std::sqrt(1 - x * x));
  return x > 0 ? kHalfPi : -kHalfPi;
}

double ArcCos(double x) {
  x = Clamp1(x);
  if (std::fabs(x) != 1) return kHalfPi - math::Atan(x / std::sqrt(1 - x * x));
  return x < 0 ? kPi : 0.0;
}

}  // namespace tessk::engine
