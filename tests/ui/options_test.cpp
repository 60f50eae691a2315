// The physics option boxes, the gravity-velocity box and bar, the black-hole
// switch, the border options and "More Variables".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_fixture.h"

namespace tessk {
namespace {

using form::RGB;
using testing::kWhite;
using testing::ZenitTest;

constexpr form::Color kMarker = RGB(63, 191, 127);

using OptionTest = ZenitTest;

// Pixel column of a graph x in twips.
int Column(double twips) { return form::TwipsToPixel(twips); }

bool ColumnIs(const form::Surface& s, int px, form::Color c) {
  for (int py = 0; py < s.HeightPx(); ++py)
    if (s.PixelAt(px, py) != c) return false;
  return true;
}

TEST_F(OptionTest, EveryOptionChangeMarksTheGraphAtTheCursor) {
  z.wave.GraphX = 3000;
  for (int k = engine::kVelocityLimit; k <= engine::kBounce; ++k) {
    for (int v : {1, 0}) {
      z.Pict.surface()->Cls();
      z.Cosmos[k].SetValue(v);
      SCOPED_TRACE("Cosmos(" + std::to_string(k) + ") = " + std::to_string(v));
      // From the top of the graph to its bottom (1880 lies below it).
      EXPECT_TRUE(ColumnIs(z.Graph(), Column(3000), kMarker));
      EXPECT_TRUE(ColumnIs(z.Graph(), Column(3000) + 1, kWhite));
      EXPECT_TRUE(ColumnIs(z.Graph(), Column(3000) - 1, kWhite));
    }
  }
}

TEST_F(OptionTest, UntickingNewtonGreysItWithTwoMarkersAndShowsItsExplanation) {
  z.wave.GraphX = 450;
  // Pixel writes of one marker line.
  const auto g0 = z.Graph().Generation();
  z.Cosmos[engine::kVelocityLimit].SetValue(1);
  const auto oneMarker = z.Graph().Generation() - g0;
  ASSERT_GT(oneMarker, 0u);
  ASSERT_TRUE(z.LaCosmo[1].Visible());

  int runs = 0;
  std::vector<int> valuesSeen;
  auto handler = z.Cosmos[engine::kNewton].Click;
  z.Cosmos[engine::kNewton].Click = [&] {
    ++runs;
    valuesSeen.push_back(z.Cosmos[engine::kNewton].Value());
    handler();
  };
  const auto g1 = z.Graph().Generation();
  z.Cosmos[engine::kNewton].UserClick();  // ticked -> unticked by the user

  EXPECT_EQ(z.Cosmos[engine::kNewton].Value(), 2);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(valuesSeen, (std::vector<int>{0, 2}));
  EXPECT_EQ(z.Graph().Generation() - g1, 2 * oneMarker);
  EXPECT_TRUE(ColumnIs(z.Graph(), Column(450), kMarker));
  EXPECT_TRUE(z.LaCosmo[0].Visible());
  EXPECT_FALSE(z.LaCosmo[1].Visible());
  EXPECT_EQ(z.LaCosmo[0].Left(), 60);
  EXPECT_EQ(z.LaCosmo[0].Top(), 60);

  // A user's click on the greyed box ticks it again: one run, no greying.
  runs = 0;
  z.Cosmos[engine::kNewton].UserClick();
  EXPECT_EQ(z.Cosmos[engine::kNewton].Value(), 1);
  EXPECT_EQ(runs, 1);
}

TEST_F(OptionTest, UntickingNewtonWithTheDelayPanelOpenShowsNoExplanation) {
  z.LaCosmo[3].SetVisible(true);
  z.FrameGD.SetVisible(true);
  z.Cosmos[engine::kNewton].SetValue(0);
  EXPECT_EQ(z.Cosmos[engine::kNewton].Value(), 2);
  for (int k = 0; k <= 5; ++k) EXPECT_FALSE(z.LaCosmo[k].Visible()) << k;
}

TEST_F(OptionTest, OnlyTheChangedOptionsExplanationStays) {
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    z.LaCosmo[k].Move(900, 900);
    z.Cosmos[k].SetValue(1);
    for (int j = 0; j <= 5; ++j) EXPECT_EQ(z.LaCosmo[j].Visible(), j == k) << j;
    EXPECT_EQ(z.LaCosmo[k].Left(), 60);
    EXPECT_EQ(z.LaCosmo[k].Top(), 60);
    // Unticking neither shows nor hides its own explanation.
    z.Cosmos[k].SetValue(0);
    EXPECT_TRUE(z.LaCosmo[k].Visible());
  }
  // Unticking a box whose explanation was not showing leaves it hidden.
  z.Cosmos[engine::kSpinTheory].SetValue(1);
  z.LaCosmo[2].SetVisible(false);
  z.Cosmos[engine::kSpinTheory].SetValue(0);
  EXPECT_FALSE(z.LaCosmo[2].Visible());
}

TEST_F(OptionTest, WithTheDelayPanelOpenTickingHidesTheOthersAndShowsNone) {
  z.LaCosmo[1].SetVisible(true);
  z.LaCosmo[4].SetVisible(true);
  z.FrameGD.SetVisible(true);
  z.Cosmos[engine::kDarkCloud].SetValue(1);
  for (int k = 0; k <= 5; ++k)
    EXPECT_EQ(z.LaCosmo[k].Visible(), k == 4) << k;  // its own one stays
  z.LaCosmo[4].SetVisible(false);
  z.Cosmos[engine::kSpinTheory].SetValue(1);
  for (int k = 0; k <= 5; ++k) EXPECT_FALSE(z.LaCosmo[k].Visible()) << k;
}

// Ticking "Bounce": the strict reading of the two fields decides whether they
// get their defaults; empty or non-numeric text counts as 0.
TEST_F(OptionTest, BounceFillsZeroYieldAndTransferWithDefaults) {
  struct Case {
    const char* yield;
    const char* transfer;
    const char* yieldAfter;
    const char* transferAfter;
  };
  const Case cases[] = {
      {"0", "0", "0.001", "0.085"},     {"0.3", "0", "0.3", "0.085"},
      {"0", "0.14", "0.001", "0.14"},   {"", "abc", "0.001", "0.085"},
      {"0.0", "-0", "0.001", "0.085"},  {" 0 ", "0e5", "0.001", "0.085"},
      {"0.2x", "5%", "0.001", "0.085"},  // not a whole number: counts as 0
      {"-0.5", "1E-3", "-0.5", "1E-3"},  // any other number is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.yield) + " / " + c.transfer);
    z.Cosmos[engine::kBounce].SetValue(0);
    z.TXyield.SetText(c.yield);
    z.TXSpinTransfer.SetText(c.transfer);
    z.Cosmos[engine::kBounce].SetValue(1);
    EXPECT_EQ(z.TXyield.Text(), c.yieldAfter);
    EXPECT_EQ(z.TXSpinTransfer.Text(), c.transferAfter);
  }
}

TEST_F(OptionTest, BounceDefaultsOnlyWhenTicked) {
  z.Cosmos[engine::kBounce].SetValue(2);  // greyed
  EXPECT_EQ(z.TXyield.Text(), "0");
  EXPECT_EQ(z.TXSpinTransfer.Text(), "0");
  z.Cosmos[engine::kBounce].SetValue(0);
  EXPECT_EQ(z.TXyield.Text(), "0");
  // Ticking another box never touches them.
  z.Cosmos[engine::kDarkCloud].SetValue(1);
  EXPECT_EQ(z.TXyield.Text(), "0");
  EXPECT_EQ(z.TXSpinTransfer.Text(), "0");
}

TEST_F(OptionTest, DarkCloudFillsZeroFrictionAndUntickingKeepsIt) {
  struct Case {
    const char* dark;
    const char* after;
  };
  const Case cases[] = {{"0", "0.0004"},  {"", "0.0004"},     {"x", "0.0004"},
                        {"0.", "0.0004"}, {"0.001", "0.001"}, {"-1", "-1"},
                        {"2e-4", "2e-4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark);
    z.Cosmos[engine::kDarkCloud].SetValue(0);
    z.TXdark.SetText(c.dark);
    z.Cosmos[engine::kDarkCloud].SetValue(1);
    EXPECT_EQ(z.TXdark.Text(), c.after);
    z.Cosmos[engine::kDarkCloud].SetValue(0);
    EXPECT_EQ(z.TXdark.Text(), c.after);
  }
  // The greyed value is not "ticked".
  z.TXdark.SetText("0");
  z.Cosmos[engine::kDarkCloud].SetValue(2);
  EXPECT_EQ(z.TXdark.Text(), "0");
}

TEST_F(OptionTest, OnlyGravityVelocityRestartsTheStepCounter) {
  for (int k = 0; k <= 5; ++k) {
    for (int v : {1, 0, 2}) {
      SCOPED_TRACE("Cosmos(" + std::to_string(k) + ") = " + std::to_string(v));
      z.eng.TickCount = 777;
      const int before = z.Cosmos[k].Value();
      z.Cosmos[k].SetValue(v);
      if (before == v) continue;  // no change, no handler
      EXPECT_EQ(z.eng.TickCount, k == 3 ? 1 : 777);
    }
  }
}

TEST_F(OptionTest, VerifyBoxShowsWhileTheVelocityLimitIsTicked) {
  z.Cosmos[engine::kVelocityLimit].SetValue(1);
  EXPECT_TRUE(z.LVLV.Visible());
  z.Cosmos[engine::kSpinTheory].SetValue(
      1);  // any option change re-applies the rule
  EXPECT_TRUE(z.LVLV.Visible());
  z.Cosmos[engine::kVelocityLimit].SetValue(2);  // greyed is not ticked
  EXPECT_FALSE(z.LVLV.Visible());
  z.Cosmos[engine::kVelocityLimit].SetValue(1);
  z.Cosmos[engine::kVelocityLimit].SetValue(0);
  EXPECT_FALSE(z.LVLV.Visible());
  z.LVLV.SetVisible(true);
  z.Cosmos[engine::kBounce].SetValue(1);
  EXPECT_FALSE(z.LVLV.Visible());
}

// Leaving the gravity-velocity box, from the start-up state: bar at 0,
// "Gravity Velocity" unticked. The text is written as code writes it, so the
// cases are not cut to the box's two characters.
TEST_F(OptionTest, GravitySpeedBoxTable) {
  struct Case {
    const char* typed;
    const char* text;
    int bar;
    bool barVisible;
    int cosmos3;
  };
  const Case cases[] = {
      {"07", "7", 7, true, 1},    {".5", "0.5", 0, false, 0},
      {"12", "12", 0, false, 0},  {"-3", "1", 1, true, 1},
      {"5", "5", 5, true, 1},     {"abc", "0", 0, true, 0},
      {"-.5", "1", 0, false, 0},  {"10", "10", 10, true, 1},
      {"0", "0", 0, true, 0},     {"2x", "2", 2, true, 1},
      {"1e1", "10", 10, true, 1}, {"99", "99", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testing::WriteStartValues(z);
    z.TXGspeed.SetText(c.typed);
    z.TXGspeed.UserLeave();
    EXPECT_EQ(z.TXGspeed.Text(), c.text);
    EXPECT_EQ(z.HSgrav.Value(), c.bar);
    EXPECT_EQ(z.HSgrav.Visible(), c.barVisible);
    EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), c.cosmos3);
  }
}

TEST_F(OptionTest, GravitySpeedBoxShowsTheBarAgainForAWholeNumber) {
  z.TXGspeed.UserSetText("12");
  z.TXGspeed.UserLeave();
  ASSERT_FALSE(z.HSgrav.Visible());
  z.TXGspeed.UserSetText("3");
  z.TXGspeed.UserLeave();
  EXPECT_TRUE(z.HSgrav.Visible());
  EXPECT_EQ(z.HSgrav.Value(), 3);
}

TEST_F(OptionTest, GravitySpeedBoxTicksOnlyWhenTheBarMoves) {
  // The bar already stands at 5: no change, so the box stays unticked.
  z.HSgrav.SetValue(5);
  z.Cosmos[engine::kGravityDelay].SetValue(0);
  z.TXGspeed.UserSetText("5");
  z.TXGspeed.UserLeave();
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 0);
  // A greyed box is left greyed.
  z.Cosmos[engine::kGravityDelay].SetValue(2);
  z.TXGspeed.UserSetText("6");
  z.TXGspeed.UserLeave();
  EXPECT_EQ(z.HSgrav.Value(), 6);
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 2);
}

