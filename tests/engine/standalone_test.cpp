// The engine built over standalone controls and state, without the main
// window: what a step tells the wave-form part above it, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace tessk::testing {
namespace {

using Calls = std::vector<std::string>;
using support::KmPerStep;
using support::kVelScale;

struct Hooks : support::EngineFixtureT<support::EngineRig> {
  Calls Step() {
    z.hooks.calls.clear();
    z.engine.Ti_Timer();
    return z.hooks.calls;
  }
  // The pair 400 km apart, radii 230: touching.
  void Touching() {
    Place(1, 7000, 4500, 0, 0);
    Place(2, 7400, 4500, 0, 0);
  }
};

TEST_F(Hooks, AStepEndsWithTheWaveformStepThenTheDelayReadout) {
  EXPECT_EQ(Step(), (Calls{"TikTok", "DisCalc", "StepEnded"}));
}

TEST_F(Hooks, SurfacePointsFollowEachPairBodyAsItIsDrawn) {
  e.OrbitMode = engine::kOrbitSurfaces;  // pass 2 runs from body 2 down
  EXPECT_EQ(Step(),
            (Calls{"RotaP2", "RotaP1", "TikTok", "DisCalc", "StepEnded"}));
}

TEST_F(Hooks, ABorderDeathEndsTheRunAtTheStartOfTheNextStep) {
  ChooseBorder(6);  // "die"
  Place(1, 2530, 4500, -20, 0);
  EXPECT_EQ(Step(), (Calls{"TikTok", "DisCalc", "StepEnded"}));
  EXPECT_EQ(e.BorderDeath, engine::kBorderDied);
  EXPECT_EQ(Step().front(), "Scend");
}

TEST_F(Hooks, ContactEventsAreMarkedInTheOrderTheyHappen) {
  struct Case {
    const char* name;
    int bounce;  // Cosmos(5)
    Calls marks;
  };
  const Case cases[] = {
      // Each body touches the other in pass 2 (green, twice), then the
      // collision pass bounces each (red, twice).
      {"solids", 1, {"GreenLine", "GreenLine", "RedLine", "RedLine"}},
      // Fluids bind: blue, once for each body; no bounce mark follows.
      {"fluids", 0, {"BlueLine", "BlueLine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardPair();
    Option(5, c.bounce);
    Touching();
    Calls marks;
    for (const std::string& call : Step())
      if (call.ends_with("Line")) marks.push_back(call);
    EXPECT_EQ(marks, c.marks);
  }
}

TEST_F(Hooks, AnEdgeAtTheVelocityOfLightIsMarkedForItsBody) {
  Option(2, 1);  // Orrin Theory
  Place(1, 7000, 4500, KmPerStep(0.5), 0);
  e.Spin[1] = 0.8 * 300000 / (e.TwoPi * 230 * kVelScale);  // edge 1.3 C
  const Calls calls = Step();
  EXPECT_EQ(calls.front(), "OraLine");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "TurqLine"), 0);
}

TEST_F(Hooks, AnImpactWithAMinorBodyEndsTheStepBeforeTheWaveformStep) {
  e.TopBody = 3;
  e.Gone[3] = 0;
  e.Grav[3] = 1;
  Place(3, 9000, 4600, 0, 0);  // inside body 2's radius
  EXPECT_EQ(Step(), Calls{"StepEnded"});
  EXPECT_EQ(e.Gone[3], 1);
}

// The one write of the step whose handler lives in the window: a velocity of
// gravity of 0 switches the delay off before anything moves.
TEST_F(Hooks, AVelocityOfGravityOfZeroSwitchesTheDelayOffFirst) {
  Option(3, 1);
  z.TXGspeed.SetText("0");
  const Calls calls = Step();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "Cosmos_Click3");
  EXPECT_EQ(z.Cosmos[3].Value(), 0);
  // With the delay already off, the step writes no option.
  const Calls next = Step();
  EXPECT_EQ(std::count(next.begin(), next.end(), "Cosmos_Click3"), 0);
}

}  // namespace
}  // namespace tessk::testing
