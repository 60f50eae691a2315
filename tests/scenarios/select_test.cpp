// What a scenario click does besides applying its entry: the seed, the
// highlight, the graph cursor, the Newton box, the fine tuning that the user
// keeps, a paused run continued first, and the order in which handlers run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/rng.h"
#include "scenario_fixture.h"

namespace tessk::scentest {
namespace {

using ScenarioClick = ScenarioFixture;

std::uint64_t SeededState(double seed) {
  form::Rng r;
  r.Seed(seed);
  return r.State();
}

TEST_F(ScenarioClick, StopsTheChaserAndSeedsEveryRunWithTheCountAtTheClick) {
  Chase(123);
  Click(1);
  EXPECT_FALSE(z.Tr.TimerEnabled());
  EXPECT_EQ(z.TXran.Text(), "123");
  EXPECT_EQ(z.rt().rng().State(), SeededState(123));

  // Draws in between move the generator; the next click re-seeds it with
  // the same number, since the chaser no longer counts.
  z.rt().rng().Next();
  driver.Advance(1000);
  Click(5);
  EXPECT_EQ(z.TXran.Text(), "123");
  EXPECT_EQ(z.rt().rng().State(), SeededState(123));
}

TEST_F(ScenarioClick, HighlightsOnlyTheChosenButton) {
  Chase(10);  // the chaser has lit button 1
  Click(3);
  for (int k = 0; k <= 33; ++k) {
    const form::Color want = k == 3 ? kHighlight : RestOf(k);
    EXPECT_EQ(Button(k).BackColor(), want) << k;
  }
  Click(26);
  EXPECT_EQ(Button(26).BackColor(), kHighlight);
  EXPECT_EQ(Button(3).BackColor(), kRest);
  EXPECT_DOUBLE_EQ(z.scen.ScenarioNo, 26);
}

TEST_F(ScenarioClick, TraceStartsFurtherOnAfterABodyDiedAtTheBorder) {
  z.wave.GraphX = 500;
  Click(2);
  EXPECT_DOUBLE_EQ(z.wave.GraphX, 500);

  z.eng.BorderDeath = 66;
  Click(2);
  EXPECT_DOUBLE_EQ(z.wave.GraphX, 1499);
  EXPECT_EQ(z.eng.BorderDeath, 0);
  // The scenario's start line is drawn at the new place.
  EXPECT_NE(z.Graph().Point(1499, 100), form::RGB(255, 255, 255));
}

TEST_F(ScenarioClick, ConstructClearsTheGraphAndStartsAtTheLeftEdge) {
  z.wave.GraphX = 5000;
  z.Graph().Line(8000, 0, 8000, 1800, form::RGB(0, 0, 0));
  z.eng.BorderDeath = 66;  // 999 further, then back to the edge
  z.cx.CxPhase = 40;
  z.cx.CxAcc3 = 0.5;
  z.cx.CxAngle = 2;
  Click(27);
  EXPECT_DOUBLE_EQ(z.wave.GraphX, 1);
  EXPECT_EQ(z.Graph().Point(8000, 900), form::RGB(255, 255, 255));
  EXPECT_NE(z.Graph().Point(1, 100), form::RGB(255, 255, 255));

  const ConstructState& w = z.cx;
  EXPECT_EQ(w.CxPhase, 0);
  EXPECT_EQ(w.CxAcc3, 0);
  EXPECT_EQ(w.CxAngle, 0);
  EXPECT_EQ(w.CxRate, 0);
  EXPECT_EQ(w.CxArm, 800);
  EXPECT_EQ(w.CxGrow, 0);
  const EngineState& e = z.eng;
  EXPECT_EQ(e.Spin[1], 0);
  EXPECT_EQ(e.Spin[2], 0);
  EXPECT_DOUBLE_EQ(e.PosX[0], 8000);
  EXPECT_DOUBLE_EQ(e.PosY[0], 4800);
  EXPECT_DOUBLE_EQ(e.PairDistMin, 1600);
  EXPECT_TRUE(z.FrAlien.Visible());
  EXPECT_FALSE(z.FrameRing.Visible());
  EXPECT_FALSE(z.ImScale.Visible());
  EXPECT_EQ(z.Text1.Text(), "75");  // the minor radius is left alone

  // Any other scenario swaps the panels back.
  Click(1);
  EXPECT_FALSE(z.FrAlien.Visible());
  EXPECT_TRUE(z.FrameRing.Visible());
  EXPECT_TRUE(z.ImScale.Visible());
  EXPECT_EQ(z.Text1.Text(), "15");
}

TEST_F(ScenarioClick, TicksNewtonOnlyWhenNoLawOfMotionIsSet) {
  struct Case {
    int newton;  // Cosmos(0) before the click
    int other;   // which of Cosmos(1..5) is ticked before, 0 for none
    int after;   // Cosmos(0) after
  };
  // Scenario 1 unticks Cosmos(1..5) itself, but only after this decision.
  const Case cases[] = {{0, 0, 1}, {0, 5, 1}, {2, 0, 2},
                        {1, 0, 1}, {0, 2, 0}, {0, 4, 0}};
  for (const Case& c : cases) {
    form::HeadlessPlatform p;
    form::Runtime r{p};
    Zenit w{r};
    SetQuietly(w.Cosmos[engine::kNewton], c.newton);
    if (c.other > 0) SetQuietly(w.Cosmos[c.other], 1);
    w.CDp[1].UserClick();
    EXPECT_EQ(w.Cosmos[engine::kNewton].Value(), c.after)
        << "Newton " << c.newton << ", box " << c.other;
  }
}

TEST_F(ScenarioClick, KeepFineTuningKeepsTheUsersDetectorValues) {
  z.CHkeep.SetValue(1);
  z.TXtune.SetText("123");
  z.TXfine.SetText("0.5");
  z.TXfric.SetText("0.3");
  z.TxFlex.SetText("9");
  for (int k : {3, 27, 13}) {
    Click(k);
    EXPECT_EQ(z.TXtune.Text(), "123") << k;
    EXPECT_EQ(z.TXfine.Text(), "0.5") << k;
    EXPECT_EQ(z.TXfric.Text(), "0.3") << k;
    EXPECT_EQ(z.TxFlex.Text(), "50") << k;  // reset by every scenario
  }

  z.CHkeep.SetValue(0);
  Click(3);
  EXPECT_EQ(z.TXfric.Text(), "0.9999");
  Click(27);
  EXPECT_EQ(z.TXfric.Text(), "0.96");
  Click(1);
  EXPECT_EQ(z.TXfric.Text(), "0.8");
  EXPECT_EQ(z.TXtune.Text(), "4000");
}

TEST_F(ScenarioClick, LaterWritesOfAnEntryOverwriteTheDefaultsOfHandlers) {
  // Scenario 16 zeroes the bounce fields, ticks Bounce (whose handler fills
  // them with its defaults) and then writes its own values.
  std::vector<std::string> yields;
  z.TXyield.Change = [&] { yields.push_back(z.TXyield.Text()); };
  z.TXyield.SetText("0.7");
  Click(16);
  z.TXyield.Change = nullptr;
  const std::vector<std::string> want = {"0.7", "0", "0.001", "0.002"};
  EXPECT_EQ(yields, want);
  EXPECT_EQ(z.TXSpinTransfer.Text(), "0.14");
  EXPECT_EQ(z.TXdark.Text(), "0.0002");
}

TEST_F(ScenarioClick, ResetsTheRunStateOfEverySubsystem) {
  EngineState& e = z.eng;
  e.MergeState = engine::Merge::kMerged;
  e.MassLost = 3;
  e.TickCount = 77;
  e.TickWraps = 4;
  e.LostEnergy = 2;
  e.PairStage = 2;
  e.BindRate = 1;
  e.TrailX[500][1] = 9;
  e.TrailY[30000][2] = 9;
  e.Gone[1] = 1;
  e.Gone[7] = 0;
  z.wave.ClockSecs = 3;
  z.wave.ClockFrac = 500;
  z.wave.TimeMarks[1000] = 1;
  z.wave.MountPos = 4;
  z.Check1.SetValue(0);
  z.Text6.SetText("3");
  z.LiFork.SetY2(1500);
  Click(8);
  EXPECT_EQ(e.MergeState, engine::Merge::kNone);
  EXPECT_EQ(e.MassLost, 0);
  EXPECT_EQ(e.TickCount, 0);
  EXPECT_EQ(e.TickWraps, 0);
  EXPECT_EQ(e.LostEnergy, 0);
  EXPECT_EQ(e.PairStage, 0);
  EXPECT_EQ(e.BindRate, 0);
  EXPECT_EQ(e.TrailX[500][1], 0);
  EXPECT_EQ(e.TrailY[30000][2], 0);
  EXPECT_EQ(e.Gone[1], 0);
  EXPECT_EQ(e.Gone[7], 1);
  EXPECT_EQ(e.Gone[0], 1);
  EXPECT_EQ(e.BodyType[999], 3);
  EXPECT_DOUBLE_EQ(e.VelScale, 20000.0 / 3);
  EXPECT_EQ(z.wave.ClockSecs, 0);
  EXPECT_EQ(z.wave.ClockFrac, 0);
  EXPECT_EQ(z.wave.TimeMarks[1000], 0);
  EXPECT_EQ(z.wave.MountPos, 0);
  EXPECT_EQ(z.Check1.Value(), 1);
  EXPECT_EQ(z.Text6.Text(), "1");
  EXPECT_EQ(z.LiFork.Y2(), z.LiFork.Y1());
  EXPECT_EQ(z.TXdelay.Text(), "0.0");
}

TEST_F(ScenarioClick, PausedRunIsContinuedBeforeTheNewScenario) {
  Click(1);
  z.scenarios.Command5_Click();  // pause: the editing panel opens
  if (!z.TxTyp.Visible())
    GTEST_SKIP() << "Pause does not open the editing panel in this build";
  ASSERT_FALSE(z.Ti.TimerEnabled());
  Click(3);
  EXPECT_FALSE(z.TxTyp.Visible());
  EXPECT_FALSE(z.Frame2.Visible());
  EXPECT_FALSE(z.TiF.TimerEnabled());
  EXPECT_TRUE(z.Ti.TimerEnabled());
  EXPECT_EQ(Button(3).BackColor(), kHighlight);
  EXPECT_EQ(Button(1).BackColor(), kRest);
}

TEST_F(ScenarioClick, GravitySpeedBarFollowsWholeMultiplesUpToTen) {
  Click(20);  // gravity at 6 C
  EXPECT_EQ(z.HSgrav.Value(), 6);
  EXPECT_TRUE(z.HSgrav.Visible());
  Click(21);  // 50 C: beyond the bar
  EXPECT_FALSE(z.HSgrav.Visible());
}

TEST_F(ScenarioClick, HiddenButtonsHaveNoEntryAndStayHidden) {
  Click(5);
  const double x1 = z.eng.PosX[1];
  z.scenarios.CDp_Click(0);
  z.scenarios.CDp_Click(37);
  z.scenarios.CDp_Click(38);  // no such button: nothing happens
  z.scenarios.CDp_Click(-1);
  EXPECT_DOUBLE_EQ(z.scen.ScenarioNo, 37);
  EXPECT_DOUBLE_EQ(z.eng.PosX[1], x1);  // the pair stays where it was
  for (int k : {0, 28, 33, 37}) EXPECT_FALSE(Button(k).Visible()) << k;
}

}  // namespace
}  // namespace tessk::scentest
