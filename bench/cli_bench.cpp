// Ticks per second that a headless run delivers: scenario 1 (Newtonian) and
// scenario 17 (all physics on), without outputs and with a trace. Sweep rows
// per second of 30 000-step runs on 1 and 2 worker threads. How many calls of
// the elementary functions took the slow path (MPFR) in all 27 scenarios.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/cli/runner.h"
#include "app/cli/sweep.h"
#include "math/elementary.h"

namespace {

using tessk::cli::Runner;
using tessk::cli::RunSpec;

void RunScenario(benchmark::State& state, bool trace) {
  RunSpec spec;
  spec.scenario = static_cast<int>(state.range(0));
  spec.steps = 20000;
  spec.drawOrbit = spec.drawGraph = false;  // as tessk-cli runs without PNGs
  std::int64_t ticks = 0;
  for (auto _ : state) {
    Runner runner(spec);
    std::ostringstream out;
    auto r = trace ? runner.Run([&](std::int64_t t, const tessk::ui::Zenit& z) {
      tessk::cli::WriteTraceRow(out, t, z);
    })
                   : runner.Run();
    ticks += r.ticks;
    benchmark::DoNotOptimize(out);
  }
  state.counters["ticks_per_s"] = benchmark::Counter(
      static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

void BM_RunNoOutput(benchmark::State& s) { RunScenario(s, false); }
void BM_RunWithTrace(benchmark::State& s) { RunScenario(s, true); }
BENCHMARK(BM_RunNoOutput)->Arg(1)->Arg(17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunWithTrace)->Arg(1)->Arg(17)->Unit(benchmark::kMillisecond);

// Every scenario for 20 000 ticks with both pictures drawn (the surface
// points take a sine and cosine per point only when drawn): the slow-path
// calls of Sin, Cos, Atan and Pow in all of them.
void BM_AllScenariosSlowPath(benchmark::State& state) {
  std::uint64_t slow = 0;
  std::int64_t ticks = 0;
  for (auto _ : state) {
    const std::uint64_t before = tessk::math::SlowPathCalls();
    for (int k = 1; k <= 27; ++k) {
      RunSpec spec;
      spec.scenario = k;
      spec.steps = 20000;
      Runner runner(spec);
      ticks += runner.Run().ticks;
    }
    slow += tessk::math::SlowPathCalls() - before;
  }
  state.counters["slow_path_calls"] = benchmark::Counter(
      static_cast<double>(slow), benchmark::Counter::kAvgIterations);
  state.counters["ticks"] = benchmark::Counter(
      static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AllScenariosSlowPath)->Iterations(1)->Unit(benchmark::kSecond);

// Scenario 20 with the comet border (no body dies, every row runs all its
// steps), over eight velocities of gravity.
void BM_SweepRows(benchmark::State& state) {
  tessk::cli::SweepPlan plan;
  plan.base.scenario = 20;
  plan.base.steps = 30000;
  plan.base.set.push_back(*tessk::cli::ParseWrite("Och(3)=1"));
  plan.axes.push_back(tessk::cli::ParseAxis("TXGspeed=1:8:1"));
  std::vector<std::int64_t> rows;
  for (std::int64_t i = 0; i < plan.Rows(); ++i) rows.push_back(i);
  const int jobs = static_cast<int>(state.range(0));
  std::int64_t done = 0;
  for (auto _ : state) {
    auto results = tessk::cli::RunRows(plan, rows, jobs);
    done += static_cast<std::int64_t>(results.size());
    benchmark::DoNotOptimize(results);
  }
  state.counters["rows_per_s"] = benchmark::Counter(
      static_cast<double>(done), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SweepRows)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
