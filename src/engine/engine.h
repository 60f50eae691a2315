// The simulation engine: the step of timer `Ti` and its physics over the body
// table, drawing the bodies on the main window's surface. It reads its
// parameters from the controls at the moment of use and writes none of them:
// what the window must show it gathers in a StepReport, and it tells the
// layer above through WaveformHooks, which the wave-form part implements; the
// engine itself knows nothing above it.
#pragma once

#include "engine/controls.h"
#include "engine/report.h"
#include "engine/state.h"
#include "form/form.h"

namespace tessk::engine {

// What a step tells the layer above, in the order the step calls it. The
// wave-form part implements it over the main window's controls.
class WaveformHooks {
 public:
  virtual ~WaveformHooks() = default;
  // What the step has to show (read-outs, message boxes, ...; see
  // engine/report.h), once per step after its physics: right before the
  // wave-form step, or at the end of a step that an impact cut short. The
  // report is the engine's until the next step begins.
  virtual void StepReported(const StepReport& report) = 0;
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

  // ---- Changes the layer above makes at once, when the step calls, because
  // a later part of the same step reads what they change (so they cannot
  // wait for the report).
  // "Gravity Velocity" is ticked but gravity has no velocity (TXGspeed 0):
  // the option goes off (Cosmos(3) = 0) before anything moves, so the step
  // pulls at once. In the window its click handler runs there and then: it
  // marks the graph at the cursor, hides the other options' explanations,
  // shows the delay's and restarts TickCount at 1, which the trail ring's
  // recording reads next.
  virtual void GravityDelaySwitchedOff() = 0;
  // The pair touch in pass 2: their surface points are drawn in `rings`
  // rings from now on (Text6: 1 as solids about to bounce, 3 as binding
  // fluids); RotaP of the same pass reads it.
  virtual void SurfaceRings(int rings) = 0;
  // "Black Hole", after the wave-form step (which read the old radius): the
  // radius of pair body b becomes its event horizon, `radius` km (TXrad,
  // shown to two decimals); the next step reads the radius from there.
  virtual void EventHorizon(int b, double radius) = 0;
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
  // re-entry uses it) and the runtime's random numbers.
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
  // The report of the last step: what it had to show and what happened in
  // it; kept until the next step begins.
  const StepReport& LastReport() const { return report_; }

 private:
  friend class Step;
  form::Surface& Screen() { return *window_.surface(); }

  EngineControls& c_;
  EngineState& e_;
  form::Form& window_;
  WaveformHooks& wave_;
  StepReport report_;  // filled by the running step
};

}  // namespace tessk::engine
