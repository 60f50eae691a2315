// "Clear", "Reset", "Horizon", the body on/off box and the main window's "X".
#include <gtest/gtest.h>

#include <string>

#include "ui/ui_fixture.h"

namespace tessk {
namespace {

using form::RGB;
using testing::AllPixels;
using testing::kBlack;
using testing::kWhite;
using testing::ZenitTest;

using DisplayTest = ZenitTest;

// A colour the window itself does not draw here, so finding it proves a pixel was left untouched.
constexpr form::Color kDot = RGB(95, 47, 23);

TEST_F(DisplayTest, ClearBlanksTheWindowAndPutsTheWaveformPictureBack) {
  z.Screen().Line(3000, 1000, 9000, 7000, kDot);
  z.Screen().PSet(12000, 8000, kDot);
  z.PicLigo.SetLeft(4000);
  // Command4 is "Clear": every pixel turns black and PicLigo goes back to its design place even
  // after being moved.
  z.Command4.UserClick();
  EXPECT_TRUE(AllPixels(z.Screen(), kBlack));
  EXPECT_EQ(z.PicLigo.Left(), 12240);
  EXPECT_EQ(z.PicLigo.Top(), 7680);
  // Drawing goes on afterwards.
  z.Screen().PSet(5000, 5000, kDot);
  EXPECT_EQ(z.Screen().Point(5000, 5000), kDot);
}

TEST_F(DisplayTest, ResetWipesTheGraphAndRestartsAtItsLeftEdge) {
  // The cursor starts mid-graph so the reset to 0 shows.
  z.wave.GraphX = 4321;
  z.Graph().Line(100, 100, 5000, 1500, RGB(255, 0, 0));
  // Ticking the option draws a marker line, which the reset must wipe as well.
  z.Cosmos[engine::kSpinTheory].SetValue(1);  // a marker line too
  z.CDpaper.UserClick();
  EXPECT_EQ(z.wave.GraphX, 0);
  EXPECT_TRUE(AllPixels(z.Graph(), kWhite));
  // The next marker lands at the left edge.
  z.Cosmos[engine::kSpinTheory].SetValue(0);
  EXPECT_EQ(z.Graph().PixelAt(0, 10), RGB(63, 191, 127));
  // The orbit display is not touched.
  z.Screen().PSet(6000, 6000, kDot);
  z.CDpaper.UserClick();
  EXPECT_EQ(z.Screen().Point(6000, 6000), kDot);
}

TEST_F(DisplayTest, HorizonSwitchesBetweenBodiesAndOrbitLines) {
  struct Case {
    int value;
    float mode;
    const char* caption;
    const char* tip;
    bool clears;
  };
  // Value 0 gives orbit-lines mode 7 and clears the screen; any other value, greyed 2 included,
  // gives mode 8 and keeps the dot, repainted before each case.
  const Case cases[] = {
      {1, 8, ":-8", "Bodies with radius", false},
      {0, 7, ":-o", "Orbit line only, no body", true},
      {2, 8, ":-8", "Bodies with radius", false},  // greyed is "not 0"
      {0, 7, ":-o", "Orbit line only, no body", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    z.Screen().PSet(6000, 6000, kDot);
    z.Chboo.SetValue(c.value);
    EXPECT_EQ(z.eng.OrbitMode, c.mode);
    EXPECT_EQ(z.La[3].Caption(), c.caption);
    EXPECT_EQ(z.La[3].ToolTip(), c.tip);
    EXPECT_EQ(z.Screen().Point(6000, 6000), c.clears ? kBlack : kDot);
  }
}

TEST_F(DisplayTest, ObjectBoxSwitchesTheSelectedBodyOffAndOn) {
  // TXTOden names the body that ticking Chon marks as Gone.
  z.TXTOden.SetText("5");
  z.Chon.SetValue(1);
  EXPECT_EQ(z.eng.Gone[5], 1);
  EXPECT_EQ(z.Chon.Caption(), "Object OFF");
  EXPECT_EQ(z.Chon.ForeColor(), RGB(191, 96, 0));

  z.Chon.SetValue(0);
  EXPECT_EQ(z.eng.Gone[5], 0);
  EXPECT_EQ(z.Chon.Caption(), "Object ON");
  EXPECT_EQ(z.Chon.ForeColor(), RGB(128, 255, 191));

  // Greyed: nothing happens.
  z.eng.Gone[5] = 1;
  z.Chon.SetValue(2);
  EXPECT_EQ(z.eng.Gone[5], 1);
  EXPECT_EQ(z.Chon.Caption(), "Object ON");
  EXPECT_EQ(z.Chon.ForeColor(), RGB(128, 255, 191));
}

TEST_F(DisplayTest, ObjectBoxBodyNumberIsRoundedAndKeptInTheTable) {
  struct Case {
    const char* text;
    int body;
  };
  // 2.5 rounds to 2 and 3.5 to 4, halves going to the even number; 5000 is held at 999; -4 and a
  // non-number give 0.
  const Case cases[] = {{"2.5", 2},    {"3.5", 4}, {"999", 999},
                        {"5000", 999}, {"-4", 0},  {"x", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Unticking first makes each case's tick a change; Gone is then cleared so only the chosen
    // body can read 1.
    z.Chon.SetValue(0);
    z.eng.Gone.fill(0);
    z.TXTOden.SetText(c.text);
    z.Chon.SetValue(1);
    for (int b = 0; b < kBodies; ++b)
      ASSERT_EQ(z.eng.Gone[b], b == c.body ? 1 : 0) << b;
  }
}

TEST_F(DisplayTest, XWithoutAProgramOnlyUnloadsTheWindow) {
  // Command1 is the "X"; with no program around it, the platform records no quit.
  z.Command1.UserClick();
  EXPECT_TRUE(z.Unloaded());
  EXPECT_FALSE(z.Visible());
  EXPECT_EQ(platform.quits, 0);
}

}  // namespace
}  // namespace tessk
