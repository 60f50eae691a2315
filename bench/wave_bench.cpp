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
  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  std::unique_ptr<Zenit> z = std::make_unique<Zenit>(rt);

  // Design values of the detector and graph controls, a running step timer
  // and a pair whose pull nearly balances the compensation.
  Window() {
    Zenit& w = *z;
    w.TxFlex.SetText("5");
    w.TXfric.SetText("0.8");
    w.TXfine.SetText("1.7254");
    w.TXtune.SetText("10000");
    w.Check1.SetValue(1);
    w.CheckTime.SetValue(1);
    w.OpLIGO[1].SetValue(true);
    w.LiFork.SetCoords(2640, 1005, 3360, 1005);
    w.Pict.SetGeometry(3360, 75, 11895, 1830);
    if (w.Pict.surface()->WidthPx() == 0)
      w.Pict.CreateSurface(RGB(255, 255, 255));
    w.TXrad[1].SetText("230");
    w.TXrad[2].SetText("230");
    w.Text6.SetText("1");
    w.Text3.SetText("12");
    w.TiA.SetTimerEnabled(false);
    w.Ti.SetTimerEnabled(true);
    w.eng.VelScale = 20000.0 / 3;
    w.eng.Grav[1] = w.eng.Grav[2] = 79.5;
    w.eng.Spin[1] = w.eng.Spin[2] = 0.02;
    w.rt().rng().Seed(1);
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
  w.z->Cosmos[3].SetValue(1);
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
  auto& v = w.z->wave;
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
