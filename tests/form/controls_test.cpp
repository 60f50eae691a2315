// The window model's event rules: handlers run on change, at once, in order;
// option groups; user input limits; focus; the timer drivers.
#include "form/controls.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "form/form.h"

namespace tessk::form {
namespace {

struct Fixture : ::testing::Test {
  HeadlessPlatform platform;
  Runtime rt{platform};
  Form form{rt, "F", 3000, 3000, RGB(0, 0, 0)};
  std::vector<std::string> log;
  // Logs a word and a number. Appended rather than written as word +
  // std::to_string(n), which GCC 12 at -O3 inside these handlers takes for
  // an overlapping copy (a false -Wrestrict).
  void Note(const char* word, long long n) {
    std::string entry(word);
    entry.append(std::to_string(n));
    log.push_back(entry);
  }
  // Attaches controls one under the other, each where a person sees it
  // (only a control in sight takes the focus).
  void AttachSeen(std::initializer_list<std::pair<Control*, const char*>> cs) {
    for (auto [c, name] : cs) {
      c->Attach(form, name, -1, nullptr);
      c->SetGeometry(100, 100 + 300 * placed++, 1200, 255);
    }
  }
  int placed = 0;
};

TEST_F(Fixture, TextChangeFiresOncePerChangeAndCachesValue) {
  TextBox t;
  t.Attach(form, "T", -1, nullptr);
  int changes = 0;
  t.Change = [&] { ++changes; };
  t.SetText("12.5x");
  EXPECT_EQ(changes, 1);
  EXPECT_DOUBLE_EQ(t.Value(), 12.5);
  t.SetText("12.5x");  // unchanged text: no event
  EXPECT_EQ(changes, 1);
  t.SetText("");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(t.Value(), 0.0);
}

TEST_F(Fixture, CheckBoxClickOnlyOnChangeAndValueKeptInRange) {
  CheckBox c;
  c.Attach(form, "C", -1, nullptr);
  std::vector<int> seen;
  c.Click = [&] { seen.push_back(c.Value()); };
  c.SetValue(1);
  c.SetValue(1);
  c.SetValue(2);
  c.SetValue(7);  // kept at 2: no change
  c.SetValue(-3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
}

TEST_F(Fixture, NestedHandlersRunBeforeTheSetterReturnsInOrder) {
  CheckBox a, b;
  TextBox t;
  a.Attach(form, "A", -1, nullptr);
  b.Attach(form, "B", -1, nullptr);
  t.Attach(form, "T", -1, nullptr);
  a.Click = [&] {
    log.push_back("a-start");
    b.SetValue(1);
    log.push_back("a-end");
  };
  b.Click = [&] {
    log.push_back("b");
    t.SetText("x");
  };
  t.Change = [&] { log.push_back("t"); };
  a.SetValue(1);
  log.push_back("after");
  EXPECT_EQ(log,
            (std::vector<std::string>{"a-start", "b", "t", "a-end", "after"}));
}

TEST_F(Fixture, HandlerThatResetsItsOwnControlRunsAgain) {
  // A box that may not be unticked sets itself to greyed from its handler:
  // the handler runs a second time with the new value, then the first run
  // goes on.
  CheckBox c;
  c.Attach(form, "C", 0, nullptr);
  c.SetValue(1);
  c.Click = [&] {
    Note("v", c.Value());
    if (c.Value() == 0) c.SetValue(2);
    Note("end", c.Value());
  };
  c.SetValue(0);
  EXPECT_EQ(log, (std::vector<std::string>{"v0", "v2", "end2", "end2"}));
}

TEST_F(Fixture, OptionButtonsGroupByContainer) {
  Frame f1, f2;
  f1.Attach(form, "F1", -1, nullptr);
  f2.Attach(form, "F2", -1, nullptr);
  OptionButton a, b, c;
  a.Attach(form, "O", 0, &f1);
  b.Attach(form, "O", 1, &f1);
  c.Attach(form, "P", 0, &f2);
  int clicks = 0;
  a.Click = b.Click = c.Click = [&] { ++clicks; };
  a.SetValue(true);
  c.SetValue(true);
  EXPECT_TRUE(a.Value());
  EXPECT_TRUE(c.Value());
  b.UserClick();
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  EXPECT_TRUE(c.Value()) << "another container's group is untouched";
  EXPECT_EQ(clicks, 3);
  b.SetValue(false);  // deselecting runs nothing
  EXPECT_EQ(clicks, 3);
  EXPECT_FALSE(b.Value());
}

// Every choice runs the handler, a repeated one too, by code and by a
// person; the handler can tell which it is. A handler that selects the
// same button again sees its own answer, and the outer run keeps its own.
TEST_F(Fixture, SelectingASelectedOptionRunsItsClickAndSaysSo) {
  Frame f;
  f.Attach(form, "F", -1, nullptr);
  OptionButton a, b;
  a.Attach(form, "O", 0, &f);
  b.Attach(form, "O", 1, &f);
  std::vector<std::string> seen;
  const auto record = [&](const char* name, const OptionButton& o) {
    seen.push_back(std::string(name) + (o.Reselected() ? " again" : " new"));
  };
  a.Click = [&] { record("a", a); };
  b.Click = [&] {
    record("b", b);
    if (seen.size() == 3) {
      b.SetValue(true);  // nested: a repeat inside a new choice
      record("b after", b);
    }
  };
  a.SetValue(true);
  a.SetValue(true);
  b.UserClick();
  b.UserClick();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"a new", "a again", "b new", "b again",
                                      "b after new", "b again"}));
  EXPECT_TRUE(b.Value());
  EXPECT_FALSE(a.Value());
  EXPECT_FALSE(b.Reselected());  // only while a handler runs
}

