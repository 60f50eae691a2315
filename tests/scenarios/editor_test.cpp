// The body editor of a paused run: choosing a body, its values in the boxes
// and bars, typing ("num") and dragging ("visual"), the range corrections,
// text that is no number, and the blinking marker.
#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"

namespace tessk::testing {

namespace {

using form::Color;
using form::RGB;

constexpr Color kOff = RGB(48, 48, 48);  // back colour of the number box
constexpr Color kOffFill = RGB(128, 128, 128);

struct Editor : RunFixture {
  Editor() {
    z.TXn.SetText("4");
    Place(1, 6000.25, 4500.5, 1.75, -2.5);
    e.Grav[1] = 30;
    StartPaused();
    z.Qui.SetValue(1);
  }
};

TEST_F(Editor, ChoosingABodyShowsItsValuesKindAndState) {
  EXPECT_EQ(z.TXTOden.Text(), "1");
  EXPECT_EQ(z.TxTyp.Text(), "1");
  EXPECT_EQ(z.TXTp[0].Text(), "6000.25");
  EXPECT_EQ(z.TXTp[1].Text(), "4500.5");
  EXPECT_EQ(z.TXTp[2].Text(), "1.75");
  EXPECT_EQ(z.TXTp[3].Text(), "-2.5");
  EXPECT_EQ(z.TXTp[4].Text(), "30");
  EXPECT_EQ(z.Hsp[0].Value(), 6000);
  EXPECT_EQ(z.Hsp[1].Value(), 4500);
  EXPECT_EQ(z.Hsp[2].Value(), 1);
  EXPECT_EQ(z.Hsp[3].Value(), -3);  // rounded down
  EXPECT_EQ(z.Chon.Value(), 0);
  EXPECT_EQ(z.Chon.Caption(), "Object ON");
  // The marker is centred on the body.
  EXPECT_TRUE(z.Shark.Visible());
  EXPECT_DOUBLE_EQ(z.Shark.Left() + z.Shark.Width() / 2, 6000.25);
  EXPECT_DOUBLE_EQ(z.Shark.Top() + z.Shark.Height() / 2, 4500.5);

  // Body 0, the pair's centre, is kind 0 and switched off; body 3 is off.
  z.Qui.SetValue(0);
  EXPECT_EQ(z.TxTyp.Text(), "0");
  EXPECT_EQ(z.Chon.Value(), 1);
  EXPECT_EQ(z.Chon.Caption(), "Object OFF");
  EXPECT_EQ(e.Gone[0], 1);
  z.Qui.SetValue(3);
  EXPECT_EQ(z.TxTyp.Text(), "3");
  EXPECT_EQ(z.Chon.Value(), 1);
  // The chooser stops at the body count.
  z.Qui.SetValue(50);
  EXPECT_EQ(z.TXTOden.Text(), "4");
}

TEST_F(Editor, ChooserStaysWithinTheBodyTable) {
  Pause();
  z.TXn.SetText("5000");
  Pause();
  EXPECT_EQ(z.Qui.Max(), 999);
  z.Qui.SetValue(32767);
  EXPECT_EQ(z.TXTOden.Text(), "999");
  EXPECT_EQ(z.TxTyp.Text(), "3");
}

TEST_F(Editor, AMomentumBeyondTheBarIsHeldAtItsEndInTheBody) {
  struct Case {
    double mom;
    double kept;
    int bar;  // value of Hsp(2) afterwards
  };
  const Case cases[] = {{1500, 999, 7},
                        {-2000, -999, 7},
                        {999, 999, 7},
                        {998.5, 998.5, 998},
                        {-0.5, -0.5, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mom);
    z.Hsp[2].SetValue(7);
    e.MomX[2] = c.mom;
    z.Qui.SetValue(2);
    EXPECT_EQ(z.TXTp[2].Text(), form::Str(c.mom));  // shown as it was
    EXPECT_EQ(e.MomX[2], c.kept);
    EXPECT_EQ(z.Hsp[2].Value(), c.bar);
    z.Qui.SetValue(1);
  }
}

TEST_F(Editor, TypingInNumModeMovesTheBody) {
  Type(z.TXTp[0], "7000.125");
  EXPECT_EQ(e.PosX[1], 7000.125);
  EXPECT_DOUBLE_EQ(z.Shark.Left() + z.Shark.Width() / 2, 7000.125);
  Type(z.TXTp[3], "-12");
  EXPECT_EQ(e.MomY[1], -12);
  Type(z.TXTp[4], "2.5e1");
  EXPECT_EQ(e.Grav[1], 25);
  EXPECT_EQ(z.TXTp[4].Text(), "25");  // the refresh shows the body's value
  // The other fields kept their values.
  EXPECT_EQ(e.PosY[1], 4500.5);
  EXPECT_EQ(e.MomX[1], 1.75);
  // A bar changed in "num" mode does nothing.
  z.Hsp[0].UserSetValue(100);
  EXPECT_EQ(e.PosX[1], 7000.125);
  EXPECT_EQ(z.TXTp[0].Text(), "7000.125");
}

TEST_F(Editor, LeavingABoxCorrectsTheFirstFieldOutOfRange) {
  struct Case {
    int field;
    const char* typed;
    const char* corrected;
  };
  const Case cases[] = {
      {0, "-50", "0"},         {1, "-0.5", "0"},      {0, "15361", "15360"},
      {1, "11520.5", "11520"}, {2, "-200.5", "-200"}, {2, "201", "200"},
      {3, "-999", "-200"},     {3, "250", "200"},     {0, "1e400", "15360"},
      {2, "-1e400", "-200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.field));
    Place(1, 6000, 4500, 1, 2);
    z.Qui.SetValue(2);
    z.Qui.SetValue(1);
    Type(z.TXTp[c.field], c.typed);
    EXPECT_EQ(z.TXTp[c.field].Text(), c.corrected);
    // Only the box is corrected; the body keeps its values.
    EXPECT_EQ(e.PosX[1], 6000);
    EXPECT_EQ(e.PosY[1], 4500);
    EXPECT_EQ(e.MomX[1], 1);
    EXPECT_EQ(e.MomY[1], 2);
    // Leaving again with all fields in range applies the corrected value.
    z.TXTp[c.field].SetFocus();
    z.Command4.SetFocus();
    EXPECT_EQ(z.TXTp[c.field].Text(), c.corrected);
    const double applied = form::Val(c.corrected);
    const double body[] = {e.PosX[1], e.PosY[1], e.MomX[1], e.MomY[1]};
    EXPECT_EQ(body[c.field], applied);
  }
}

TEST_F(Editor, CorrectionsComeOneAtATimeInFieldOrder) {
  z.TXTp[3].UserSetText("300");
  z.TXTp[1].UserSetText("-1");
  Type(z.TXTp[4], "12");  // gravity is not checked, but waits its turn
  EXPECT_EQ(z.TXTp[1].Text(), "0");
  EXPECT_EQ(z.TXTp[3].Text(), "300");
  EXPECT_EQ(e.Grav[1], 30);
  Type(z.TXTp[4], "12");
  EXPECT_EQ(z.TXTp[3].Text(), "200");
  EXPECT_EQ(e.Grav[1], 30);
  Type(z.TXTp[4], "12");
  EXPECT_EQ(e.Grav[1], 12);
  EXPECT_EQ(e.PosY[1], 0);
  EXPECT_EQ(e.MomY[1], 200);
  // Gravity may take any number, also one beyond the other fields' ranges.
  Type(z.TXTp[4], "-1e6");
  EXPECT_EQ(e.Grav[1], -1e6);
}

TEST_F(Editor, TextThatIsNoNumberKeepsTheBodysValue) {
  struct Case {
    int field;
    const char* typed;
  };
  const Case cases[] = {{0, "abc"},   {1, "5x"},    {2, ""},    {3, "-"},
                        {4, "heavy"}, {4, "1e400"}, {4, "1,5"}, {0, "7 000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "' in " +
                 std::to_string(c.field));
    const double before[] = {e.PosX[1], e.PosY[1], e.MomX[1], e.MomY[1],
                             e.Grav[1]};
    const std::string shown = z.TXTp[c.field].Text();
    Type(z.TXTp[c.field], c.typed);
    const double after[] = {e.PosX[1], e.PosY[1], e.MomX[1], e.MomY[1],
                            e.Grav[1]};
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(after[k], before[k]) << k;
    EXPECT_EQ(z.TXTp[c.field].Text(), shown);  // the box shows it again
  }
}

TEST_F(Editor, VisualModeMovesTheBodyWithTheBars) {
  z.Opadd[1].UserClick();
  EXPECT_FALSE(z.LabTab.Visible());
  for (int i = 0; i <= 3; ++i) {
    EXPECT_TRUE(z.Hsp[i].Visible());
    EXPECT_TRUE(z.TXTp[i].Locked());
    EXPECT_TRUE(z.TXTp[i].Visible());
  }
  EXPECT_FALSE(z.TXTp[4].Locked());
  // Typing into the four value boxes is blocked.
  z.TXTp[0].SetFocus();
  z.TXTp[0].UserSetText("100");
  EXPECT_EQ(z.TXTp[0].Text(), "6000.25");

  z.Hsp[0].UserSetValue(5000);
  EXPECT_EQ(e.PosX[1], 5000);
  EXPECT_EQ(z.TXTp[0].Text(), "5000");
  EXPECT_DOUBLE_EQ(z.Shark.Left() + z.Shark.Width() / 2, 5000);
  z.Hsp[3].UserSetValue(-40);
  EXPECT_EQ(e.MomY[1], -40);
  // The fields not dragged keep their values.
  EXPECT_EQ(e.PosY[1], 4500.5);
  EXPECT_EQ(e.MomX[1], 1.75);
  // Gravity typed in "visual" mode is applied on leaving its box.
  Type(z.TXTp[4], "40");
  EXPECT_EQ(e.Grav[1], 40);

  // Back to "num": the bars go, the boxes take typing again.
  z.Opadd[0].UserClick();
  for (int i = 0; i <= 3; ++i) {
    EXPECT_FALSE(z.Hsp[i].Visible());
    EXPECT_FALSE(z.TXTp[i].Locked());
  }
}

TEST_F(Editor, ChoosingAnotherBodyInVisualModeLeavesItsValuesAlone) {
  Place(2, 9000.75, 4400.5, 0.3, -0.7);
  z.Opadd[1].UserClick();
  z.Qui.SetValue(2);
  EXPECT_EQ(e.PosX[2], 9000.75);
  EXPECT_EQ(e.PosY[2], 4400.5);
  EXPECT_EQ(e.MomX[2], 0.3);
  EXPECT_EQ(e.MomY[2], -0.7);
  EXPECT_EQ(z.Hsp[0].Value(), 9000);
  EXPECT_EQ(z.Hsp[3].Value(), -1);
  z.Qui.SetValue(1);
  EXPECT_EQ(e.PosX[1], 6000.25);
  EXPECT_EQ(e.MomY[1], -2.5);
}

TEST_F(Editor, MarkerBlinksInTheColourOfTheKind) {
  struct Case {
    int body;
    const char* kindTyped;  // nullptr: the body's own kind
    Color colour;
    const char* caption;
  };
  const Case cases[] = {
      {0, nullptr, RGB(255, 255, 128), "Star Type"},
      {1, nullptr, RGB(255, 191, 0), "Star Type"},
      {2, nullptr, RGB(96, 191, 255), "Star Type"},
      {3, nullptr, RGB(128, 255, 128), "Planet Type"},
      {1, "4", RGB(192, 192, 192), "Planet Type"},
      {1, "x", RGB(255, 255, 128), "Star Type"},  // no number: kind 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    z.Qui.SetValue(c.body);
    if (c.kindTyped) z.TxTyp.UserSetText(c.kindTyped);
    // Start from the "off" phase.
    z.Shark.SetBorderColor(kOff);
    ASSERT_EQ(drv.RunTicks(z.TiF, 1), 1);
    EXPECT_EQ(z.Shark.BorderColor(), c.colour);
    EXPECT_EQ(z.Shark.FillColor(), RGB(0, 0, 0));
    EXPECT_EQ(z.TxTyp.ForeColor(), c.colour);
    EXPECT_EQ(z.La[16].Caption(), c.caption);
    drv.RunTicks(z.TiF, 1);
    EXPECT_EQ(z.Shark.BorderColor(), kOff);
    EXPECT_EQ(z.Shark.FillColor(), kOffFill);
    drv.RunTicks(z.TiF, 1);
    EXPECT_EQ(z.Shark.BorderColor(), c.colour);
  }
}

TEST_F(Editor, MarkerOfAnUnknownKindStaysInTheOffColour) {
  z.TxTyp.UserSetText("7");
  z.Shark.SetBorderColor(kOff);
  drv.RunTicks(z.TiF, 1);
  EXPECT_EQ(z.Shark.BorderColor(), kOff);
  EXPECT_EQ(z.Shark.FillColor(), RGB(0, 0, 0));
  EXPECT_EQ(z.TxTyp.ForeColor(), kOff);
  EXPECT_EQ(z.La[16].Caption(), "Planet Type");
  drv.RunTicks(z.TiF, 1);
  EXPECT_EQ(z.Shark.BorderColor(), kOff);
  EXPECT_EQ(z.Shark.FillColor(), RGB(0, 0, 0));
}

TEST_F(Editor, TheBlinkStopsWhenTheRunContinues) {
  drv.RunTicks(z.TiF, 3);
  Pause();
  EXPECT_FALSE(z.Shark.Visible());
  const Color c = z.Shark.BorderColor();
  drv.Advance(2000);
  EXPECT_EQ(z.Shark.BorderColor(), c);
}

// The tip says to leave a box after typing; clicking Pause does that too.
TEST_F(Editor, AnEditMadeWhilePausedChangesTheContinuedRun) {
  Place(1, 6000, 4500, 0, 0);
  z.Qui.SetValue(2);
  z.Qui.SetValue(1);
  z.TXTp[3].SetFocus();
  z.TXTp[3].UserSetText("20");
  z.Command5.UserClick();  // continue
  ASSERT_TRUE(z.Ti.TimerEnabled());
  EXPECT_EQ(e.MomY[1], 20);
  drv.RunTicks(z.Ti, 10);
  // 20 km per step downwards; the pair's pull over ten steps moves it by
  // well under a kilometre.
  EXPECT_NEAR(e.PosY[1], 4500 + 200, 1);
  EXPECT_NEAR(e.PosY[2], 4500, 1);
}

TEST_F(Editor, SwitchingABodyOffWhilePausedKeepsItOutOfTheRun) {
  Place(1, 6000, 4500, 0, 5);
  z.Qui.SetValue(2);
  z.Qui.SetValue(1);
  z.Chon.UserClick();
  EXPECT_EQ(e.Gone[1], 1);
  Pause();
  drv.RunTicks(z.Ti, 5);
  EXPECT_EQ(e.PosY[1], 4500);
}

}  // namespace
}  // namespace tessk::testing
