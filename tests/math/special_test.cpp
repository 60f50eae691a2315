// The special cases of C's Annex F (signed zeros, infinities, NaN, and pow's
// many rules) give exactly what the C library gives: same value, same sign
// of zero, NaN where it gives NaN.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "math/elementary.h"

namespace {

using tessk::math::Atan;
using tessk::math::Cos;
using tessk::math::Pow;
using tessk::math::Sin;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Same bits, or both NaN (a NaN's payload and sign are not specified).
::testing::AssertionResult Same(double want, double got) {
  if (std::isnan(want) && std::isnan(got)) return ::testing::AssertionSuccess();
  if (std::bit_cast<std::uint64_t>(want) == std::bit_cast<std::uint64_t>(got))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "want " << std::hexfloat << want << ", got " << got;
}

TEST(Special, UnaryFunctionsAsTheCLibrary) {
  const double args[] = {0.0,   -0.0,      kInf,       -kInf,     kNaN,
                         -kNaN, 0x1p-1074, -0x1p-1074, 0x1p-1022, -0x1p-1022};
  for (double x : args) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(Same(std::sin(x), Sin(x)));
    EXPECT_TRUE(Same(std::cos(x), Cos(x)));
    EXPECT_TRUE(Same(std::atan(x), Atan(x)));
  }
}

TEST(Special, PowAsTheCLibrary) {
  const double v[] = {0.0,     -0.0,    1.0,    -1.0,    0.5,        -0.5,
                      2.0,     -2.0,    3.0,    -3.0,    0.25,       1.5,
                      -1.5,    kInf,    -kInf,  kNaN,    0x1p-1074,  -0x1p-1074,
                      1e308,   -1e308,  0x1p53, -0x1p53, 0x1p53 + 2, 1024.0,
                      -1074.0, -1075.0, 1e-300};
  for (double x : v)
    for (double y : v) {
      SCOPED_TRACE(::testing::Message() << "pow(" << x << ", " << y << ")");
      EXPECT_TRUE(Same(std::pow(x, y), Pow(x, y)));
    }
}

}  // namespace