TEST_F(OptionTest, GravityBarWritesTheBoxAndTicksButNeverUnticks) {
  z.eng.TickCount = 50;
  z.HSgrav.SetValue(4);
  EXPECT_EQ(z.TXGspeed.Text(), "4");
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 1);
  EXPECT_EQ(z.eng.TickCount, 1);  // the tick ran Cosmos_Click(3)
  z.HSgrav.SetValue(0);
  EXPECT_EQ(z.TXGspeed.Text(), "0");
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 1);
  // Unticked and moved to 0: stays unticked.
  z.Cosmos[engine::kGravityDelay].SetValue(0);
  z.HSgrav.SetValue(1);
  z.Cosmos[engine::kGravityDelay].SetValue(0);
  z.HSgrav.SetValue(0);
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 0);
  EXPECT_EQ(z.TXGspeed.Text(), "0");
}

TEST_F(OptionTest, GravityBarOutsideItsRangeWritesTheNearestEnd) {
  z.HSgrav.SetMax(50);  // only a changed range could allow this
  z.HSgrav.SetValue(40);
  EXPECT_EQ(z.TXGspeed.Text(), "10");
}

TEST_F(OptionTest, SlomoHalvesTheReentryMomentumOthersKeepIt) {
  auto select = [&](int k) {
    z.Och[k].SetValue(false);
    z.Och[k].SetValue(true);
  };
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    select(0);
    EXPECT_EQ(z.eng.WrapDiv, 2);
    select(k);
    EXPECT_EQ(z.eng.WrapDiv, 1);
  }
}

