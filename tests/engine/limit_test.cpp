// The velocity limit (relativistic composition of the old and the added
// speed), its verification message, the read-out labels, and the Orrin
// Theory: spin gained from lost velocity, spin and mass lost at the edge
// limit.
#include <gtest/gtest.h>

#include <cmath>

#include "support/engine_fixture.h"

namespace tessk::testing {
namespace {

// The engine alone, over standalone controls: no window, no handlers of
// other controls, the wave-form part's calls recorded instead of run.
using EngineFixture = support::EngineFixtureT<support::EngineRig>;
using support::KmPerStep;
using support::kVelScale;

struct Limit : EngineFixture {
  // Body 1 moving right at 0.5 C (22.5 km per step); body 2 on the same line
  // pulls it by `pull` km per step (exponent 0: the pull does not depend on
  // the distance). Body 1 itself barely pulls.
  void Line(double body2X, double pull) {
    z.TXg[engine::kExponent].SetText("0");
    e.Grav[1] = 1e-9;
    e.Grav[2] = pull / 2801;
    Place(1, 7000, 4500, KmPerStep(0.5), 0);
    Place(2, body2X, 4500, 0, 0);
    Option(1, 1);
  }
};

TEST_F(Limit, HalfCPlusHalfCBecomesPointEightC) {
  Line(11000, KmPerStep(0.5));
  z.engine.Ti_Timer();
  EXPECT_NEAR(e.EinsteinV, 0.8, 1e-12);
  EXPECT_NEAR(e.MomX[1], KmPerStep(0.8), 1e-9);  // ratio 1 / 1.25
  EXPECT_STREQ(z.engine.LastReport().limitSigns[1], ">0");
  EXPECT_TRUE(z.engine.LastReport().boxes.empty());
}

TEST_F(Limit, VerifyMessageForAnAcceleratingBody) {
  Line(11000, KmPerStep(0.5));
  z.LVLV.SetValue(1);
  z.engine.Ti_Timer();
  const StepReport& r = z.engine.LastReport();
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].title, "Verify Einstein:");
  EXPECT_EQ(r.boxes[0].text,
            "Use these VELOCITIES to verify limit on VELOCITY as body #1 \r"
            "approaches the velocity of light. (Expressed as a proportion of "
            "C)\r\r"
            "0.50000000000000=old VELOCITY before movement\r"
            "0.50000000000000=amount of VELOCITY that has been added\r"
            "1.00000000000000=new total VELOCITY added as Newton\r"
            "0.80000000000000=new VELOCITY for Einstein\r");
  EXPECT_EQ(e.VerifyText[3], "0.80000000000000");
  EXPECT_TRUE(r.verified);  // the window unticks LVLV after the box
}

TEST_F(Limit, VerifyMessageForADeceleratingBodyKeepsTheMomentum) {
  Line(3000, KmPerStep(0.25));  // body 2 behind body 1: pulls it back
  z.LVLV.SetValue(1);
  z.engine.Ti_Timer();
  const StepReport& r = z.engine.LastReport();
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].text,
            "Body 1 is decelerating, therefore no velocity limit adjustment.\r"
            "(See directly below)");
  EXPECT_EQ(r.boxes[0].title, "Verify Einstein:");
  EXPECT_NEAR(e.MomX[1], KmPerStep(0.25), 1e-9);  // not scaled
  EXPECT_STREQ(r.limitSigns[1], "<0");
  EXPECT_TRUE(r.verified);
}

