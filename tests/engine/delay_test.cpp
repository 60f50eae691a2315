// Gravity that travels at a finite velocity: the delay in steps, the
// "Buffering" notice while the trail ring is too short, the pull from the
// delayed origin, the switch-off at velocity 0, and the orbit-line repair.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace tessk::testing {
namespace {

struct Delay : EngineFixture {
  // Pair 300 km apart side by side, both moving down at 20 km per step,
  // pulling each other only a little.
  void Pair300() {
    Option(3, 1);
    z.TXGspeed.SetText("1");
    z.TXrad[1].SetText("100");
    z.TXrad[2].SetText("100");
    e.Grav[1] = e.Grav[2] = 1e-6;
    Place(1, 7000, 1000, 0, 20);
    Place(2, 7300, 1000, 0, 20);
    z.TXbuf.SetText("");
    z.TXbuf.SetVisible(false);
  }
};

TEST_F(Delay, PairThreeHundredKmApartPullsFromSixStepsBack) {
  Pair300();
  for (int step = 1; step <= 7; ++step) {
    z.engine.Ti_Timer();
    SCOPED_TRACE(step);
    EXPECT_EQ(z.TXbuf.Text(), "Buffering");
    EXPECT_TRUE(z.TXbuf.Visible());
  }
  EXPECT_NEAR(e.DelayTicks, 300.0 / 300000 / 0.00015, 1e-6);  // 6.67 steps
  EXPECT_EQ(z.TXitd.Text(), "6");
  EXPECT_EQ(z.TXdelay.Text(), "0.001000");

  const double momX2 = e.MomX[2], momY2 = e.MomY[2];
  z.engine
      .Ti_Timer();  // step 8: row 8 - 6 = 2, the pair at the start of step 2
  EXPECT_FALSE(z.TXbuf.Visible());
  EXPECT_EQ(e.GravOriginX[1], 7000);
  EXPECT_EQ(e.GravOriginY[1], e.TrailY[2][1]);
  EXPECT_NEAR(e.GravOriginY[1], 1020, 1e-6);
  // Body 2 (moved 8 times) is pulled up-left towards where body 1 was.
  const double ddx = e.GravOriginX[1] - e.PosX[2];
  const double ddy = e.GravOriginY[1] - e.PosY[2];
  EXPECT_NEAR(ddx, -300, 1e-6);
  EXPECT_NEAR(ddy, -140, 1e-6);
  const double ddist = std::sqrt(ddx * ddx + ddy * ddy);
  const double g = 2801 * 1e-6 / (ddist * ddist);
  EXPECT_NEAR(e.MomX[2] - momX2, g * ddx / ddist, 1e-21);
  EXPECT_NEAR(e.MomY[2] - momY2, g * ddy / ddist, 1e-14);  // 20 + tiny
  // The delayed origin leaves a trail in the body's colour; the bodies show
  // as white dots where they are now.
  EXPECT_EQ(PixelAtTwips(e.GravOriginX[1], e.GravOriginY[1]),
            form::RGB(255, 0, 0));
  EXPECT_EQ(PixelAtTwips(e.PosX[2], e.PosY[2]), z.Command4.BackColor());
  EXPECT_EQ(e.DotX[2], std::floor(e.PosX[2]));
}

TEST_F(Delay, WhiteDotsLiveForOneStep) {
  Pair300();
  z.Command4.SetBackColor(form::RGB(255, 255, 255));
  z.engine.Ti_Timer();
  const double x = e.DotX[1], y = e.DotY[1];
  EXPECT_EQ(PixelAtTwips(x, y), form::RGB(255, 255, 255));
  z.engine.Ti_Timer();  // blanked first, then drawn 20 km further down
  EXPECT_EQ(PixelAtTwips(x, y), form::RGB(0, 0, 0));
  EXPECT_EQ(PixelAtTwips(e.DotX[1], e.DotY[1]), form::RGB(255, 255, 255));
}

TEST_F(Delay, BufferingReturnsAfterTheRingWraps) {
  Pair300();
  e.TickCount = 9999;
  z.engine.Ti_Timer();
  EXPECT_EQ(e.TickCount, 0);
  EXPECT_EQ(z.TXbuf.Text(), "Buffering");
  EXPECT_TRUE(z.TXbuf.Visible());
}

TEST_F(Delay, ZeroVelocityOfGravitySwitchesTheOptionOff) {
  Option(3, 1);
  z.TXGspeed.SetText("0");
  z.TXdelay.SetText("");
  z.engine.Ti_Timer();
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Gravity Delay switched off");
  EXPECT_EQ(z.TXdelay.Text(), "0.0");  // instantaneous gravity at once
  EXPECT_NEAR(e.MomX[2], -2801.0 * 30 / 9e6, 1e-12);
  z.engine.Ti_Timer();
  EXPECT_EQ(platform.boxes.size(), 1u);
}

// A person typing a new velocity: the step goes on with the velocity the
// box had before, whatever stands in it meanwhile (empty, 0, a first digit),
// until the person presses Enter or leaves it.
TEST_F(Delay, TheStepReadsTheVelocityFromBeforeThePersonTypes) {
  Pair300();
  z.TXGspeed.SetText("2");
  // The panel a person types the velocity in. Each step hides it again
  // while ChDist is unticked (and a hidden box takes no typing): shown
  // before each key.
  z.FrameGD.SetVisible(true);
  z.TXGspeed.SetFocus();
  const double delayAt2 = 300.0 / (2 * 300000) / 0.00015;
  for (const char* typed : {"", "0", "1", "12"}) {
    SCOPED_TRACE(typed);
    z.FrameGD.SetVisible(true);
    z.TXGspeed.UserSetText(typed);
    z.engine.Ti_Timer();
    EXPECT_NEAR(e.DelayTicks, delayAt2, 1e-6);
  }
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 1);
  z.TXGspeed.UserCommit();  // Enter: 12 C from now on
  z.engine.Ti_Timer();
  EXPECT_NEAR(e.DelayTicks, delayAt2 / 6, 1e-6);
  z.FrameGD.SetVisible(true);
  z.TXGspeed.UserSetText("0");
  z.TXSpinTransfer.SetFocus();  // leaving with 0 switches the option off
  z.engine.Ti_Timer();
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 0);
  EXPECT_EQ(platform.boxes.size(), 1u);
}

