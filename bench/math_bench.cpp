// The correctly rounded Sin, Cos, SinCos and Atan against the C library's
// on the arguments the program uses (angles of a turn or two, ratios up to
// about a thousand, the x / sqrt(1 - x^2) of the arc sine) and log-uniform
// ones: ns per call (one call per iteration, the results summed), with the
// slow-path calls per million; and BM_Decisions, how often each tier
// decides over millions of distinct seeded arguments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "math/elementary.h"
#include "math/trig_tiers.h"

namespace {

using namespace tessk::math;

enum Range {
  kAngles,   // uniform in [0, 7]: 0..2 pi and a little beyond
  kLogFast,  // log-uniform over the fast range of sin and cos, 2^-26..2^20
  kLogAll,   // log-uniform over every finite double
  kRatios,   // uniform in [-1000, 1000]
  kArcSine,  // v / sqrt(1 - v^2), v uniform in (-1, 1)
  kLogAtan,  // log-uniform over 2^-27..2^60, the fast range of atan
};

const char* const kRangeNames[] = {"angles", "log_fast", "log_all",
                                   "ratios", "arcsine",  "log_atan"};

double Uniform(std::mt19937_64& g, double lo, double hi) {
  return lo + (hi - lo) * (static_cast<double>(g() >> 11) * 0x1p-53);
}

double LogUniform(std::mt19937_64& g, double e0, double e1) {
  const double e = Uniform(g, e0, e1);
  const double x =
      std::ldexp(Uniform(g, 1, 2), static_cast<int>(std::floor(e)));
  return g() & 1 ? -x : x;
}

double Draw(Range r, std::mt19937_64& g) {
  switch (r) {
    case kAngles: return Uniform(g, 0, 7);
    case kLogFast: return LogUniform(g, -26, 20);
    case kLogAll: return LogUniform(g, -1074, 1024);
    case kRatios: return Uniform(g, -1000, 1000);
    case kArcSine: {
      const double v = Uniform(g, -1, 1);
      return v / std::sqrt(1 - v * v);
    }
    case kLogAtan: return LogUniform(g, -27, 60);
  }
  return 0;
}

// 2^16 arguments, fixed per range: enough that the slow-path count means
// something, few enough to stay in the cache.
const std::vector<double>& Args(Range r) {
  static std::vector<double> args[6];
  std::vector<double>& v = args[r];
  if (v.empty()) {
    std::mt19937_64 g(1234 + r);
    v.resize(1 << 16);
    for (double& x : v) x = Draw(r, g);
  }
  return v;
}

template <class F>
void Loop(benchmark::State& state, Range r, F f) {
  const std::vector<double>& v = Args(r);
  const std::uint64_t slow = SlowPathCalls();
  std::size_t i = 0;
  double sum = 0;
  for (auto _ : state) {
    sum += f(v[i]);
    if (++i == v.size()) i = 0;
  }
  benchmark::DoNotOptimize(sum);
  state.counters["slow_per_M"] = static_cast<double>(SlowPathCalls() - slow) *
                                 1e6 / static_cast<double>(state.iterations());
  state.SetLabel(kRangeNames[r]);
}

void BM_SinCos(benchmark::State& state) {
  Loop(state, static_cast<Range>(state.range(0)), [](double x) {
    double s, c;
    SinCos(x, s, c);
    return s + c;
  });
}
void BM_GlibcSinCos(benchmark::State& state) {
  Loop(state, static_cast<Range>(state.range(0)), [](double x) {
    double s, c;
    ::sincos(x, &s, &c);
    return s + c;
  });
}
void BM_Sin(benchmark::State& state) {
  Loop(state, static_cast<Range>(state.range(0)), Sin);
}
void BM_GlibcSin(benchmark::State& state) {
  Loop(state, static_cast<Range>(state.range(0)),
       [](double x) { return std::sin(x); });
}
void BM_Cos(benchmark::State& state) {
  Loop(state, static_cast<Range>(state.range(0)), Cos);
}
void BM_GlibcCos(benchmark::State& state) {
  Loop(state, static_cast<Range>(state.range(0)),
       [](double x) { return std::cos(x); });
}
void BM_Atan(benchmark::State& state) {
  Loop(state, static_cast<Range>(state.range(0)), Atan);
}
void BM_GlibcAtan(benchmark::State& state) {
  Loop(state, static_cast<Range>(state.range(0)),
       [](double x) { return std::atan(x); });
}

BENCHMARK(BM_SinCos)->Arg(kAngles)->Arg(kLogFast);
BENCHMARK(BM_GlibcSinCos)->Arg(kAngles)->Arg(kLogFast);
BENCHMARK(BM_Sin)->Arg(kAngles)->Arg(kLogFast);
BENCHMARK(BM_GlibcSin)->Arg(kAngles)->Arg(kLogFast);
BENCHMARK(BM_Cos)->Arg(kAngles)->Arg(kLogFast);
BENCHMARK(BM_GlibcCos)->Arg(kAngles)->Arg(kLogFast);
BENCHMARK(BM_Atan)->Arg(kRatios)->Arg(kArcSine)->Arg(kLogAtan);
BENCHMARK(BM_GlibcAtan)->Arg(kRatios)->Arg(kArcSine)->Arg(kLogAtan);

// The first tier's rounding test, as the functions apply it.
bool Decided(const detail::Approx& a) {
  return a.y.hi + (a.y.lo - a.err) == a.y.hi + (a.y.lo + a.err);
}

// Over n distinct seeded arguments: how many per million the first tier
// leaves to the second (tier2_per_M) and how many reach MPFR (slow_per_M:
// the second tier's failures, and every argument outside the fast range).
void BM_Decisions(benchmark::State& state) {
  const int fn = static_cast<int>(state.range(0));  // 0 sin, 1 cos, 2 atan
  const auto r = static_cast<Range>(state.range(1));
  const std::int64_t n = state.range(2);
  const double lo = fn == 2 ? 0x1p-27 : 0x1p-26, hi = fn == 2 ? 0x1p60 : 0x1p20;
  std::uint64_t tier2 = 0, slow = 0;
  for (auto _ : state) {
    std::mt19937_64 g(99 + r);
    const std::uint64_t before = SlowPathCalls();
    double sum = 0;
    for (std::int64_t k = 0; k < n; ++k) {
      const double x = Draw(r, g);
      const double ax = std::fabs(x);
      if (ax >= lo && ax < hi) {
        const detail::Approx a = fn == 0   ? detail::SinTier1(x)
                                 : fn == 1 ? detail::CosTier1(x)
                                           : detail::AtanTier1(x);
        tier2 += !Decided(a);
      }
      sum += fn == 0 ? Sin(x) : fn == 1 ? Cos(x) : Atan(x);
    }
    benchmark::DoNotOptimize(sum);
    slow += SlowPathCalls() - before;
  }
  const double calls =
      static_cast<double>(n) * static_cast<double>(state.iterations());
  state.counters["tier2_per_M"] = static_cast<double>(tier2) * 1e6 / calls;
  state.counters["slow_per_M"] = static_cast<double>(slow) * 1e6 / calls;
  static const char* const kFn[] = {"sin", "cos", "atan"};
  state.SetLabel(std::string(kFn[fn]) + " " + kRangeNames[r]);
}
BENCHMARK(BM_Decisions)
    ->Args({0, kAngles, 10'000'000})
    ->Args({1, kAngles, 10'000'000})
    ->Args({0, kLogFast, 10'000'000})
    ->Args({1, kLogFast, 10'000'000})
    ->Args({0, kLogAll, 1'000'000})
    ->Args({2, kRatios, 10'000'000})
    ->Args({2, kArcSine, 10'000'000})
    ->Args({2, kLogAtan, 10'000'000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
