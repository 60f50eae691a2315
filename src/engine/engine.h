// The simulation engine: the step of timer `Ti` and its physics over the body
// table, drawing the bodies on the main window's surface. It reads its
// parameters from the controls at the moment of use and reports what the
// wave-form part must see through WaveformHooks, which that part implements;
// the engine itself knows nothing above it.
#pragma once

#include "engine/controls.h"
#include "engine/state.h"
#include "form/form.h"

namespace tessk::engine {

// What a step tells the wave-form part, in the order the step calls it.
class WaveformHooks {
 public:
  virtual ~WaveformHooks() = default;
  // The wave-form step at the end of every step: clock, detector, graph and
  // the merger and ringdown reports.
  virtual void TikTok() = 0;
  // The gravity-delay read-out after the wave-form step.
  virtual void DisCalc() = 0;
  // A body died at the border: the graph gets its end label, `Ti` stops.
  virtual void Scend() = 0;
  // The turning surface points of pair body i, after it was drawn.
  virtual void RotaP(int i) = 0;
  // Event markers on the graph: pair bounce (red), pair touching as solids
  // (green), pair binding as fluids (blue), body 1 (orange) or body 2
  // (turquoise) with an edge at the velocity of light.
  virtual void RedLine() = 0;
  virtual void GreenLine() = 0;
  virtual void BlueLine() = 0;
  virtual void OraLine() = 0;
  virtual void TurqLine() = 0;
  // The step is over, however it ended (an impact ends it early).
  virtual void StepEnded() = 0;
};

// The values a run starts from, in one place; the window's load handler,
// the defaults a scenario click writes and the test rig all call it: pi and
// 2 pi as the model has always written them (not the exact doubles), the
// steps per virtual second that turn km per step into km/s, and the
// re-entry divisor of the border option that is selected (2 under "Slomo",
// else 1; the option's click handler keeps it so after that).
void SetStartValues(EngineState& e, const EngineControls& c);

class Engine {
 public:
  // `window` gives the drawing surface, the window's size (the "4-dim"
  // re-entry uses it) and the runtime (random numbers, message boxes).
  Engine(EngineControls& c, EngineState& e, form::Form& window,
         WaveformHooks& wave);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Connects the events of the controls the engine handles.
  void Wire();

  // One simulation step (the tick of `Ti`).
  void Ti_Timer();
  // "Repair orbit line": redraws every point of the trail ring.
  void CDrepair_Click();
  // Excess of the edge speed of pair body b over C; under the Orrin Theory
  // the body loses mass in proportion.
  double DecayBod(int b, double vC, double sC);
  // "4-dim" re-entry of body i at a random place.
  void Newton(int i);
  // Draws body b1 (mode 1) or the burst of an impact of b1 and b2 (mode 3).
  void Bomb(int x, int y, int mode, int b1, int b2);
  // "Black Hole": the pair bodies' radii become their event horizons.
  void Horizon();

 private:
  friend class Step;
  form::Surface& Screen() { return *window_.surface(); }

  EngineControls& c_;
  EngineState& e_;
  form::Form& window_;
  WaveformHooks& wave_;
};

}  // namespace tessk::engine
