// The engine built over standalone controls and state, without the main
// window: what a step tells the layer above it, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace tessk::testing {
namespace {

using Calls = std::vector<std::string>;
using Events = std::vector<StepEvent>;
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

TEST_F(Hooks, AStepReportsThenRunsTheWaveformStepThenTheDelayReadout) {
  EXPECT_EQ(Step(), (Calls{"StepReported", "TikTok", "DisCalc", "StepEnded"}));
}

TEST_F(Hooks, SurfacePointsFollowEachPairBodyAsItIsDrawn) {
  e.OrbitMode = engine::kOrbitSurfaces;  // pass 2 runs from body 2 down
  EXPECT_EQ(Step(), (Calls{"RotaP2", "RotaP1", "StepReported", "TikTok",
                           "DisCalc", "StepEnded"}));
}

TEST_F(Hooks, ABorderDeathEndsTheRunAtTheStartOfTheNextStep) {
  ChooseBorder(engine::kDie);
  Place(1, 2530, 4500, -20, 0);
  EXPECT_EQ(Step(), (Calls{"StepReported", "TikTok", "DisCalc", "StepEnded"}));
  EXPECT_EQ(e.BorderDeath, engine::kBorderDied);
  EXPECT_EQ(z.hooks.report.events, (Events{{StepEvent::kBorderDeath, 1}}));
  EXPECT_EQ(Step().front(), "Scend");
}

TEST_F(Hooks, ContactEventsAreMarkedInTheOrderTheyHappen) {
  struct Case {
    const char* name;
    int bounce;  // Cosmos(5)
    Calls marks;
  };
  const Case cases[] = {
      // Each body touches the other in pass 2 (one ring, green, twice),
      // then the collision pass bounces each (red, twice).
      {"solids",
       1,
       {"SurfaceRings1", "GreenLine", "SurfaceRings1", "GreenLine", "RedLine",
        "RedLine"}},
      // Fluids bind: blue and three rings, once for each body; no bounce
      // mark follows.
      {"fluids", 0, {"BlueLine", "SurfaceRings3", "BlueLine", "SurfaceRings3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardPair();
    Option(5, c.bounce);
    Touching();
    Calls marks;
    for (const std::string& call : Step())
      if (call.ends_with("Line") || call.starts_with("SurfaceRings"))
        marks.push_back(call);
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
  EXPECT_EQ(z.hooks.report.events, (Events{{StepEvent::kEdgeAtC, 1}}));
}

TEST_F(Hooks, AnImpactWithAMinorBodyEndsTheStepBeforeTheWaveformStep) {
  e.TopBody = 3;
  e.Gone[3] = 0;
  e.Grav[3] = 1;
  Place(3, 9000, 4600, 0, 0);  // inside body 2's radius
  // The report still goes up, before the step ends.
  EXPECT_EQ(Step(), (Calls{"StepReported", "StepEnded"}));
  EXPECT_EQ(e.Gone[3], 1);
  EXPECT_EQ(z.hooks.report.events, (Events{{StepEvent::kImpact, 2, 3}}));
  EXPECT_TRUE(z.hooks.report.readouts[1] && z.hooks.report.readouts[2]);
}

// The change of the step whose handler lives in the window: a velocity of
// gravity of 0 has the delay switched off before anything moves; the box
// that says so waits for the report.
TEST_F(Hooks, AVelocityOfGravityOfZeroSwitchesTheDelayOffFirst) {
  Option(3, 1);
  z.TXGspeed.SetText("0");
  const Calls calls = Step();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "GravityDelaySwitchedOff");
  EXPECT_EQ(calls[1], "Cosmos_Click3");
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 0);
  EXPECT_EQ(z.hooks.report.boxes,
            (std::vector<ReportBox>{{"Gravity Delay switched off", "Tessk"}}));
  EXPECT_TRUE(z.hooks.report.instantGravity);  // the step pulled at once
  // With the delay already off, the step asks for nothing.
  const Calls next = Step();
  EXPECT_EQ(std::count(next.begin(), next.end(), "GravityDelaySwitchedOff"), 0);
  EXPECT_TRUE(z.hooks.report.boxes.empty());
}

// The engine writes no control and shows no message box: while its own code
// runs (not a hook's), the window's observer and the platform hear nothing.
// Each case drives one path that shows something through the report or a
// hook, and checks that it was taken.
struct Quiet : Hooks {
  // A platform that notes each box and whether a hook showed it.
  struct Platform : form::HeadlessPlatform {
    explicit Platform(Quiet& q) : quiet(q) {}
    void MsgBox(const std::string& text, const std::string& title,
                form::MsgIcon icon) override {
      HeadlessPlatform::MsgBox(text, title, icon);
      quiet.Heard("MsgBox " + title);
    }
    Quiet& quiet;
  };

  Quiet() {
    rt.SetPlatform(watching);
    z.window.observer = [this](form::Control& c, form::Prop) {
      Heard(c.FullName());
    };
  }
  void Heard(const std::string& what) {
    if (!engineRuns) return;
    (z.hooks.depth > 0 ? byHooks : byEngine).push_back(what);
  }
  // Runs n steps, keeping each step's report and calls.
  void Steps(int n) {
    for (int k = 0; k < n; ++k) {
      z.hooks.calls.clear();
      engineRuns = true;
      z.engine.Ti_Timer();
      engineRuns = false;
      reports.push_back(z.hooks.report);
      calls.insert(calls.end(), z.hooks.calls.begin(), z.hooks.calls.end());
    }
  }
  bool Called(const std::string& hook) const {
    return std::count(calls.begin(), calls.end(), hook) > 0;
  }
  bool AnyReport(const std::function<bool(const StepReport&)>& f) const {
    return std::any_of(reports.begin(), reports.end(), f);
  }

  Platform watching{*this};
  bool engineRuns = false;
  std::vector<std::string> byEngine, byHooks;
  std::vector<StepReport> reports;
  Calls calls;
};

TEST_F(Quiet, NoPathOfTheStepWritesAControlOrShowsABox) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int steps;
    std::function<bool()> taken;  // the path was driven
  };
  const Case cases[] = {
      {"read-outs", [] {}, 1,
       [&] { return reports.back().readouts[1].has_value(); }},
      {"velocity limit with its verification",
       [&] {
         Option(1, 1);
         z.LVLV.SetValue(1);
         Place(1, 7000, 4500, KmPerStep(0.5), 0);
       },
       1,
       [&] { return reports.back().verified && reports.back().limitSigns[1]; }},
      {"gravity without velocity",
       [&] {
         Option(3, 1);
         z.TXGspeed.SetText("0");
       },
       1,
       [&] {
         return Called("GravityDelaySwitchedOff") &&
                reports.back().instantGravity;
       }},
      {"delayed gravity buffering, then the ring's wrap",
       [&] {
         Option(3, 1);
         e.TickCount = 9990;
       },
       20,
       [&] {
         return AnyReport([](const StepReport& r) {
                  return r.bufferText && r.delaySeconds;
                }) &&
                AnyReport(
                    [](const StepReport& r) { return r.bufferShown == false; });
       }},
      {"capture and merger",
       [&] {
         z.TXbind.SetText("50");
         Place(1, 7000, 4500, 0, 0);
         Place(2, 7040, 4500, 0, 0);
       },
       1,
       [&] {
         return reports.back().captured != 0 && reports.back().apartCleared;
       }},
      {"solids touching",
       [&] {
         Option(5, 1);
         Touching();
       },
       1, [&] { return Called("SurfaceRings1"); }},
      {"fluids binding", [&] { Touching(); }, 1,
       [&] { return Called("SurfaceRings3"); }},
      {"pair body without radius", [&] { z.TXrad[1].SetText("0"); }, 1,
       [&] { return reports.back().recordingOff; }},
      {"edge at the velocity of light",
       [&] {
         Option(2, 1);
         e.Spin[1] = 0.8 * 300000 / (e.TwoPi * 230 * kVelScale);
         Place(1, 7000, 4500, KmPerStep(0.5), 0);
       },
       1, [&] { return reports.back().Has(StepEvent::kEdgeAtC, 1); }},
      {"black hole", [&] { z.ChBlack.SetValue(1); }, 1,
       [&] { return Called("EventHorizon1") && Called("EventHorizon2"); }},
      {"death at the border",
       [&] {
         ChooseBorder(engine::kDie);
         Place(1, 2530, 4500, -20, 0);
       },
       2, [&] { return Called("Scend"); }},
      {"impact",
       [&] {
         e.TopBody = 3;
         e.Gone[3] = 0;
         e.Grav[3] = 1;
         Place(3, 9000, 4600, 0, 0);
       },
       1, [&] { return reports.back().Has(StepEvent::kImpact); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardPair();
    c.setUp();
    byEngine.clear();
    reports.clear();
    calls.clear();
    Steps(c.steps);
    EXPECT_TRUE(c.taken());
    EXPECT_EQ(byEngine, Calls{});
  }
  // The watch is not deaf: what the hooks changed was heard.
  EXPECT_NE(std::count(byHooks.begin(), byHooks.end(), "Cosmos(3)"), 0);
  EXPECT_NE(std::count(byHooks.begin(), byHooks.end(), "Text6"), 0);
  EXPECT_TRUE(watching.boxes.empty());
}

}  // namespace
}  // namespace tessk::testing
