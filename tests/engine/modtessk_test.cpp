// ArcSin and ArcCos: the exact constants at +-1, the arctangent form inside,
// and the clamping of arguments that rounding pushed past 1.
#include "engine/modtessk.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessk {

using engine::ArcCos;
using engine::ArcSin;
namespace {

TEST(ModTessk, ExactValuesAtTheEndsAndAtZero) {
  struct Case {
    double x;
    double asin;
    double acos;
  };
  const Case cases[] = {
      {1, 1.5707963267949, 0},
      {-1, -1.5707963267949, 3.14159265358979},
      {0, 0, 1.5707963267949},
      // Outside [-1, 1]: clamped to the end values.
      {1.0000000000000002, 1.5707963267949, 0},
      {-3, -1.5707963267949, 3.14159265358979},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ArcSin(c.x), c.asin);
    EXPECT_EQ(ArcCos(c.x), c.acos);
  }
}

TEST(ModTessk, InsideTheRangeFollowsTheArctangentForm) {
  for (double x :
       {-0.9999999, -0.5, -1e-9, 0.25, 0.5, 0.8660254037844386, 0.9999999}) {
    SCOPED_TRACE(x);
    const double t = std::atan(x / std::sqrt(1 - x * x));
    EXPECT_EQ(ArcSin(x), t);
    EXPECT_EQ(ArcCos(x), 1.5707963267949 - t);
    EXPECT_NEAR(ArcSin(x), std::asin(x), 1e-9);
    EXPECT_NEAR(ArcCos(x), std::acos(x), 1e-9);
  }
  EXPECT_NEAR(ArcSin(0.5), 3.14159265358979 / 6, 1e-14);
  EXPECT_NEAR(ArcCos(0.5), 3.14159265358979 / 3, 1e-13);
}

}  // namespace
}  // namespace tessk
