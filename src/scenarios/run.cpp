// Run control: the start procedure (Go), pause and continue, and the pace of
// a run (the rate presets and the time-rate box).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "form/numtext.h"
#include "scenarios/catalogue.h"
#include "scenarios/runedit.h"
#include "scenarios/scenarios.h"

namespace tessk::scenarios {

using form::CInt;

namespace {

// Milliseconds per tick of the time-rate preset k (0 is the free rate).
constexpr int kPresetMs[4] = {0, 500, 75, 15};

void SetColour(engine::EngineState& e, int b, float r, float g, float bl) {
  e.ColR[b] = r;
  e.ColG[b] = g;
  e.ColB[b] = bl;
}

}  // namespace

// Both run timers take the pace of the time-rate box at once, also during a
// run; a step's physics does not depend on it.
void Scenarios::ApplyRate() {
  const int ms = RateMs(c_.TXt);
  c_.Ti.SetInterval(ms);
  c_.TiA.SetInterval(ms);
}

// Minor bodies get random colours: red, blue, green drawn in this order.
void Scenarios::ColourMinorBodies(int n) {
  form::Rng& rng = rt().rng();
  for (int i = 3; i <= n; ++i) {
    e_.ColR[i] = static_cast<float>(form::IntPart(rng.Next() * 100) + 50);
    e_.ColB[i] = static_cast<float>(form::IntPart(rng.Next() * 150));
    e_.ColG[i] = static_cast<float>(form::IntPart(rng.Next() * 100) + 55);
  }
}

// Opens the body editor on the body last chosen.
void Scenarios::OpenEditor() {
  for (int k = 0; k <= 4; ++k) {
    c_.TXTp[k].SetVisible(true);
    c_.Label6[k].SetVisible(true);
  }
  c_.TXTOden.SetVisible(true);
  c_.La[0].SetVisible(true);
  c_.La[16].SetVisible(true);
  c_.TxTyp.SetVisible(true);

  // Setting the chooser refreshes the editor through Qui_Change.
  c_.Qui.SetMax(BodyNumber(c_.TXn));
  c_.Qui.SetValue(1);
  c_.Qui.SetValue(CInt<int>(c_.TXTOden.Value()));

  Ocean(BodyNumber(c_.TXTOden));
  c_.TiF.SetTimerEnabled(true);
  Asgard();

  c_.Qui.SetVisible(true);
  c_.Frame2.SetVisible(true);
  c_.Opadd[0].SetValue(true);

  c_.Hsp[0].SetMax(window_.WidthTwips());
  c_.Hsp[1].SetMax(window_.HeightTwips());
  c_.Chon.SetVisible(true);
  c_.LabTab.SetVisible(true);
}

// Closes the body editor; the run goes on.
void Scenarios::CloseEditor() {
  c_.LabTab.SetVisible(false);
  c_.Chon.SetVisible(false);
  c_.La[0].SetVisible(false);
  for (int k = 0; k <= 4; ++k) {
    c_.TXTp[k].SetVisible(false);
    c_.Label6[k].SetVisible(false);
  }
  c_.TXTOden.SetVisible(false);
  c_.La[16].SetVisible(false);
  c_.TxTyp.SetVisible(false);

  c_.Ti.SetTimerEnabled(true);

  c_.Shark.SetVisible(false);
  c_.TiF.SetTimerEnabled(false);

  c_.Qui.SetVisible(false);
  c_.Frame2.SetVisible(false);
  for (int k = 0; k <= 3; ++k) {
    c_.TXTp[k].SetVisible(false);
    c_.Hsp[k].SetVisible(false);
  }
  c_.Opadd[0].SetValue(false);
  c_.Opadd[1].SetValue(false);
}

int RateMs(const TextBox& t) { return CInt<std::int32_t>(t.Value()); }

int BodyNumber(const TextBox& t) {
  return std::clamp(CInt<int>(t.Value()), 0, engine::kBodies - 1);
}

void Scenarios::Command2_Click() {
  c_.TXt.SetVisible(true);
  c_.ImMoon.SetVisible(false);

  SetColour(e_, 1, 95, 47, 23);
  SetColour(e_, 2, 23, 47, 95);
  ColourMinorBodies(BodyNumber(c_.TXn));

  c_.Command4.SetVisible(true);
  c_.Command5.SetLeft(360);  // the place of Go
  for (auto& w : c_.TXw) w.SetLocked(true);
  c_.Command2.SetVisible(false);

  // The step keeps its own bound on the body table; the field is held within
  // 16 bits here.
  e_.TopBody = CInt<std::int16_t>(std::abs(c_.TXn.Value()));
  e_.MinorRadius = CInt<std::int16_t>(c_.Text1.Value());
  c_.Ti.SetInterval(RateMs(c_.TXt));

  if (s_.ScenarioNo == static_cast<float>(ConstructScenario())) {
    c_.TiA.SetTimerEnabled(true);
    c_.Command5.SetVisible(true);
    c_.Ti.SetTimerEnabled(false);
  } else {
    c_.Ti.SetTimerEnabled(true);
    c_.Command5.SetVisible(true);
    c_.TiA.SetTimerEnabled(false);
  }
}

void Scenarios::Command5_Click() {
  // The editor belongs to a paused simulation run. A scenario click on the
  // construct while the editor is open already carries the construct's number
  // when it presses Pause, so an open editor is closed whatever the number.
  const bool editorOpen = c_.TxTyp.Visible();
  if (s_.ScenarioNo == static_cast<float>(ConstructScenario()) && !editorOpen) {
    c_.TiA.SetTimerEnabled(!c_.TiA.TimerEnabled());
    return;
  }
  if (c_.Ti.TimerEnabled()) {
    c_.Ti.SetTimerEnabled(false);
    OpenEditor();
  } else {
    CloseEditor();
  }
}

void Scenarios::Optim_Click(int Index) {
  if (Index >= 1 && Index <= 3)
    c_.TXt.SetNumber(kPresetMs[Index]);
  else if (Index == 0 && !c_.Optim[0].Reselected())  // leaving TXt then works
    c_.TXt.SetFocus();
  ApplyRate();
}

void Scenarios::TXt_LostFocus() {
  const double v = c_.TXt.Value();
  int preset = 0;
  for (int k = 1; k <= 3; ++k)
    if (v == kPresetMs[k]) preset = k;
  // Selecting runs the preset's click also when it is selected already, so
  // a second free rate typed in takes effect at once.
  c_.Optim[preset].SetValue(true);
}

void Scenarios::WireRunEdit() {
  c_.Command2.Click = [this] { Command2_Click(); };
  c_.Command5.Click = [this] { Command5_Click(); };
  for (int k = 0; k < static_cast<int>(c_.Optim.size()); ++k)
    c_.Optim[k].Click = [this, k] { Optim_Click(k); };
  c_.TXt.LostFocus = [this] { TXt_LostFocus(); };

  c_.Qui.Change = [this] { Qui_Change(); };
  for (int k = 0; k < static_cast<int>(c_.Hsp.size()); ++k)
    c_.Hsp[k].Change = [this, k] { Hsp_Change(k); };
  for (int k = 0; k < static_cast<int>(c_.TXTp.size()); ++k)
    c_.TXTp[k].LostFocus = [this, k] { TXTp_LostFocus(k); };
  for (int k = 0; k < static_cast<int>(c_.Opadd.size()); ++k)
    c_.Opadd[k].Click = [this, k] { Opadd_Click(k); };
  c_.TiF.Tick = [this] { TiF_Timer(); };
}

}  // namespace tessk::scenarios
