// The step as a whole: the pair check at its start, the order of movement
// and momentum update, the pair's read-outs, the dark cloud, who pulls whom,
// the trail ring cursor and the wiring of the timer and buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace tessk::testing {
namespace {

using Step = EngineFixture;

TEST_F(Step, PairCheckSwitchesOffABodyWithoutRadiusOrGravityOnce) {
  struct Case {
    const char* name;
    const char* rad1;
    const char* rad2;
    double grav1, grav2;
    float stage;  // PairStage before the step
    int gone1, gone2;
    bool moving1, moving2;  // momentum kept
  };
  const Case cases[] = {
      {"radius 1 zero", "0", "230", 30, 30, 0, 1, 0, false, false},
      {"radius 2 zero", "230", "0", 30, 30, 0, 0, 1, false, false},
      {"gravity 1 zero", "230", "230", 0, 30, 0, 1, 0, false, false},
      {"gravity 2 zero", "230", "230", 30, 0, 0, 0, 1, false, false},
      {"all set", "230", "230", 30, 30, 0, 0, 0, true, true},
      {"checked already", "0", "230", 30, 30, 1, 0, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandardPair();
    z.TXrad[1].SetText(c.rad1);
    z.TXrad[2].SetText(c.rad2);
    e.Grav[1] = c.grav1;
    e.Grav[2] = c.grav2;
    e.PairStage = c.stage;
    e.Gone[1] = e.Gone[2] = 0;
    Place(1, 6000, 4500, 0, 3);
    Place(2, 9000, 4500, 0, 3);
    z.Check1.SetValue(1);
    z.engine.Ti_Timer();
    EXPECT_EQ(e.Gone[1], c.gone1);
    EXPECT_EQ(e.Gone[2], c.gone2);
    const bool switched = c.gone1 || c.gone2;
    // 1 from the check; the merger report of the same step may move it on.
    if (switched) {
      EXPECT_GE(e.PairStage, 1.0f);
    } else {
      EXPECT_EQ(e.PairStage, c.stage);
    }
    EXPECT_EQ(z.Check1.Value(), switched ? 0 : 1);
    if (c.gone1) {
      EXPECT_EQ(e.Grav[1], 0);
    }
    // The partner of a switched-off body stands still and stays put.
    if (c.gone1) {
      EXPECT_EQ(e.MomY[2], 0);
    }
    if (c.gone1) {
      EXPECT_EQ(e.PosY[2], 4500);
    }
    if (c.gone2) {
      EXPECT_EQ(e.MomY[1], 0);
    }
    if (c.moving1) {
      EXPECT_NEAR(e.MomY[1], 3, 1e-9);
    }
    if (c.moving2) {
      EXPECT_NEAR(e.MomY[2], 3, 1e-9);
    }
  }
}

// Positions move with the old momentum, forces are taken at the new
// positions, the momentum takes the new force (time step 1). GConst is
// 2801.4 rounded, 2801.
TEST_F(Step, SemiImplicitEulerWithRoundedGravityConstant) {
  struct Case {
    const char* gexp;
    double pull;  // km per step^2 on body 2 at 3000 km
  };
  const Case cases[] = {{"2", 2801.0 * 30 / 9e6},
                        {"1", 2801.0 * 30 / 3000},
                        {"1.5", 2801.0 * 30 / std::pow(3000, 1.5)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gexp);
    StandardPair();
    z.TXg[engine::kExponent].SetText(c.gexp);
    z.engine.Ti_Timer();
    EXPECT_EQ(e.GConst, 2801);
    EXPECT_EQ(e.GExp, std::stod(c.gexp));
    EXPECT_EQ(e.PosX[2], 9000);  // moved with the old momentum 0
    EXPECT_NEAR(e.MomX[2], -c.pull, 1e-12 * c.pull);
    EXPECT_NEAR(e.MomX[1], c.pull, 1e-12 * c.pull);
    EXPECT_NEAR(e.MomY[2], 0, 1e-12 * c.pull);  // the sign step: dy = 0
    z.engine.Ti_Timer();
    EXPECT_NEAR(e.PosX[2], 9000 - c.pull, 1e-9);
  }
}

TEST_F(Step, GravityPointsFromBodyToSourceInEveryQuadrant) {
  // Body 2 around body 1 at 3000 km: its momentum change points back to 1.
  const double d = 3000 / std::sqrt(2.0);
  const double q[][2] = {{d, d}, {-d, d}, {-d, -d}, {d, -d}, {0, 3000}};
  for (const auto& o : q) {
    StandardPair();
    Place(1, 7000, 4700, 0, 0);
    Place(2, 7000 + o[0], 4700 + o[1], 0, 0);
    e.Grav[1] = 1e-6;  // body 1 barely moves the other way
    z.engine.Ti_Timer();
    const double pull = 2801.0 * 30 / 9e6;
    EXPECT_NEAR(e.MomX[1], pull * o[0] / 3000, 1e-9) << o[0] << "," << o[1];
    EXPECT_NEAR(e.MomY[1], pull * o[1] / 3000, 1e-9) << o[0] << "," << o[1];
  }
}

TEST_F(Step, PairReadoutsShowSpeedMassAndSpinInTheirFormats) {
  Place(1, 6000, 4500, 45, 0);   // C
  Place(2, 9000, 4500, 27, 36);  // 45 km per step at an angle: C
  e.Spin[1] = 0.001;
  e.Grav[2] = 1.7254;
  z.engine.Ti_Timer();
  EXPECT_EQ(z.TXvolight[1].Text(), "1.00000000000000");
  EXPECT_EQ(z.TXvolight[2].Text(), "1.00000000000000");
  EXPECT_EQ(z.TXmass[1].Text(), "30.000");
  EXPECT_EQ(z.TXmass[1].ToolTip(), "30");
  EXPECT_EQ(z.TXmass[2].Text(), "01.725");
  EXPECT_EQ(z.TXmass[2].ToolTip(), "1.7254");
  EXPECT_EQ(z.TXspin[1].Text(), "0.00100000000000");
  EXPECT_EQ(z.TXspin[2].Text(), "0.00000000000000");
  // Surface speed 2 pi * 0.001 * 230 km per step, as a proportion of C.
  EXPECT_EQ(z.TXspinC[1].Text(), "0.0321140582367");
  EXPECT_EQ(z.TXspinT[1].Text(), "1.0321140582367");
  EXPECT_EQ(z.TXspinC[2].Text(), "0.0000000000000");
  EXPECT_EQ(z.TXspinT[2].Text(), "1.0000000000000");
}

TEST_F(Step, DistanceBookkeepingKeepsTheExtremes) {
  e.PairDistMin = 3000;
  e.PairDistMax = 3000;
  Place(2, 9000, 4500, 200.5, 0);
  z.engine.Ti_Timer();
  EXPECT_EQ(e.PairDist, 3200.5);
  EXPECT_EQ(z.TXmax.Text(), "3200");
  EXPECT_EQ(z.TXmax.ToolTip(), "3200.5 km");
  EXPECT_EQ(z.TXmin.Text(), "3000");
  Place(2, 6500, 4500, 0, 0);
  Place(1, 6000, 4500, 0, 0);
  z.engine.Ti_Timer();
  EXPECT_EQ(z.TXmin.Text(), "0500");
  EXPECT_EQ(z.TXmin.ToolTip(), "500 km");
  EXPECT_EQ(e.PairDistMax, 3200.5);
}

TEST_F(Step, DarkCloudBrakesBeforeTheMove) {
  MinorBodyAlone(5000, 5000, 10, -20);
  Option(4, 1);
  z.TXdark.SetText("0.1");
  z.engine.Ti_Timer();
  EXPECT_EQ(e.DarkFric, 0.1);
  EXPECT_DOUBLE_EQ(e.MomX[3], 9);
  EXPECT_DOUBLE_EQ(e.MomY[3], -18);
  EXPECT_DOUBLE_EQ(e.PosX[3], 5009);
  EXPECT_DOUBLE_EQ(e.PosY[3], 4982);
}

TEST_F(Step, BodyZeroIsNeverMovedAndGoneBodiesAreNotMovedOrDrawn) {
  e.Gone[0] = 0;
  e.Grav[0] = 30;
  e.MomX[0] = 5;
  e.TopBody = 3;
  e.Gone[3] = 1;
  e.Grav[3] = 30;
  SetColor(3, 0, 255, 0);
  Place(3, 7500, 6000, 7, 7);
  z.engine.Ti_Timer();
  EXPECT_EQ(e.PosX[0], 7500);
  EXPECT_EQ(e.MomX[0], 5);
  EXPECT_EQ(e.PosX[3], 7500);
  EXPECT_EQ(e.MomX[3], 7);
  EXPECT_EQ(PixelAtTwips(7500, 6000), form::RGB(0, 0, 0));
  // The present bodies are drawn where they are after the move.
  EXPECT_EQ(PixelAtTwips(6000, 4500), form::RGB(255, 0, 0));
  EXPECT_EQ(PixelAtTwips(9000, 4500), form::RGB(0, 0, 255));
}

TEST_F(Step, OnlyBodiesUpToThePlanetoidFactorPull) {
  // Body 3, heavy, 1000 km below body 2: it feels the pair; it pulls body 2
  // only when "Planetoid Factor" reaches 3.
  for (const char* factor : {"2", "3"}) {
    SCOPED_TRACE(factor);
    StandardPair();
    e.TopBody = 3;
    e.Gone[3] = 0;
    e.Grav[3] = 300;
    Place(3, 9000, 5500, 0, 0);
    z.TXw[engine::kPullersField].SetText(factor);
    z.engine.Ti_Timer();
    EXPECT_LT(e.MomY[3], 0);  // pulled up towards body 2
    const double expect = factor[0] == '2' ? 0.0 : 2801.0 * 300 / 1e6;
    EXPECT_NEAR(e.MomY[2], expect, 1e-9);
  }
}

TEST_F(Step, CoincidentBodiesAddNothingToEachOther) {
  MinorBodyAlone(5000, 5000, 0, 0);
  e.TopBody = 4;
  e.Gone[4] = 0;
  e.Grav[4] = 5;
  Place(4, 5000, 5000, 0, 0);
  z.TXw[engine::kPullersField].SetText("4");
  z.engine.Ti_Timer();
  for (int b : {3, 4}) {
    EXPECT_EQ(e.MomX[b], 0);
    EXPECT_EQ(e.MomY[b], 0);
    EXPECT_EQ(e.Gone[b], 0);  // no impact at distance 0 either
  }
}

TEST_F(Step, TickCountWrapsAfter10000StepsWithTheBufferNotice) {
  MinorBodyAlone(5000, 5000, 0, 0);
  z.TXbuf.SetText("");
  z.TXbuf.SetVisible(false);
  Steps(9999);
  EXPECT_EQ(e.TickCount, 9999);
  EXPECT_EQ(e.TickWraps, 0);
  z.engine.Ti_Timer();
  EXPECT_EQ(e.TickCount, 0);
  EXPECT_EQ(e.TickWraps, 1);
  EXPECT_EQ(z.TXbuf.Text(), "Gravity Velocity Buffer");
  EXPECT_TRUE(z.TXbuf.Visible());
  Steps(120);
  EXPECT_TRUE(z.TXbuf.Visible());  // shown for the first 120 steps
  z.engine.Ti_Timer();
  EXPECT_EQ(e.TickCount, 121);
  EXPECT_FALSE(z.TXbuf.Visible());
}

TEST_F(Step, TrailRowHoldsThePairAtTheStartOfThatStep) {
  Place(1, 6000, 4500, 3, 0);
  z.engine.Ti_Timer();  // row 1: before the first move
  z.engine.Ti_Timer();  // row 2
  EXPECT_EQ(e.TrailX[1][1], 6000);
  EXPECT_EQ(e.TrailX[2][1], 6003);
  EXPECT_EQ(e.TrailY[2][2], 4500);
  EXPECT_EQ(e.TrailG[2][2], 30);
}

TEST_F(Step, TimerAndButtonsAreWired) {
  ASSERT_TRUE(z.Ti.Tick);
  z.Ti.Tick();
  EXPECT_EQ(e.TickCount, 1);
  ASSERT_TRUE(z.CDrepair.Click);
  // Check1 and CHspinner only hold a value; their clicks change nothing.
  z.Check1.SetValue(0);
  z.CHspinner.SetValue(1);
  EXPECT_EQ(z.Check1.Value(), 0);
  EXPECT_EQ(z.CHspinner.Value(), 1);
}

}  // namespace
}  // namespace tessk::testing
