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
  ChooseBorderAlone(c, engine::kWall);
  const std::pair<TextBox*, const char*> texts[] = {
      {&c.TXrad[1], "230"},
      {&c.TXrad[2], "230"},
      {&c.TXg[engine::kExponent], "2"},
      {&c.TXw[engine::kPullersField], "2"},
      {&c.TXbind, "0"},
      {&c.TXGspeed, "1"},
      {&c.TXyield, "0"},
      {&c.TXBrate, "0.08"},
      {&c.TXmix, "2"},
      {&c.TXmerge, "0.99"},
      {&c.TXSpinTransfer, "0"},
      {&c.TXfricSurf, "1"},
      {&c.TXschwarz, "2.94"},
      {&c.TXdark, "0"}};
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

// Records what the step tells the layer above, in order, and keeps the last
// report. The changes the step asks for at once are carried out as the
// window carries them out, so the rest of the step reads what it reads
// there. `depth` is above 0 while a hook runs: what changes then is the
// hooks' doing, not the engine's.
class RecordingHooks : public engine::WaveformHooks {
 public:
  explicit RecordingHooks(engine::EngineControls& c) : c_(c) {}
  void StepReported(const engine::StepReport& r) override {
    Call call(*this, "StepReported");
    report = r;
  }
  void TikTok() override { Call call(*this, "TikTok"); }
  void DisCalc() override { Call call(*this, "DisCalc"); }
  void Scend() override { Call call(*this, "Scend"); }
  void RotaP(int i) override { Call call(*this, "RotaP" + std::to_string(i)); }
  void RedLine() override { Call call(*this, "RedLine"); }
  void GreenLine() override { Call call(*this, "GreenLine"); }
  void BlueLine() override { Call call(*this, "BlueLine"); }
  void OraLine() override { Call call(*this, "OraLine"); }
  void TurqLine() override { Call call(*this, "TurqLine"); }
  void StepEnded() override { Call call(*this, "StepEnded"); }
  void GravityDelaySwitchedOff() override {
    Call call(*this, "GravityDelaySwitchedOff");
    c_.Cosmos[engine::kGravityDelay].SetValue(0);
  }
  void SurfaceRings(int rings) override {
    Call call(*this, "SurfaceRings" + std::to_string(rings));
    c_.Text6.SetText(std::to_string(rings));
  }
  void EventHorizon(int b, double radius) override {
    Call call(*this, "EventHorizon" + std::to_string(b));
    c_.TXrad[b].SetTextNumber(radius, "0.00");
  }

  std::vector<std::string> calls;
  engine::StepReport report;  // of the last step
  int depth = 0;

 private:
  struct Call {
    Call(RecordingHooks& hooks, std::string name) : h(hooks) {
      h.calls.push_back(std::move(name));
      ++h.depth;
    }
    ~Call() { --h.depth; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    RecordingHooks& h;
  };
  engine::EngineControls& c_;
};

// Registers every control of `c` with window `f` under the main window's
// names, so the window's observer hears of every change.
inline void AttachEngineControls(engine::EngineControls& c, form::Form& f) {
  auto one = [&f](form::Control& k, const char* name) {
    k.Attach(f, name, -1, nullptr);
  };
  auto all = [&f](auto& array, const char* name) {
    for (std::size_t k = 0; k < array.size(); ++k)
      array[k].Attach(f, name, static_cast<int>(k), nullptr);
  };
  all(c.Cosmos, "Cosmos");
  one(c.ChBlack, "ChBlack");
  one(c.CHspinner, "CHspinner");
  one(c.LVLV, "LVLV");
  all(c.Och, "Och");
  all(c.TXvolight, "TXvolight");
  all(c.TXspin, "TXspin");
  all(c.TXspinC, "TXspinC");
  all(c.TXspinT, "TXspinT");
  all(c.TXmass, "TXmass");
  all(c.TXrad, "TXrad");
  all(c.LaLim, "LaLim");
  one(c.TXapart, "TXapart");
  one(c.TXmax, "TXmax");
  one(c.TXmin, "TXmin");
  one(c.TXbind, "TXbind");
  one(c.TXmerge, "TXmerge");
  one(c.TXfricSurf, "TXfricSurf");
  one(c.TXBrate, "TXBrate");
  one(c.TXmix, "TXmix");
  one(c.TXSpinTransfer, "TXSpinTransfer");
  one(c.TXyield, "TXyield");
  one(c.TXdark, "TXdark");
  one(c.TXschwarz, "TXschwarz");
  all(c.TXg, "TXg");
  all(c.TXw, "TXw");
  one(c.TXGspeed, "TXGspeed");
  one(c.TXdelay, "TXdelay");
  one(c.TXitd, "TXitd");
  one(c.TXbuf, "TXbuf");
  one(c.Text6, "Text6");
  one(c.Check1, "Check1");
  one(c.Command4, "Command4");
  one(c.CDrepair, "CDrepair");
  one(c.Ti, "Ti");
  // A control added to EngineControls and not listed above fails here.
  static_assert(sizeof(engine::EngineControls) ==
                sizeof c.Cosmos + 3 * sizeof(CheckBox) + sizeof c.Och +
                    6 * sizeof c.TXvolight + sizeof c.LaLim +
                    17 * sizeof(TextBox) + 2 * sizeof c.TXg + sizeof(CheckBox) +
                    2 * sizeof(CommandButton) + sizeof(Timer));
}

// The window of the rig, built before its controls and gone after them.
struct RigWindow {
  explicit RigWindow(form::Runtime& rt)
      : window(rt, "Zenit", 15360, 11520, RGB(0, 0, 0)) {
    window.CreateSurface();
  }
  form::Form window;
};

// The engine alone, over standalone controls, with the names a main window
// gives the same things (`eng`, `engine`, `Screen()`), so a fixture can take
// either: a bare window of the main window's size for the surface and the
// runtime (its observer hears every control's changes), and hooks that
// record what the step reports upwards.
struct EngineRig : RigWindow, engine::EngineControls {
  explicit EngineRig(form::Runtime& rt) : RigWindow(rt) {
    AttachEngineControls(*this, window);
    engine::SetStartValues(eng, *this);
    // The engine's one change whose handler lives above it (see
    // engine/controls.h), recorded beside the hooks.
    for (std::size_t k = 0; k < Cosmos.size(); ++k)
      Cosmos[k].Click = [this, k] {
        hooks.calls.push_back("Cosmos_Click" + std::to_string(k));
      };
  }
  form::Surface& Screen() { return *window.surface(); }

  engine::EngineState eng;
  RecordingHooks hooks{*this};
  engine::Engine engine{*this, eng, window, hooks};
};

}  // namespace tessk::support
