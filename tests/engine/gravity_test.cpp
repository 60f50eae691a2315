// Contact of the pair (bounce or bind as fluids), the capture of the pair
// into one body and the completion of the merger.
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

using Contact = EngineFixture;

TEST_F(Contact, BounceOrBindDependsOnTheBounceOptionAndTheSpinYield) {
  struct Case {
    const char* name;
    int bounce;  // Cosmos(5): 0, 1 or 2 (greyed)
    const char* yield;
    double spin1, spin2;
    bool binds;
  };
  const Case cases[] = {
      {"solids bounce", 1, "0", 0.01, 0, false},
      {"greyed box bounces too", 2, "0", 0.01, 0, false},
      {"fluids bind", 0, "0", 0.01, 0, true},
      {"yield above the spins binds", 1, "0.05", 0.01, -0.02, true},
      {"yield equal to the spins bounces", 1, "0.03", 0.01, -0.02, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandardPair();
    z.Text6.SetText("");
    Option(5, c.bounce);
    z.TXyield.SetText(c.yield);
    e.Spin[1] = c.spin1;
    e.Spin[2] = c.spin2;
    Place(1, 7000, 4500, 0, 0);
    Place(2, 7400, 4500, 0, 0);  // 400 km apart, radii 230 + 230
    z.engine.Ti_Timer();
    EXPECT_EQ(z.Text6.Text(), c.binds ? "3" : "1");
    EXPECT_EQ(e.FuseFlag, c.binds ? engine::kFused : 0.0f);
    if (c.binds) {
      EXPECT_EQ(e.Spin[1], 0);
      EXPECT_EQ(e.Spin[2], 0);
      EXPECT_EQ(e.BindRate, 0.08);
      // Pushed apart by (400/460)^2 * 0.08 * 30 * 0.99 in pass 2, then
      // reflected by the overlap at 0.99 of that speed: towards each other.
      const double push = std::pow(400.0 / 460, 2) * 0.08 * 30 * 0.99;
      EXPECT_NEAR(e.MomX[1], 0.99 * push, 1e-12);
      EXPECT_NEAR(e.MomX[2], -0.99 * push, 1e-12);
    } else {
      // No force in pass 2; the bodies at rest stay at rest.
      EXPECT_EQ(e.MomX[1], 0);
      EXPECT_EQ(e.MomX[2], 0);
      EXPECT_EQ(e.BindRate, 0);
    }
    EXPECT_FALSE(std::isnan(e.MomY[1]));
  }
}

TEST_F(Contact, BoundPairAtExactContactDistanceIsStoppedByTheBounceCompletion) {
  // Cores exactly 460 km apart: they bind (dist <= rr) but do not overlap
  // (dist >= contact distance), and the completion still runs.
  Place(1, 7000, 4500, 0, 0);
  Place(2, 7460, 4500, 0, 0);
  e.MomY[1] = 2;
  e.MomY[2] = -2;
  Place(1, 7000, 4498, 0, 2);
  Place(2, 7460, 4502, 0, -2);
  z.engine.Ti_Timer();
  EXPECT_EQ(e.FuseFlag, engine::kFused);
  for (int b : {1, 2}) {
    EXPECT_EQ(e.MomX[b], 0);
    EXPECT_EQ(e.MomY[b], 0);
  }
}

TEST_F(Contact, MinorBodyTouchingAPullingBodyAddsNoForce) {
  e.PairStage = 1;
  e.Gone[1] = 1;
  e.TopBody = 3;
  e.Gone[3] = 0;
  e.Grav[3] = 10;
  Place(3, 9000, 4600, 0, 0);  // 100 km below body 2: inside 230 + 15
  z.TXw[engine::kPullersField].SetText("3");
  z.engine.Ti_Timer();
  // The collision pass merged them: body 2, the heavier, took body 3.
  EXPECT_EQ(e.Gone[3], 1);
  EXPECT_EQ(e.Grav[2], 40);
  EXPECT_EQ(e.MomX[2], 0);
  EXPECT_EQ(e.MomY[2], 0);
}

using Merger = EngineFixture;

TEST_F(Merger, TheHeavierBodyCapturesAndBothComeToRestAtTheMidpoint) {
  struct Case {
    double g1, g2;
    int survivor;
  };
  const Case cases[] = {{30, 30, 2}, {40, 30, 1}, {20, 30, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.g1 << " vs " << c.g2);
    StandardPair();
    z.TXbind.SetText("50");
    e.Grav[1] = c.g1;
    e.Grav[2] = c.g2;
    e.LostEnergy = 0.6;
    e.SpinSign = -1;
    Place(1, 7000, 4498, 0, 2);
    Place(2, 7040, 4502, 0, -2);
    z.engine.Ti_Timer();
    const int gone = 3 - c.survivor;
    EXPECT_EQ(e.Gone[gone], 1);
    EXPECT_EQ(e.Gone[c.survivor], 0);
    EXPECT_EQ(e.Grav[c.survivor], c.g1 + c.g2);
    EXPECT_EQ(e.Grav[gone], 0);
    // The capture reports the body it took (its mass reads 0), the
    // completion the merged body.
    const StepReport& r = z.engine.LastReport();
    EXPECT_EQ(r.captured, gone);
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.front(),
              (StepEvent{StepEvent::kCapture, c.survivor, gone}));
    EXPECT_EQ(r.events.back(), (StepEvent{StepEvent::kMerged, c.survivor}));
    // kMerged after the completion; the report of the same step moves it
    // on to kReported.
    EXPECT_GE(e.MergeState, engine::Merge::kMerged);
    for (int b : {1, 2}) {
      EXPECT_EQ(e.MomX[b], 0);
      EXPECT_EQ(e.MomY[b], 0);
      EXPECT_EQ(e.PosX[b], 7020);
      EXPECT_EQ(e.PosY[b], 4500);
    }
    EXPECT_EQ(e.PosX[0], 7020);
    EXPECT_TRUE(r.recordingOff);
    EXPECT_TRUE(r.apartCleared);  // the distance read-out shows 0
    EXPECT_EQ(e.PairDistMin, 0);
    ASSERT_TRUE(r.distances);  // measured at the capture, before the merger
    EXPECT_EQ(r.distances->apart, 40);
    EXPECT_EQ(r.distances->min, 40);
    // The lost energy returns as spin: v = (0.6 / (60 * 0.5))^0.5 km per
    // step on a surface of radius 230 km, in the sense of SpinSign.
    EXPECT_NEAR(e.Spin[c.survivor],
                -std::sqrt(0.6 / ((c.g1 + c.g2) * 0.5)) /
                    (6.28318530717958 * 230 * 15 / 1000),
                1e-15);
    // Next step: no bookkeeping any more, the distance read-outs stay.
    z.engine.Ti_Timer();
    EXPECT_FALSE(z.engine.LastReport().distances);
    EXPECT_GE(e.MergeState, engine::Merge::kMerged);
  }
}

