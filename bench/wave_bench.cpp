// What the wave-form subsystem adds to every simulation step: the wave-form
// step (clock, detector, graph dot, report check), the surface points of the
// pair, the gravity-delay read-out, and one frame of the construct.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "form/form.h"
#include "support/support.h"

namespace {

using namespace tessk;

struct Window {
  tessk::support::Window w;
  Zenit* z = &w.z;

  // Design values of the detector and graph controls, a running step timer
  // and a pair whose pull nearly balances the compensation.
  Window() {
    tessk::support::SetDesignValues(w.z);
    w.z.Ti.SetTimerEnabled(true);
    w.z.eng.Grav[1] = w.z.eng.Grav[2] = 79.5;
    w.z.eng.Spin[1] = w.z.eng.Spin[2] = 0.02;
    w.z.rt().rng().Seed(1);
  }
  // Moves the pair one step along a circle around (8000, 4000).
  void Orbit(double t) {
    auto& e = z->eng;
    e.PosX[1] = 8000 + 800 * std::sin(t);
    e.PosY[1] = 4000 + 800 * std::cos(t);
    e.PosX[2] = 8000 - 800 * std::sin(t);
    e.PosY[2] = 4000 - 800 * std::cos(t);
  }
};

void BM_TikTok(benchmark::State& state) {
  Window w;
  w.z->CHboth.SetValue(state.range(0));
  w.z->ChThick.SetValue(state.range(0));
  double t = 0;
  for (auto _ : state) {
    w.Orbit(t);
    t += 0.01;
    w.z->waveform.TikTok();
  }
  benchmark::DoNotOptimize(w.z->wave.MountPos);
}
BENCHMARK(BM_TikTok)->Arg(0)->Arg(1)->ArgName("both_strains_thick");

void BM_RotaPPair(benchmark::State& state) {
  Window w;
  double t = 0;
  for (auto _ : state) {
    w.Orbit(t);
    t += 0.01;
    w.z->waveform.RotaP(1);
    w.z->waveform.RotaP(2);
  }
}
BENCHMARK(BM_RotaPPair);

void BM_DisCalc(benchmark::State& state) {
  Window w;
  w.z->ChDist.SetValue(1);
  w.z->Cosmos[engine::kGravityDelay].SetValue(1);
  double t = 0;
  for (auto _ : state) {
    w.Orbit(t);
    t += 0.01;
    w.z->waveform.DisCalc();
  }
}
BENCHMARK(BM_DisCalc);

// One construct frame: rod, surface points, wave-form step, chirp.
void BM_ConstructFrame(benchmark::State& state) {
  Window w;
  auto& v = w.z->cx;
  w.z->Ti.SetTimerEnabled(false);
  w.z->TiA.SetTimerEnabled(true);
  w.z->eng.PosX[0] = 8000;
  w.z->eng.PosY[0] = 4800;
  for (auto _ : state) {
    // Stay in the growing construct phase.
    v.CxPhase = 0;
    v.CxArm = 800;
    v.CxGrow = 0;
    w.z->waveform.TiA_Timer();
  }
}
BENCHMARK(BM_ConstructFrame);

}  // namespace
