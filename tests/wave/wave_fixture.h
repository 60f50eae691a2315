// A main window with the design-time values of the controls the wave-form
// subsystem reads, a recorder for the text printed on the graph, and small
// helpers to look at the graph's pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"
#include "form/surface.h"
#include "support/support.h"

namespace tessk::wavetest {

constexpr form::Color kWhite = form::RGB(255, 255, 255);
constexpr form::Color kBlack = form::RGB(0, 0, 0);
constexpr form::Color kPenRed = form::RGB(255, 0, 0);
constexpr form::Color kLampStart = form::RGB(0, 64, 0);
constexpr form::Color kOlive = form::RGB(128, 128, 0);
constexpr form::Color kGreen = form::RGB(0, 128, 0);
constexpr form::Color kSpeedColours[5] = {
    form::RGB(64, 128, 255), form::RGB(0, 255, 255), form::RGB(0, 255, 0),
    form::RGB(160, 255, 0), form::RGB(192, 192, 0)};
constexpr form::Color kBody1Colour = form::RGB(255, 160, 0);
constexpr form::Color kBody2Colour = form::RGB(64, 192, 255);

// Records each text printed on a surface instead of drawing it.
class PrintLog : public form::TextRenderer {
 public:
  struct Item {
    std::string text;
    int px;
    int py;
    double points;
    bool bold;
  };
  Extent DrawText(form::Surface&, int px, int py, std::string_view text,
                  double points, bool bold, form::Color) override {
    items.push_back({std::string(text), px, py, points, bold});
    return {static_cast<int>(text.size()) * 6, 12};
  }
  std::vector<Item> items;
};

// Selects graph speed option k (-1: none). The option buttons of the window
// form one group; this deselects the others explicitly so it also holds for
// buttons that belong to no container.
inline void SelectSpeed(Zenit& z, int k) {
  for (int i = 0; i < 5; ++i)
    if (i != k) z.OpLIGO[static_cast<std::size_t>(i)].SetValue(false);
  if (k >= 0) z.OpLIGO[static_cast<std::size_t>(k)].SetValue(true);
}

// The controls and state the wave-form subsystem reads, at the values of the
// window's design (and of a scenario just chosen: clock, cursor, detector
// and run-state at 0, recording on, timers off).
inline void SetDesignValues(Zenit& z) {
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
    z.Pict.CreateSurface(kWhite);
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

  z.eng.VelScale = 20000.0 / 3;
  z.eng.MergeState = 0;
  z.eng.PairStage = 0;
  z.eng.MassLost = 0;
  z.wave = WaveState{};
  z.rt().rng().Seed(2024);

  z.Graph().Cls();
  z.Screen().Cls();
}

class WaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDesignValues(z);
    z.Graph().SetTextRenderer(&prints);
  }
  void TearDown() override { z.Graph().SetTextRenderer(nullptr); }

  // Colour of the graph pixel under (x, y) in twips.
  form::Color GraphAt(double x, double y) { return z.Graph().Point(x, y); }
  // Number of graph pixels of colour c.
  int GraphCount(form::Color c) {
    int n = 0;
    for (auto px : z.Graph().Pixels()) n += (px == c);
    return n;
  }
  // Number of graph pixels that are not white.
  int GraphInk() {
    return static_cast<int>(z.Graph().Pixels().size()) - GraphCount(kWhite);
  }

  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  std::unique_ptr<Zenit> zp = std::make_unique<Zenit>(rt);
  Zenit& z = *zp;
  PrintLog prints;
};

}  // namespace tessk::wavetest
