// The engine tests' fixture over either a whole main window or the engine
// alone (EngineRig): the pair set up directly in the body table and every
// control the step reads written by the test (the control table may still
// hold empty texts), so each test states the values it depends on.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "form/form.h"
#include "support/engine_rig.h"

namespace tessk::support {

template <class Window>
struct EngineFixtureT : ::testing::Test {
  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  Window z{rt};
  EngineState& e = z.eng;

  EngineFixtureT() { StandardPair(); }

  // Sets physics option k. Its click handler may fill empty parameter fields
  // with defaults and restart the step counter; the engine tests want the
  // values they wrote, so those are put back.
  void Option(int k, int v) {
    const std::string yield = z.TXyield.Text();
    const std::string transfer = z.TXSpinTransfer.Text();
    const std::string dark = z.TXdark.Text();
    const double tick = e.TickCount;
    z.Cosmos[k].SetValue(v);
    z.TXyield.SetText(yield);
    z.TXSpinTransfer.SetText(transfer);
    z.TXdark.SetText(dark);
    e.TickCount = tick;
  }

  // Selects border option k alone (the options may not be grouped yet).
  void ChooseBorder(int k) { ChooseBorderAlone(z, k); }

  // Bodies 1 and 2 of gravity 30 and radius 230 km at rest 3000 km apart on
  // one line, every physics option off, the "Wall" border, body 0 absent.
  void StandardPair() {
    WriteStandardControls(z);
    PlaceStandardPair(e, z);
  }

  void Place(int b, double x, double y, double mx, double my) {
    support::Place(e, b, x, y, mx, my);
  }
  void SetColor(int b, float r, float g, float bl) {
    e.ColR[b] = r;
    e.ColG[b] = g;
    e.ColB[b] = bl;
  }

  // Only minor body 3 takes part: the pair is switched off and the pair
  // check has already run.
  void MinorBodyAlone(double x, double y, double mx, double my) {
    e.TopBody = 3;
    e.PairStage = 1;
    e.Gone[1] = e.Gone[2] = 1;
    e.Gone[3] = 0;
    e.Grav[3] = 1;
    SetColor(3, 100, 100, 100);
    Place(3, x, y, mx, my);
  }

  void Steps(int n) {
    for (int k = 0; k < n; ++k) z.engine.Ti_Timer();
  }

  form::Color PixelAtTwips(double x, double y) {
    return z.Screen().Point(x, y);
  }
};

}  // namespace tessk::support
