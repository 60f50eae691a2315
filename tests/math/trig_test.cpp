// Sin, Cos, SinCos and Atan on the arguments where a fast path is most
// likely to go wrong: the published hardest-to-round cases, tiny and
// subnormal arguments, the edges of the argument reduction and of the
// fast range; and each fast tier's error bound checked against MPFR on many
// arguments (a bound that is too small shows there long before it
// misrounds one).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "math/elementary.h"
#include "math/oracle.h"
#include "math/slow.h"
#include "math/trig_tiers.h"

namespace {

using tessk::math::Atan;
using tessk::math::Cos;
using tessk::math::Sin;
using tessk::math::SinCos;
using tessk::math::SlowAtan;
using tessk::math::SlowCos;
using tessk::math::SlowSin;
using tessk::math::detail::Approx;
using namespace tessk::math::test;

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

// x and its neighbours up to n doubles away on both sides.
void AddAround(std::vector<double>& v, double x, int n) {
  double lo = x, hi = x;
  v.push_back(x);
  for (int k = 0; k < n; ++k) {
    lo = std::nextafter(lo, -kInf);
    hi = std::nextafter(hi, kInf);
    v.push_back(lo);
    v.push_back(hi);
  }
}

// Each tier's approximation lies within its error bound of the exact value.
struct Tier {
  const char* name;
  Approx (*approx)(double);
  int (*exact)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  bool atan;
};

const Tier kTiers[] = {
    {"sin 1", tessk::math::detail::SinTier1, mpfr_sin, false},
    {"cos 1", tessk::math::detail::CosTier1, mpfr_cos, false},
    {"sin 2", tessk::math::detail::SinTier2, mpfr_sin, false},
    {"cos 2", tessk::math::detail::CosTier2, mpfr_cos, false},
    {"atan 1", tessk::math::detail::AtanTier1, mpfr_atan, true},
    {"atan 2", tessk::math::detail::AtanTier2, mpfr_atan, true},
};

// Each tier of the fast paths that takes x, within its error bound of the
// exact value.
void ExpectTiersWithinBounds(double x) {
  const double ax = std::fabs(x);
  for (const Tier& t : kTiers) {
    if (t.atan ? !(ax >= 0x1p-27 && ax < 0x1p60)
               : !(ax >= 0x1p-26 && ax < 0x1p20))
      continue;
    const Approx a = t.approx(x);
    EXPECT_LE(ErrorOf(t.exact, x, a.y.hi, a.y.lo), a.err)
        << t.name << " at " << Hex(x);
  }
}

// Every function on every argument (and its negation) against MPFR, SinCos
// against Sin and Cos, and the tiers within their bounds.
void ExpectAllAsMpfr(const std::vector<double>& args) {
  for (double a : args) {
    for (double x : {a, -a}) {
      EXPECT_TRUE(SameBits(SlowSin(x), Sin(x))) << "sin " << Hex(x);
      EXPECT_TRUE(SameBits(SlowCos(x), Cos(x))) << "cos " << Hex(x);
      EXPECT_TRUE(SameBits(SlowAtan(x), Atan(x))) << "atan " << Hex(x);
      double s, c;
      SinCos(x, s, c);
      EXPECT_TRUE(SameBits(Sin(x), s) && SameBits(Cos(x), c))
          << "SinCos " << Hex(x);
      ExpectTiersWithinBounds(x);
    }
  }
}

// Worst cases for correct rounding in double precision found by Lefevre and
// Muller (the arguments whose results lie closest to a rounding boundary),
// for sin, cos and atan; and tricky inputs for sin and cos collected by other
// correctly rounded libraries' test suites (among them the largest ones,
// which our slow path takes).
const double kHardSin[] = {
    0x1.E0000000001C2p-20, 0x1.598BAE9E632F6p-7, 0x1.9283586503FEp-5,
    0x1.D7BDCD778049Fp-5,  0x1.A202B3FB84788p-4, 0x1.D037CB27EE6DFp-3,
    0x1.D5064E6FE82C5p-3,  0x1.FE767739D0F6Dp-2, 0x1.D98C4C612718Dp-1,
    0x1.921FB54442D18p-0,  0x1.6756745770A51p+1,
};
const double kHardCos[] = {
    0x1.8000000000009p-23, 0x1.8000000000024p-22, 0x1.2000000000F30p-18,
    0x1.06B505550E6B2p-9,  0x1.97CCD3D2C438Fp-6,  0x1.549EC0C0C5AFAp-5,
    0x1.16E534EE36580p-4,  0x1.EFEEF61D39AC2p-3,  0x1.FEB1F7920E248p-2,
    0x1.7CB7648526F99p-1,  0x1.C65A170474549p-1,  0x1.6B8A6273D7C21p+0,
};
const double kHardAtan[] = {
    0x1.E000000000546p-21, 0x1.22E8D75E2BC7Fp-11, 0x1.0FC9F1FABE658p-5,
    0x1.1BBE9C255698Dp-5,  0x1.8DDD25AB90CA1p-5,  0x1.5389E6DF41979p-4,
    0x1.A933FE176B375p-3,  0x1.0F6E5D9960397p-2,  0x1.7BA49F739829Fp-1,
};
const double kTrickySinCos[] = {
    0x1.800000000009p-21,    0x1.20000000000f3p-20,    0x1.800000000024p-20,
    0x1.940c877fb7dacp-7,    -0x1.f42fb19b5b9b2p-6,    -0x1.0285070f9f1bcp-5,
    0x1.23f40dccdef72p+0,    0x1.43cf16358c9d7p+0,     0x1.addf3b9722265p+0,
    0x1.ae78d360afa15p+0,    0x1.e31b55306f22cp+2,     0x1.e639103a05997p+2,
    -0x1.f7898d5a756ddp+2,   0x1.1685973506319p+3,     0x1.5f09cad750ab1p+3,
    -0x1.aaf85537ea4c7p+3,   0x1.4f2b874135d27p+4,     0x1.13114266f9764p+4,
    0x1.a211877de55dbp+4,    -0x1.a5eece87e8606p+4,    0x1.a65d441ea6dcep+4,
    0x1.1ffb509f3db15p+5,    0x1.2345d1e090529p+5,     0x1.c96e28eb679f8p+5,
    0x1.be886d9c2324dp+6,    -0x1.ab514bfc61c76p+7,    -0x1.14823229799c2p+7,
    0x1.48ff1782ca91dp+8,    0x1.dcbfda0c7559ep+8,     0x1.2e566149bf5fdp+9,
    0x1.cb996c60f437ep+9,    0x1.ae945054939c2p+10,    -0x1.119471e9216cdp+10,
    0x1.fffffffffdb6p+24,    0x1.fd4da4ef37075p+29,    0x1.55202aefde314p+31,
    0x1.b951f1572eba5p+31,   0x1.7776c2343ba4ep+101,   0x1.85fc0f04c0128p+101,
    0x1.678309fa50d58p+110,  0x1.fffffffffef4ep+199,   0x1.3eec5912ea7cdp+331,
    -0x1.6deb37da81129p+205, 0x1.08087e9aad90bp+887,   -0x1.8bb5847d49973p+845,
    0x1.6ac5b262ca1ffp+849,  0x1.f08b14e1c4d0fp+890,   0x1.2b5fe88a9d8d5p+903,
    0x1.f6d7518808571p+1023, -0x1.a880417b7b119p+1023, 0x1.00a33764a0a83p-7,
    0x1.fe81868fc47fep+1,    0x1.0da8cc189b47dp-10,    0x1.da1838053b866p+5,
    0x1.ffffffffe854bp199,
};

// Our own search: 5 * 10^8 consecutive doubles of the program's ranges
// (angles 0.1..6.3, ratios 0.01..1000) scanned with the tiers, the closest
// results to a midpoint confirmed with MPFR at 300 bits; they lie within
// 2^-28.5 to 2^-32.9 ulp of it, beyond the first tier's reach.
const double kFoundSin[] = {0x1.bf962bcf1c2e7p-4, 0x1.d9c6610d89e4p-1,
                            0x1.0190e1408b6ebp+1};
const double kFoundCos[] = {0x1.b05217227fae4p+1, 0x1.067e92d5a86dcp+2,
                            0x1.8d9cb55e89502p+0};
const double kFoundAtan[] = {0x1.10fe29c93c6e5p+4, 0x1.3470bb153a34ep-5,
                             0x1.edb41b3a54ca8p+6};

TEST(Trig, HardestToRound) {
  std::vector<double> v;
  for (double x : kFoundSin) v.push_back(x);
  for (double x : kFoundCos) v.push_back(x);
  for (double x : kFoundAtan) v.push_back(x);
  for (double x : kHardSin) v.push_back(x);
  for (double x : kHardCos) v.push_back(x);
  for (double x : kHardAtan) v.push_back(x);
  for (double x : kTrickySinCos) v.push_back(x);
  // Their results lie so close to a midpoint that the first tier cannot
  // decide them; some need MPFR.
  const std::uint64_t slow = tessk::math::SlowPathCalls();
  ExpectAllAsMpfr(v);
  EXPECT_GT(tessk::math::SlowPathCalls(), slow);
}

// Below 2^-26 sin x rounds to x and atan x to x below 2^-27, cos x to 1
// below 2^-27; a wrong threshold or a result one ulp off shows at once
// around them, at the powers of two, and among the subnormals.
TEST(Trig, TinyAndSubnormalArguments) {
  std::vector<double> v = {0x1p-1074, 0x1.fffffffffffffp-1023, 0x1p-1022,
                           0x1.8p-1000};
  for (int e = -1074; e <= -8; ++e) AddAround(v, std::ldexp(1.0, e), 2);
  for (double t :
       {0x1p-26, 0x1p-27, 0x1.6a09e667f3bcdp-27, 0x1.8p-26, 0x1.a6p-27})
    AddAround(v, t, 300);
  std::mt19937_64 g(7);
  for (int k = 0; k < 2000; ++k) v.push_back(LogUniform(g, -1074, -8));
  ExpectAllAsMpfr(v);
}

// The edges of the reduction: the doubles nearest the multiples of pi/2
// (where the sine or the cosine nearly vanishes and the reduced argument
// loses most of its bits), nearest the points where k = round(|x| 256/pi)
// changes, and around the end of the fast range, 2^20.
TEST(Trig, EdgesOfTheReduction) {
  std::vector<double> v;
  std::mt19937_64 g(11);
  for (int k = 1; k < 200; ++k) AddAround(v, k * (kPi / 2), 2);
  for (int k = 0; k < 300; ++k) {
    const double m = std::floor(Uniform(g, 1, 0x1p20 / (kPi / 2)));
    AddAround(v, m * (kPi / 2), 1);
  }
  for (int k = 0; k < 300; ++k) {
    const double m = std::floor(Uniform(g, 0, 4096)) + 0.5;
    AddAround(v, m * (kPi / 256), 2);
  }
  AddAround(v, 0x1p20, 50);
  AddAround(v, kPi / 512, 50);
  // Doubles below 2^20 among the closest to a multiple of pi/2, from the
  // convergents of the continued fractions of 2^(52-e) pi/2: 29 pi/2 is
  // 2^-60.5 away from the first, 204551 pi/2 2^-54.3 from the third.
  for (double x :
       {0x1.6c6cbc45dc8dep+5, 0x1.6c6cbc45dc8dep+11, 0x1.39c6fd67805a7p+18,
        0x1.39c6fd67805a7p+19, 0x1.921fb54442d18p+0})
    AddAround(v, x, 2);
  ExpectAllAsMpfr(v);
}

// Atan: around 1, where the reduction switches to 1/|x|; around the points
// where the table index j changes (|x| = (j + 1/2)/256 and their inverses);
// around 2^-9, where the table's first row stops, and 2^60, where the
// result becomes the double nearest pi/2.
TEST(Trig, EdgesOfTheAtanReduction) {
  std::vector<double> v;
  AddAround(v, 1.0, 200);
  for (int j = 0; j < 256; ++j) {
    AddAround(v, (j + 0.5) / 256, 2);
    AddAround(v, 256 / (j + 0.5), 2);
  }
  for (double t : {0x1p-9, 0x1p-8, 0x1p60, 0x1p53, 512.0, 256.0})
    AddAround(v, t, 20);
  ExpectAllAsMpfr(v);
}

TEST(Trig, SpecialValuesOfSinCos) {
  for (double x :
       {0.0, -0.0, kInf, -kInf, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::max()}) {
    double s, c;
    SinCos(x, s, c);
    EXPECT_TRUE(SameBits(Sin(x), s) && SameBits(Cos(x), c)) << Hex(x);
  }
  double s, c;
  SinCos(-0.0, s, c);
  EXPECT_TRUE(std::signbit(s));
  EXPECT_EQ(c, 1.0);
}

// Arguments of the fast path: the angles and ratios of the program, and
// log-uniform over the fast range.
double DrawFor(const Tier& t, std::mt19937_64& g) {
  switch (g() % 3) {
    case 0: return t.atan ? Uniform(g, -1000, 1000) : Uniform(g, -20, 20);
    case 1: return t.atan ? Uniform(g, -1, 1) : Uniform(g, -1e5, 1e5);
    default: return t.atan ? LogUniform(g, -27, 60) : LogUniform(g, -26, 20);
  }
}

TEST(Trig, TiersStayWithinTheirBounds) {
  for (const Tier& t : kTiers) {
    const Sweep s = RunSweep(
        21, 100000, [&t](std::mt19937_64& g) { return DrawFor(t, g); },
        [&t](double x, std::string& why) {
          const Approx a = t.approx(x);
          const double e = ErrorOf(t.exact, x, a.y.hi, a.y.lo);
          if (e <= a.err) return true;
          why = std::string(t.name) + " at " + Hex(x) + ": error " + Hex(e) +
                " above the bound " + Hex(a.err);
          return false;
        });
    EXPECT_EQ(s.failures, 0u) << s.Report();
  }
}

}  // namespace
