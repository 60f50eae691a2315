// The program's windows and their order: intro -> main window -> about
// window -> end, with the intro timer, and deferred deletion of closed
// windows.
#include "ui/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/support.h"
#include "ui/about.h"
#include "ui/intro.h"
#include "ui/snapshot.h"

namespace tessk {
namespace {

struct ProgramTest : ::testing::Test {
  ProgramTest() {
    program.onFormCreated = [this](form::Form& f) {
      created.push_back(f.Name());
      visibleWhenCreated.push_back(f.Visible());
    };
    program.onFormDestroyed = [this](form::Form& f) {
      destroyed.push_back(f.Name());
    };
    program.Start();
  }
  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  form::VirtualDriver driver{rt};
  Program program{rt};
  std::vector<std::string> created;
  std::vector<bool> visibleWhenCreated;
  std::vector<std::string> destroyed;
};

TEST_F(ProgramTest, StartShowsTheIntroWithItsTimerRunning) {
  ASSERT_NE(program.intro(), nullptr);
  EXPECT_TRUE(program.intro()->Visible());
  EXPECT_TRUE(program.intro()->TimIntro.TimerEnabled());
  EXPECT_EQ(program.intro()->TimIntro.Interval(), 500);
  EXPECT_EQ(program.main(), nullptr);
  EXPECT_EQ(program.about(), nullptr);
  EXPECT_EQ(created, (std::vector<std::string>{"FormIntro"}));
  // The view hook runs before the window is shown.
  EXPECT_EQ(visibleWhenCreated, (std::vector<bool>{false}));
}

TEST_F(ProgramTest, TheIntroOpensTheMainWindowAtItsSixtiethTick) {
  FormIntro* intro = program.intro();
  EXPECT_EQ(driver.RunTicks(intro->TimIntro, 59), 59);
  EXPECT_EQ(intro->IntroTicks, 59);
  EXPECT_EQ(program.main(), nullptr);
  EXPECT_TRUE(intro->Visible());
  EXPECT_EQ(rt.NowMs(), 59 * 500);

  EXPECT_EQ(driver.RunTicks(intro->TimIntro, 1), 1);
  ASSERT_NE(program.main(), nullptr);
  EXPECT_EQ(rt.NowMs(), 60 * 500);  // 30 seconds after start-up
  EXPECT_TRUE(program.main()->Visible());
  EXPECT_TRUE(intro->Unloaded());
  EXPECT_FALSE(intro->TimIntro.TimerEnabled());

  // Never a second time, however long the program runs.
  Zenit* main = program.main();
  driver.Advance(120000);
  EXPECT_EQ(intro->IntroTicks, 60);
  EXPECT_EQ(program.main(), main);
  EXPECT_EQ(created, (std::vector<std::string>{"FormIntro", "Zenit"}));
}

TEST_F(ProgramTest, StartOpensTheMainWindowAtOnceAndStopsTheTimer) {
  FormIntro* intro = program.intro();
  driver.RunTicks(intro->TimIntro, 10);
  intro->CDstart.UserClick();
  ASSERT_NE(program.main(), nullptr);
  EXPECT_TRUE(program.main()->Visible());
  EXPECT_TRUE(intro->Unloaded());
  EXPECT_FALSE(intro->TimIntro.TimerEnabled());
  // The load handler has run when the window is first shown.
  EXPECT_EQ(program.main()->eng.WrapDiv, 1);
  EXPECT_EQ(program.main()->eng.Pi, 3.14159265358979);

  Zenit* main = program.main();
  driver.Advance(60000);
  intro->CDstart_Click();  // a late press of the closed intro does nothing
  EXPECT_EQ(intro->IntroTicks, 10);
  EXPECT_EQ(program.main(), main);
  EXPECT_EQ(created, (std::vector<std::string>{"FormIntro", "Zenit"}));
}

TEST_F(ProgramTest, IntroXEndsWithoutTheMainWindow) {
  program.intro()->Command1.UserClick();
  EXPECT_EQ(platform.quits, 1);
  EXPECT_TRUE(program.Ended());
  EXPECT_TRUE(program.intro()->Unloaded());
  driver.Advance(60000);  // the intro timer is stopped too
  EXPECT_EQ(program.main(), nullptr);
  EXPECT_EQ(created, (std::vector<std::string>{"FormIntro"}));
  program.ShowMain();  // nothing is shown after the end
  EXPECT_EQ(program.main(), nullptr);
}

TEST_F(ProgramTest, MainXShowsTheAboutWindowAndUnloadsTheMainWindow) {
  program.intro()->CDstart.UserClick();
  Zenit* main = program.main();
  main->Command1.UserClick();
  ASSERT_NE(program.about(), nullptr);
  EXPECT_TRUE(program.about()->Visible());
  EXPECT_TRUE(main->Unloaded());
  EXPECT_FALSE(main->Visible());
  EXPECT_EQ(platform.quits, 0);  // the program goes on
  EXPECT_EQ(created,
            (std::vector<std::string>{"FormIntro", "Zenit", "FormBrimo"}));
}

TEST_F(ProgramTest, CollectDeletesClosedWindowsOnlyBetweenEvents) {
  program.intro()->CDstart.UserClick();
  {
    form::Runtime::BusyScope busy(rt);  // as inside a tick
    program.Collect();
    EXPECT_NE(program.intro(), nullptr);
  }
  program.Collect();
  EXPECT_EQ(program.intro(), nullptr);
  ASSERT_NE(program.main(), nullptr);  // still open
  EXPECT_EQ(destroyed, (std::vector<std::string>{"FormIntro"}));

  program.main()->Command1.UserClick();
  program.Collect();
  EXPECT_EQ(program.main(), nullptr);
  ASSERT_NE(program.about(), nullptr);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"FormIntro", "Zenit"}));
}

