// The keyboard focus goes only where a person can see: Tab and Shift+Tab
// pass over controls hidden under another one (the covers over the
// detector's mounting and fine-tuning boxes, the "More Variables" button
// over the row it stands on, a panel's rows below its height), code that
// would give the focus to such a control gives it to the window, and
// "Fine Tuning" brings the uncovered boxes into the order.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "form/sight.h"
#include "support/support.h"
#include "ui/snapshot.h"
#include "ui/zenit.h"

namespace tessk {
namespace {

struct Focus : ::testing::Test, support::HeadlessProgram {
  Zenit& z = StartMain();

  // Every walk with Tab and with Shift+Tab from every start (every control
  // and the window itself): each control landed on can be seen (no cover
  // hides it, it lies within its panels) and is a tab stop. A walk ends
  // where it meets a control checked before, whose way on is known. Returns
  // the names of the controls landed on.
  std::set<std::string> WalkFromEverywhere() {
    std::set<std::string> reached;
    std::vector<form::Control*> starts(z.Controls().begin(),
                                       z.Controls().end());
    starts.push_back(nullptr);  // the window itself
    for (bool forward : {true, false}) {
      std::set<const form::Control*> checked;
      for (form::Control* start : starts) {
        z.MoveFocus(start);
        for (std::size_t k = 0; k < z.Controls().size(); ++k) {
          if (!z.PressTab(forward)) break;
          const form::Control* c = z.Focus();
          if (!checked.insert(c).second) break;
          EXPECT_TRUE(form::InSight(*c)) << c->FullName();
          EXPECT_EQ(form::CoverOf(*c), nullptr) << c->FullName();
          EXPECT_TRUE(c->TabStop()) << c->FullName();
          reached.insert(c->FullName());
        }
      }
    }
    return reached;
  }

