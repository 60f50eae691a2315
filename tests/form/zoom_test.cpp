// The scale a window is shown at: the steps of the zoom keys, the factor
// that fits a window on a screen, and twips to pixels and back at a factor.
#include "form/zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "form/form.h"

namespace tessk::form {
namespace {

TEST(Zoom, KeysStepAQuarterWithinHalfToThree) {
  struct Case {
    double from, in, out;
  };
  const Case cases[] = {
      {1, 1.25, 0.75},
      {0.5, 0.75, 0.5},            // the smallest stays
      {3, 3, 2.75},                // the largest stays
      {0.9375, 1, 0.75},           // a fitted factor: to the steps around it
      {0.9609375, 1, 0.75},        // 1366 x 738 free
      {2.9, 3, 2.75},              // a resized window
      {0.2, 0.75, 0.5},            // below the range: held at 0.5 first
      {7, 3, 2.75},                // above it: held at 3
      {1.0000000001, 1.25, 0.75},  // on a step within rounding
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(ZoomIn(c.from), c.in);
    EXPECT_EQ(ZoomOut(c.from), c.out);
  }
  EXPECT_EQ(ClampZoom(std::numeric_limits<double>::quiet_NaN()), 1);
  // From 0.5 up to 3 and back, every step is met once.
  std::vector<double> up{0.5}, down{3};
  while (up.back() < kZoomMax) up.push_back(ZoomIn(up.back()));
  while (down.back() > kZoomMin) down.push_back(ZoomOut(down.back()));
  EXPECT_EQ(up.size(), 11u);
  EXPECT_EQ(std::vector<double>(down.rbegin(), down.rend()), up);
}

// The main window is 15360 x 11520 twips: 1024 x 768 pixels at factor 1.
TEST(Zoom, TheFittedFactorShowsTheWholeWindowOnTheScreen) {
  struct Case {
    const char* screen;
    PixelSize free, frame;
    double factor;
  };
  const Case cases[] = {
      {"4K", {3840, 2120}, {0, 0}, 1},  // never above 1
      {"1920 x 1080 with a panel", {1920, 1040}, {0, 0}, 1},
      {"1366 x 768 laptop, 30-pixel panel", {1366, 738}, {0, 0}, 738.0 / 768},
      {"1280 x 720 projector", {1280, 720}, {0, 0}, 0.9375},
      {"1280 x 720, title bar and edges", {1280, 720}, {8, 30}, 690.0 / 768},
      {"800 x 600", {800, 600}, {0, 0}, 0.78125},
      {"a portrait 768 x 1366", {768, 1366}, {0, 0}, 0.75},
      {"too small for half", {400, 300}, {0, 0}, kZoomMin},
      {"no screen", {0, 0}, {0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const double f = FittingZoom(15360, 11520, c.free, c.frame);
    EXPECT_DOUBLE_EQ(f, c.factor);
    const ViewScale s{f};
    if (f > kZoomMin && c.free.width > 0) {
      EXPECT_LE(s.Px(15360) + c.frame.width, c.free.width);
      EXPECT_LE(s.Px(11520) + c.frame.height, c.free.height);
    }
  }
}

TEST(Zoom, AFormFitsTheScreenAndZoomsFromThere) {
  HeadlessPlatform p;
  Runtime rt(p);
  Form f(rt, "F", 15360, 11520, RGB(0, 0, 0));
  int told = 0;
  f.onZoomChanged = [&](Form&) { ++told; };
  EXPECT_FALSE(f.Fitted());
  EXPECT_EQ(f.Zoom(), 1);
  f.FitTo({1280, 720}, {0, 0});
  EXPECT_TRUE(f.Fitted());
  EXPECT_EQ(f.FittedZoom(), 0.9375);
  EXPECT_EQ(f.Zoom(), 0.9375);
  f.ZoomInStep();
  EXPECT_EQ(f.Zoom(), 1);
  f.ZoomInStep();
  EXPECT_EQ(f.Zoom(), 1.25);
  f.ZoomToFit();
  EXPECT_EQ(f.Zoom(), 0.9375);
  f.ZoomOutStep();
  EXPECT_EQ(f.Zoom(), 0.75);
  f.SetZoom(10);
  EXPECT_EQ(f.Zoom(), kZoomMax);
  EXPECT_EQ(told, 6);
  f.SetZoom(kZoomMax);  // no change, nothing told
  EXPECT_EQ(told, 6);
  // A window that takes this one's place keeps both factors.
  Form g(rt, "G", 15360, 11520, RGB(0, 0, 0));
  g.TakeZoomOf(f);
  EXPECT_EQ(g.Zoom(), kZoomMax);
  EXPECT_EQ(g.FittedZoom(), 0.9375);
  EXPECT_TRUE(g.Fitted());
}

TEST(Zoom, PixelsAtOneAreTheSurfacesPixels) {
  const ViewScale one{1};
  for (double t : {0.0, 14.0, 15.0, 29.9, 9115.0, 15360.0, -30.0, -1.0})
    EXPECT_EQ(one.Px(t), TwipsToPixel(t)) << t;
  EXPECT_EQ(one.Px(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(one.Px(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(one.Pen(1), 1);
  EXPECT_EQ(ViewScale{0.5}.Pen(1), 1);  // never thinner than a pixel
  EXPECT_EQ(ViewScale{3}.Pen(2), 6);
}

// A point of the view goes back to the nearest whole twip; a point that
// shows a whole twip at any factor gives that twip back, so a click lands
// where it would at 1.
TEST(Zoom, APointOfTheViewGoesBackToItsTwips) {
  for (double f : {0.5, 0.75, 0.9, 0.9375, 1.0, 1.25, 2.0, 3.0}) {
    SCOPED_TRACE(f);
    const ViewScale s{f};
    for (double px = 0; px < 1100; px += 7.5) {
      const double t = s.Twips(px);
      EXPECT_EQ(t, std::round(t));
      EXPECT_LE(std::abs(t - px * kTwipsPerPixel / f), 0.5);
    }
    // The pixel edges that stand on whole twips give those twips back.
    for (int n = 0; n < 1100; ++n) {
      const double t = n * kTwipsPerPixel / f;
      if (std::abs(t - std::round(t)) < 1e-9) {
        EXPECT_EQ(s.Twips(n), std::round(t)) << n;
      }
    }
  }
  EXPECT_EQ(ViewScale{0}.Twips(10), 0);  // no factor: no division
}

}  // namespace
}  // namespace tessk::form
