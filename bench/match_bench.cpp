// The match of a run's detector record against the GW150914 wave-form, for a
// 20 000-step run and a 1 000 000-step run: every stretch of the template
// slid along the whole record, on one thread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "form/rng.h"
#include "wave/gw150914.h"
#include "wave/match.h"

namespace {

using namespace tessk;

// Seeded noise around a level, with the template at stretch 1.5 part way
// along: a record with something to find.
std::vector<double> Record(std::int64_t n) {
  form::Rng rng;
  rng.Seed(150914);
  std::vector<double> s(static_cast<std::size_t>(n));
  for (double& v : s) v = 300 + 40 * (rng.Next() - 0.5);
  const wave::gw150914::Series h = wave::gw150914::WaveformH();
  const std::vector<double> g = wave::StretchTemplate(h.time, h.strain, 1.5, n);
  const std::size_t at = static_cast<std::size_t>(n) / 3;
  for (std::size_t m = 0; m < g.size(); ++m) s[at + m] += 100 * g[m];
  return s;
}

void BM_MatchGw150914(benchmark::State& state) {
  const std::vector<double> s = Record(state.range(0));
  for (auto _ : state) {
    auto r = wave::MatchGw150914(s);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MatchGw150914)
    ->Arg(20000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
