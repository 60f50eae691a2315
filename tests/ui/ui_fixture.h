// A main window for the handler tests, with the control-table values these
// tests rely on written in. The control table is built elsewhere; writing the
// same values here keeps the tests independent of which version of it is
// linked (a write that matches the table runs no handler).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "form/form.h"
#include "support/support.h"

namespace tessk::testing {

inline constexpr form::Color kBlack = form::RGB(0, 0, 0);
inline constexpr form::Color kWhite = form::RGB(255, 255, 255);

// Writes the start-up values of the controls used by the ui handlers.
inline void WriteStartValues(Zenit& z) {
  z.FrameGD.SetVisible(false);
  z.Cosmos[engine::kNewton].SetValue(1);
  for (int k = engine::kVelocityLimit; k <= engine::kBounce; ++k)
    z.Cosmos[k].SetValue(0);
  for (auto& l : z.LaCosmo) l.SetVisible(false);
  z.LVLV.SetVisible(false);
  z.LVLV.SetValue(0);
  z.TXyield.SetText("0");
  z.TXSpinTransfer.SetText("0");
  z.TXdark.SetText("0");
  z.TXGspeed.SetText("1");
  z.HSgrav.SetMin(0);
  z.HSgrav.SetMax(10);
  z.HSgrav.SetValue(0);
  z.HSgrav.SetVisible(true);
  z.ChBlack.SetValue(0);
  z.TXschwarz.SetText("2.94");
  z.TXschwarz.SetForeColor(form::RGB(0, 255, 0));
  z.TXschwarz.SetBackColor(form::RGB(0, 64, 0));
  z.TXschwarz.SetVisible(true);
  z.Command6.SetVisible(true);
  z.FrameRing.SetHeight(4300);
  z.Frame1.SetVisible(false);
  z.Frame4.SetVisible(false);
  z.Text6.SetText("1");
  z.Text3.SetText("12");
  z.Text1.SetText("75");
  z.Text5.SetText("230");
  z.La[3].SetCaption(";-j");
  z.Chboo.SetValue(0);
  z.Chon.SetValue(2);
  z.TXTOden.SetText("0");
  z.PicLigo.SetGeometry(12240, 7680, 3075, 1275);
  // The graph picture, white, 11895 x 1830 twips (793 x 122 pixels).
  z.Pict.SetGeometry(3360, 75, 11895, 1830);
  z.Pict.CreateSurface(kWhite);
  z.Screen().Cls();
  z.wave.GraphX = 0;
  z.eng.TickCount = 0;
}

struct ZenitTest : ::testing::Test {
  ZenitTest() { WriteStartValues(z); }
  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  Zenit z{rt};
};

// Whether every pixel of a surface has the given colour.
inline bool AllPixels(const form::Surface& s, form::Color c) {
  for (std::uint32_t p : s.Pixels())
    if (p != c) return false;
  return true;
}

}  // namespace tessk::testing
