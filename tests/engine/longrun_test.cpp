// Long runs through the main paths: a fluid pair that spins mass off, binds,
// is captured and merges; a solid pair that bounces again and again while
// the Orrin Theory spins mass off. Every step is checked for the invariants:
// no NaN, the total gravity of bodies 0, 1 and 2 is conserved, the mass spun
// off is what body 0 holds, and the timer keeps stepping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace tessk::testing {
namespace {

struct LongRun : EngineFixture {
  form::VirtualDriver driver{rt};
  int bounceSteps = 0;
  int bindSteps = 0;

  // The step timer at 1 ms, driven in virtual time; nothing else ticks.
  void StartTimer() {
    if (z.Ti.form() == nullptr) z.Ti.Attach(z, "Ti", -1, nullptr);
    for (form::Timer* t : {&z.Tr, &z.TiA, &z.TiF}) t->SetTimerEnabled(false);
    z.Ti.SetInterval(1);
    z.Ti.SetTimerEnabled(true);
  }

  // One tick, then the invariants.
  void Tick(double totalGrav) {
    z.Text6.SetText("");
    ASSERT_EQ(driver.RunTicks(z.Ti, 1), 1);
    bounceSteps += z.Text6.Text() == "1";
    bindSteps += z.Text6.Text() == "3";
    for (int b = 0; b <= 2; ++b) {
      ASSERT_TRUE(std::isfinite(e.PosX[b]) && std::isfinite(e.PosY[b]) &&
                  std::isfinite(e.MomX[b]) && std::isfinite(e.MomY[b]) &&
                  std::isfinite(e.Spin[b]))
          << "body " << b << " at tick " << e.TickCount;
      ASSERT_GE(e.Grav[b], 0);
    }
    ASSERT_NEAR(e.Grav[0] + e.Grav[1] + e.Grav[2], totalGrav, 1e-9);
    ASSERT_NEAR(e.MassLost, e.Grav[0], 1e-9);
  }
};

TEST_F(LongRun, FluidPairSpinsMassOffAndMergesIntoOneBody) {
  // Unequal pair 450 km apart with fast spins (periods of 120 and 180
  // steps), velocity limit and Orrin Theory on, bouncing off, horizon on.
  Option(1, 1);
  Option(2, 1);
  z.ChBlack.SetValue(1);
  z.TXbind.SetText("75");
  z.TXBrate.SetText("0.15");
  z.TXfricSurf.SetText("0.999");
  z.TXmerge.SetText("1");
  z.TXmix.SetText("1");
  z.TXrad[1].SetText("99");
  z.TXrad[2].SetText("99");
  e.Spin[1] = e.TwoPi / 120;
  e.Spin[2] = e.TwoPi / 180;
  e.SpinSign = 1;
  Place(1, 7455, 4608, 0, 12.85);
  Place(2, 7905, 4608, 0, -10.11);
  e.Grav[1] = 29;
  e.Grav[2] = 36;
  e.PairDistMin = e.PairDistMax = 450;
  StartTimer();

  int mergedAt = 0;
  for (int k = 1; k <= 3000 && !HasFatalFailure(); ++k) {
    Tick(65);
    if (!mergedAt && e.MergeState >= engine::Merge::kMerged) mergedAt = k;
  }
  ASSERT_GT(mergedAt, 0) << "no merger in 3000 steps";
  EXPECT_GT(bindSteps, 0);
  EXPECT_GT(e.MassLost, 0.5);           // spun off at the edge limit
  EXPECT_EQ(e.Gone[1] + e.Gone[2], 1);  // exactly one pair body left
  const int k = e.Gone[1] ? 2 : 1;
  EXPECT_NEAR(e.Grav[k], 65 - e.MassLost, 1e-9);
  EXPECT_EQ(e.Grav[3 - k], 0);
  EXPECT_EQ(z.Check1.Value(), 0);
  // The merged body rests at the midpoint, its edge at C after the spin
  // given back by the merger was cut in the next pass.
  EXPECT_EQ(e.MomX[k], 0);
  EXPECT_EQ(e.PosX[0], e.PosX[k]);
  EXPECT_EQ(z.TXspinT[k].Text(), "1.0000000000000");
  // The horizon gave the survivor the radius of its mass.
  EXPECT_EQ(z.TXrad[k].Text(), form::Format(2.94 * e.Grav[k], "0.00"));
  EXPECT_TRUE(z.Ti.TimerEnabled());
  EXPECT_EQ(e.TickCount, 3000);
}

TEST_F(LongRun, SolidPairBouncesAgainAndAgainWhileSpinningMassOff) {
  // Equal pair at rest 2304 km apart, spinning once every 448 steps; they
  // fall together, bounce off, fall back, and so on.
  Option(1, 1);
  Option(2, 1);
  Option(5, 1);
  z.TXyield.SetText("0.01");
  z.TXbind.SetText("25");
  z.TXBrate.SetText("0.04");
  z.TXmerge.SetText("1");
  z.TXfricSurf.SetText("1");
  z.TXmix.SetText("1");
  z.TXrad[1].SetText("99");
  z.TXrad[2].SetText("99");
  e.Spin[1] = e.Spin[2] = e.TwoPi / 448;
  Place(1, 6528, 4608, 0, 0);
  Place(2, 8832, 4608, 0, 0);
  e.Grav[1] = e.Grav[2] = 33;
  e.PairDistMin = e.PairDistMax = 2304;
  StartTimer();

  for (int k = 1; k <= 5000 && !HasFatalFailure(); ++k) Tick(66);
  EXPECT_GT(bounceSteps, 100);
  EXPECT_EQ(bindSteps, 0);
  EXPECT_EQ(e.MergeState, engine::Merge::kNone);
  EXPECT_EQ(e.Gone[1] + e.Gone[2], 0);
  EXPECT_GT(e.MassLost, 0.5);
  // The symmetric pair stays symmetric about its centre.
  EXPECT_NEAR(e.PosX[1] + e.PosX[2], 6528 + 8832, 1e-6);
  EXPECT_NEAR(e.Grav[1], e.Grav[2], 1e-9);
  // Bodies never leave a bounce at or above C.
  EXPECT_LT(std::stod(z.TXvolight[1].Text()), 1);
  EXPECT_EQ(e.TickCount, 5000);
}

}  // namespace
}  // namespace tessk::testing
