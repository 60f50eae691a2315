// Sin, Cos, SinCos and Atan against MPFR, bit for bit, on seeded random
// arguments: the ranges the engine uses and log-uniform over every finite
// double. Built twice: TESSK_MATH_RANDOM_COUNT arguments per range, 100 000
// in the unit tests (TrigRandom) and 10 million in the long run
// (TrigRandomLong, label math).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "math/elementary.h"
#include "math/oracle.h"

#ifndef TESSK_MATH_RANDOM_COUNT
#define TESSK_MATH_RANDOM_COUNT 100000
#define TESSK_MATH_RANDOM_SUITE TrigRandom
#endif

namespace {

using tessk::math::Atan;
using tessk::math::Cos;
using tessk::math::SinCos;
using tessk::math::SlowPathCalls;
using namespace tessk::math::test;

constexpr std::uint64_t kCount = TESSK_MATH_RANDOM_COUNT;
constexpr double kPi = std::numbers::pi;

// Sin and Cos against the oracle, and SinCos against both. At and above
// 2^20 the functions are the slow path, MPFR itself, and cost a few
// microseconds each: only one argument in a hundred of those is checked.
bool CheckSinCos(double x, std::string& why) {
  if (std::fabs(x) >= 0x1p20 &&
      (std::bit_cast<std::uint64_t>(x) >> 7) % 100 != 0)
    return true;
  const double s = tessk::math::Sin(x), c = Cos(x);
  double s2, c2;
  SinCos(x, s2, c2);
  if (!SameBits(s, s2) || !SameBits(c, c2)) {
    why = "SinCos(" + Hex(x) + ") differs from Sin, Cos";
    return false;
  }
  double want_s, want_c;
  Oracle::Here().SinCos(x, want_s, want_c);
  if (!SameBits(want_s, s)) {
    why = "Sin(" + Hex(x) + ") = " + Hex(s) + ", not " + Hex(want_s);
    return false;
  }
  if (!SameBits(want_c, c)) {
    why = "Cos(" + Hex(x) + ") = " + Hex(c) + ", not " + Hex(want_c);
    return false;
  }
  return true;
}

bool CheckAtan(double x, std::string& why) {
  const double y = Atan(x), want = Oracle::Here().Atan(x);
  if (SameBits(want, y)) return true;
  why = "Atan(" + Hex(x) + ") = " + Hex(y) + ", not " + Hex(want);
  return false;
}

// The angles of the program: a turn or two either way.
TEST(TESSK_MATH_RANDOM_SUITE, SinCosOfAngles) {
  const std::uint64_t slow = SlowPathCalls();
  const Sweep s = RunSweep(
      1, kCount,
      [](std::mt19937_64& g) { return Uniform(g, -4 * kPi, 4 * kPi); },
      CheckSinCos);
  EXPECT_EQ(s.failures, 0u) << s.Report();
  // The two fast tiers decide every one of them (the second tier's bound is
  // 2^-97: a random argument reaches MPFR about once in 2^40).
  EXPECT_EQ(SlowPathCalls() - slow, 0u);
}

// Log-uniform over every double (half of them below 2^-26, where sin x
// rounds to x, half at or above 2^20), and over the fast range between.
TEST(TESSK_MATH_RANDOM_SUITE, SinCosLogUniform) {
  Sweep s = RunSweep(2, kCount, AnyFinite, CheckSinCos);
  EXPECT_EQ(s.failures, 0u) << s.Report();
  s = RunSweep(
      6, kCount, [](std::mt19937_64& g) { return LogUniform(g, -26, 20); },
      CheckSinCos);
  EXPECT_EQ(s.failures, 0u) << s.Report();
}

// Atan's arguments in the program: ratios up to about a thousand, and the
// x / sqrt(1 - x^2) of the arc sine and cosine.
TEST(TESSK_MATH_RANDOM_SUITE, AtanOfRatios) {
  const std::uint64_t slow = SlowPathCalls();
  Sweep s = RunSweep(
      3, kCount, [](std::mt19937_64& g) { return Uniform(g, -1000, 1000); },
      CheckAtan);
  EXPECT_EQ(s.failures, 0u) << s.Report();
  s = RunSweep(
      4, kCount,
      [](std::mt19937_64& g) {
        const double v = Uniform(g, -1, 1);
        return v / std::sqrt(1 - v * v);
      },
      CheckAtan);
  EXPECT_EQ(s.failures, 0u) << s.Report();
  EXPECT_EQ(SlowPathCalls() - slow, 0u);
}

// Log-uniform over every double (most of them below 2^-27, where atan x
// rounds to x, or above 2^60, where it rounds to pi/2), and over the fast
// range between.
TEST(TESSK_MATH_RANDOM_SUITE, AtanLogUniform) {
  Sweep s = RunSweep(5, kCount, AnyFinite, CheckAtan);
  EXPECT_EQ(s.failures, 0u) << s.Report();
  s = RunSweep(
      7, kCount, [](std::mt19937_64& g) { return LogUniform(g, -27, 60); },
      CheckAtan);
  EXPECT_EQ(s.failures, 0u) << s.Report();
}

}  // namespace