TEST_F(OptionTest, BlackHoleTakesTheColoursOfTheSchwarzschildBox) {
  z.ChBlack.SetValue(1);
  EXPECT_TRUE(z.TXschwarz.Visible());
  EXPECT_EQ(z.ChBlack.ForeColor(), RGB(0, 255, 0));
  EXPECT_EQ(z.ChBlack.BackColor(), RGB(0, 64, 0));
  EXPECT_EQ(z.ChBlack.Caption(), "Black Hole");

  z.ChBlack.SetValue(0);
  EXPECT_FALSE(z.TXschwarz.Visible());
  EXPECT_EQ(z.ChBlack.ForeColor(), RGB(255, 255, 255));
  EXPECT_EQ(z.ChBlack.BackColor(), RGB(55, 55, 55));
  EXPECT_EQ(z.ChBlack.Caption(), "White Dwarf");

  // The colours are read from the box at the moment of the click.
  z.TXschwarz.SetForeColor(RGB(1, 2, 3));
  z.TXschwarz.SetBackColor(RGB(4, 5, 6));
  z.ChBlack.SetValue(1);
  EXPECT_EQ(z.ChBlack.ForeColor(), RGB(1, 2, 3));
  EXPECT_EQ(z.ChBlack.BackColor(), RGB(4, 5, 6));

  // Greyed counts as not ticked.
  z.ChBlack.SetValue(2);
  EXPECT_FALSE(z.TXschwarz.Visible());
  EXPECT_EQ(z.ChBlack.Caption(), "White Dwarf");
}

TEST_F(OptionTest, MoreVariablesOpensThePanelsForGood) {
  z.Command6.UserClick();
  EXPECT_FALSE(z.Command6.Visible());
  EXPECT_EQ(z.FrameRing.Height(), 4950);
  EXPECT_TRUE(z.Frame1.Visible());
  EXPECT_TRUE(z.Frame4.Visible());
}

}  // namespace
}  // namespace tessk
