// The wave-form part: the detector and its self-tuning, the strip-chart
// graph with its virtual clock and event markers, the merger and ringdown
// reports, the construct animation of scenario 27, the gravity-delay
// read-out and the turning surface points of the pair, and what the step
// reports for the window. The engine calls it through WaveformHooks at the
// points of the step named there.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/state.h"
#include "form/form.h"
#include "wave/controls.h"
#include "wave/match.h"
#include "wave/state.h"

namespace tessk::wave {

class Waveform : public engine::WaveformHooks {
 public:
  // `window` gives the main window's surface (surface points, the rod) and
  // the runtime (random numbers); the graph is the surface of `Pict`.
  Waveform(WaveControls& c, WaveState& w, ConstructState& cx,
           engine::EngineState& e, form::Form& window);
  Waveform(const Waveform&) = delete;
  Waveform& operator=(const Waveform&) = delete;

  // Connects the events of the controls the wave-form part handles.
  void Wire();

  // ---- The wave-form step and the detector.
  // The wave-form step at the end of every step: clock, detector, graph,
  // reports.
  void TikTok() override;
  // One step of the detector's spring-mounted laser: spring, damping, the
  // pair's pull, the limits and the self-tuning.
  void Bloop();
  // The individual pull of each pair body, as graph heights.
  void BothBinary();
  // After a saturation at `limit`: less gain, its lamp and marker.
  void ReTune(int limit);
  // "Fine Tuning": uncovers the mounting and tuning boxes.
  void CDfrab_Click();
  // ---- Graph.
  // Plots one step of the strain at the cursor and wraps at the right edge.
  void Sketch();
  // The ringdown label on the graph, then a gap in the trace.
  void SinFin();
  // A body died at the border: the end label, and `Ti` stops.
  void Scend() override;
  // Event markers at the cursor: pair bounce (red), touching as solids
  // (green), binding as fluids (blue), body 1 (orange) or body 2
  // (turquoise) with an edge at the velocity of light.
  void RedLine() override;
  void GreenLine() override;
  void BlueLine() override;
  void OraLine() override;
  void TurqLine() override;
  // Markers of the graph's own events: a twentieth of a second (grey), a
  // detector saturation (black), the ringdown gap (purple), the construct's
  // release (yellow).
  void GreyLine();
  void BlackLine();
  void GrooLine();
  void YeLine();
  // A new graph speed, marked in the option's colour.
  void OpLIGO_Click(int Index);
  // Restarts the virtual clock.
  void LaTime_Click();
  // ---- Reports.
  // The final read-outs of pair body i (speed, mass, spin, edge speeds).
  void AlbertE(int i);
  // The start-up hint, the disclaimer and the introduction take turns.
  void LaChirp_Click(int Index);
  // ---- Construct.
  // One frame of the construct of scenario 27 (its run timer).
  void TiA_Timer();
  // A click on the event's picture ends the construct at any stage.
  void PicLigo_Click();
  // ---- Gravity-delay read-out and surface points.
  // Each pair body's distance from its delayed gravity origin.
  void DisCalc() override;
  // Turns and redraws the surface points of pair body i.
  void RotaP(int i) override;
  // ---- What the step reports (step_report.cpp).
  // Puts the step's read-outs, labels and switches on the window and shows
  // its message boxes.
  void StepReported(const engine::StepReport& report) override;
  // Switches "Gravity Velocity" off; the window's click handler runs.
  void GravityDelaySwitchedOff() override;
  // The count of surface rings in Text6.
  void SurfaceRings(int rings) override;
  // The event horizon as pair body b's radius (TXrad).
  void EventHorizon(int b, double radius) override;
  // ---- The run's record and its likeness to the published event.
  void StepEnded() override;
  // The record in step order (oldest first).
  std::vector<double> Record() const;
  // The match of the record so far with the published wave-form; its ticks
  // count from the start of the run.
  std::optional<TemplateMatch> Gw150914Match() const;
  // Lays the published wave-form over the graph's trace at its best
  // alignment with the run so far, and puts the figures into the graph's
  // tooltip; HideGw150914 takes both away.
  void ShowGw150914();
  void HideGw150914();
  // Wipes the graph (and what was laid over it).
  void ClearGraph();

 private:
  form::Surface& Graph() { return *c_.Pict.surface(); }
  form::Surface& Screen() { return *window_.surface(); }
  form::Runtime& rt() { return window_.rt(); }

  // Advances the virtual clock by one step, shows it and prints the time
  // label of the current twentieth of a second when one is due.
  void ClockStep();
  // Announces a ringdown or a merger of the pair when the step reports one.
  void ReportCheck();
  void CloseReport();
  // One vertical segment of a marker at the cursor.
  void Mark(double yFrom, double yTo, form::Color c);
  // Prints text at (x, y) of the graph in a regular font of the given size.
  void PrintAt(double x, double y, double points, std::string_view text);
  // The construct's rod phase, the release and the probes' flight.
  void ConstructTick();
  void Release();
  void FlyProbes();

  WaveControls& c_;
  WaveState& w_;
  ConstructState& cx_;
  engine::EngineState& e_;
  form::Form& window_;
};

// Pull of body i felt by the detector, which hangs at height 100000 (display
// units), far below the display: gravity over the squared vertical distance
// in units of 10^4 km.
double DetectorTerm(const engine::EngineState& e, int i);

// Brings an angle (radians) that one correction step left outside 0..2 pi
// back into that range; a non-finite angle becomes 0.
double KeepWithinTurn(double a, double twoPi);

}  // namespace tessk::wave
