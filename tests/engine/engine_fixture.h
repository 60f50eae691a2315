// A main window with the pair set up directly in the body table and every
// control the step reads written by the test (the control table may still
// hold empty texts), so each test states the values it depends on.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "form/form.h"
#include "ui/zenit.h"

namespace tessk::testing {

constexpr double kVelScale = 20000.0 / 3;
// km per step of a speed given as a proportion of C.
constexpr double KmPerStep(double ofC) { return ofC * 300000 / kVelScale; }

struct EngineFixture : ::testing::Test {
  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  Zenit z{rt};
  EngineState& e = z.eng;

  EngineFixture() { StandardPair(); }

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
  void ChooseBorder(int k) {
    for (auto& o : z.Och) o.SetValue(false);
    z.Och[k].SetValue(true);
  }

  // Bodies 1 and 2 of gravity 30 and radius 230 km at rest 3000 km apart on
  // one line, every physics option off, the "Wall" border, body 0 absent.
  void StandardPair() {
    for (auto& c : z.Cosmos) c.SetValue(0);
    z.ChBlack.SetValue(0);
    z.LVLV.SetValue(0);
    z.CHspinner.SetValue(0);
    z.Check1.SetValue(1);
    ChooseBorder(1);
    z.TXrad[1].SetText("230");
    z.TXrad[2].SetText("230");
    z.TXg[2].SetText("2");
    z.TXw[2].SetText("2");
    z.TXbind.SetText("0");
    z.TXGspeed.SetText("1");
    z.TXyield.SetText("0");
    z.TXBrate.SetText("0.08");
    z.TXmix.SetText("2");
    z.TXmerge.SetText("0.99");
    z.TXSpinTransfer.SetText("0");
    z.TXfricSurf.SetText("1");
    z.TXschwarz.SetText("2.94");
    z.TXdark.SetText("0");

    // A fresh table and run state; the window's constants stay.
    const double pi = e.Pi, twoPi = e.TwoPi;
    e = EngineState{};
    e.Pi = pi;
    e.TwoPi = twoPi;
    e.VelScale = kVelScale;
    e.TopBody = 2;
    e.MinorRadius = 15;
    e.WrapDiv = 1;
    e.SpinSign = 1;
    e.OrbitMode = 7;
    e.Gone[0] = 1;
    e.Gone[1] = e.Gone[2] = 0;
    e.Grav[1] = e.Grav[2] = 30;
    Place(1, 6000, 4500, 0, 0);
    Place(2, 9000, 4500, 0, 0);
    e.PosX[0] = 7500;
    e.PosY[0] = 4500;
    SetColor(1, 255, 0, 0);
    SetColor(2, 0, 0, 255);
    e.PairDistMin = e.PairDistMax = 3000;
  }

  void Place(int b, double x, double y, double mx, double my) {
    e.PosX[b] = x;
    e.PosY[b] = y;
    e.MomX[b] = mx;
    e.MomY[b] = my;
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
    for (int k = 0; k < n; ++k) z.Ti_Timer();
  }

  form::Color PixelAtTwips(double x, double y) {
    return z.Screen().Point(x, y);
  }
};

}  // namespace tessk::testing
