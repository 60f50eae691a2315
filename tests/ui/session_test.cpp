// The run session: a run started as a person starts it, its ticks on the
// right run timer, a link's run, and the link of a run, kept or refused by
// what the person did (the rule in ui/session.h), each link replayed in a
// window of its own to show that it gives the very run.
#include "ui/session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/support.h"
#include "ui/files.h"
#include "ui/keys.h"
#include "ui/snapshot.h"

namespace tessk {
namespace {

using ui::RunLink;
using ui::RunSession;

// The numbers of a run at its tick: every pair body, the detector, the
// graph's pen, the clock and the random generator, bit for bit.
std::string Numbers(const Zenit& z) {
  std::string s;
  auto add = [&s](double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    s += std::to_string(bits) + ',';
  };
  const auto& e = z.eng;
  for (int b = 1; b <= 2; ++b)
    for (double v : {double(e.PosX[b]), double(e.PosY[b]), double(e.MomX[b]),
                     double(e.MomY[b]), double(e.Spin[b]), double(e.Grav[b]),
                     double(e.Gone[b])})
      add(v);
  for (double v : {double(z.wave.MountPos), double(z.wave.MountVel),
                   double(z.wave.GraphX), double(z.wave.ClockSecs),
                   double(z.wave.ClockFrac), double(e.TickCount)})
    add(v);
  return s + std::to_string(z.rt().rng().State()) + " at " +
         std::to_string(z.wave.RecordTicks);
}

// The link's run in a window of its own, as `tessk-cli run --link` and the
// page run it: its numbers at the link's tick.
std::string Replay(const RunLink& link) {
  support::Window w;
  std::string why;
  EXPECT_TRUE(w.z.session.Open(link, &why)) << why;
  return Numbers(w.z);
}

std::string LinkOf(const Zenit& z, std::string* why = nullptr) {
  const auto l = z.session.Link(why);
  return l ? ui::FormatRunLink(*l) : "";
}

TEST(RunSession, StartsAsCodeAndPersonDoAndLinksWhatItStartedWith) {
  const RunLink link = *ui::ParseRunLink(
      "#scenario=12&seed=7&before=TXdark:0.002&set=TXGspeed:3,Cosmos(3):1",
      nullptr);
  support::Window by;
  by.z.session.Start({12, "7", link.before, link.set});
  EXPECT_EQ(by.z.session.Run(700), 700);
  // The same, written out as the command line wrote it before.
  support::Window hand;
  ui::ApplyWrite(hand.z, link.before[0]);
  hand.z.TXran.SetText("7");
  hand.Click(12);
  for (const ui::Write& w : link.set) ui::ApplyWrite(hand.z, w);
  EXPECT_EQ(hand.Run(700), 700);
  EXPECT_EQ(Numbers(by.z), Numbers(hand.z));
  EXPECT_EQ(LinkOf(by.z),
            "#scenario=12&seed=7&before=TXdark:0.002&set=TXGspeed:3,Cosmos(3):"
            "1&tick=700");
  RunLink at = *by.z.session.Link(nullptr);
  EXPECT_EQ(Replay(at), Numbers(by.z));
}

TEST(RunSession, TicksTheRunTimerOfTheScenarioUntilItStops) {
  support::Window construct;
  construct.Click(27);
  const RunSession::Tick t = construct.z.session.TickOnce();
  EXPECT_EQ(t.timer, &construct.z.TiA);
  EXPECT_TRUE(t.ran);
  // The construct's slide ends and stops TiA: fewer ticks than asked.
  const std::int64_t ran = construct.z.session.Run(100000);
  EXPECT_GT(ran, 100);
  EXPECT_LT(ran, 100000);
  EXPECT_EQ(construct.z.session.RunTimer(), nullptr);
  EXPECT_EQ(construct.z.session.TickOnce().timer, nullptr);

  support::Window pair;
  pair.Click(1);
  EXPECT_EQ(pair.z.session.RunTimer(), &pair.z.Ti);
  pair.z.Ti.SetInterval(0);  // on, but never due
  const RunSession::Tick never = pair.z.session.TickOnce();
  EXPECT_EQ(never.timer, &pair.z.Ti);
  EXPECT_FALSE(never.ran);
  EXPECT_EQ(pair.z.session.Run(10), 0);
}

TEST(RunSession, ALinkRunsToItsTickAndStaysPausedThere) {
  support::Window w;
  std::string why;
  ASSERT_TRUE(w.z.session.Open(
      *ui::ParseRunLink("#scenario=5&seed=3&tick=400&pause", nullptr), &why));
  EXPECT_EQ(w.z.wave.RecordTicks, 400);
  EXPECT_EQ(w.z.session.RunTimer(), nullptr);
  EXPECT_TRUE(w.z.TxTyp.Visible());  // paused: the body editor is open
  // Its link gives the run at its tick; Pause is not part of the run.
  EXPECT_EQ(LinkOf(w.z), "#scenario=5&seed=3&tick=400");

  support::Window bad;
  EXPECT_FALSE(bad.z.session.Open(
      *ui::ParseRunLink("#scenario=5&set=TXGspeed:1,Nope:2", nullptr), &why));
  EXPECT_NE(why.find("'Nope'"), std::string::npos) << why;
  EXPECT_EQ(bad.z.scen.ScenarioNo, 0);  // nothing was written or clicked
  EXPECT_EQ(bad.z.TXGspeed.Text(), support::Window().z.TXGspeed.Text());
}

// What a person does, before the click, before the first tick or after
// it, and what the run's link then is. Every link given is replayed in a
// window of its own and must give the very numbers of the run.
TEST(RunSession, APersonsInputKeepsTheLinkOrSaysWhyNot) {
  using Do = std::function<void(support::Window&)>;
  const auto click = [](const char* name, int index = -1) -> Do {
    return [=](support::Window& w) { w.z.Find(name, index)->UserClick(); };
  };
  const auto type = [](const char* name, const char* text) -> Do {
    return [=](support::Window& w) {
      auto* box = static_cast<form::TextBox*>(w.z.Find(name));
      w.z.MoveFocus(box);
      box->UserSetText(text);
      w.z.MoveFocus(nullptr);  // leaves the box
    };
  };
  const auto scroll = [](const char* name, int v) -> Do {
    return [=](support::Window& w) {
      static_cast<form::ScrollBar*>(w.z.Find(name))->UserSetValue(v);
    };
  };
  const Do nothing = [](support::Window&) {};
  const Do pause = [](support::Window& w) {
    w.z.Command5.UserClick();
    w.driver.Advance(1500);  // the editor's marker blinks meanwhile
    w.z.Command5.UserClick();
  };
  const Do keys = [](support::Window& w) {
    ui::WireKeys(w.z);
    for (const char* k : {"F", "Space", "Space", "F", "F12", "L"})
      w.z.PressKey(k);
  };
  const Do earlier = [](support::Window& w) {
    w.Click(20);
    w.Run(500);
  };
  struct Case {
    const char* what;
    Do beforeClick, beforeTick, afterTick;
    // The link's text before its tick, or "" and a piece of the reason.
    const char* link;
    const char* why = "";
  } cases[] = {
      {"untouched", nothing, nothing, nothing, "#scenario=12&seed=7"},
      {"options before the click", click("Cosmos", 3), click("Och", 1), nothing,
       "#scenario=12&seed=7&before=Cosmos(3):1&set=Och(1):1"},
      {"a typed text and a bar", type("TXdark", "0.003"), scroll("HSgrav", 2),
       nothing, "#scenario=12&seed=7&before=TXdark:0.003&set=HSgrav:2"},
      {"a check box twice", nothing,
       [&](support::Window& w) {
         click("Cosmos", 5)(w);
         click("Cosmos", 5)(w);
       },
       nothing, "#scenario=12&seed=7&set=Cosmos(5):0,Cosmos(5):1"},
      {"Pause and continue", nothing, nothing, pause, "#scenario=12&seed=7"},
      {"keys", nothing, nothing, keys, "#scenario=12&seed=7"},
      {"display buttons", nothing, nothing,
       [&](support::Window& w) {
         for (const char* b : {"Command4", "CDrepair", "Chboo", "Command6",
                               "CDfrab", "Command3", "Label7"})
           click(b)(w);
         type("TXran", "99")(w);
       },
       "#scenario=12&seed=7"},
      {"an option after the first tick", nothing, nothing, click("Och", 1), "",
       "after it began (Och(1))"},
      {"Reset moves the graph's pen", nothing, nothing, click("CDpaper"), "",
       "(CDpaper)"},
      {"the clock restarted", nothing, nothing, click("LaTime"), "",
       "(LaTime)"},
      {"a label that acts", nothing, click("La", 3), nothing, "",
       "(La(3)) in a way"},
      {"a box that acts when left", type("TXGspeed", "2"), nothing, nothing, "",
       "(TXGspeed) in a way"},
      {"the body editor", nothing, click("Chon"), nothing, "", "(Chon)"},
      {"a run after another", earlier, nothing, nothing, "",
       "followed another one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    support::Window w;
    w.z.TXran.SetText("7");
    c.beforeClick(w);
    w.Click(12);
    c.beforeTick(w);
    ASSERT_EQ(w.Run(300), 300);
    c.afterTick(w);
    w.Run(300);
    std::string why;
    const std::string link = LinkOf(w.z, &why);
    if (!*c.link) {
      EXPECT_EQ(link, "");
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
      continue;
    }
    EXPECT_EQ(link, std::string(c.link) + "&tick=600") << why;
    const auto parsed = ui::ParseRunLink(link, nullptr);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(Replay(*parsed), Numbers(w.z));
  }
}

TEST(RunSession, AWindowWithoutAClickedRunHasNoLink) {
  std::string why;
  support::Window fresh;
  EXPECT_FALSE(fresh.z.session.Link(&why));
  EXPECT_NE(why.find("No scenario was started"), std::string::npos) << why;

  support::Window ran;
  ran.Click(3);
  ran.Run(50);
  support::Window opened;
  std::string error;
  ASSERT_TRUE(
      ui::LoadSnapshot(ui::SaveSnapshot(ran.z), opened.z, &error, nullptr))
      << error;
  EXPECT_FALSE(opened.z.session.Link(&why));
  EXPECT_NE(why.find("opened from a file"), std::string::npos) << why;

  // Opened from a file as a person opens one, a window holds what the file
  // brought: a run clicked there has no link either.
  const std::string path = testing::TempDir() + "session.tessk";
  {
    std::ofstream out(path, std::ios::binary);
    out << ui::SaveSnapshot(ran.z);
  }
  support::HeadlessProgram desk;
  desk.StartMain();
  ASSERT_TRUE(ui::OpenSnapshotFile(desk.program, path));
  Zenit& again = *desk.program.main();
  again.CDp[3].UserClick();
  EXPECT_FALSE(again.session.Link(&why));
  EXPECT_NE(why.find("window opened from a file"), std::string::npos) << why;

  // A window put back as it was loaded has forgotten its runs.
  support::ReusedWindow reused;
  reused.zp->CDp[3].UserClick();
  reused.driver.RunTicks(reused.zp->Ti, 10);
  ASSERT_TRUE(reused.zp->session.Link(nullptr));
  EXPECT_FALSE(reused.Restore().session.Link(&why));
  EXPECT_NE(why.find("No scenario was started"), std::string::npos) << why;
}

}  // namespace
}  // namespace tessk
