// The body editor of a paused run: choose a body, show its position,
// momentum and gravity, change them by typing ("num") or with scroll bars
// ("visual"), and a marker that blinks around the chosen body in the colour
// of its kind.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "scenarios/runedit.h"
#include "ui/zenit.h"

namespace tessk {

namespace {

using form::FloorInt;

// Momenta the editor's momentum bars can show, in km per step.
constexpr double kBarMom = 999;
// Momenta accepted when typed, in km per step.
constexpr double kTypedMom = 200;

// While the editor writes a body's values into its scroll bars, the change
// events that raises are the editor's own, not a person's edit: applying them
// would snap the body's position and momentum to whole numbers whenever
// another body is chosen in "visual" mode.
class RefreshScope {
 public:
  explicit RefreshScope(ScenarioState& s) : s_(s), outer_(s.EditorRefresh) {
    s_.EditorRefresh = true;
  }
  ~RefreshScope() { s_.EditorRefresh = outer_; }
  RefreshScope(const RefreshScope&) = delete;
  RefreshScope& operator=(const RefreshScope&) = delete;

 private:
  ScenarioState& s_;
  bool outer_;
};

// A momentum within the bar's range goes to the bar; one at or beyond it is
// held at the bar's limit in the body itself and the bar is left alone.
void ShowMomentum(double& mom, ScrollBar& bar) {
  if (mom >= kBarMom || mom <= -kBarMom)
    mom = std::clamp(mom, -kBarMom, kBarMom);
  else
    bar.SetValue(FloorInt<int>(mom));
}

// Whether v, taken as single precision, lies above limit. A value beyond
// the single range is above any limit (the conversion would not be defined).
bool AboveSingle(double v, double limit) {
  if (v > std::numeric_limits<float>::max()) return true;
  return static_cast<float>(v) > limit;
}

// The marker's colour for a body kind as shown in the kind box; none for a
// kind other than 0..4.
std::optional<Color> MarkerColour(const Zenit& z, double kind) {
  if (kind == 0) return RGB(255, 255, 128);
  if (kind == 1) return RGB(255, 191, 0);
  if (kind == 2) return RGB(96, 191, 255);
  if (kind == 3) return z.TXw[2].ForeColor();
  if (kind == 4) return z.TXn.ForeColor();
  return std::nullopt;
}

}  // namespace

void Zenit::Asgard() {
  const int b = runedit::ChosenBody(*this);
  TxTyp.SetNumber(eng.BodyType[b]);
  SetBody(b);
  Ocean(b);
  // Chon's handler runs when the value changes and writes the same state.
  if (eng.Gone[b] == 1)
    Chon.SetValue(1);
  else if (eng.Gone[b] == 0)
    Chon.SetValue(0);
}

void Zenit::SetBody(int b) {
  b = std::clamp(b, 0, kBodies - 1);
  TXTp[0].SetNumber(eng.PosX[b]);
  TXTp[1].SetNumber(eng.PosY[b]);
  TXTp[2].SetNumber(eng.MomX[b]);
  TXTp[3].SetNumber(eng.MomY[b]);
  TXTp[4].SetNumber(eng.Grav[b]);

  const RefreshScope refresh(scen);
  for (int k = 0; k <= 1; ++k) {
    Hsp[k].SetMax(32767);
    Hsp[k].SetMin(0);
  }
  // A position off the window shows the bar at its end.
  Hsp[0].SetValue(FloorInt<int>(eng.PosX[b]));
  Hsp[1].SetValue(FloorInt<int>(eng.PosY[b]));
  ShowMomentum(eng.MomX[b], Hsp[2]);
  ShowMomentum(eng.MomY[b], Hsp[3]);
}

void Zenit::Ocean(int b) {
  b = std::clamp(b, 0, kBodies - 1);
  Shark.SetTop(eng.PosY[b] - Shark.Height() / 2);
  Shark.SetLeft(eng.PosX[b] - Shark.Width() / 2);
  Shark.SetVisible(true);
}

void Zenit::Bifrost() {
  const int b = runedit::ChosenBody(*this);
  const std::array<double*, 5> to = {&eng.PosX[b], &eng.PosY[b], &eng.MomX[b],
                                     &eng.MomY[b], &eng.Grav[b]};
  // Only a whole, finite number is taken; any other text keeps the body's
  // value, which the refresh after it shows again in the box.
  for (int k = 0; k <= 4; ++k) {
    const std::optional<double> v = form::StrictVal(TXTp[k].Text());
    if (v && std::isfinite(*v)) *to[k] = *v;
  }
}

void Zenit::Qui_Change() {
  TXTOden.SetNumber(Qui.Value());
  Asgard();
}

void Zenit::Opadd_Click(int Index) {
  LabTab.SetVisible(false);
  const bool visual = Index == 1;
  for (int i = 0; i <= 3; ++i) {
    Hsp[i].SetVisible(visual);
    TXTp[i].SetLocked(visual);
    TXTp[i].SetVisible(true);
  }
}

void Zenit::Hsp_Change(int Index) {
  if (scen.EditorRefresh || !Opadd[1].Value()) return;
  TXTp[Index].SetNumber(Hsp[Index].Value());
  Bifrost();
  Asgard();
}

void Zenit::TXTp_LostFocus(int) {
  const double x = TXTp[0].Value(), y = TXTp[1].Value();
  const double mx = TXTp[2].Value(), my = TXTp[3].Value();
  // The first field out of range is corrected in its box and nothing else
  // happens; the body takes the values once all four are in range.
  if (x < 0) {
    TXTp[0].SetText("0");
  } else if (y < 0) {
    TXTp[1].SetText("0");
  } else if (AboveSingle(x, WidthTwips())) {
    TXTp[0].SetNumber(WidthTwips());
  } else if (AboveSingle(y, HeightTwips())) {
    TXTp[1].SetNumber(HeightTwips());
  } else if (mx < -kTypedMom) {
    TXTp[2].SetNumber(-kTypedMom);
  } else if (mx > kTypedMom) {
    TXTp[2].SetNumber(kTypedMom);
  } else if (my < -kTypedMom) {
    TXTp[3].SetNumber(-kTypedMom);
  } else if (my > kTypedMom) {
    TXTp[3].SetNumber(kTypedMom);
  } else if (Opadd[0].Value() || Opadd[1].Value()) {
    // Gravity stays editable in "visual" mode, so leaving its box applies it
    // there too; the four locked boxes hold the body's own values then.
    Bifrost();
    Asgard();
  }
}

void Zenit::TiF_Timer() {
  const Color off = TXTOden.BackColor();
  const double kind = TxTyp.Value();
  if (Shark.BorderColor() == off) {
    if (const auto c = MarkerColour(*this, kind)) Shark.SetBorderColor(*c);
    Shark.SetFillColor(RGB(0, 0, 0));
    TxTyp.SetForeColor(Shark.BorderColor());
  } else {
    Shark.SetBorderColor(off);
    Shark.SetFillColor(RGB(128, 128, 128));
  }
  La[16].SetCaption(kind >= 3 ? "Planet Type" : "Star Type");
}

}  // namespace tessk
