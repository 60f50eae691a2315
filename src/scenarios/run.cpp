// Run control: the start procedure (Go), pause and continue, and the pace of
// a run (the rate presets and the time-rate box).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scenarios/runedit.h"
#include "ui/zenit.h"

namespace tessk {

namespace {

using form::CInt;

// Scenario whose run is the construct animation on TiA rather than the
// simulation step on Ti.
constexpr float kConstructScenario = 27;

// Milliseconds per tick of the time-rate preset k (0 is the free rate).
constexpr int kPresetMs[4] = {0, 500, 75, 15};

// Both run timers take the pace of the time-rate box at once, also during a
// run; a step's physics does not depend on it.
void ApplyRate(Zenit& z) {
  const int ms = runedit::RateMs(z.TXt);
  z.Ti.SetInterval(ms);
  z.TiA.SetInterval(ms);
}

// Minor bodies get random colours: red, blue, green drawn in this order.
void ColourMinorBodies(Zenit& z, int n) {
  form::Rng& rng = z.rt().rng();
  for (int i = 3; i <= n; ++i) {
    z.eng.ColR[i] = static_cast<float>(form::IntPart(rng.Next() * 100) + 50);
    z.eng.ColB[i] = static_cast<float>(form::IntPart(rng.Next() * 150));
    z.eng.ColG[i] = static_cast<float>(form::IntPart(rng.Next() * 100) + 55);
  }
}

void SetColour(EngineState& e, int b, float r, float g, float bl) {
  e.ColR[b] = r;
  e.ColG[b] = g;
  e.ColB[b] = bl;
}

// Opens the body editor on the body last chosen.
void OpenEditor(Zenit& z) {
  for (int k = 0; k <= 4; ++k) {
    z.TXTp[k].SetVisible(true);
    z.Label6[k].SetVisible(true);
  }
  z.TXTOden.SetVisible(true);
  z.La[0].SetVisible(true);
  z.La[16].SetVisible(true);
  z.TxTyp.SetVisible(true);

  // Setting the chooser refreshes the editor through Qui_Change.
  z.Qui.SetMax(runedit::LastBody(z.TXn));
  z.Qui.SetValue(1);
  z.Qui.SetValue(CInt<int>(z.TXTOden.Value()));

  z.Ocean(runedit::ChosenBody(z));
  z.TiF.SetTimerEnabled(true);
  z.Asgard();

  z.Qui.SetVisible(true);
  z.Frame2.SetVisible(true);
  z.Opadd[0].SetValue(true);

  z.Hsp[0].SetMax(z.WidthTwips());
  z.Hsp[1].SetMax(z.HeightTwips());
  z.Chon.SetVisible(true);
  z.LabTab.SetVisible(true);
}

// Closes the body editor; the run goes on.
void CloseEditor(Zenit& z) {
  z.LabTab.SetVisible(false);
  z.Chon.SetVisible(false);
  z.La[0].SetVisible(false);
  for (int k = 0; k <= 4; ++k) {
    z.TXTp[k].SetVisible(false);
    z.Label6[k].SetVisible(false);
  }
  z.TXTOden.SetVisible(false);
  z.La[16].SetVisible(false);
  z.TxTyp.SetVisible(false);

  z.Ti.SetTimerEnabled(true);

  z.Shark.SetVisible(false);
  z.TiF.SetTimerEnabled(false);

  z.Qui.SetVisible(false);
  z.Frame2.SetVisible(false);
  for (int k = 0; k <= 3; ++k) {
    z.TXTp[k].SetVisible(false);
    z.Hsp[k].SetVisible(false);
  }
  z.Opadd[0].SetValue(false);
  z.Opadd[1].SetValue(false);
}

}  // namespace

namespace runedit {

int RateMs(const TextBox& t) { return CInt<std::int32_t>(t.Value()); }

int LastBody(const TextBox& t) {
  return std::clamp(CInt<int>(t.Value()), 0, kBodies - 1);
}

int ChosenBody(const Zenit& z) {
  return std::clamp(CInt<int>(z.TXTOden.Value()), 0, kBodies - 1);
}

}  // namespace runedit

void Zenit::Command2_Click() {
  TXt.SetVisible(true);
  ImMoon.SetVisible(false);

  SetColour(eng, 1, 95, 47, 23);
  SetColour(eng, 2, 23, 47, 95);
  ColourMinorBodies(*this, runedit::LastBody(TXn));

  Command4.SetVisible(true);
  Command5.SetLeft(360);  // the place of Go
  for (auto& w : TXw) w.SetLocked(true);
  Command2.SetVisible(false);

  // The step keeps its own bound on the body table; the field is held within
  // 16 bits here.
  eng.TopBody = CInt<std::int16_t>(std::abs(TXn.Value()));
  eng.MinorRadius = CInt<std::int16_t>(Text1.Value());
  Ti.SetInterval(runedit::RateMs(TXt));

  if (scen.ScenarioNo == kConstructScenario) {
    TiA.SetTimerEnabled(true);
    Command5.SetVisible(true);
    Ti.SetTimerEnabled(false);
  } else {
    Ti.SetTimerEnabled(true);
    Command5.SetVisible(true);
    TiA.SetTimerEnabled(false);
  }
}

void Zenit::Command5_Click() {
  // The editor belongs to a paused simulation run. A scenario click on the
  // construct while the editor is open already carries the construct's number
  // when it presses Pause, so an open editor is closed whatever the number.
  const bool editorOpen = TxTyp.Visible();
  if (scen.ScenarioNo == kConstructScenario && !editorOpen) {
    TiA.SetTimerEnabled(!TiA.TimerEnabled());
    return;
  }
  if (Ti.TimerEnabled()) {
    Ti.SetTimerEnabled(false);
    OpenEditor(*this);
  } else {
    CloseEditor(*this);
  }
}

void Zenit::Optim_Click(int Index) {
  if (Index >= 1 && Index <= 3)
    TXt.SetNumber(kPresetMs[Index]);
  else if (Index == 0 && !Optim[0].Reselected())  // leaving TXt then works
    TXt.SetFocus();
  ApplyRate(*this);
}

void Zenit::TXt_LostFocus() {
  const double v = TXt.Value();
  int preset = 0;
  for (int k = 1; k <= 3; ++k)
    if (v == kPresetMs[k]) preset = k;
  // Selecting runs the preset's click also when it is selected already, so
  // a second free rate typed in takes effect at once.
  Optim[preset].SetValue(true);
}

void Zenit::WireRunEdit() {
  Command2.Click = [this] { Command2_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  for (int k = 0; k < static_cast<int>(Optim.size()); ++k)
    Optim[k].Click = [this, k] { Optim_Click(k); };
  TXt.LostFocus = [this] { TXt_LostFocus(); };

  Qui.Change = [this] { Qui_Change(); };
  for (int k = 0; k < static_cast<int>(Hsp.size()); ++k)
    Hsp[k].Change = [this, k] { Hsp_Change(k); };
  for (int k = 0; k < static_cast<int>(TXTp.size()); ++k)
    TXTp[k].LostFocus = [this, k] { TXTp_LostFocus(k); };
  for (int k = 0; k < static_cast<int>(Opadd.size()); ++k)
    Opadd[k].Click = [this, k] { Opadd_Click(k); };
  TiF.Tick = [this] { TiF_Timer(); };
}

}  // namespace tessk