TEST_F(Fixture, UserTypingRespectsMaxLengthAndLockButCodeKeepsWholeText) {
  TextBox t;
  t.Attach(form, "T", -1, nullptr);
  t.SetMaxLength(2);
  t.UserSetText("123");
  EXPECT_EQ(t.Text(), "12");
  t.SetText("12345");
  EXPECT_EQ(t.Text(), "12345");
  t.SetLocked(true);
  t.UserSetText("9");
  EXPECT_EQ(t.Text(), "12345");
}

TEST_F(Fixture, CheckBoxUserCycle) {
  CheckBox c;
  c.Attach(form, "C", -1, nullptr);
  c.UserClick();
  EXPECT_EQ(c.Value(), 1);
  c.UserClick();
  EXPECT_EQ(c.Value(), 0);
  c.SetValue(2);
  c.UserClick();
  EXPECT_EQ(c.Value(), 1);
}

TEST_F(Fixture, ScrollBarKeepsValueInRangeAndFiresOnChange) {
  ScrollBar s;
  s.Attach(form, "S", -1, nullptr);
  s.SetMin(0);
  s.SetMax(10);
  std::vector<int> seen;
  s.Change = [&] { seen.push_back(s.Value()); };
  s.SetValue(5);
  s.SetValue(50);
  s.SetValue(10);
  s.SetMax(3);  // the value follows the range
  s.SetValue(-4);
  EXPECT_EQ(seen, (std::vector<int>{5, 10, 3, 0}));
}

TEST_F(Fixture, FocusMoveRunsLostFocusOfTheBoxLeft) {
  TextBox a, b;
  AttachSeen({{&a, "A"}, {&b, "B"}});
  int lost = 0;
  a.LostFocus = [&] { ++lost; };
  a.SetFocus();
  a.SetFocus();
  EXPECT_EQ(lost, 0);
  b.SetFocus();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(form.Focus(), &b);
}

