// Pow against MPFR, bit for bit: seeded random pairs over the engine's
// ranges and over the whole range of doubles (overflow and underflow to
// subnormals included), the shortcuts, integer powers and exact results,
// midpoints and published hard cases, and the edges of the range. The
// slow path SlowPow is the oracle (MPFR at a precision that decides the
// rounding); it is itself checked on answers computed with integer
// arithmetic (GMP).
//
// TESSK_MATH_SAMPLES sets the number of random pairs (default 100000); the
// CTest test math.pow_random runs 10 million in the Release build.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "math/elementary.h"
#include "math/slow.h"

namespace {

using tessk::math::Pow;
using tessk::math::SlowPow;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::uint64_t Bits(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

double FromBits(std::uint64_t u) {
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

std::string Hex(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", x);
  return buf;
}

// Same bits, or both NaN (a NaN's sign and payload are not specified).
bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || Bits(a) == Bits(b);
}

::testing::AssertionResult MatchesOracle(double x, double y) {
  const double got = Pow(x, y), want = SlowPow(x, y);
  if (Same(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "Pow(" << Hex(x) << ", " << Hex(y) << ") = " << Hex(got)
         << ", MPFR " << Hex(want);
}

long Samples() {
  const char* s = std::getenv("TESSK_MATH_SAMPLES");
  const long n = s != nullptr ? std::atol(s) : 0;
  return n > 0 ? n : 100000;
}

// Seeded draws, the same on every platform (no std distributions).
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : g_(seed) {}
  double Unit() { return static_cast<double>(g_() >> 11) * 0x1p-53; }
  double Uniform(double a, double b) { return a + (b - a) * Unit(); }
  // Log-uniform in [a, b], a > 0.
  double LogUniform(double a, double b) {
    return std::exp(std::log(a) + (std::log(b) - std::log(a)) * Unit());
  }
  int Int(int lo, int hi) {
    return lo +
           static_cast<int>(g_() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  std::uint64_t U64() { return g_(); }
  // Any finite double (exponent uniform over the whole range).
  double AnyFinite() {
    for (;;) {
      const double d = FromBits(g_());
      if (std::isfinite(d)) return d;
    }
  }

 private:
  std::mt19937_64 g_;
};

struct Pair {
  double x, y;
};

// Runs Pow and the oracle on n pairs drawn by make(Draw&), in four chunks of
// their own seeds (the same pairs however many threads run them), reporting
// the first few differences and the count.
template <class Make>
void Sweep(const char* what, std::uint64_t seed, long n, Make make) {
  constexpr int kChunks = 4;
  std::mutex mu;
  std::vector<std::string> first;
  std::atomic<long> bad{0};
  auto run = [&](int chunk) {
    Draw d(seed * 1000 + static_cast<std::uint64_t>(chunk));
    for (long i = chunk; i < n; i += kChunks) {
      const Pair p = make(d);
      const auto r = MatchesOracle(p.x, p.y);
      if (!r && bad.fetch_add(1) < 5) {
        const std::lock_guard<std::mutex> lock(mu);
        first.push_back(r.message());
      }
    }
  };
  std::vector<std::thread> threads;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const int spawn = static_cast<int>(std::min<unsigned>(kChunks, cores)) - 1;
  for (int c = 0; c < spawn; ++c) threads.emplace_back(run, c);
  for (int c = spawn; c < kChunks; ++c) run(c);
  for (auto& t : threads) t.join();
  for (const auto& m : first) ADD_FAILURE() << what << ": " << m;
  EXPECT_EQ(bad.load(), 0) << what << ": " << bad.load() << " of " << n
                           << " differ";
}

// ---- random pairs

TEST(PowRandom, EngineRanges) {
  // The engine's calls: distances and ratios in [1e-3, 1e6] to the power
  // 0.5, 2, a small integer or a user's exponent, here in [-4, 4].
  Sweep("engine ranges", 1, Samples() / 4, [](Draw& d) {
    const double x = d.LogUniform(1e-3, 1e6);
    const int kind = d.Int(0, 7);
    double y;
    if (kind == 0) {
      y = 0.5;
    } else if (kind == 1) {
      y = 2;
    } else if (kind <= 3) {
      y = d.Int(-8, 8);
    } else {
      y = d.Uniform(-4, 4);
    }
    return Pair{x, y};
  });
}

TEST(PowRandom, WholeRange) {
  // Any two finite doubles: mostly 1, overflow or underflow, and every
  // special rule on the way.
  Sweep("whole range", 2, Samples() / 8, [](Draw& d) {
    return Pair{d.AnyFinite(), d.AnyFinite()};
  });
}

TEST(PowRandom, ResultsOverTheWholeRange) {
  // x log-uniform over every positive double, y such that x^y is spread
  // from below half the smallest subnormal to beyond the largest double.
  Sweep("results over the range", 3, Samples() / 4, [](Draw& d) {
    const double x = d.LogUniform(0x1p-1074, 0x1.fffffffffffffp1023);
    const double target = d.Uniform(-1080, 1030);  // log2 of the result
    const double l = std::log2(x);
    return Pair{x, l != 0 ? target / l : 1.5};
  });
}

TEST(PowRandom, NearOne) {
  // x within 2^-4 of 1 and large exponents: the relative accuracy of log x.
  Sweep("near one", 4, Samples() / 8, [](Draw& d) {
    const double e = d.LogUniform(0x1p-52, 0x1p-4);
    const double x = d.Unit() < 0.5 ? 1 + e : 1 - e;
    const double y = (d.Unit() < 0.5 ? -1 : 1) * d.LogUniform(1, 0x1p60);
    return Pair{x, y};
  });
}

TEST(PowRandom, IntegerExponents) {
  // Integer exponents up to 64, negative bases included (the sign of odd
  // powers), over a range where most results stay finite.
  Sweep("integer exponents", 5, Samples() / 4, [](Draw& d) {
    const double x = (d.Unit() < 0.3 ? -1 : 1) * d.LogUniform(0x1p-15, 0x1p15);
    return Pair{x, static_cast<double>(d.Int(-64, 64))};
  });
}

// ---- shortcuts, special values, exact results

TEST(Pow, ShortcutsAreTheIeeeOperations) {
  // y = 2, 1, 0.5, -1 on every kind of x: normal, subnormal, huge,
  // negative, zeros and infinities.
  Draw d(6);
  const double ys[] = {2.0, 1.0, 0.5, -1.0};
  const double fixed[] = {0.0,
                          -0.0,
                          kInf,
                          -kInf,
                          0x1p-1074,
                          -0x1p-1074,
                          0x1p-1022,
                          0x1.fffffffffffffp1023,
                          -0x1.fffffffffffffp1023,
                          0x1p-537,
                          0x1.8p-537,
                          0x1p511,
                          0x1.8p512,
                          9.0,
                          2.0,
                          -2.0,
                          0.25};
  for (double y : ys) {
    for (double x : fixed) EXPECT_TRUE(MatchesOracle(x, y));
    for (int i = 0; i < 2000; ++i) EXPECT_TRUE(MatchesOracle(d.AnyFinite(), y));
  }
  // The cases the IEEE operations would get wrong for pow.
  EXPECT_TRUE(Same(Pow(-0.0, 0.5), 0.0));
  EXPECT_TRUE(Same(Pow(-kInf, 0.5), kInf));
  EXPECT_TRUE(Same(Pow(-0.0, -1), -kInf));
  EXPECT_TRUE(Same(Pow(0.0, -1), kInf));
}

TEST(Pow, SpecialValuesAsMpfr) {
  // Every pair from a grid of special and boundary values; MPFR follows
  // Annex F in them (special_test compares the same rules with the C
  // library).
  const double v[] = {0.0,
                      -0.0,
                      0x1p-1074,
                      -0x1p-1074,
                      0x1.ffffffffffffep-1023,
                      0x1p-1022,
                      -0x1p-1022,
                      0x1.fffffffffffffp-1,
                      0.5,
                      -0.5,
                      1.0,
                      -1.0,
                      0x1.0000000000001p0,
                      -0x1.0000000000001p0,
                      1.5,
                      -1.5,
                      2.0,
                      -2.0,
                      3.0,
                      -3.0,
                      0x1p53,
                      -0x1p53,
                      0x1p53 + 2,
                      0x1p63,
                      0x1p64,
                      -0x1p64,
                      1024.0,
                      -1074.0,
                      -1075.0,
                      0x1.fffffffffffffp1023,
                      -0x1.fffffffffffffp1023,
                      kInf,
                      -kInf,
                      kNaN};
  for (double x : v)
    for (double y : v) EXPECT_TRUE(MatchesOracle(x, y));
}

TEST(Pow, SignalingNaNAsTheCLibrary) {
  // pow(x, 0) and pow(1, y) are 1 for a quiet NaN but NaN for a signaling
  // one, as the C library gives them (MPFR has no signaling NaNs).
  const double snan = std::numeric_limits<double>::signaling_NaN();
  EXPECT_TRUE(std::isnan(Pow(snan, 0.0)));
  EXPECT_TRUE(std::isnan(Pow(1.0, snan)));
  EXPECT_EQ(Pow(kNaN, 0.0), 1.0);
  EXPECT_EQ(Pow(1.0, kNaN), 1.0);
}

TEST(Pow, ExactPowersAreExact) {
  // Representable results are decided by the rounding test like any other.
  double ten = 1;
  for (int n = 0; n <= 22; ++n) {  // 10^22 < 2^53 * 2^22: exact
    EXPECT_EQ(Pow(10, n), ten) << n;
    ten *= 10;
  }
  EXPECT_EQ(Pow(10, 22), 1e22);
  double three = 1;
  for (int n = 0; n <= 33; ++n) {  // 3^33 < 2^53
    EXPECT_EQ(Pow(3, n), three) << n;
    EXPECT_EQ(Pow(-3, n), n % 2 != 0 ? -three : three) << n;
    three *= 3;
  }
  for (int n = -1074; n <= 1023; ++n) {
    const double want = std::ldexp(1.0, n);
    ASSERT_EQ(Pow(2, n), want) << n;
    ASSERT_EQ(Pow(0.5, -n), want) << n;
    ASSERT_EQ(Pow(-2, n), n % 2 != 0 ? -want : want) << n;
  }
  EXPECT_EQ(Pow(2, -1075), 0.0);  // a tie with zero: to even
  EXPECT_EQ(Pow(2, 1024), kInf);
  EXPECT_EQ(Pow(4, 1.5), 8.0);
  EXPECT_EQ(Pow(16, 0.25), 2.0);
  EXPECT_EQ(Pow(16, 0.75), 8.0);
  EXPECT_EQ(Pow(0x1p-700, 1.5), 0x1p-1050);  // a subnormal, exact
  EXPECT_EQ(Pow(0x1p-1000, 1.5), 0.0);
  EXPECT_EQ(Pow(0x1p-1074, 0.25), std::sqrt(0.5) * 0x1p-268);
  EXPECT_EQ(Pow(1e-300, 1e-300), 1.0);
}

TEST(Pow, MidpointsRoundToEven) {
  // x^y exactly halfway between two doubles: no error bound can decide
  // them, the slow path does. Published midpoint cases (from the test data
  // of a correctly rounded library), each with its rounded result.
  struct Case {
    double x, y, want;
  };
  const Case cases[] = {
      {0x1.cfdd8p+17, 3, 0x1.7cbf0571d6e62p+53},
      {0x1.927a0f5b2p+35, 1.5, 0x1.64d79ee5e5b8ep+53},
      {0x1.e8568p+17, 3, 0x1.bc3e67c3bf8bap+53},
      {0x1.9f88aea02p+35, 1.5, 0x1.7658ea332c7cp+53},
      {0x1.9d4p+10, 5, 0x1.5ec37856a61b2p+53},
      {0x1.f7p+8, 6, 0x1.cc5172b7a17f8p+53},
      {0x1.3898p+13, 4, 0x1.1c8eed4b5d888p+53},
      {0x1.ffff8p+17, 3, 0x1.fffe80006p+53},
      {0x1.99cp+10, 5, 0x1.5028bf603c6c4p+53},
      {0x1.6898p+13, 4, 0x1.f7e005e1f5c88p+53},
      {0x1.feeb25772p+35, 1.5, 0x1.fe60f05b3d86ap+53},
      {0x1.4bee39e02p+35, 1.5, 0x1.0b42dd5e074cp+53},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pow(c.x, c.y), c.want) << Hex(c.x) << " ^ " << Hex(c.y);
    if (c.y == std::floor(c.y)) {
      EXPECT_EQ(Pow(-c.x, c.y), std::fmod(c.y, 2) == 1 ? -c.want : c.want);
    } else {
      EXPECT_TRUE(std::isnan(Pow(-c.x, c.y)));
    }
    EXPECT_TRUE(MatchesOracle(c.x, c.y));
    // Scaled: a midpoint lower down, and among the subnormals.
    EXPECT_TRUE(MatchesOracle(c.x * 0x1p-300, c.y));
    EXPECT_TRUE(MatchesOracle(c.x * 0x1p-365, c.y));
  }
  // (1 + 2^-27)^4 = 1 + 2^-25 + 3*2^-53 + 2^-79 + 2^-108: 2^-27 ulp above a
  // midpoint.
  EXPECT_TRUE(MatchesOracle(1 + 0x1p-27, 4));
  EXPECT_TRUE(MatchesOracle(1 - 0x1p-27, 4));
  EXPECT_TRUE(MatchesOracle(1 + 0x1p-27, -4));
}

TEST(Pow, HardToRound) {
  // Published worst cases of pow in double precision (102 to 153 identical
  // bits after the rounding bit), and the family they come from: x just
  // below or above 1, y near +-1/2^j, where x^y is within a hair of a
  // midpoint for many pairs.
  const Pair worst[] = {
      {0x1.ffffffffffffcp-1, 0x1.fffffffffffffp-2},
      {0x1.ffffffffffffcp-1, -0x1.ffffffffffffdp-2},
      {0x1.ffffffffffffp-1, -0x1.ffffffffffff6p-3},
      {0x1.ffffffffffff8p-1, -0x1.ffffffffffffbp-3},
  };
  for (const Pair& p : worst) EXPECT_TRUE(MatchesOracle(p.x, p.y));
  long bad = 0;
  for (int k = 1; k <= 32; ++k) {
    for (double x : {1 - k * 0x1p-53, 1 + k * 0x1p-52}) {
      for (int j = 1; j <= 3; ++j) {
        for (int m = -8; m <= 8; ++m) {
          const double y = std::ldexp(1 + m * 0x1p-52, -j);
          bad += !MatchesOracle(x, y);
          bad += !MatchesOracle(x, -y);
        }
      }
    }
  }
  EXPECT_EQ(bad, 0);
}

TEST(Pow, EdgesOfTheRange) {
  // 2^y with y swept across the overflow threshold, the smallest normal,
  // the smallest subnormal and half of it, in steps of a few ulps of y.
  long bad = 0;
  for (double centre : {1024.0, -1022.0, -1074.0, -1075.0, -1076.0}) {
    for (int k = -200; k <= 200; ++k) {
      const double y = centre + k * 0x1p-43;
      bad += !MatchesOracle(2, y);
      bad += !MatchesOracle(0.5, -y);
      bad += !MatchesOracle(-4, y / 2);
    }
  }
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(Pow(2, -1074.5), 0x1p-1074);  // 0.707 of the smallest subnormal
}

// ---- the oracle itself

// m * 2^-1074 for the integer m nearest to num/den * 2^1074 (ties to even),
// by integer arithmetic: the correctly rounded value of num/den where that
// lies below 2^-1022.
double SubnormalOf(const mpz_t num, const mpz_t den) {
  mpz_t q, r, twice;
  mpz_inits(q, r, twice, nullptr);
  mpz_mul_2exp(q, num, 1074);
  mpz_tdiv_qr(q, r, q, den);
  mpz_mul_2exp(twice, r, 1);
  const int c = mpz_cmp(twice, den);
  if (c > 0 || (c == 0 && mpz_odd_p(q))) mpz_add_ui(q, q, 1);
  EXPECT_LE(mpz_sizeinbase(q, 2), 53u);
  const double m = mpz_get_d(q);  // exact: below 2^53
  mpz_clears(q, r, twice, nullptr);
  return m * 0x1p-1074;  // exact: a subnormal (or 2^-1022)
}

TEST(SlowPow, KnownAnswers) {
  EXPECT_EQ(SlowPow(2, -1074), 0x1p-1074);
  EXPECT_EQ(SlowPow(2, -1075), 0.0);  // a tie: to even
  EXPECT_EQ(SlowPow(2, -1074.5), 0x1p-1074);
  EXPECT_EQ(SlowPow(2, -1075.5), 0.0);
  EXPECT_EQ(SlowPow(2, 1023), 0x1p1023);
  EXPECT_EQ(SlowPow(2, 1024), kInf);
  EXPECT_EQ(SlowPow(0.5, 1074), 0x1p-1074);
  EXPECT_TRUE(Same(SlowPow(-2, -1075), -0.0));
  EXPECT_EQ(SlowPow(-2, 1025), -kInf);
  // 1.5^-n = 2^n / 3^n and 3^-n, rounded among the subnormals by integer
  // arithmetic; from values near 2^-1022 down to those that round to zero.
  mpz_t num, den;
  mpz_inits(num, den, nullptr);
  for (int n = 1748; n <= 1840; ++n) {
    mpz_ui_pow_ui(num, 2, static_cast<unsigned long>(n));
    mpz_ui_pow_ui(den, 3, static_cast<unsigned long>(n));
    EXPECT_EQ(SlowPow(1.5, -n), SubnormalOf(num, den)) << n;
  }
  mpz_set_ui(num, 1);
  for (int n = 646; n <= 680; ++n) {
    mpz_ui_pow_ui(den, 3, static_cast<unsigned long>(n));
    EXPECT_EQ(SlowPow(3, -n), SubnormalOf(num, den)) << n;
    EXPECT_EQ(SlowPow(-3, -n), (n % 2 != 0 ? -1 : 1) * SubnormalOf(num, den));
  }
  mpz_clears(num, den, nullptr);
  // 1.5^n near the top: 3^n / 2^n rounded to 53 bits by integer arithmetic
  // (ties to even), up to the first that overflows.
  mpz_t t, q, r, half;
  mpz_inits(t, q, r, half, nullptr);
  for (int n = 1700; n <= 1752; ++n) {
    mpz_ui_pow_ui(t, 3, static_cast<unsigned long>(n));
    const auto shift = static_cast<mp_bitcnt_t>(mpz_sizeinbase(t, 2) - 53);
    mpz_tdiv_q_2exp(q, t, shift);
    mpz_tdiv_r_2exp(r, t, shift);
    mpz_set_ui(half, 1);
    mpz_mul_2exp(half, half, shift - 1);
    const int c = mpz_cmp(r, half);
    if (c > 0 || (c == 0 && mpz_odd_p(q))) mpz_add_ui(q, q, 1);
    const long e = static_cast<long>(shift) - n;  // the result is q * 2^e
    const long top = static_cast<long>(mpz_sizeinbase(q, 2)) + e;
    const double want =
        top > 1024 ? kInf : mpz_get_d(q) * std::ldexp(1.0, static_cast<int>(e));
    EXPECT_EQ(SlowPow(1.5, n), want) << n;
  }
  EXPECT_EQ(SlowPow(1.5, 1752), kInf);
  mpz_clears(t, q, r, half, nullptr);
}

}  // namespace
