// The start-up chaser: the tick count as the seed, the highlight running
// over the scenario buttons, the greyed Newton box and the end of the chase.
#include <gtest/gtest.h>

#include <string>

#include "scenario_fixture.h"

namespace tessk::scentest {
namespace {

struct Chaser : ScenarioFixture {
  // The one highlighted button among CDp(0)..CDp(37), -1 if all rest.
  int Highlighted() {
    int found = -1;
    for (int k = 0; k < 38; ++k)
      if (Button(k).BackColor() == kHighlight) {
        EXPECT_EQ(found, -1)
            << "two buttons highlighted: " << found << ", " << k;
        found = k;
      }
    return found;
  }
  // Buttons 1..33 other than `except` show their resting colours.
  void ExpectRest(int except) {
    for (int k = 1; k <= 33; ++k) {
      if (k == except) continue;
      EXPECT_EQ(Button(k).BackColor(), RestOf(k)) << k;
    }
  }
};

TEST_F(Chaser, WritesTheTickCountIntoTheSeedBox) {
  EXPECT_TRUE(z.Tr.TimerEnabled());
  EXPECT_EQ(z.Tr.Interval(), 15);
  Chase(7);
  EXPECT_EQ(z.scen.TrCount, 7);
  EXPECT_EQ(z.TXran.Text(), "7");
  Chase(3000);
  EXPECT_EQ(z.TXran.Text(), "3007");  // the count goes on after the chase
}

TEST_F(Chaser, HighlightMovesOnEveryTenTicksThenAllRest) {
  struct Case {
    int tick;
    int lit;  // -1: no change expected from this tick
  };
  // Tick 10 lights button 1, 330 the hidden button 33; from 340 all rest
  // until the next 500-tick cycle starts again at button 1.
  const Case cases[] = {{9, -1},   {10, 1},  {15, 1},    {20, 2},   {270, 27},
                        {330, 33}, {510, 1}, {1500, -1}, {1520, 2}, {2330, 33}};
  int now = 0;
  for (const Case& c : cases) {
    Chase(c.tick - now);
    now = c.tick;
    if (c.lit < 0) continue;
    EXPECT_EQ(Highlighted(), c.lit) << "tick " << c.tick;
    ExpectRest(c.lit);
  }
}

TEST_F(Chaser, StopsAfterFiveCyclesWithAllButtonsAtRest) {
  Chase(340);
  EXPECT_EQ(Highlighted(), -1);
  ExpectRest(0);
  Chase(2500 - 340);
  EXPECT_EQ(Highlighted(), -1);
  ExpectRest(0);
  // Past the fifth cycle nothing lights up again.
  for (int t = 2500; t < 4000; t += 10) {
    Chase(10);
    ASSERT_EQ(Highlighted(), -1) << "tick " << t + 10;
  }
  EXPECT_TRUE(z.Tr.TimerEnabled());
  for (int k : {0, 34, 35, 36, 37}) EXPECT_FALSE(Button(k).Visible()) << k;
}

TEST_F(Chaser, ColoursAreReadFromTheirSourceControls) {
  const form::Color rest = form::RGB(1, 2, 3);
  const form::Color lit = form::RGB(4, 5, 6);
  z.La[0].SetForeColor(rest);
  z.Label1.SetForeColor(lit);
  z.Command4.SetBackColor(form::RGB(7, 8, 9));
  Chase(30);
  EXPECT_EQ(Button(3).BackColor(), lit);
  EXPECT_EQ(Button(2).BackColor(), rest);
  EXPECT_EQ(Button(24).BackColor(), form::RGB(7, 8, 9));
}

TEST_F(Chaser, GreysTheNewtonBoxAtTick2000WhenNoLawIsChosen) {
  struct Case {
    int newton;  // Cosmos(0) before
    int other;   // which of Cosmos(1..5) is ticked, 0 for none
    int after;   // Cosmos(0) after tick 2000
  };
  const Case cases[] = {
      {0, 0, 2}, {2, 0, 2}, {0, 5, 2},  // Bounce is not a law of motion
      {1, 0, 1}, {0, 3, 0}, {0, 4, 0}};
  for (const Case& c : cases) {
    form::HeadlessPlatform p;
    form::Runtime r{p};
    Zenit w{r};
    form::VirtualDriver d{r};
    SetQuietly(w.Cosmos[engine::kNewton], c.newton);
    if (c.other > 0) SetQuietly(w.Cosmos[c.other], 1);
    d.RunTicks(w.Tr, 1999);
    EXPECT_EQ(w.Cosmos[engine::kNewton].Value(), c.newton);
    d.RunTicks(w.Tr, 1);
    EXPECT_EQ(w.Cosmos[engine::kNewton].Value(), c.after)
        << "Newton " << c.newton << ", box " << c.other;
  }
}

TEST_F(Chaser, CountWrapsFrom32000ToMinus32000) {
  z.scen.TrCount = 31999;
  Chase(1);
  EXPECT_EQ(z.TXran.Text(), "32000");
  Chase(1);
  EXPECT_EQ(z.scen.TrCount, -32000);
  EXPECT_EQ(z.TXran.Text(), "-32000");
  // Negative counts light nothing; once past 0 the chase runs again.
  Chase(32010);
  EXPECT_EQ(z.scen.TrCount, 10);
  EXPECT_EQ(Highlighted(), 1);
}

}  // namespace
}  // namespace tessk::scentest