TEST_F(Limit, LabelTellsWhetherTheStepAccelerated) {
  struct Case {
    const char* name;
    double mom;  // body 1 moving right, alone
    const char* caption;
  };
  const Case cases[] = {{"steady", 10, "~"}, {"at rest", 0, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandardPair();
    Option(1, 1);
    e.PairStage = 1;
    e.Gone[2] = 1;
    Place(1, 7000, 4500, c.mom, 0);
    z.engine.Ti_Timer();
    EXPECT_STREQ(z.engine.LastReport().limitSigns[1], c.caption);
    EXPECT_EQ(e.MomX[1], c.mom);
  }
}

TEST_F(Limit, MinorBodiesKeepTheirMomentum) {
  MinorBodyAlone(5000, 5000, KmPerStep(3), 0);  // three times C, no pull
  Option(1, 1);
  Option(2, 1);
  z.engine.Ti_Timer();
  EXPECT_EQ(e.MomX[3], KmPerStep(3));
}

TEST_F(Limit, LostVelocityBecomesSpinOnlyWithTheLimitTicked) {
  struct Case {
    int limit;  // Cosmos(1)
    double spin;
  };
  // lost = 45 - 36 km per step; spin = (lost * 2 * 15 / 1000)^0.5 / (2 pi r).
  const double lost = KmPerStep(1.0) - KmPerStep(0.8);
  const Case cases[] = {
      {1, std::sqrt(lost * 2 * 15 / 1000) / (6.28318530717958 * 230)}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    StandardPair();
    Line(11000, KmPerStep(0.5));
    Option(1, c.limit);
    Option(2, 1);
    z.engine.Ti_Timer();
    EXPECT_NEAR(e.Spin[1], c.spin, 1e-12);
    EXPECT_EQ(e.LostEnergy, 0);
  }
}

TEST_F(Limit, WhileFusedTheLostVelocityIsKeptAsEnergy) {
  // Touching fluids bind (FuseFlag 6) while body 1 runs at 0.9 C.
  Option(1, 1);
  Option(2, 1);
  e.Spin[1] = 0.001;
  Place(1, 7000, 4500, KmPerStep(0.9), 0);
  Place(2, 7400, 4500, 0, 0);
  z.engine.Ti_Timer();
  EXPECT_EQ(e.FuseFlag, 6.0f);
  EXPECT_GT(e.LostEnergy, 0);
  EXPECT_EQ(e.Spin[1], 0);  // binding stopped the spin; none was gained
}

TEST(DecayBod, ExcessOverCTakesMassToBodyZero) {
  struct Case {
    const char* name;
    double vC, sC;
    bool orrin;
    float fuse;
    double grav;
    double result, gravAfter, grav0After;
  };
  const Case cases[] = {
      {"edge 1.3 C at gravity 30", 0.5, 0.8, true, 0, 30, 0.3, 29.7, 0.3},
      {"fused: no mass lost", 0.5, 0.8, true, 6, 30, 0.3, 30, 0},
      {"theory off: no mass lost", 0.5, 0.8, false, 0, 30, 0.3, 30, 0},
      {"no gravity left", 0.5, 0.8, true, 0, 0, 0.3, 0, 0},
      // Excess 59: loss 59 / 30 * 2 is more than the body has.
      {"never below 0", 30, 30, true, 0, 2, 59, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form::HeadlessPlatform p;
    form::Runtime rt(p);
    support::EngineRig z(rt);
    z.Cosmos[engine::kSpinTheory].SetValue(c.orrin ? 1 : 0);
    z.eng.FuseFlag = c.fuse;
    z.eng.Grav[1] = c.grav;
    EXPECT_NEAR(z.engine.DecayBod(1, c.vC, c.sC), c.result, 1e-12);
    EXPECT_NEAR(z.eng.Grav[1], c.gravAfter, 1e-12);
    EXPECT_NEAR(z.eng.Grav[0], c.grav0After, 1e-12);
    EXPECT_NEAR(z.eng.MassLost, c.grav0After, 1e-12);
    EXPECT_DOUBLE_EQ(z.eng.Grav[0] + z.eng.Grav[1], c.grav);
  }
}

TEST_F(Limit, SpinDecayCutsTheEdgeSpeedToExactlyC) {
  // Body 1 at 0.5 C spinning at a surface speed of 0.8 C: edge 1.3 C.
  Option(2, 1);
  Place(1, 7000, 4500, KmPerStep(0.5), 0);
  e.Spin[1] = -0.8 * 300000 / (e.TwoPi * 230 * kVelScale);
  z.engine.Ti_Timer();
  EXPECT_NEAR(e.Grav[1], 29.7, 1e-9);
  EXPECT_NEAR(e.Grav[0], 0.3, 1e-9);
  EXPECT_NEAR(e.MassLost, 0.3, 1e-9);
  EXPECT_NEAR(e.Spin[1], -0.5 * 300000 / (e.TwoPi * 230 * kVelScale), 1e-15);
  // The edge read-outs after the decay; mass and spin as they were before.
  const auto& out = z.engine.LastReport().readouts[1];
  ASSERT_TRUE(out);
  EXPECT_NEAR(out->edge, 1, 1e-14);
  EXPECT_NEAR(out->surface, 0.5, 1e-14);
  EXPECT_EQ(out->mass, 30);
  EXPECT_NEAR(out->spin, -0.8 * 300000 / (e.TwoPi * 230 * kVelScale), 1e-15);
  EXPECT_TRUE(z.engine.LastReport().Has(StepEvent::kEdgeAtC, 1));
}

}  // namespace
}  // namespace tessk::testing
