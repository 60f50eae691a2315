// Ticks per second that a headless run delivers: scenario 1 (Newtonian) and
// scenario 17 (all physics on), without outputs and with a trace.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/cli/runner.h"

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

}  // namespace