// What a reader of CommittedValue sees during and after a person's edit.
TEST_F(Fixture, CommittedValueHoldsTheValueFromBeforeTheEditUntilItEnds) {
  struct Case {
    const char* name;
    std::vector<const char*> typed;
    const char* end;  // "leave", "enter", "code" or "" (still editing)
    double during, after;
  };
  const Case cases[] = {
      {"typing, then leaving", {"1", "12"}, "leave", 6, 12},
      {"emptied, then Enter", {""}, "enter", 6, 0},
      {"still editing", {"0"}, "", 6, 6},
      {"a code write ends it", {"9"}, "code", 6, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextBox t, other;
    placed = 0;
    AttachSeen({{&t, "T"}, {&other, "O"}});
    t.SetText("6");
    t.SetFocus();
    EXPECT_EQ(t.CommittedValue(), 6);
    for (const char* k : c.typed) {
      t.UserSetText(k);
      EXPECT_EQ(t.CommittedValue(), c.during);
    }
    const std::string end = c.end;
    if (end == "leave") other.SetFocus();
    if (end == "enter") t.UserCommit();
    if (end == "code") t.SetText("3");
    EXPECT_EQ(t.CommittedValue(), c.after);
    EXPECT_EQ(t.Value(), end.empty() ? 0 : c.after);
    form.MoveFocus(nullptr);
  }
  // Typed into without the focus (a test's shortcut): nothing to hold.
  TextBox t;
  t.Attach(form, "T2", -1, nullptr);
  t.UserSetText("4");
  EXPECT_EQ(t.CommittedValue(), 4);
}

// Keys run their actions unless a text box being edited takes the key it
// types; keys that type nothing work there too.
TEST_F(Fixture, ShortcutsRunUnlessATextBoxTakesTheKey) {
  TextBox edit, readout;
  CommandButton button;
  AttachSeen({{&edit, "E"}, {&readout, "R"}, {&button, "B"}});
  readout.SetLocked(true);
  for (const char* key : {"Space", "F", "F12", "Ctrl+Q"})
    form.AddShortcut({key, StandardKey::None, key,
                      [&log = log, key] { log.push_back(key); }});
  struct Case {
    Control* focus;
    const char* key;
    bool runs;
  };
  const Case cases[] = {
      {nullptr, "Space", true},  {&button, "F", true},
      {&readout, "Space", true}, {&edit, "Space", false},
      {&edit, "F", false},       {&edit, "F12", true},
      {&edit, "Ctrl+Q", true},   {&button, "G", false},  // no such key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) +
                 (c.focus ? " on " + c.focus->Name() : ""));
    form.MoveFocus(c.focus);
    log.clear();
    EXPECT_EQ(form.PressKey(c.key), c.runs);
    EXPECT_EQ(log.size(), c.runs ? 1u : 0u);
  }
}

// A button that takes no focus leaves it where it was when clicked, so the
// box being edited is not left.
TEST_F(Fixture, AButtonThatTakesNoFocusLeavesItWhereItWas) {
  TextBox t;
  CommandButton close, other;
  AttachSeen({{&t, "T"}, {&close, "X"}, {&other, "B"}});
  close.SetFocusable(false);
  int clicks = 0, lost = 0;
  close.Click = [&] { ++clicks; };
  t.LostFocus = [&] { ++lost; };
  t.SetFocus();
  close.UserClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.Focus(), &t);
  EXPECT_EQ(lost, 0);
  other.UserClick();
  EXPECT_EQ(form.Focus(), &other);
  EXPECT_EQ(lost, 1);
}

TEST_F(Fixture, VisibilityFollowsContainers) {
  Frame f;
  f.Attach(form, "F", -1, nullptr);
  Label l;
  l.Attach(form, "L", -1, &f);
  EXPECT_TRUE(l.Showing());
  f.SetVisible(false);
  EXPECT_FALSE(l.Showing());
  EXPECT_TRUE(l.Visible());
}

TEST_F(Fixture, ObserverHearsEveryChangedPropertyOnce) {
  std::vector<Prop> props;
  form.observer = [&](Control&, Prop p) { props.push_back(p); };
  TextBox t;
  t.Attach(form, "T", -1, nullptr);
  t.SetText("a");
  t.SetText("a");
  t.SetVisible(false);
  t.SetVisible(false);
  t.SetToolTip("tip");
  EXPECT_EQ(props,
            (std::vector<Prop>{Prop::Text, Prop::Visible, Prop::ToolTip}));
}

