// The standard pair of the engine tests and benchmarks, over the engine's
// controls and state only, so it serves a whole main window (which holds
// these controls) and a standalone engine alike; and EngineRig, the engine
// built over standalone controls without the window. Needs nothing above the
// engine.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/controls.h"
#include "engine/engine.h"
#include "engine/state.h"
#include "form/form.h"

namespace tessk {

// Tests name the engine's state, its values and the control kinds without
// their layer, as the engine's own code does.
using namespace engine;  // NOLINT(google-build-using-namespace)

}  // namespace tessk

namespace tessk::support {

inline constexpr double kVelScale = 20000.0 / 3;
// km per step of a speed given as a proportion of C.
constexpr double KmPerStep(double ofC) { return ofC * 300000 / kVelScale; }

// Selects border option k alone (the options may not be grouped yet).
inline void ChooseBorderAlone(engine::EngineControls& c, int k) {
  for (auto& o : c.Och) o.SetValue(false);
  c.Och[static_cast<std::size_t>(k)].SetValue(true);
}

// Every physics option off, the "Wall" border, radii of 230 km, the inverse
// square law, contact parameters that bind gently and bounce nothing.
// Handlers of a window run as the values are written.
inline void WriteStandardControls(engine::EngineControls& c) {
  for (auto& box : c.Cosmos) box.SetValue(0);
  c.ChBlack.SetValue(0);
  c.LVLV.SetValue(0);
  c.CHspinner.SetValue(0);
  c.Check1.SetValue(1);
  ChooseBorderAlone(c, 1);
  const std::pair<TextBox*, const char*> texts[] = {
      {&c.TXrad[1], "230"},   {&c.TXrad[2], "230"},     {&c.TXg[2], "2"},
      {&c.TXw[2], "2"},       {&c.TXbind, "0"},         {&c.TXGspeed, "1"},
      {&c.TXyield, "0"},      {&c.TXBrate, "0.08"},     {&c.TXmix, "2"},
      {&c.TXmerge, "0.99"},   {&c.TXSpinTransfer, "0"}, {&c.TXfricSurf, "1"},
      {&c.TXschwarz, "2.94"}, {&c.TXdark, "0"}};
  for (const auto& [box, text] : texts) box->SetText(text);
}

// Body b at (x, y) km, moving (mx, my) km per step.
inline void Place(engine::EngineState& e, int b, double x, double y, double mx,
                  double my) {
  e.PosX[b] = x;
  e.PosY[b] = y;
  e.MomX[b] = mx;
  e.MomY[b] = my;
}

// A fresh body table and run state from the start values: bodies 1 and 2 of
// gravity 30 at rest 3000 km apart on one line, body 0 absent.
inline void PlaceStandardPair(engine::EngineState& e,
                              const engine::EngineControls& c) {
  e = engine::EngineState{};
  engine::SetStartValues(e, c);
  e.TopBody = 2;
  e.MinorRadius = 15;
  e.SpinSign = 1;
  e.OrbitMode = engine::kOrbitLines;
  e.Gone[0] = 1;
  e.Gone[1] = e.Gone[2] = 0;
  e.Grav[1] = e.Grav[2] = 30;
  Place(e, 1, 6000, 4500, 0, 0);
  Place(e, 2, 9000, 4500, 0, 0);
  Place(e, 0, 7500, 4500, 0, 0);
  e.ColR[1] = 255;
  e.ColB[2] = 255;
  e.PairDistMin = e.PairDistMax = 3000;
}

// Records what the step tells the wave-form part, in order.
class RecordingHooks : public engine::WaveformHooks {
 public:
  void TikTok() override { calls.push_back("TikTok"); }
  void DisCalc() override { calls.push_back("DisCalc"); }
  void Scend() override { calls.push_back("Scend"); }
  void RotaP(int i) override { calls.push_back("RotaP" + std::to_string(i)); }
  void RedLine() override { calls.push_back("RedLine"); }
  void GreenLine() override { calls.push_back("GreenLine"); }
  void BlueLine() override { calls.push_back("BlueLine"); }
  void OraLine() override { calls.push_back("OraLine"); }
  void TurqLine() override { calls.push_back("TurqLine"); }
  void StepEnded() override { calls.push_back("StepEnded"); }
  std::vector<std::string> calls;
};

// The engine alone, over standalone controls, with the names a main window
// gives the same things (`eng`, `engine`, `Screen()`), so a fixture can take
// either: a bare window of the main window's size for the surface and the
// runtime, and hooks that record what the step reports upwards.
struct EngineRig : engine::EngineControls {
  explicit EngineRig(form::Runtime& rt)
      : window(rt, "Zenit", 15360, 11520, RGB(0, 0, 0)) {
    window.CreateSurface();
    engine::SetStartValues(eng, *this);
    // The one write of the engine whose handler lives above it (see
    // engine/controls.h), recorded beside the hooks.
    for (std::size_t k = 0; k < Cosmos.size(); ++k)
      Cosmos[k].Click = [this, k] {
        hooks.calls.push_back("Cosmos_Click" + std::to_string(k));
      };
  }
  form::Surface& Screen() { return *window.surface(); }

  form::Form window;
  engine::EngineState eng;
  RecordingHooks hooks;
  engine::Engine engine{*this, eng, window, hooks};
};

}  // namespace tessk::support