TEST_F(ProgramTest, AWindowOpenedFromASnapshotTakesTheMainWindowsPlace) {
  program.intro()->CDstart.UserClick();
  Zenit* old = program.main();
  old->CDp[12].UserClick();
  EXPECT_EQ(driver.RunTicks(old->Ti, 100), 100);
  std::string error;
  auto fresh = ui::OpenSnapshot(ui::SaveSnapshot(*old), rt, &program, &error);
  ASSERT_NE(fresh, nullptr) << error;
  Zenit* opened = fresh.get();
  program.AdoptMain(std::move(fresh));

  EXPECT_EQ(program.main(), opened);
  EXPECT_TRUE(opened->Visible());
  EXPECT_TRUE(old->Unloaded());
  EXPECT_FALSE(old->Ti.TimerEnabled());  // only the opened run goes on
  EXPECT_EQ(created, (std::vector<std::string>{"FormIntro", "Zenit", "Zenit"}));
  EXPECT_EQ(driver.RunTicks(opened->Ti, 5), 5);
  EXPECT_EQ(opened->wave.RecordTicks, 105);
  program.Collect();
  EXPECT_EQ(destroyed,
            (std::vector<std::string>{"FormIntro", "Zenit"}));  // the old one
  EXPECT_EQ(program.main(), opened);
  opened->Command1.UserClick();  // its "X" leads on as the first one's did
  EXPECT_NE(program.about(), nullptr);
}

// Every way out of the about window but its web button ends the program.
TEST_F(ProgramTest, AboutCloseButtonsAndBackgroundEndTheProgram) {
  struct Case {
    const char* what;
    void (*press)(FormBrimo&);
  };
  const Case cases[] = {
      {"x left", [](FormBrimo& a) { a.Command2[0].UserClick(); }},
      {"x right", [](FormBrimo& a) { a.Command2[1].UserClick(); }},
      {"background", [](FormBrimo& a) { a.Click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form::HeadlessPlatform p;
    form::Runtime r(p);
    Program prog(r);
    prog.Start();
    prog.intro()->CDstart.UserClick();
    prog.main()->Command1.UserClick();
    FormBrimo* about = prog.about();
    ASSERT_NE(about, nullptr);
    about->Command1.UserClick();  // the web button
    EXPECT_EQ(p.quits, 0);
    c.press(*about);
    EXPECT_EQ(p.quits, 1);
    EXPECT_TRUE(prog.Ended());
    EXPECT_TRUE(about->Unloaded());
    prog.Collect();
    EXPECT_EQ(prog.about(), nullptr);
  }
}

TEST(IntroWindow, TitleTextAndWindowSize) {
  form::HeadlessPlatform p;
  form::Runtime r(p);
  FormIntro intro(r);
  EXPECT_EQ(intro.WidthTwips(), 15360);
  EXPECT_EQ(intro.HeightTwips(), 11520);
  EXPECT_EQ(intro.BackColor(), form::RGB(32, 48, 64));
  EXPECT_EQ(intro.Text1.Text(),
            "A Computational Analysis of Einstein's Theories of Relativity. "
            "Set to the scale of the LIGO gravitational wave experiment "
            "GW150914.\n");
  EXPECT_TRUE(intro.Text1.Locked());
  EXPECT_EQ(intro.Find("TimIntro"), &intro.TimIntro);
  EXPECT_EQ(intro.Find("Label1", 3), &intro.Label1[3]);
  // Without a program, "X" still asks the platform to end.
  intro.Command1.UserClick();
  EXPECT_EQ(p.quits, 1);
  EXPECT_TRUE(intro.Unloaded());
}

}  // namespace
}  // namespace tessk
