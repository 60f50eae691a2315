// Handlers of the physics options, the gravity-velocity controls, the
// black-hole switch, the border options and "More Variables". The physics
// itself reads these controls at every step; the handlers only prepare the
// window and a few values.
#include <algorithm>
#include <cmath>
#include <string>

#include "ui/zenit.h"

namespace tessk::ui {

namespace {

// Colour of the line that marks a change of physics on the graph.
constexpr Color kOptionMarker = RGB(63, 191, 127);

// A text box holds zero for the bounce and dark-cloud defaults when its whole
// text is the number 0. Empty or non-numeric text also counts as 0, so such a
// box gets its usable default too (a user who ticks the option expects it to
// act, and the step would read that text as 0 anyway).
bool StrictZero(const TextBox& t) {
  return form::StrictVal(t.Text()).value_or(0.0) == 0.0;
}

}  // namespace

void Zenit::Cosmos_Click(int Index) {
  if (Index < 0 || Index > 5) return;
  // 1. Mark the moment on the graph (twips of the graph picture).
  Graph().Line(wave.GraphX, 0, wave.GraphX, 1880, kOptionMarker);

  // 2. Newton's gravity cannot be switched off: the box goes greyed, which
  // runs this handler again for the greyed value before we go on.
  if (Index == 0 && Cosmos[engine::kNewton].Value() == 0)
    Cosmos[engine::kNewton].SetValue(2);

  // 3. Only the explanation of the box just changed may stay.
  for (int k = 0; k <= 5; ++k)
    if (k != Index) LaCosmo[k].SetVisible(false);

  // 4. The step counter (also the trail ring row) restarts.
  if (Index == 3) eng.TickCount = 1;

  // 5. The explanation takes the panel's top left corner.
  LaCosmo[Index].Move(60, 60);
  if (!FrameGD.Visible() && Cosmos[Index].Value() != 0)
    LaCosmo[Index].SetVisible(true);

  // 6. Bounce: usable spin yield and spin transfer.
  if (Index == 5 && Cosmos[engine::kBounce].Value() == 1) {
    if (StrictZero(TXyield)) TXyield.SetText("0.001");
    if (StrictZero(TXSpinTransfer)) TXSpinTransfer.SetText("0.085");
  }

  // 7. Dark Cloud: a usable friction per step.
  if (Index == 4 && Cosmos[engine::kDarkCloud].Value() == 1) {
    if (StrictZero(TXdark)) TXdark.SetText("0.0004");
  }

  // 8. The verification box belongs to the velocity limit.
  LVLV.SetVisible(Cosmos[engine::kVelocityLimit].Value() == 1);
}

void Zenit::HSgrav_Change() {
  // The bar stands for whole multiples of C, 0..10; a value outside that
  // range (only possible if the bar's range were changed) is read as its
  // nearest end.
  const int v = std::clamp(HSgrav.Value(), 0, 10);
  TXGspeed.SetText(std::to_string(v));
  // A greyed box is left as it is; moving back to 0 does not untick it.
  if (v > 0 && Cosmos[engine::kGravityDelay].Value() == 0)
    Cosmos[engine::kGravityDelay].SetValue(1);
}

void Zenit::TXGspeed_LostFocus() {
  const double x = form::Val(TXGspeed.Text());
  TXGspeed.SetText(form::Str(x));
  if (x < 0) TXGspeed.SetText("1");
  // The decisions below use x, not the corrected text.
  if (std::floor(x) != x) {  // a fraction: the bar cannot show it
    HSgrav.SetVisible(false);
    return;
  }
  if (x <= 10) HSgrav.SetValue(form::CInt<int>(form::Val(TXGspeed.Text())));
  HSgrav.SetVisible(x <= 10);
}

void Zenit::ChBlack_Click() {
  if (ChBlack.Value() == 1) {
    TXschwarz.SetVisible(true);
    ChBlack.SetForeColor(TXschwarz.ForeColor());
    ChBlack.SetBackColor(TXschwarz.BackColor());
    ChBlack.SetCaption("Black Hole");
  } else {
    TXschwarz.SetVisible(false);
    ChBlack.SetForeColor(RGB(255, 255, 255));
    ChBlack.SetBackColor(RGB(55, 55, 55));
    ChBlack.SetCaption("White Dwarf");
  }
}

void Zenit::Och_Click(int Index) {
  // "Slomo" re-enters with half the momentum across the border; every other
  // option keeps it whole.
  eng.WrapDiv = Index == 0 ? 2 : 1;
}

void Zenit::Command6_Click() {
  Command6.SetVisible(false);
  FrameRing.SetHeight(4950);  // uncovers the friction, merge and g2 rows
  Frame1.SetVisible(true);
  Frame4.SetVisible(true);
}

}  // namespace tessk::ui