TEST_F(Merger, MergedBodyWithoutRadiusGetsNoSpin) {
  e.PairStage = 1;  // the pair check would switch the body off
  z.TXbind.SetText("50");
  z.TXrad[2].SetText("0");
  e.LostEnergy = 0.6;
  Place(1, 7000, 4500, 0, 0);
  Place(2, 7040, 4500, 0, 0);
  z.engine.Ti_Timer();
  EXPECT_GE(e.MergeState, engine::Merge::kMerged);
  EXPECT_EQ(e.Spin[2], 0);
}

// A minor-body impact ends the step of the capture before the completion;
// a later step completes the merger with the pair body that is not gone.
struct MergerAfterImpact : EngineFixture {
  void SetUpCaptureAndImpact(double g1, double g2) {
    z.TXbind.SetText("50");
    z.TXBrate.SetText("0");  // no binding push: momenta are the capture's
    e.Grav[1] = g1;
    e.Grav[2] = g2;
    Place(1, 7000, 4500, 4, 2);
    Place(2, 7040, 4500, -2, 6);
    e.TopBody = 4;
    for (int b : {3, 4}) {
      e.Gone[b] = 0;
      Place(b, 3000 + 10 * b, 8000, 0, 0);
    }
    e.Grav[3] = 2;
    e.Grav[4] = 1;
  }
};

TEST_F(MergerAfterImpact, CompletionInALaterStepFindsTheSurvivor) {
  SetUpCaptureAndImpact(30, 30);
  e.LostEnergy = 0.6;
  z.engine.Ti_Timer();
  EXPECT_EQ(e.MergeState, engine::Merge::kCaptured);
  EXPECT_EQ(e.Gone[1], 1);
  EXPECT_EQ(e.Gone[4], 1);  // the impact happened and ended the step
  EXPECT_EQ(z.engine.LastReport().events.back(),
            (StepEvent{StepEvent::kImpact, 3, 4}));
  EXPECT_NEAR(e.MomX[2], 0.5 * -2 + 0.5 * 4, 1e-12);
  EXPECT_NEAR(e.MomY[2], 0.5 * 6 + 0.5 * 2, 1e-12);
  z.engine.Ti_Timer();
  EXPECT_GE(e.MergeState, engine::Merge::kMerged);
  EXPECT_EQ(e.MomX[2], 0);
  EXPECT_NE(e.Spin[2], 0);  // the survivor got the lost energy as spin
}

TEST_F(MergerAfterImpact, GravitiesSummingToZeroWeighBothMomentaHalf) {
  SetUpCaptureAndImpact(1, -1);
  e.PairStage = 1;
  z.engine.Ti_Timer();
  EXPECT_EQ(e.MergeState, engine::Merge::kCaptured);
  EXPECT_EQ(e.Gone[2], 1);
  EXPECT_EQ(e.Grav[1], 0);
  EXPECT_EQ(e.MomX[1], 0.5 * 4 + 0.5 * -2);
  EXPECT_EQ(e.MomY[1], 0.5 * 2 + 0.5 * 6);
}

}  // namespace
}  // namespace tessk::testing
