#include "ui/zenit.h"

namespace tessk::ui {

Zenit::Zenit(form::Runtime& rt, Program* p)
    : Form(rt, "Zenit", 15360, 11520, RGB(0, 0, 0)), program(p) {
  CreateSurface();
  BuildLayout();
  engine.Wire();
  waveform.Wire();
  scenarios.Wire();
  Wire();
  Form_Load();
}

Zenit::~Zenit() = default;

// The load handler: constants, the default border option, panel places.
void Zenit::Form_Load() {
  engine::SetStartValues(eng, *this);
  Och[engine::kDie].SetValue(true);  // "die"; its handler leaves WrapDiv at 1
  FrameRing.SetHeight(4300);
  Command6.SetLeft(120);
  FraB[0].SetLeft(0);
  FraB[1].SetLeft(0);
  FrameGD.Move(0, 0);
}

void Zenit::ClearWindow() { Screen().Cls(); }

// The events whose handlers are the window's own.
void Zenit::Wire() {
  for (int k = 0; k < static_cast<int>(Cosmos.size()); ++k)
    Cosmos[k].Click = [this, k] { Cosmos_Click(k); };
  HSgrav.Change = [this] { HSgrav_Change(); };
  TXGspeed.LostFocus = [this] { TXGspeed_LostFocus(); };
  ChBlack.Click = [this] { ChBlack_Click(); };
  for (int k = 0; k < static_cast<int>(Och.size()); ++k)
    Och[k].Click = [this, k] { Och_Click(k); };
  Command6.Click = [this] { Command6_Click(); };

  Text3.Change = [this] { Text3_Change(); };
  Text3.DblClick = [this] { Text3_DblClick(); };
  Text6.DblClick = [this] { Text6_DblClick(); };
  for (int k = 0; k < static_cast<int>(La.size()); ++k)
    La[k].Click = [this, k] { La_Click(k); };

  // A scenario click (the scenarios part's) starts a run of the window's
  // own, which no file holds: the title stops naming one.
  for (CommandButton& b : CDp) {
    form::Handler pick = std::move(b.Click);
    b.Click = [this, pick] {
      if (pick) pick();
      ForgetFile();
    };
  }
  Command4.Click = [this] { Command4_Click(); };
  CDpaper.Click = [this] { CDpaper_Click(); };
  Chboo.Click = [this] { Chboo_Click(); };
  Chon.Click = [this] { Chon_Click(); };
  Command1.Click = [this] { Command1_Click(); };

  Command3.Click = [this] { Command3_Click(); };
  ImMoon.Click = [this] { ImMoon_Click(); };
  for (int k = 0; k < static_cast<int>(CDwww.size()); ++k)
    CDwww[k].Click = [this, k] { CDwww_Click(k); };
}

}  // namespace tessk::ui
