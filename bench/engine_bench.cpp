// Time of one simulation step (Ti_Timer): the pair with every option ticked,
// read-outs and drawing included; and steps with many bodies all pulling,
// which grow with the square of the body count.
//
// Run with --benchmark_repetitions=9 or use the median aggregate reported
// below (each benchmark repeats itself and reports mean, median, stddev).
#include <benchmark/benchmark.h>

#include <cmath>

#include "form/form.h"
#include "support/support.h"

namespace {

using tessk::Zenit;
using tessk::support::Window;

// Scenario 1 (a near-circular orbit of an equal pair, spinning) as a click
// leaves it, its timer stopped, with every option ticked: velocity limit,
// Orrin Theory, gravity velocity, dark cloud (thinned, so the pair keeps
// orbiting), bounce, event horizon, surface points and both strains.
void StartAllOptions(Window& w) {
  Zenit& z = w.z;
  w.Click(1);
  z.Ti.SetTimerEnabled(false);
  tessk::support::ChooseBorderAlone(z, tessk::engine::kWall);
  for (int k = tessk::engine::kVelocityLimit; k <= tessk::engine::kBounce; ++k)
    z.Cosmos[k].SetValue(1);
  z.TXdark.SetText("0.00001");
  z.ChBlack.SetValue(1);
  z.Chboo.SetValue(1);  // RotaP every step
  z.CHboth.SetValue(1);
}

// One full step of the pair with every option. Every 20000 steps the
// scenario starts again (outside the timing) so the figure stays that of an
// orbiting pair.
void BM_PairStepAllOptions(benchmark::State& state) {
  Window w;
  StartAllOptions(w);
  Zenit& z = w.z;
  long n = 0, present = 0;
  for (auto _ : state) {
    z.engine.Ti_Timer();
    present += z.eng.Gone[1] == 0 && z.eng.Gone[2] == 0;
    if (++n % 20000 == 0) {
      state.PauseTiming();
      StartAllOptions(w);
      state.ResumeTiming();
    }
  }
  // Share of the timed steps that had both pair bodies.
  state.counters["pair_share"] =
      n > 0 ? static_cast<double>(present) / static_cast<double>(n) : 0;
}
BENCHMARK(BM_PairStepAllOptions)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kNanosecond);

// One step with `n` bodies (0..n-1) all present and all pulling each other,
// on a grid across the field, light enough to stay in place; no options.
void BM_StepBodies(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Window w;
  Zenit& z = w.z;
  tessk::support::WriteStandardControls(z);  // every option off
  auto& e = z.eng;
  e.TopBody = static_cast<std::int16_t>(n - 1);
  z.TXn.SetText(std::to_string(n - 1));
  z.TXw[tessk::engine::kPullersField].SetText(std::to_string(n - 1));
  z.TXrad[1].SetText("15");
  z.TXrad[2].SetText("15");
  const int cols = 40;
  for (int i = 0; i < n; ++i) {
    e.Gone[i] = 0;
    e.Grav[i] = 1e-6;
    e.PosX[i] = 2700 + 245.0 * (i % cols);
    e.PosY[i] = 700 + 330.0 * (i / cols);
    e.MomX[i] = e.MomY[i] = 0;
    e.ColR[i] = e.ColG[i] = e.ColB[i] = 200;
  }
  for (auto _ : state) z.engine.Ti_Timer();
  state.counters["pair_terms"] = static_cast<double>(n) * (n - 1);
}
BENCHMARK(BM_StepBodies)
    ->Arg(3)
    ->Arg(100)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
