// The keyboard of the program's windows as the model sees it: the keys of
// the main window and what each does (D and G, the detector comparison, in
// strain_window_test.cpp), fast-forward, the proposed picture
// name, START by Enter, the close buttons that never take the focus, and the
// help page that lists every key.
#include "ui/keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "form/form.h"
#include "support/support.h"
#include "ui/about.h"
#include "ui/intro.h"
#include "ui/links.h"
#include "ui/program.h"
#include "ui/strain_window.h"
#include "ui/zenit.h"

namespace tessk {
namespace {

using ui::FastForward;
using ui::kFastForwardMs;

struct Keys : ::testing::Test, support::HeadlessProgram {
  Zenit* z = &StartMain();
};

TEST_F(Keys, EnterOnTheIntroPressesStart) {
  for (const char* key : {"Return", "Enter"}) {
    SCOPED_TRACE(key);
    form::HeadlessPlatform p;
    form::Runtime r{p};
    Program prog{r};
    prog.Start();
    EXPECT_EQ(prog.intro()->Focus(), &prog.intro()->CDstart);
    EXPECT_TRUE(prog.intro()->PressKey(key));
    ASSERT_NE(prog.main(), nullptr);
    EXPECT_TRUE(prog.intro()->Unloaded());
    EXPECT_FALSE(prog.Ended());
  }
}

// Neither close button of the three windows takes the focus, and each
// window opens with the focus on a control that no key turns into an end.
TEST_F(Keys, CloseButtonsNeverTakeTheFocus) {
  EXPECT_FALSE(z->Command1.Focusable());
  EXPECT_EQ(z->Focus(), &z->CDrepair);
  z->Command1.UserClick();  // a click still closes it
  EXPECT_TRUE(z->Unloaded());
  FormBrimo* about = program.about();
  ASSERT_NE(about, nullptr);
  for (const auto& b : about->Command2) EXPECT_FALSE(b.Focusable());
  EXPECT_EQ(about->Focus(), &about->Command1);
  form::HeadlessPlatform p;
  form::Runtime r{p};
  FormIntro intro(r);
  EXPECT_FALSE(intro.Command1.Focusable());
}

TEST_F(Keys, SpacePausesAndContinuesOnceARunIsShowing) {
  EXPECT_TRUE(z->PressKey("Space"));  // before the first run: nothing to do
  EXPECT_FALSE(z->TxTyp.Visible());
  z->CDp[1].UserClick();
  ASSERT_TRUE(z->Ti.TimerEnabled());
  driver.RunTicks(z->Ti, 5);
  z->PressKey("Space");
  EXPECT_FALSE(z->Ti.TimerEnabled());
  EXPECT_TRUE(z->TxTyp.Visible());  // the editor of a paused run
  z->PressKey("Space");
  EXPECT_TRUE(z->Ti.TimerEnabled());
  EXPECT_FALSE(z->TxTyp.Visible());
  // Typed into a text box being edited, the key is the box's.
  z->TXt.SetFocus();
  EXPECT_FALSE(z->PressKey("Space"));
  EXPECT_TRUE(z->Ti.TimerEnabled());
}

TEST_F(Keys, FTogglesFastForwardOfBothRunTimersAndItsSign) {
  EXPECT_FALSE(FastForward(*z));
  EXPECT_FALSE(z->LaFast.Visible());
  z->PressKey("F");
  EXPECT_TRUE(FastForward(*z));
  EXPECT_EQ(z->Ti.BatchMs(), kFastForwardMs);
  EXPECT_EQ(z->TiA.BatchMs(), kFastForwardMs);
  EXPECT_TRUE(z->LaFast.Visible());
  z->PressKey("F");
  EXPECT_EQ(z->Ti.BatchMs(), 0);
  EXPECT_EQ(z->TiA.BatchMs(), 0);
  EXPECT_FALSE(z->LaFast.Visible());
}

// The name counts the steps since the scenario click, across the wraps of
// the step counter.
TEST_F(Keys, F12OffersAPictureNamedAfterScenarioAndStep) {
  z->PressKey("F12");
  z->CDp[12].UserClick();
  driver.RunTicks(z->Ti, 37);
  z->PressKey("F12");
  z->wave.RecordTicks = 20037;  // a long run: the step counter wrapped twice
  z->PressKey("F12");
  EXPECT_EQ(platform.pictures,
            (std::vector<std::string>{"tessk-0-0.png", "tessk-12-37.png",
                                      "tessk-12-20037.png"}));
}

TEST_F(Keys, F1OpensTheHelpPageAndCtrlQEndsTheProgram) {
  z->PressKey("F1");
  EXPECT_EQ(platform.urls,
            (std::vector<std::string>{ui::LinkUrl(ui::Link::Help)}));
  EXPECT_EQ(platform.quits, 0);
  z->PressKey("Ctrl+Q");
  EXPECT_TRUE(program.Ended());
  EXPECT_TRUE(z->Unloaded());
  EXPECT_EQ(platform.quits, 1);
  EXPECT_EQ(program.about(), nullptr);  // as the about window ends it
}

// L gives the link of the run to the platform (the clipboard), or says in a
// message box why the run has none.
TEST_F(Keys, LCopiesTheLinkOfTheRunOrSaysWhyNot) {
  z->PressKey("L");
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("No scenario was started"),
            std::string::npos);
  z->TXran.SetText("5");
  z->CDp[4].UserClick();
  driver.RunTicks(z->Ti, 30);
  z->PressKey("L");
  EXPECT_EQ(platform.links,
            (std::vector<std::string>{"#scenario=4&seed=5&tick=30"}));
  // Typed into a box being edited, the letter is the box's.
  z->TXt.SetFocus();
  z->TXt.UserSetText("2");
  EXPECT_FALSE(z->PressKey("L"));
  EXPECT_EQ(platform.links.size(), 1u);
  EXPECT_EQ(platform.boxes.size(), 1u);
}

// Every key of every window is named on the help page, in its list of keys.
TEST_F(Keys, TheHelpPageListsEveryKey) {
  const auto root =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  std::ifstream in(root / "doc" / "help" / "index.html");
  ASSERT_TRUE(in);
  const std::string html((std::istreambuf_iterator<char>(in)),
                         std::istreambuf_iterator<char>());
  const auto list = html.find("id=\"keys\"");
  ASSERT_NE(list, std::string::npos);
  form::HeadlessPlatform p;
  form::Runtime r{p};
  FormIntro intro(r);
  FormBrimo about(r);
  ui::FormStrain strain(r);
  for (const form::Form* f : {static_cast<const form::Form*>(z),
                              static_cast<const form::Form*>(&intro),
                              static_cast<const form::Form*>(&about),
                              static_cast<const form::Form*>(&strain)})
    for (const form::Shortcut& s : f->Shortcuts()) {
      const std::string key = s.key == "Return" ? "Enter" : s.key;
      EXPECT_NE(html.find("<kbd>" + key + "</kbd>", list), std::string::npos)
          << key;
    }
}

}  // namespace
}  // namespace tessk
