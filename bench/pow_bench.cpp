// Pow against the C library's pow, in nanoseconds per call, on the argument
// sets the program meets and a few harder ones. Counters: slow_per_M, the
// calls per million that went to the slow path (MPFR) during the timed
// loop; accurate_per_M, the calls per million whose fast path's rounding
// test fails (measured outside the timing on 2^20 pairs drawn the same
// way).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "math/elementary.h"
#include "math/pow_internal.h"

namespace {

enum Set { kEngine, kYOneAndHalf, kSmallIntegers, kShortcuts, kWholeRange };

const char* const kNames[] = {"engine: x in [1e-3, 1e6], y in [-4, 4]",
                              "y = 1.5", "y in {-4..8}", "y in {0.5, 1, 2}",
                              "x anywhere, x^y anywhere in range"};

struct Args {
  std::vector<double> x, y;
};

Args MakeArgs(int set, int n) {
  std::mt19937_64 g(11);
  auto unit = [&] { return static_cast<double>(g() >> 11) * 0x1p-53; };
  Args a;
  for (int i = 0; i < n; ++i) {
    double x = 1e-3 * std::exp(unit() * std::log(1e9));
    double y = 0;
    switch (set) {
      case kEngine: y = (unit() - 0.5) * 8; break;
      case kYOneAndHalf: y = 1.5; break;
      case kSmallIntegers: y = static_cast<int>(g() % 13) - 4; break;
      case kShortcuts: {
        const double ys[] = {0.5, 1, 2};
        y = ys[g() % 3];
        break;
      }
      default:
        x = std::exp2(-1074 + 2097 * unit());
        y = (-1080 + 2100 * unit()) / std::log2(x);
        break;
    }
    a.x.push_back(x);
    a.y.push_back(y);
  }
  return a;
}

// How many of the set's pairs the fast path leaves to the accurate path.
double AccuratePerMillion(int set) {
  const Args a = MakeArgs(set, 1 << 20);
  using namespace tessk::math::pow_internal;
  long fails = 0, general = 0;
  for (std::size_t i = 0; i < a.x.size(); ++i) {
    const double x = a.x[i], y = a.y[i];
    const double ay = std::fabs(y);
    if (y == 0.5 || (ay <= 8 && y == std::floor(y))) continue;  // no log/exp
    if (!(x >= 0x1p-1022) || !(ay >= 0x1p-65 && ay < 0x1p64)) continue;
    ++general;
    const FastResult f = PowFast(ReduceLog(Bits(x), 0), y);
    if (f.top < -1021 || f.top > 1023) continue;
    fails += f.hi + (f.lo - f.err) != f.hi + (f.lo + f.err);
  }
  return general > 0 ? 1e6 * static_cast<double>(fails) /
                           static_cast<double>(a.x.size())
                     : 0;
}

void BM_Pow(benchmark::State& state) {
  const int set = static_cast<int>(state.range(0));
  const Args a = MakeArgs(set, 4096);
  const std::uint64_t slow0 = tessk::math::SlowPathCalls();
  double sum = 0;
  std::size_t i = 0, calls = 0;
  for (auto _ : state) {
    sum += tessk::math::Pow(a.x[i], a.y[i]);
    if (++i == a.x.size()) i = 0;
    ++calls;
  }
  benchmark::DoNotOptimize(sum);
  state.SetLabel(kNames[set]);
  state.counters["slow_per_M"] =
      1e6 * static_cast<double>(tessk::math::SlowPathCalls() - slow0) /
      static_cast<double>(calls > 0 ? calls : 1);
  state.counters["accurate_per_M"] = AccuratePerMillion(set);
}
BENCHMARK(BM_Pow)
    ->DenseRange(kEngine, kWholeRange)
    ->Unit(benchmark::kNanosecond);

void BM_PowCLibrary(benchmark::State& state) {
  const int set = static_cast<int>(state.range(0));
  const Args a = MakeArgs(set, 4096);
  double sum = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    sum += std::pow(a.x[i], a.y[i]);
    if (++i == a.x.size()) i = 0;
  }
  benchmark::DoNotOptimize(sum);
  state.SetLabel(kNames[set]);
}
BENCHMARK(BM_PowCLibrary)
    ->DenseRange(kEngine, kWholeRange)
    ->Unit(benchmark::kNanosecond);

}  // namespace