TEST_F(Delay, MinorSourceBodyPullsInstantaneously) {
  // Body 3 has no trail: its pull on body 2 is the same with or without the
  // delay option.
  double momY[2];
  for (int delayed : {0, 1}) {
    StandardPair();
    Option(3, delayed);
    z.TXw[engine::kPullersField].SetText("3");
    e.PairStage = 1;
    e.Gone[1] = 1;
    e.TopBody = 3;
    e.Gone[3] = 0;
    e.Grav[3] = 50;
    Place(3, 9000, 6500, 0, 0);
    e.TickCount = 500;
    z.engine.Ti_Timer();
    momY[delayed] = e.MomY[2];
  }
  EXPECT_NEAR(momY[0], 2801.0 * 50 / 4e6, 1e-12);
  EXPECT_EQ(momY[1], momY[0]);
}

TEST_F(Delay, OriginOnThePulledBodyAddsNothing) {
  // Body 2 runs 20 km behind body 1 on the same line; the delay is 0 whole
  // steps, so body 2 is pulled from the row of this step, where body 1 was
  // before it moved: exactly where body 2 is now. Body 2 is too light to
  // change body 1's course, so the two stay in step.
  Option(3, 1);
  z.TXrad[1].SetText("5");
  z.TXrad[2].SetText("5");
  e.Grav[1] = 1e-3;
  e.Grav[2] = 1e-300;
  e.TickCount = 100;  // the ring reaches back far enough
  Place(1, 7000, 1000, 0, 20);
  Place(2, 7000, 980, 0, 20);
  Steps(5);
  EXPECT_EQ(e.MomX[2], 0);
  EXPECT_EQ(e.MomY[2], 20);
  EXPECT_EQ(e.PosY[2], 1080);
  EXPECT_FALSE(z.TXbuf.Visible());
}

TEST_F(Delay, RepairRedrawsTheRecordedOrbitLines) {
  Place(1, 4000, 1000, 6, 3);
  Place(2, 12000, 8000, -6, -3);
  e.Grav[1] = e.Grav[2] = 1e-6;
  Steps(500);
  z.ClearWindow();
  z.CDrepair.Click();
  int red = 0, blue = 0;
  for (int row = 1; row <= 500; ++row) {
    red += PixelAtTwips(e.TrailX[row][1], e.TrailY[row][1]) ==
           form::RGB(255, 0, 0);
    blue += PixelAtTwips(e.TrailX[row][2], e.TrailY[row][2]) ==
            form::RGB(0, 0, 255);
  }
  EXPECT_EQ(red, 500);
  EXPECT_EQ(blue, 500);
  // Unwritten rows lie at (0, 0): body 2 is drawn last.
  EXPECT_EQ(z.Screen().PixelAt(0, 0), form::RGB(0, 0, 255));
}

}  // namespace
}  // namespace tessk::testing
