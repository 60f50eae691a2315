#include "ui/zenit.h"

namespace tessk {

Zenit::Zenit(form::Runtime& rt, Program* p)
    : Form(rt, "Zenit", 15360, 11520, RGB(0, 0, 0)), program(p) {
  CreateSurface();
  BuildLayout();
  WireEngine();
  WireWave();
  WireScenarios();
  WireUi();
  Form_Load();
}

Zenit::~Zenit() = default;

// The load handler: constants, the default border option, panel places.
void Zenit::Form_Load() {
  eng.Pi = 3.14159265358979;
  eng.TwoPi = 6.28318530717958;
  eng.WrapDiv = 1;
  Och[6].SetValue(true);  // "die"; its handler leaves WrapDiv at 1
  FrameRing.SetHeight(4300);
  Command6.SetLeft(120);
  FraB[0].SetLeft(0);
  FraB[1].SetLeft(0);
  FrameGD.Move(0, 0);
}

void Zenit::ClearWindow() { Screen().Cls(); }

}  // namespace tessk
