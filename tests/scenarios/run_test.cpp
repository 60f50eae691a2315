// Starting, pausing and pacing a run: Go, Pause, the rate presets and the
// time-rate box.
#include <gtest/gtest.h>

#include <string>

#include "form/rng.h"
#include "run_fixture.h"

namespace tessk::testing {
namespace {

using form::RGB;
using RunControl = RunFixture;

TEST_F(RunControl, GoStartsTheStepOrTheConstructAndShowsPause) {
  struct Case {
    float scenario;
    bool ti, tiA;
  };
  for (const Case c : {Case{5, true, false}, Case{27, false, true}}) {
    SCOPED_TRACE(c.scenario);
    ScenarioState(c.scenario);
    z.Command2.SetVisible(true);
    z.Command5.SetLeft(960);
    z.ImMoon.SetVisible(true);
    z.TXw[1].SetLocked(false);
    z.TXn.SetText("3");
    z.Text1.SetText("15.5");
    z.TXt.SetText("75");  // typed without leaving the box: Go reads it
    Go();
    EXPECT_EQ(z.Ti.TimerEnabled(), c.ti);
    EXPECT_EQ(z.TiA.TimerEnabled(), c.tiA);
    EXPECT_EQ(z.Ti.Interval(), 75);
    EXPECT_EQ(z.TiA.Interval(), 1);  // its own pace until a preset is chosen
    EXPECT_FALSE(z.Command2.Visible());
    EXPECT_TRUE(z.Command5.Visible());
    EXPECT_EQ(z.Command5.Left(), 360);
    EXPECT_TRUE(z.Command4.Visible());
    EXPECT_TRUE(z.TXt.Visible());
    EXPECT_FALSE(z.ImMoon.Visible());
    for (auto& w : z.TXw) EXPECT_TRUE(w.Locked());
    EXPECT_EQ(e.TopBody, 3);
    EXPECT_EQ(e.MinorRadius, 16);  // 15.5 to the even neighbour
    EXPECT_FALSE(EditorOpen());
  }
}

TEST_F(RunControl, GoTicksTheStepAtTheTimeRate) {
  z.TXt.SetText("1000");
  Go();
  drv.Advance(3500);
  EXPECT_EQ(e.TickCount, 3);
  z.Optim[2].UserClick();  // "Medium", during the run
  drv.Advance(750);
  EXPECT_EQ(e.TickCount, 3 + 10);
}

TEST_F(RunControl, GoColoursThePairAndTheMinorBodiesFromTheSeed) {
  z.TXn.SetText("5");
  z.rt().rng().Seed(4321);
  Go();
  EXPECT_EQ(RGB(e.ColR[1], e.ColG[1], e.ColB[1]), RGB(95, 47, 23));
  EXPECT_EQ(RGB(e.ColR[2], e.ColG[2], e.ColB[2]), RGB(23, 47, 95));
  // Three draws per body, for red, blue and green in this order.
  form::Rng ref;
  ref.Seed(4321);
  for (int i = 3; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const double r = ref.Next(), b = ref.Next(), g = ref.Next();
    EXPECT_EQ(e.ColR[i], static_cast<int>(r * 100) + 50);
    EXPECT_EQ(e.ColB[i], static_cast<int>(b * 150));
    EXPECT_EQ(e.ColG[i], static_cast<int>(g * 100) + 55);
    EXPECT_GE(e.ColR[i], 50);
    EXPECT_LT(e.ColR[i], 150);
    EXPECT_LT(e.ColB[i], 150);
    EXPECT_GE(e.ColG[i], 55);
  }
  EXPECT_EQ(e.ColR[6], 0);  // beyond the body count: untouched
  // The same seed gives the same colours again.
  const float r3 = e.ColR[3], b5 = e.ColB[5];
  z.rt().rng().Seed(4321);
  Go();
  EXPECT_EQ(e.ColR[3], r3);
  EXPECT_EQ(e.ColB[5], b5);
}

TEST_F(RunControl, GoHoldsABodyCountBeyondTheTableWithinIt) {
  z.TXn.SetText("-5000");
  z.rt().rng().Seed(1);
  Go();
  EXPECT_EQ(e.TopBody, 5000);  // the step holds it within the table
  EXPECT_EQ(e.ColR[3], 0);     // a negative count colours no minor body
  z.TXn.SetText("5000");
  Go();
  EXPECT_GT(e.ColR[999], 0);
  drv.RunTicks(z.Ti, 2);  // the step runs over the whole table
}

TEST_F(RunControl, PauseStopsTheStepAndOpensTheEditorContinueClosesIt) {
  Go();
  drv.Advance(150);
  ASSERT_EQ(e.TickCount, 10);

  Pause();
  EXPECT_FALSE(z.Ti.TimerEnabled());
  EXPECT_TRUE(z.TiF.TimerEnabled());
  for (form::Control* c : EditorControls())
    EXPECT_TRUE(c->Visible()) << c->FullName();
  EXPECT_TRUE(z.Opadd[0].Value());  // "num" mode: no scroll bars
  for (auto& h : z.Hsp) EXPECT_FALSE(h.Visible());
  EXPECT_EQ(z.Hsp[0].Max(), z.WidthTwips());
  EXPECT_EQ(z.Hsp[1].Max(), z.HeightTwips());
  EXPECT_EQ(z.Qui.Max(), 2);
  // The chooser starts at 1 and the number box at 0: the first pause
  // shows body 0.
  EXPECT_EQ(z.TXTOden.Text(), "0");
  drv.Advance(2000);
  EXPECT_EQ(e.TickCount, 10);

  Pause();
  EXPECT_TRUE(z.Ti.TimerEnabled());
  EXPECT_FALSE(z.TiF.TimerEnabled());
  for (form::Control* c : EditorControls())
    EXPECT_FALSE(c->Visible()) << c->FullName();
  for (auto& h : z.Hsp) EXPECT_FALSE(h.Visible());
  EXPECT_FALSE(z.Opadd[0].Value());
  EXPECT_FALSE(z.Opadd[1].Value());
  drv.Advance(150);
  EXPECT_EQ(e.TickCount, 20);
}

// Opening sets the chooser to 1 before it reads the number box, and that
// change rewrites the box: a later pause opens on body 1.
TEST_F(RunControl, PauseReopensTheEditorOnBodyOne) {
  z.TXn.SetText("4");
  StartPaused();
  z.Qui.SetValue(2);
  ASSERT_EQ(z.TxTyp.Text(), "2");
  Pause();
  Pause();
  EXPECT_EQ(z.Qui.Value(), 1);
  EXPECT_EQ(z.TXTOden.Text(), "1");
  EXPECT_EQ(z.TxTyp.Text(), "1");
  EXPECT_EQ(z.TXTp[0].Text(), "6000");
  EXPECT_EQ(z.Qui.Max(), 4);
}

TEST_F(RunControl, PauseOfTheConstructOnlyTogglesItsTimer) {
  ScenarioState(27);
  Go();
  Pause();
  EXPECT_FALSE(z.TiA.TimerEnabled());
  EXPECT_FALSE(z.Ti.TimerEnabled());
  EXPECT_FALSE(EditorOpen());
  EXPECT_FALSE(z.TiF.TimerEnabled());
  Pause();
  EXPECT_TRUE(z.TiA.TimerEnabled());
  EXPECT_FALSE(z.Ti.TimerEnabled());
}

// A scenario click on the construct while the editor is open presses Pause
// with the construct's number already set, then Go.
TEST_F(RunControl, SwitchingToTheConstructWhilePausedClosesTheEditor) {
  StartPaused();
  ASSERT_TRUE(EditorOpen());
  z.scen.ScenarioNo = 27;
  Pause();
  EXPECT_FALSE(EditorOpen());
  EXPECT_FALSE(z.Shark.Visible());
  EXPECT_FALSE(z.TiF.TimerEnabled());
  Go();
  EXPECT_TRUE(z.TiA.TimerEnabled());
  EXPECT_FALSE(z.Ti.TimerEnabled());
  Pause();  // pauses the construct, opens nothing
  EXPECT_FALSE(z.TiA.TimerEnabled());
  EXPECT_FALSE(EditorOpen());
}

TEST_F(RunControl, RatePresetsWriteTheRateAndSetBothTimers) {
  struct Case {
    int index;
    const char* text;
    int ms;
  };
  const Case cases[] = {
      {1, "500", 500}, {2, "75", 75}, {3, "15", 15}, {1, "500", 500}};
  Go();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    z.Optim[c.index].UserClick();
    EXPECT_EQ(z.TXt.Text(), c.text);
    EXPECT_EQ(z.Ti.Interval(), c.ms);
    EXPECT_EQ(z.TiA.Interval(), c.ms);
    EXPECT_TRUE(z.Ti.TimerEnabled());  // the run goes on at the new pace
  }
  // The free rate keeps the text and hands the focus to the box.
  z.TXt.SetText("40");
  z.Optim[0].UserClick();
  EXPECT_EQ(z.TXt.Text(), "40");
  EXPECT_EQ(z.Focus(), &z.TXt);
  EXPECT_EQ(z.Ti.Interval(), 40);
  EXPECT_EQ(z.TiA.Interval(), 40);
}

TEST_F(RunControl, ConstructRunsAtTheRateOnceAPresetWasChosen) {
  ScenarioState(27);
  z.Optim[2].UserClick();
  Go();
  EXPECT_EQ(z.TiA.Interval(), 75);
  EXPECT_TRUE(z.TiA.TimerEnabled());
}

TEST_F(RunControl, LeavingTheRateBoxSelectsTheMatchingPreset) {
  struct Case {
    const char* typed;
    int preset;
    const char* shown;  // after leaving: presets write their own text
    int ms;
  };
  const Case cases[] = {
      {"75", 2, "75", 75},
      {"500", 1, "500", 500},
      {"15", 3, "15", 15},
      {"20", 0, "20", 20},
      {"75.0", 2, "75", 75},
      {"1000", 0, "1000", 1000},
      {"0", 0, "0", 0},        // the timer stays on but never ticks
      {"-40", 0, "-40", -40},  // likewise
      {"fast", 0, "fast", 0},  // no number reads as 0
      {"99999999999", 0, "99999999999", 2147483647},  // saturates
      {"1e400", 0, "1e400", 2147483647},
      {"-1e400", 0, "-1e400", -2147483647 - 1},
      {"20.5", 0, "20.5", 20},  // halves to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    z.Optim[3].SetValue(true);  // start from "Fastest"
    Go();
    Type(z.TXt, c.typed);
    EXPECT_TRUE(z.Optim[c.preset].Value());
    EXPECT_EQ(z.TXt.Text(), c.shown);
    EXPECT_EQ(z.Ti.Interval(), c.ms);
    EXPECT_EQ(z.TiA.Interval(), c.ms);
  }
}

TEST_F(RunControl, ARunAtIntervalZeroStaysOnWithoutTicking) {
  Go();
  Type(z.TXt, "0");
  const double x = z.eng.PosX[1];
  drv.Advance(5000);
  EXPECT_TRUE(z.Ti.TimerEnabled());
  EXPECT_EQ(z.eng.PosX[1], x);
  Type(z.TXt, "15");  // back to a preset: the run goes on
  drv.Advance(150);
  EXPECT_NE(z.eng.PosX[1], x);
}

// The free preset, chosen anew, hands the focus back to the box; chosen
// again it applies the rate at once and lets the person leave.
TEST_F(RunControl, ASecondFreeRateTakesEffectAtOnce) {
  Go();
  Type(z.TXt, "20");
  EXPECT_TRUE(z.Optim[0].Value());
  EXPECT_EQ(z.Focus(), &z.TXt);
  EXPECT_EQ(z.Ti.Interval(), 20);
  Type(z.TXt, "40");
  EXPECT_EQ(z.Focus(), &z.Command4);
  EXPECT_EQ(z.Ti.Interval(), 40);
  EXPECT_EQ(z.TiA.Interval(), 40);
}

// A run frozen by a rate of 0 or by text that is no number goes on as soon
// as a valid free rate is typed, without a new start.
TEST_F(RunControl, AFrozenRunGoesOnAtTheNextValidFreeRate) {
  for (const char* freeze : {"0", "fast"}) {
    SCOPED_TRACE(freeze);
    z.Optim[3].SetValue(true);
    Go();
    Type(z.TXt, freeze);
    Type(z.TXt, freeze);  // left twice: the second leave succeeds
    ASSERT_EQ(z.Focus(), &z.Command4);
    const double ticks = e.TickCount;
    drv.Advance(1000);
    EXPECT_EQ(e.TickCount, ticks);
    Type(z.TXt, "20");
    drv.Advance(100);
    EXPECT_EQ(e.TickCount, ticks + 5);
  }
}

}  // namespace
}  // namespace tessk::testing
