// The scenarios part: scenario selection and the start-up chaser, the
// catalogue of the 27 scenarios, run control (Go, Pause, the pace) and the
// body editor of a paused run. It writes the controls that the engine and
// the wave-form part read, and the run state of both.
#pragma once

#include <functional>
#include <optional>

#include "engine/state.h"
#include "form/form.h"
#include "scenarios/controls.h"
#include "scenarios/state.h"
#include "wave/state.h"

namespace tessk::scenarios {

struct Scenario;
struct Write;

class Scenarios {
 public:
  // `window` gives the window's surface (cleared by a scenario click), its
  // size (the editor's limits), its controls by name (the catalogue's
  // writes) and the runtime (random numbers, focus).
  Scenarios(ScenarioControls& c, ScenarioState& s, engine::EngineState& e,
            wave::WaveState& w, wave::ConstructState& cx, form::Form& window);
  Scenarios(const Scenarios&) = delete;
  Scenarios& operator=(const Scenarios&) = delete;

  // Connects the events of the controls the scenarios part handles.
  void Wire();

  // ---- Selection.
  // A click on scenario button Index: resets the run and starts scenario
  // Index.
  void CDp_Click(int Index);
  // Told at the end of each scenario click, with the button's index: a run
  // begins (the main window's run session listens).
  std::function<void(int Index)> onChosen;
  // The scenario buttons back in their resting colours.
  void KlikBut();
  // The start-up chaser over the scenario buttons until the first click.
  void Tr_Timer();
  // ---- Run control.
  // "Go": the pace from TXt and the run timer on (TiA for the construct).
  void Command2_Click();
  // "Pause": stops or continues the run; a paused run opens the editor.
  void Command5_Click();
  // A pace preset (or a free rate) chosen.
  void Optim_Click(int Index);
  // Leaving the rate box selects the preset its value matches.
  void TXt_LostFocus();
  // ---- Body editor.
  // Shows the chosen body in the editor: kind, values, marker, presence.
  void Asgard();
  // Writes body b's position, momentum and gravity into the boxes and bars.
  void SetBody(int b);
  // Places the blinking marker on body b.
  void Ocean(int b);
  // Takes the editor's boxes into the chosen body.
  void Bifrost();
  // The body chooser moved.
  void Qui_Change();
  // A bar of the "visual" editor moved.
  void Hsp_Change(int Index);
  // Leaving an editor box: range checks, then the body takes the values.
  void TXTp_LostFocus(int Index);
  // Typed or "visual" editing chosen.
  void Opadd_Click(int Index);
  // Blinks the edited body's marker while paused.
  void TiF_Timer();

 private:
  form::Surface& Graph() { return *c_.Pict.surface(); }
  form::Surface& Screen() { return *window_.surface(); }
  form::Runtime& rt() { return window_.rt(); }

  // The phases of a scenario click, in their order.
  void ResetRun(int Index);
  void ResetDisplay(int Index);
  void WriteDefaults();
  void MarkStart(int Index);
  void ApplyEntry(int Index);
  void DeriveGeometry(int Index);
  void ShowPanels();

  // The catalogue's record of a scenario written into the window.
  void ApplyScenario(const Scenario& s);
  void ApplyCatalogueWrite(const Write& w);

  // Run control and editor pieces.
  void WireRunEdit();
  void ApplyRate();
  void ColourMinorBodies(int n);
  void OpenEditor();
  void CloseEditor();
  std::optional<Color> MarkerColour(double kind) const;

  ScenarioControls& c_;
  ScenarioState& s_;
  engine::EngineState& e_;
  wave::WaveState& w_;
  wave::ConstructState& cx_;
  form::Form& window_;
};

}  // namespace tessk::scenarios
