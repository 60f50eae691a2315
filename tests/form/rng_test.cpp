// Tests of the SplitMix64 generator: seeding from a number and the exact
// sequence of draws.
//
// The expected draws were computed outside the program from the definition
// (Python, unbounded integers reduced mod 2^64):
//   s = (s + 0x9E3779B97F4A7C15) % 2**64; z = s
//   z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) % 2**64
//   z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) % 2**64
//   z ^= z >> 31;  draw = (z >> 11) / 2**53
// They are listed as the 53-bit integers z >> 11. For seed 0 the full 64-bit
// outputs are 0xE220A8397B1DCDAF and 0x6E789E6AA1B965F4, the published first
// outputs of SplitMix64.
#include "form/rng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tessk::form {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each draw times 2^53 is the integer z >> 11 (exact in a double).
std::uint64_t Draw53(Rng& rng) {
  return static_cast<std::uint64_t>(rng.Next() * 0x1p53);
}

struct SeedCase {
  const char* name;
  double seed;
  std::uint64_t state;     // state after Seed
  std::uint64_t draws[3];  // first three draws, as z >> 11
};

TEST(Rng, SeedSetsTheStateAndFixesTheSequence) {
  const SeedCase cases[] = {
      {"0", 0.0, 0, {7956156453446585, 3886858653415212, 238094247788840}},
      {"33333",
       33333.0,
       33333,
       {8064778041423941, 46810223700087, 1873531070926713}},
      {"33333.4 rounds down",
       33333.4,
       33333,
       {8064778041423941, 46810223700087, 1873531070926713}},
      {"-1 is all ones",
       -1.0,
       0xFFFFFFFFFFFFFFFFULL,
       {8051922005355685, 8219944852094672, 1976917772619344}},
      {"2.5 rounds to even 2",
       2.5,
       2,
       {5324963733279466, 6747740474277763, 5365030882881482}},
      {"1.5 rounds to even 2",
       1.5,
       2,
       {5324963733279466, 6747740474277763, 5365030882881482}},
      {"NaN is 0",
       kNaN,
       0,
       {7956156453446585, 3886858653415212, 238094247788840}},
      {"1e30 saturates",
       1e30,
       0x7FFFFFFFFFFFFFFFULL,
       {1492015445819507, 8516267985080415, 8306477122316360}},
      {"-1e30 saturates",
       -1e30,
       0x8000000000000000ULL,
       {2537501378106686, 6911481892619794, 3435770899136848}},
  };
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rng rng;
    rng.Next();  // the seed must replace any earlier state
    rng.Seed(c.seed);
    EXPECT_EQ(c.state, rng.State());
    for (const std::uint64_t expected : c.draws)
      EXPECT_EQ(expected, Draw53(rng));
  }
}

TEST(Rng, UnseededBehavesAsSeedZero) {
  Rng rng;
  EXPECT_EQ(0u, rng.State());
  EXPECT_EQ(0.8833108082136426, rng.Next());
  EXPECT_EQ(0.43152799704850997, rng.Next());
}

// The state counts draws: each one adds the golden-ratio step, mod 2^64.
TEST(Rng, StateAdvancesByTheStepPerDraw) {
  Rng rng;
  rng.Seed(-1.0);
  for (int i = 0; i < 1000; ++i) rng.Next();
  EXPECT_EQ(0xFFFFFFFFFFFFFFFFULL + 1000 * 0x9E3779B97F4A7C15ULL, rng.State());
}

TEST(Rng, ReseedingRepeatsTheSequence) {
  Rng rng;
  rng.Seed(12345.0);
  double first[5];
  for (double& d : first) d = rng.Next();
  rng.Seed(12345.0);
  for (const double d : first) EXPECT_EQ(d, rng.Next());
}

TEST(Rng, DrawsStayInTheUnitIntervalAndSpreadOverIt) {
  Rng rng;
  rng.Seed(33333.0);
  int buckets[10] = {};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const double r = rng.Next();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ++buckets[static_cast<int>(r * 10)];
  }
  // Each tenth expects 10000 draws; 600 is about six standard deviations.
  for (int b = 0; b < 10; ++b) {
    SCOPED_TRACE(testing::Message() << "bucket " << b);
    EXPECT_NEAR(kDraws / 10, buckets[b], 600);
  }
}

}  // namespace
}  // namespace tessk::form