TEST_F(Fixture, FindByNameAndIndex) {
  CheckBox c0, c3;
  c0.Attach(form, "Cosmos", 0, nullptr);
  c3.Attach(form, "Cosmos", 3, nullptr);
  EXPECT_EQ(form.Find("Cosmos", 3), &c3);
  EXPECT_EQ(form.Find("Cosmos", 2), nullptr);
  EXPECT_EQ(form.Find("Cosmos"), nullptr);
  EXPECT_EQ(c3.FullName(), "Cosmos(3)");
}

// ---- timers

struct TimerFixture : Fixture {
  Timer a, b;
  VirtualDriver drv{rt};
  void SetUp() override {
    a.Attach(form, "A", -1, nullptr);
    b.Attach(form, "B", -1, nullptr);
    a.Tick = [&] { Note("a", rt.NowMs()); };
    b.Tick = [&] { Note("b", rt.NowMs()); };
  }
};

TEST_F(TimerFixture, TicksRunInOrderOfDueTimeTiesByRegistration) {
  a.SetInterval(10);
  b.SetInterval(15);
  a.SetTimerEnabled(true);
  b.SetTimerEnabled(true);
  drv.Advance(30);
  EXPECT_EQ(log, (std::vector<std::string>{"a10", "b15", "a20", "a30", "b30"}));
}

TEST_F(TimerFixture, IntervalZeroOrNegativeNeverTicks) {
  a.SetInterval(0);
  b.SetInterval(-5);
  a.SetTimerEnabled(true);
  b.SetTimerEnabled(true);
  drv.Advance(1000);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(drv.Step());
  EXPECT_EQ(drv.RunTicks(a, 5), 0);
}

TEST_F(TimerFixture, RunTicksStopsWhenTheTimerIsSwitchedOff) {
  a.SetInterval(1);
  a.SetTimerEnabled(true);
  int n = 0;
  a.Tick = [&] {
    if (++n == 3) a.SetTimerEnabled(false);
  };
  EXPECT_EQ(drv.RunTicks(a, 100), 3);
}

TEST_F(TimerFixture, NoTickStartsWhileAMessageBoxIsOpen) {
  // A platform whose message box lets time run (as a modal loop would):
  // the driver must not start a tick inside it.
  struct Pumping : HeadlessPlatform {
    VirtualDriver* drv = nullptr;
    void MsgBox(const std::string& t, const std::string& ti,
                MsgIcon i) override {
      HeadlessPlatform::MsgBox(t, ti, i);
      drv->Advance(100);
      drv->Step();
    }
  } pumping;
  pumping.drv = &drv;
  rt.SetPlatform(pumping);
  int ticks = 0;
  a.SetInterval(1);
  a.SetTimerEnabled(true);
  a.Tick = [&] {
    ++ticks;
    rt.MsgBox("hello", "title");
  };
  drv.RunTicks(a, 3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(pumping.boxes.size(), 3u);
}

TEST_F(TimerFixture, ReEnablingRestartsTheCountDown) {
  a.SetInterval(10);
  a.SetTimerEnabled(true);
  drv.Advance(7);
  a.SetTimerEnabled(false);
  a.SetTimerEnabled(true);  // due at 17 now
  drv.Advance(9);
  EXPECT_TRUE(log.empty());
  drv.Advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a17"}));
}

TEST_F(TimerFixture, UnloadedFormStopsItsTimers) {
  a.SetInterval(5);
  a.SetTimerEnabled(true);
  form.Unload();
  drv.Advance(100);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(a.TimerEnabled());
}

TEST_F(TimerFixture, ReloadedFormsTimersTickAgainInTheirFirstOrder) {
  b.SetInterval(5);
  b.SetTimerEnabled(true);
  form.Unload();
  form.Reload();
  EXPECT_FALSE(form.Unloaded());
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(b.TimerEnabled());
  EXPECT_EQ(rt.timers(), (std::vector<Timer*>{&a, &b}));
  for (Timer* t : {&a, &b}) {
    t->SetInterval(10);
    t->SetTimerEnabled(true);
  }
  drv.Advance(10);
  EXPECT_EQ(log, (std::vector<std::string>{"a10", "b10"}));
}

}  // namespace
}  // namespace tessk::form
