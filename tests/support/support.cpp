#include "support/support.h"

#include <cstddef>

namespace tessk::support {

const std::vector<std::string>& GarbageTexts() {
  static const std::vector<std::string> texts = {
      "",
      "abc",
      "-",
      ".",
      "1e400",
      "-1e400",
      "nan",
      "inf",
      "0",
      "-0",
      "99999999999999999999",
      std::string(10000, '9'),
      std::string("\x01\x1b[2J\b\r\n\t\x7f"
                  "5\0"
                  "7",
                  14),
  };
  return texts;
}

// Selects graph speed option k (-1: none). The option buttons of the window
// form one group; this deselects the others explicitly so it also holds for
// buttons that belong to no container.
void SelectSpeed(Zenit& z, int k) {
  for (int i = 0; i < 5; ++i)
    if (i != k) z.OpLIGO[static_cast<std::size_t>(i)].SetValue(false);
  if (k >= 0) z.OpLIGO[static_cast<std::size_t>(k)].SetValue(true);
}

// The controls and state the wave-form subsystem reads, at the values of the
// window's design (and of a scenario just chosen: clock, cursor, detector
// and run-state at 0, recording on, timers off).
void SetDesignValues(Zenit& z) {
  z.TxFlex.SetText("5");
  z.TXfric.SetText("0.8");
  z.TXfine.SetText("1.7254");
  z.TXtune.SetText("10000");
  z.TXmo.SetText("");
  z.Check1.SetValue(1);
  z.CheckTime.SetValue(1);
  z.CHboth.SetValue(0);
  z.ChThick.SetValue(0);
  for (std::size_t i = 0; i < 5; ++i)
    z.OpLIGO[i].SetForeColor(kSpeedColours[i]);
  SelectSpeed(z, 1);
  z.LiFork.SetCoords(2640, 1005, 3360, 1005);
  for (auto& lamp : z.PicBo) lamp.SetBackColor(kLampStart);
  z.FraB[0].SetVisible(true);
  z.FraB[1].SetVisible(true);

  z.Pict.SetGeometry(3360, 75, 11895, 1830);
  if (z.Pict.surface() == nullptr || z.Pict.surface()->WidthPx() == 0)
    z.Pict.CreateSurface(RGB(255, 255, 255));
  z.PicLigo.SetGeometry(12240, 7680, 3075, 1275);
  z.CDprobe[1].SetGeometry(4800, 3480, 90, 90);
  z.CDprobe[2].SetGeometry(4440, 3360, 90, 90);
  z.CDprobe[1].SetVisible(false);
  z.CDprobe[2].SetVisible(false);
  z.LaChirp[3].SetVisible(false);
  z.LaChirp[3].SetCaption("");

  z.TXvolight[1].SetForeColor(kBody1Colour);
  z.TXvolight[2].SetForeColor(kBody2Colour);
  z.TXrad[1].SetText("230");
  z.TXrad[2].SetText("230");
  z.Text6.SetText("1");
  z.Text3.SetText("12");
  z.ChDist.SetValue(0);

  z.Ti.SetTimerEnabled(false);
  z.TiA.SetTimerEnabled(false);

  engine::SetStartValues(z.eng, z);
  z.eng.MergeState = engine::Merge::kNone;
  z.eng.PairStage = 0;
  z.eng.MassLost = 0;
  z.wave = WaveState{};
  z.cx = ConstructState{};
  z.rt().rng().Seed(2024);

  z.Graph().Cls();
  z.Screen().Cls();
}

void Window::Click(int k) { z.CDp[static_cast<std::size_t>(k)].UserClick(); }

form::Timer& Window::RunTimer() {
  return z.scen.ScenarioNo == 27 ? z.TiA : z.Ti;
}

std::int64_t Window::Run(std::int64_t n) {
  return driver.RunTicks(RunTimer(), n);
}

Zenit& ReusedWindow::Restore() {
  // The runtime keeps a pointer to the platform: the object stays, its
  // records go.
  platform = form::HeadlessPlatform();
  if (zp->Unloaded()) {
    // Cheaper than building it anew, which lays out every control and
    // fills both surfaces; the document puts back everything else.
    zp->Reload();
    zp->SetVisible(loadedVisible);
  }
  // The virtual clock goes on: what a run does depends only on when the
  // timers fall due from now, which the document keeps.
  ui::ApplySnapshot(loaded, *zp);
  // The document holds no run session: it forgets the window's runs.
  zp->session.Reset();
  return *zp;
}

Zenit& HeadlessProgram::StartMain() {
  program.Start();
  program.intro()->PressKey("Return");
  return *program.main();
}

}  // namespace tessk::support
