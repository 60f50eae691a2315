// Drawing of the bodies (colour rounding and clamping, white dots under
// delayed gravity) and the event horizon radius.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tessk::testing {
namespace {

using Draw = EngineFixture;

// Each component is clamped to 0..255 before rounding, so 300 becomes 255 and -5 becomes 0.
TEST_F(Draw, ColourComponentsAreRoundedAndClamped) {
  struct Case {
    float r, g, b;
    form::Color expect;
  };
  const Case cases[] = {
      {300, -5, 20, form::RGB(255, 0, 20)},
      {127.5f, 128.5f, 0.4f, form::RGB(128, 128, 0)},  // halves to even
      {255.4f, -0.5f, 254.6f, form::RGB(255, 0, 255)},
  };
  for (const auto& c : cases) {
    StandardPair();
    MinorBodyAlone(5000, 5000, 30, 0);
    SetColor(3, c.r, c.g, c.b);
    z.ClearWindow();
    z.engine.Ti_Timer();
    // The minor body moves its momentum of 30 before it is drawn, so its pixel is at x 5030, not
    // 5000.
    EXPECT_EQ(PixelAtTwips(5030, 5000), c.expect) << c.r << " " << c.g;
  }
}

TEST_F(Draw, DelayedGravityShowsThePairAsWhiteDotsButMinorBodiesInColour) {
  Option(3, 1);
  // Command4's back colour is the colour of the pair's dots, so white here makes the dots
  // checkable.
  z.Command4.SetBackColor(form::RGB(255, 255, 255));
  e.TopBody = 3;
  e.Gone[3] = 0;
  e.Grav[3] = 1;
  SetColor(3, 0, 200, 0);
  Place(3, 5000, 8000, 0, 0);
  z.engine.Ti_Timer();
  EXPECT_EQ(PixelAtTwips(6000, 4500), form::RGB(255, 255, 255));
  EXPECT_EQ(PixelAtTwips(9000, 4500), form::RGB(255, 255, 255));
  EXPECT_EQ(PixelAtTwips(5000, 8000), form::RGB(0, 200, 0));
  EXPECT_EQ(e.DotX[1], 6000);
  EXPECT_EQ(e.DotY[1], 4500);
  EXPECT_EQ(e.DotX[2], 9000);
}

TEST_F(Draw, HorizonGivesHeavyPairBodiesTheSchwarzschildRadius) {
  struct Case {
    double grav;
    const char* radius;
  };
  // Gravities 30 and 2.7 rewrite the radius; 2.6 leaves it at 230, and so does body 2, which is
  // held at 2.6.
  const Case cases[] = {{30, "88.20"}, {2.6, "230"}, {2.7, "7.94"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grav);
    z.TXrad[1].SetText("230");
    e.Grav[1] = c.grav;
    e.Grav[2] = 2.6;
    z.engine.Horizon();
    EXPECT_EQ(z.TXrad[1].Text(), c.radius);
    EXPECT_EQ(z.TXrad[2].Text(), "230");
  }
}

// The fixture's default pair gravity gives 88.20 for both bodies; unticking ChBlack stops the
// rewrite, so the retyped 230 stays.
TEST_F(Draw, HorizonRunsAtTheEndOfEveryStepWhileTicked) {
  z.ChBlack.SetValue(1);
  z.engine.Ti_Timer();
  EXPECT_EQ(z.TXrad[1].Text(), "88.20");
  EXPECT_EQ(z.TXrad[2].Text(), "88.20");
  z.ChBlack.SetValue(0);
  z.TXrad[1].SetText("230");
  z.engine.Ti_Timer();
  EXPECT_EQ(z.TXrad[1].Text(), "230");
}

}  // namespace
}  // namespace tessk::testing
