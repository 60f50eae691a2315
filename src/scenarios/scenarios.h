// The scenarios part: scenario selection and the start-up chaser, the
// catalogue of the 27 scenarios, run control (Go, Pause, the pace) and the
// body editor of a paused run. It writes the controls that the engine and
// the wave-form part read, and the run state of both.
#pragma once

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
  void CDp_Click(int Index);
  void KlikBut();
  void Tr_Timer();
  // ---- Run control.
  void Command2_Click();
  void Command5_Click();
  void Optim_Click(int Index);
  void TXt_LostFocus();
  // ---- Body editor.
  void Asgard();
  void SetBody(int b);
  void Ocean(int b);
  void Bifrost();
  void Qui_Change();
  void Hsp_Change(int Index);
  void TXTp_LostFocus(int Index);
  void Opadd_Click(int Index);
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
