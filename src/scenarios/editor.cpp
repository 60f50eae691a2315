// The body editor of a paused run: choose a body, show its position,
// momentum and gravity, change them by typing ("num") or with scroll bars
// ("visual"), and a marker that blinks around the chosen body in the colour
// of its kind.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "form/numtext.h"
#include "scenarios/runedit.h"
#include "scenarios/scenarios.h"

namespace tessk::scenarios {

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

}  // namespace

// The marker's colour for a body kind as shown in the kind box; none for a
// kind other than 0..4.
std::optional<Color> Scenarios::MarkerColour(double kind) const {
  if (kind == 0) return RGB(255, 255, 128);
  if (kind == 1) return RGB(255, 191, 0);
  if (kind == 2) return RGB(96, 191, 255);
  if (kind == 3) return c_.TXw[engine::kPullersField].ForeColor();
  if (kind == 4) return c_.TXn.ForeColor();
  return std::nullopt;
}

void Scenarios::Asgard() {
  const int b = BodyNumber(c_.TXTOden);
  c_.TxTyp.SetNumber(e_.BodyType[b]);
  SetBody(b);
  Ocean(b);
  // Chon's handler runs when the value changes and writes the same state.
  if (e_.Gone[b] == 1)
    c_.Chon.SetValue(1);
  else if (e_.Gone[b] == 0)
    c_.Chon.SetValue(0);
}

void Scenarios::SetBody(int b) {
  b = std::clamp(b, 0, engine::kBodies - 1);
  c_.TXTp[0].SetNumber(e_.PosX[b]);
  c_.TXTp[1].SetNumber(e_.PosY[b]);
  c_.TXTp[2].SetNumber(e_.MomX[b]);
  c_.TXTp[3].SetNumber(e_.MomY[b]);
  c_.TXTp[4].SetNumber(e_.Grav[b]);

  const RefreshScope refresh(s_);
  for (int k = 0; k <= 1; ++k) {
    c_.Hsp[k].SetMax(32767);
    c_.Hsp[k].SetMin(0);
  }
  // A position off the window shows the bar at its end.
  c_.Hsp[0].SetValue(FloorInt<int>(e_.PosX[b]));
  c_.Hsp[1].SetValue(FloorInt<int>(e_.PosY[b]));
  ShowMomentum(e_.MomX[b], c_.Hsp[2]);
  ShowMomentum(e_.MomY[b], c_.Hsp[3]);
}

void Scenarios::Ocean(int b) {
  b = std::clamp(b, 0, engine::kBodies - 1);
  c_.Shark.SetTop(e_.PosY[b] - c_.Shark.Height() / 2);
  c_.Shark.SetLeft(e_.PosX[b] - c_.Shark.Width() / 2);
  c_.Shark.SetVisible(true);
}

void Scenarios::Bifrost() {
  const int b = BodyNumber(c_.TXTOden);
  const std::array<double*, 5> to = {&e_.PosX[b], &e_.PosY[b], &e_.MomX[b],
                                     &e_.MomY[b], &e_.Grav[b]};
  // Only a whole, finite number is taken; any other text keeps the body's
  // value, which the refresh after it shows again in the box.
  for (int k = 0; k <= 4; ++k) {
    const std::optional<double> v = form::StrictVal(c_.TXTp[k].Text());
    if (v && std::isfinite(*v)) *to[k] = *v;
  }
}

void Scenarios::Qui_Change() {
  c_.TXTOden.SetNumber(c_.Qui.Value());
  Asgard();
}

void Scenarios::Opadd_Click(int Index) {
  c_.LabTab.SetVisible(false);
  const bool visual = Index == 1;
  for (int i = 0; i <= 3; ++i) {
    c_.Hsp[i].SetVisible(visual);
    c_.TXTp[i].SetLocked(visual);
    c_.TXTp[i].SetVisible(true);
  }
}

void Scenarios::Hsp_Change(int Index) {
  if (s_.EditorRefresh || !c_.Opadd[1].Value()) return;
  c_.TXTp[Index].SetNumber(c_.Hsp[Index].Value());
  Bifrost();
  Asgard();
}

void Scenarios::TXTp_LostFocus(int) {
  const double x = c_.TXTp[0].Value(), y = c_.TXTp[1].Value();
  const double mx = c_.TXTp[2].Value(), my = c_.TXTp[3].Value();
  // The first field out of range is corrected in its box and nothing else
  // happens; the body takes the values once all four are in range.
  if (x < 0) {
    c_.TXTp[0].SetText("0");
  } else if (y < 0) {
    c_.TXTp[1].SetText("0");
  } else if (AboveSingle(x, window_.WidthTwips())) {
    c_.TXTp[0].SetNumber(window_.WidthTwips());
  } else if (AboveSingle(y, window_.HeightTwips())) {
    c_.TXTp[1].SetNumber(window_.HeightTwips());
  } else if (mx < -kTypedMom) {
    c_.TXTp[2].SetNumber(-kTypedMom);
  } else if (mx > kTypedMom) {
    c_.TXTp[2].SetNumber(kTypedMom);
  } else if (my < -kTypedMom) {
    c_.TXTp[3].SetNumber(-kTypedMom);
  } else if (my > kTypedMom) {
    c_.TXTp[3].SetNumber(kTypedMom);
  } else if (c_.Opadd[0].Value() || c_.Opadd[1].Value()) {
    // Gravity stays editable in "visual" mode, so leaving its box applies it
    // there too; the four locked boxes hold the body's own values then.
    Bifrost();
    Asgard();
  }
}

void Scenarios::TiF_Timer() {
  const Color off = c_.TXTOden.BackColor();
  const double kind = c_.TxTyp.Value();
  if (c_.Shark.BorderColor() == off) {
    if (const auto c = MarkerColour(kind)) c_.Shark.SetBorderColor(*c);
    c_.Shark.SetFillColor(RGB(0, 0, 0));
    c_.TxTyp.SetForeColor(c_.Shark.BorderColor());
  } else {
    c_.Shark.SetBorderColor(off);
    c_.Shark.SetFillColor(RGB(128, 128, 128));
  }
  c_.La[16].SetCaption(kind >= 3 ? "Planet Type" : "Star Type");
}

}  // namespace tessk::scenarios
