// The match of a record against the GW150914 wave-form: a copy of the
// template is found whole at its stretch and shift whatever its scale and
// level, flat records and noise match little, and the FFT-based search
// gives what the definition gives evaluated directly, sum by sum.
#include "wave/match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "form/numtext.h"
#include "form/rng.h"
#include "wave/gw150914.h"

namespace tessk::wave {
namespace {

// Stretch L samples the template every kD / L seconds, so a larger stretch gives more samples and
// a slower wave-form in the record.
constexpr double kD = 15.0 / 100000.0;  // one step, s

// Twenty steps of i per doubling: i = 0 gives 0.25, i = 40 gives 1, i = 60 gives 2 and i = 100
// gives 8.
double Stretch(int i) { return std::exp2(i / 20.0 - 2.0); }

// The template sampled every D / L seconds from its start, linearly
// interpolated, less its mean; empty when longer than maxLen.
std::vector<double> Resample(std::span<const double> t,
                             std::span<const double> h, double L,
                             std::int64_t maxLen) {
  // Both ends are counted. For WaveformH, 0.2098999 s at L = 1 is 1399.33 steps, so M = 1400; at L
  // = 8 it is 11195, and at L = 0.25 it is 350.
  const std::int64_t M =
      form::FloorInt<std::int64_t>((t.back() - t.front()) * L / kD) + 1;
  // An empty result makes DirectMatch skip this stretch, because the template doesn't fit in the
  // record.
  if (M > maxLen) return {};
  std::vector<double> g;
  for (std::int64_t m = 0; m < M; ++m) {
    const double x = t.front() + static_cast<double>(m) * kD / L;
    // upper_bound finds the first sample time past x, and the segment starts one before it; the
    // clamp keeps j + 1 inside t even when x sits on the last time.
    const auto above = std::upper_bound(t.begin(), t.end(), x);
    const std::size_t j = std::min<std::size_t>(
        std::max<std::ptrdiff_t>(above - t.begin(), 1) - 1, t.size() - 2);
    g.push_back(h[j] + (h[j + 1] - h[j]) * (x - t[j]) / (t[j + 1] - t[j]));
  }
  // Taking out the mean makes g sum to zero, so a constant level in the record adds nothing to its
  // correlation with g.
  double mean = 0;
  for (double v : g) mean += v / static_cast<double>(g.size());
  for (double& v : g) v -= mean;
  return g;
}

// Strict > keeps the earliest index when two samples share the largest magnitude.
std::int64_t PeakIndex(const std::vector<double>& g) {
  std::int64_t at = 0;
  for (std::size_t m = 0; m < g.size(); ++m)
    if (std::abs(g[m]) > std::abs(g[static_cast<std::size_t>(at)]))
      at = static_cast<std::int64_t>(m);
  return at;
}

// The definition evaluated directly: every stretch, every shift, two-pass
// sums over each window.
std::optional<TemplateMatch> DirectMatch(std::span<const double> s,
                                         std::span<const double> t,
                                         std::span<const double> h) {
  const auto n = static_cast<std::int64_t>(s.size());
  std::optional<TemplateMatch> best;
  // Stretches run from the smallest up and shifts from the earliest, so with the strict > below, a
  // tie goes to the first one found.
  for (int i = 0; i <= 100; ++i) {
    const std::vector<double> g = Resample(t, h, Stretch(i), n);
    if (g.empty()) continue;
    const auto M = static_cast<std::int64_t>(g.size());
    double energy = 0;
    for (double v : g) energy += v * v;
    // Only windows that lie wholly inside the record are scored.
    for (std::int64_t k = 0; k + M <= n; ++k) {
      double mean = 0, corr = 0, spread = 0;
      for (std::int64_t m = 0; m < M; ++m) mean += s[k + m];
      mean /= static_cast<double>(M);
      for (std::int64_t m = 0; m < M; ++m) {
        spread += (s[k + m] - mean) * (s[k + m] - mean);
        // The raw sample is used here, because g already has zero mean.
        corr += s[k + m] * g[m];
      }
      // spread is M times the window's variance, so o is a normalized correlation between 0 and 1;
      // a flat window scores 0 instead of dividing by zero.
      const double o =
          spread < 1e-9 ? 0.0 : std::abs(corr) / std::sqrt(energy * spread);
      if (!best || o > best->match) {
        best = TemplateMatch{};
        best->match = o;
        best->stretch = Stretch(i);
        // Ticks count from 1, so a window at k = 0 whose peak is sample 5 gives tick 6.
        best->peakTick = k + 1 + PeakIndex(g);
      }
    }
  }
  return best;
}

std::vector<double> Noise(std::uint64_t seed, std::size_t n, double amp) {
  // Each call seeds its own generator, so a record depends only on seed, n and amp.
  form::Rng rng;
  rng.Seed(static_cast<double>(seed));
  std::vector<double> s(n);
  for (double& v : s) v = amp * (rng.Next() - 0.5);
  return s;
}

std::span<const double> TemplateTime() { return gw150914::WaveformH().time; }
std::span<const double> TemplateStrain() {
  return gw150914::WaveformH().strain;
}

TEST(Gw150914Match, CopyOfTheTemplateIsFoundAtItsStretchAndShift) {
  struct Case {
    const char* name;
    int i;  // stretch 2^(i/20 - 2)
    std::int64_t at;
    double scale, level;
  } cases[] = {
      {"itself at stretch 1", 40, 2500, 1, 0},
      {"upside down", 40, 2500, -2.5, 0},
      {"far from zero", 40, 2500, 3, 1e6},
      {"small and below zero", 17, 4000, 0.01, -3},
      {"shortest stretch", 0, 123, 1, 0},
      {"stretch 2", 60, 777, 1, 0},
      {"longest stretch", 100, 20, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A length limit of 16000 leaves room for the longest stretch (11195 steps) at offset 20.
    const std::vector<double> g =
        Resample(TemplateTime(), TemplateStrain(), Stretch(c.i), 16000);
    std::vector<double> s(16000, c.level);
    for (std::size_t m = 0; m < g.size(); ++m)
      s[static_cast<std::size_t>(c.at) + m] += c.scale * g[m];
    const auto r = MatchGw150914(s);
    // The template has zero mean and the score takes the absolute value, so neither the level nor
    // a negative scale changes the match; gain and offset have to give both back.
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->match, 1.0, 1e-9);
    EXPECT_EQ(r->stretch, Stretch(c.i));
    EXPECT_EQ(r->firstTick, c.at + 1);
    EXPECT_EQ(r->peakTick, c.at + 1 + PeakIndex(g));
    // The fit drawn over the record is the copy itself.
    EXPECT_NEAR(r->gain, c.scale, 1e-9 * std::abs(c.scale));
    EXPECT_NEAR(r->offset, c.level, 1e-9 * std::max(1.0, std::abs(c.level)));
  }
}

TEST(Gw150914Match, FlatRecordMatchesNothing) {
  // Every window of a flat record has zero spread, so the score is exactly 0, even far from zero.
  for (double level : {0.0, 7.25, -1e9 + 0.1}) {
    SCOPED_TRACE(level);
    const std::vector<double> s(20000, level);
    const auto r = MatchGw150914(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->match, 0.0);
  }
}

TEST(Gw150914Match, NoiseStaysFarFromTheEvent) {
  for (std::uint64_t seed : {1ULL, 33333ULL, 20150914ULL}) {
    SCOPED_TRACE(seed);
    const auto r = MatchGw150914(Noise(seed, 20000, 100));
    ASSERT_TRUE(r);
    EXPECT_GT(r->match, 0.0);
    EXPECT_LT(r->match, 0.3);
  }
}

TEST(Gw150914Match, RecordShorterThanEveryStretchHasNoMatch) {
  // The shortest stretch, 0.25, takes this many steps.
  const std::int64_t shortest =
      form::FloorInt<std::int64_t>(
          (TemplateTime().back() - TemplateTime().front()) * 0.25 / kD) +
      1;
  // At 349 samples no stretch fits; 350 admits only stretch 0.25, at the single shift 0.
  const std::vector<double> tooShort = Noise(5, shortest - 1, 1);
  EXPECT_FALSE(MatchGw150914(tooShort));
  EXPECT_EQ(MatchLine(MatchGw150914(tooShort)), "GW150914 match n/a");
  const std::vector<double> justLong = Noise(5, shortest, 1);
  const auto r = MatchGw150914(justLong);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->stretch, 0.25);
  EXPECT_EQ(r->firstTick, 1);
}

TEST(Gw150914Match, LineShowsThreeDecimals) {
  TemplateMatch m;
  // Three decimals round 0.70549 down to 0.705 and 0.78458 up to 0.785.
  m.match = 0.70549;
  m.stretch = 0.78458;
  m.peakTick = 956;
  EXPECT_EQ(MatchLine(m),
            "GW150914 match 0.705 (stretch 0.785, peak at tick 956)");
}

TEST(Gw150914Match, NonFiniteSamplesCountAsRest) {
  std::vector<double> s = Noise(7, 6000, 10);
  std::vector<double> zeroed = s;
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  // NaN, +inf and -inf go at samples 1000, 3000 and 5000, and the copy holds zeros there; the
  // results must agree exactly.
  for (std::size_t i = 0; i < 3; ++i) {
    s[1000 + 2000 * i] = bad[i];
    zeroed[1000 + 2000 * i] = 0;
  }
  const auto r = MatchGw150914(s);
  const auto z = MatchGw150914(zeroed);
  ASSERT_TRUE(r && z);
  EXPECT_EQ(r->match, z->match);
  EXPECT_EQ(r->peakTick, z->peakTick);
}

// A short template (12 to 353 steps long) keeps the direct evaluation quick.
constexpr double kShortTime[] = {0,      0.001,  0.0022, 0.003,
                                 0.0041, 0.0055, 0.0066};
// The uneven spacing of the times makes the interpolation use segments of different widths. At
// stretch 0.25 the template spans 12 steps, and at 8 it spans 353.
constexpr double kShortValue[] = {0, 1, -2, 0.5, 1.5, -0.7, 0.2};

TEST(Gw150914Match, FftSearchAgreesWithTheDefinitionSumBySum) {
  struct Case {
    const char* name;
    std::vector<double> record;
    std::int64_t blockLength;  // 0: the fastest cut
    bool realTemplate = false;
  };
  // A large level plus a ramp tests whether the block sums keep their accuracy far from zero.
  std::vector<double> drift = Noise(3, 3000, 2);
  for (std::size_t n = 0; n < drift.size(); ++n)
    drift[n] += 1e4 + 0.5 * static_cast<double>(n);
  std::vector<double> embedded = Noise(4, 3000, 0.5);
  const std::vector<double> g =
      Resample(kShortTime, kShortValue, Stretch(70), 3000);
  // At stretch 2^1.5 the short template takes 125 steps, so the copy ends inside the record.
  for (std::size_t m = 0; m < g.size(); ++m) embedded[1900 + m] += g[m];
  // A record of 200 holds the short template only up to i = 83. A block of 360 is just above the
  // longest, 353. With the real template and 1600 samples, stretches run only up to i = 43.
  const Case cases[] = {
      {"shorter than the long stretches", Noise(1, 200, 1), 0},
      {"one block", Noise(2, 3000, 1), 0},
      {"blocks of 1024", Noise(2, 3000, 1), 1024},
      {"blocks barely longer than the longest stretch", Noise(2, 3000, 1), 360},
      {"drift far from zero, blocks of 700", drift, 700},
      {"template in noise, blocks of 1000", embedded, 1000},
      {"the event's wave-form", Noise(6, 1600, 1), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::span<const double> t =
        c.realTemplate ? TemplateTime() : std::span<const double>(kShortTime);
    const std::span<const double> h =
        c.realTemplate ? TemplateStrain()
                       : std::span<const double>(kShortValue);
    const auto fast = MatchTemplate(c.record, t, h, {c.blockLength});
    const auto direct = DirectMatch(c.record, t, h);
    ASSERT_TRUE(fast && direct);
    EXPECT_NEAR(fast->match, direct->match, 1e-9);
    // The stretch and tick must match exactly, not just the score, so the fast search has to break
    // ties the way the direct one does.
    EXPECT_EQ(fast->stretch, direct->stretch);
    EXPECT_EQ(fast->peakTick, direct->peakTick);
  }
}

}  // namespace
}  // namespace tessk::wave
