// A person's session from start to end, headless: the intro, a scenario run,
// a pause with an edit of body 1, an option switched on, a scenario whose
// pair fuses run to its ringdown report, the graph reset, and the way out
// through the about window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "form/form.h"
#include "support/support.h"
#include "ui/about.h"
#include "ui/intro.h"
#include "ui/program.h"

namespace tessk::testing {
namespace {

// Runs ticks of the main window's step until pred holds or n ticks passed.
template <class Pred>
bool RunUntil(form::VirtualDriver& drv, form::Timer& t, std::int64_t n,
              Pred pred) {
  for (std::int64_t i = 0; i < n; ++i) {
    if (pred()) return true;
    if (drv.RunTicks(t, 1) != 1) return pred();
  }
  return pred();
}

// A person types into a box and then clicks elsewhere.
void Type(form::TextBox& box, form::Control& elsewhere, const char* text) {
  box.SetFocus();
  box.UserSetText(text);
  elsewhere.SetFocus();
}

TEST(Story, ASessionFromTheIntroToTheEnd) {
  form::HeadlessPlatform platform;
  form::Runtime rt(platform);
  Program program(rt);
  form::VirtualDriver drv(rt);

  // The intro shows alone; its timer opens the main window after 60 ticks of
  // half a second.
  program.Start();
  ASSERT_NE(program.intro(), nullptr);
  EXPECT_EQ(program.main(), nullptr);
  drv.Advance(29'000);
  EXPECT_EQ(program.main(), nullptr);
  drv.Advance(1'500);
  program.Collect();
  EXPECT_EQ(program.intro(), nullptr);
  ASSERT_NE(program.main(), nullptr);
  Zenit& z = *program.main();
  EXPECT_TRUE(z.Visible());
  EXPECT_TRUE(z.Tr.TimerEnabled());  // the chaser counts the seed

  // Scenario 1: the chaser stops, the run starts and the pair moves.
  z.CDp[1].UserClick();
  EXPECT_FALSE(z.Tr.TimerEnabled());
  ASSERT_TRUE(z.Ti.TimerEnabled());
  const double x0 = z.eng.PosX[1], y0 = z.eng.PosY[1];
  EXPECT_EQ(drv.RunTicks(z.Ti, 500), 500);
  EXPECT_NE(z.eng.PosX[1], x0);
  EXPECT_NE(z.eng.PosY[1], y0);
  EXPECT_GT(z.wave.GraphX, 0);

  // Pause: the step stops and the editor opens; body 1 is moved by typing
  // its x position, and the run continues from there.
  z.Command5.UserClick();
  EXPECT_FALSE(z.Ti.TimerEnabled());
  EXPECT_TRUE(z.TxTyp.Visible());
  z.Qui.SetValue(1);
  const double before = z.eng.PosX[1];
  const double target = std::abs(before - 6000) > 300 ? 6000 : 8000;
  Type(z.TXTp[0], z.Command4, form::Str(target).c_str());
  EXPECT_EQ(z.eng.PosX[1], target);
  z.Command5.UserClick();
  EXPECT_TRUE(z.Ti.TimerEnabled());
  EXPECT_FALSE(z.TxTyp.Visible());
  drv.RunTicks(z.Ti, 1);
  EXPECT_NEAR(z.eng.PosX[1], target, 20);

  // "Limit Velocity < C" is ticked: its explanation shows and the run goes
  // on with it.
  ASSERT_EQ(z.Cosmos[engine::kVelocityLimit].Caption(), "Limit Velocity < C");
  z.Cosmos[engine::kVelocityLimit].UserClick();
  EXPECT_EQ(z.Cosmos[engine::kVelocityLimit].Value(), 1);
  EXPECT_TRUE(z.LaCosmo[1].Visible());
  EXPECT_EQ(drv.RunTicks(z.Ti, 200), 200);

  // Scenario 5: the pair fuses and the ringdown report shows.
  z.CDp[5].UserClick();
  ASSERT_TRUE(z.Ti.TimerEnabled());
  EXPECT_FALSE(z.LaChirp[3].Visible());
  ASSERT_TRUE(
      RunUntil(drv, z.Ti, 40'000, [&] { return z.LaChirp[3].Visible(); }));
  EXPECT_EQ(z.LaChirp[3].Caption().rfind("Ringdown Achieved.", 0), 0u)
      << z.LaChirp[3].Caption();
  EXPECT_FALSE(z.eng.Gone[1] == 0 && z.eng.Gone[2] == 0);  // one body left

  // "Reset" clears the graph; the trace starts again at the left edge.
  ASSERT_EQ(z.CDpaper.Caption(), "Reset");
  z.CDpaper.UserClick();
  EXPECT_EQ(z.wave.GraphX, 0);
  drv.RunTicks(z.Ti, 50);
  EXPECT_LT(z.wave.GraphX, 100);

  // "X": the about window replaces the main window, whose timers stop.
  ASSERT_EQ(z.Command1.Caption(), "X");
  z.Command1.UserClick();
  EXPECT_FALSE(z.Ti.TimerEnabled());
  EXPECT_FALSE(z.Visible());
  program.Collect();
  EXPECT_EQ(program.main(), nullptr);
  ASSERT_NE(program.about(), nullptr);
  EXPECT_TRUE(program.about()->Visible());

  // Clicking the about window ends the program.
  program.about()->Click();  // a click on its background
  EXPECT_TRUE(program.Ended());
  EXPECT_GE(platform.quits, 1);
  program.Collect();
  EXPECT_EQ(program.about(), nullptr);
}

}  // namespace
}  // namespace tessk::testing