  void Run(int scenario, int ticks) {
    z.TXran.SetText("33333");
    z.CDp[scenario].UserClick();
    driver.RunTicks(scenario == 27 ? z.TiA : z.Ti, ticks);
  }
};

const std::vector<std::string> kUnderCovers = {"TxFlex", "TXfric", "TXfine",
                                               "TXtune", "CHkeep"};

TEST_F(Focus, TabNeverLandsOnACoveredControlAndFineTuningUncoversTheBoxes) {
  struct State {
    const char* name;
    std::function<void()> enter;
  };
  const State states[] = {
      {"at start", [] {}},
      {"scenario 1 running", [&] { Run(1, 50); }},
      {"paused, the editor open", [&] { z.Command5.UserClick(); }},
      {"More Variables",
       [&] {
         z.Command5.UserClick();  // continue
         z.Command6.UserClick();
       }},
      {"scenario 2 with the gravity-delay panel", [&] { Run(2, 50); }},
      {"scenario 27, the construct's panel over the options",
       [&] { Run(27, 50); }},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    s.enter();
    const std::set<std::string> reached = WalkFromEverywhere();
    EXPECT_FALSE(reached.empty());
    for (const std::string& name : kUnderCovers)
      EXPECT_EQ(reached.count(name), 0u) << name;
  }
  // The rows below "More Variables" before it is pressed, and the box the
  // button covers: passed over until it is pressed.
  {
    support::HeadlessProgram fresh;
    Zenit& w = fresh.StartMain();
    w.CDp[1].UserClick();
    EXPECT_EQ(form::CoverOf(w.TXmerge), &w.Command6);
    EXPECT_TRUE(form::ShownBox(w.TXBrate).Empty());
    for (form::Control* c = w.NextTabStop(nullptr, true); c;) {
      EXPECT_NE(c, &w.TXmerge);
      EXPECT_NE(c, &w.TXBrate);
      c = w.NextTabStop(c, true);
      if (c == w.NextTabStop(nullptr, true)) break;
    }
    w.Command6.UserClick();
    EXPECT_TRUE(w.CanTakeFocus(w.TXmerge));
    EXPECT_TRUE(w.CanTakeFocus(w.TXBrate));
  }

  z.CDfrab.UserClick();  // "Fine Tuning": the covers go
  SCOPED_TRACE("Fine Tuning pressed");
  const std::set<std::string> reached = WalkFromEverywhere();
  for (const std::string& name : kUnderCovers)
    EXPECT_EQ(reached.count(name), 1u) << name;
}

// The fault a person met: Start, Enter, scenario 1, Tab sixty times, Space.
// Every Tab lands where a person sees it, and Space never types a blank
// into a box nobody sees: it pauses the run, or goes into the box in view.
TEST_F(Focus, TabThenSpaceTypesIntoNoHiddenBox) {
  Run(1, 10);
  const std::string fine = z.TXfine.Text(), tune = z.TXtune.Text();
  for (int k = 0; k < 60; ++k) {
    ASSERT_TRUE(z.PressTab(true));
    EXPECT_TRUE(form::InSight(*z.Focus())) << z.Focus()->FullName();
  }
  const bool typing = z.Editing();
  EXPECT_EQ(z.PressKey("Space"), !typing);
  EXPECT_EQ(z.Ti.TimerEnabled(), typing);  // paused, unless a box took it
  EXPECT_EQ(z.TXfine.Text(), fine);
  EXPECT_EQ(z.TXtune.Text(), tune);
}

// Code that gives the focus to a control nobody can see or use gives it to
// the window instead; the box that had it is left (its focus-loss handler
// runs), and the view is told.
TEST_F(Focus, CodeThatFocusesAHiddenControlFocusesTheWindow) {
  Run(1, 10);
  int windowFocus = 0;
  z.onWindowFocus = [&](form::Form&) { ++windowFocus; };
  int left = 0;
  z.TXt.LostFocus = [&] { ++left; };
  struct Case {
    const char* why;
    form::Control* c;
  };
  const Case cases[] = {
      {"under FraB(1)", &z.TXtune}, {"under FraB(0)", &z.TxFlex},
      {"hidden", &z.Command2},      {"never takes it", &z.Command1},
      {"a label", &z.Label7},       {"below its panel's height", &z.TXBrate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    z.TXt.SetFocus();
    ASSERT_EQ(z.Focus(), &z.TXt);
    const int before = windowFocus;
    c.c->SetFocus();
    EXPECT_EQ(z.Focus(), nullptr);
    EXPECT_EQ(windowFocus, before + 1);
  }
  EXPECT_EQ(left, 6);
  // Focus restored from a saved window follows the same rule.
  z.RestoreFocus(&z.TXfine);
  EXPECT_EQ(z.Focus(), nullptr);
  z.RestoreFocus(&z.TXt);
  EXPECT_EQ(z.Focus(), &z.TXt);
  // Uncovered, the same box takes the focus.
  z.CDfrab.UserClick();
  z.TXtune.SetFocus();
  EXPECT_EQ(z.Focus(), &z.TXtune);
}

// A control that goes out of sight while it has the focus loses it to the
// window (no view here hands it on): Space pauses again, and a saved window
// names no focus, so it opens again as it was saved.
TEST_F(Focus, AFocusedControlThatGoesOutOfSightLosesTheFocus) {
  struct Case {
    const char* why;
    form::Control* c;
    std::function<void()> hide;
  };
  const Case cases[] = {
      {"More Variables hides itself", &z.Command6,
       [&] { z.Command6.UserClick(); }},
      {"a box hidden by code", &z.TXt, [&] { z.TXt.SetVisible(false); }},
      {"a box disabled", &z.TXt, [&] { z.TXt.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Run(1, 10);
    c.c->SetFocus();
    ASSERT_EQ(z.Focus(), c.c);
    c.hide();
    EXPECT_EQ(z.Focus(), nullptr);
    EXPECT_FALSE(z.Editing());
    EXPECT_TRUE(z.PressKey("Space"));
    EXPECT_FALSE(z.Ti.TimerEnabled());
    const std::string saved = ui::SnapshotJson(z);
    EXPECT_NE(saved.find("\"Focus\":null"), std::string::npos);
    // Visible again, it does not take the focus back on its own.
    c.c->SetVisible(true);
    c.c->SetEnabled(true);
    EXPECT_EQ(z.Focus(), nullptr);
  }
}

// What covers what follows the order of the control table within the
// containers: a box drawn over a check box's right end leaves its caption
// the room to the box's left edge; a box over a caption's left end moves
// the room's start past it.
TEST_F(Focus, CaptionsGetTheRoomNoOtherControlCovers) {
  Run(1, 10);
  struct Case {
    const form::Control* c;
    double left, right;  // twips from the control's left edge
  };
  const Case cases[] = {
      // "Gravity Velocity" ends where the box ChDist starts (1500 - 120).
      {&z.Cosmos[engine::kGravityDelay], 0, 1380},
      {&z.Cosmos[engine::kDarkCloud], 0, 1560},      // up to TXdark
      {&z.Cosmos[engine::kVelocityLimit], 0, 2535},  // nothing over it
      // "km" starts after TXapart's right edge (120 + 615 - 720).
      {&z.Label5[20], 15, 255},
      // "Apart" after TXbind's (120 + 495 - 600).
      {&z.Label5[16], 15, 495},
      // A label of several lines wraps within its own box.
      {&z.Label4[0], 0, 780},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c->FullName());
    const form::Span room = form::CaptionRoom(*c.c);
    EXPECT_EQ(room.left, c.left);
    EXPECT_EQ(room.right, c.right);
  }
  EXPECT_TRUE(form::DrawnOver(z.ChDist, z.Cosmos[engine::kGravityDelay]));
  EXPECT_FALSE(form::DrawnOver(z.Cosmos[engine::kGravityDelay], z.ChDist));
  EXPECT_FALSE(form::DrawnOver(z.FraB[1], z.CDfrab));  // its container
  EXPECT_TRUE(form::DrawnOver(z.FraB[1], z.TXtune));   // in another frame
}

}  // namespace
}  // namespace tessk
