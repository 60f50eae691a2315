// Garbage in every field: while a scenario runs, every text box of the main
// window is given texts that are not (sensible) numbers, by typing and by
// code; the run then goes on, the body editor is used with the same texts and
// every handler runs. Nothing may crash or hang, and the fields the program
// corrects show the corrected value.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "form/form.h"
#include "form/numtext.h"
#include "support/support.h"

namespace tessk::testing {
namespace {

const std::vector<std::string>& Garbage() { return support::GarbageTexts(); }

// What a person can type into a box: its maximum length cuts the text.
std::string Typed(const form::TextBox& t, const std::string& s) {
  if (t.MaxLength() > 0 && s.size() > static_cast<std::size_t>(t.MaxLength()))
    return s.substr(0, static_cast<std::size_t>(t.MaxLength()));
  return s;
}

std::vector<form::TextBox*> TextBoxes(Zenit& z) {
  std::vector<form::TextBox*> boxes;
  for (form::Control* c : z.Controls())
    if (c->kind() == form::Kind::TextBox)
      boxes.push_back(static_cast<form::TextBox*>(c));
  return boxes;
}

struct GarbageTest : ::testing::TestWithParam<std::size_t> {
  support::Window w;
  form::HeadlessPlatform& platform = w.platform;
  form::VirtualDriver& driver = w.driver;
  Zenit& z = w.z;
  const std::string& text = Garbage()[GetParam()];

  void Type(form::TextBox& t, const std::string& s) {
    t.SetFocus();
    t.UserSetText(s);
    t.UserLeave();
  }
  void Ticks(int n) {
    driver.RunTicks(z.Ti, n);
    platform.boxes.clear();
  }
};

TEST_P(GarbageTest, EveryTextBoxTakesItWhileARunGoesOn) {
  z.CDp[5].UserClick();
  Ticks(50);
  for (form::TextBox* t : TextBoxes(z)) {
    SCOPED_TRACE(t->FullName());
    Type(*t, text);
    t->UserDblClick();
    driver.Step();
    t->SetText(text);  // code writes are not cut to the maximum length
    t->UserLeave();
    driver.Step();
    platform.boxes.clear();
  }
  // A rate the timer can tick at, so the run goes on with the rest.
  Type(z.TXt, "15");
  ASSERT_TRUE(z.Ti.TimerEnabled() || z.eng.BorderDeath == 66);
  // Only a death at the border ends the run early.
  const auto ran = driver.RunTicks(z.Ti, 1000);
  EXPECT_TRUE(ran == 1000 || z.eng.BorderDeath == 66) << ran << " ticks";
}

TEST_P(GarbageTest, CorrectedFieldsShowTheCorrection) {
  z.CDp[5].UserClick();
  Ticks(20);
  // The surface point count never reads below 3.
  Type(z.Text3, text);
  const std::string t3 = Typed(z.Text3, text);
  EXPECT_EQ(z.Text3.Text(), form::Val(t3) < 3 ? "3" : t3);
  EXPECT_GE(z.Text3.Value(), 3);
  // The gravity velocity is written back as the number read, and a negative
  // one becomes 1.
  Type(z.TXGspeed, text);
  const double x = form::Val(Typed(z.TXGspeed, text));
  EXPECT_EQ(z.TXGspeed.Text(), x < 0 ? "1" : form::Str(x));
  Ticks(100);
}

TEST_P(GarbageTest, TheBodyEditorTakesItAndCorrectsThePlace) {
  z.CDp[5].UserClick();
  Ticks(20);
  z.Command5.UserClick();  // pause: the editor opens
  ASSERT_FALSE(z.Ti.TimerEnabled());
  ASSERT_TRUE(z.TXTp[0].Visible());
  const auto b = static_cast<std::size_t>(form::CInt<int>(z.TXTOden.Value()));
  const double width = z.WidthTwips();
  const double x0 = z.eng.PosX[b];
  // The horizontal place is corrected to the window; a whole number in
  // range moves the body there, and any other text keeps the body where it
  // was and shows its place again.
  Type(z.TXTp[0], text);
  const std::string typed = Typed(z.TXTp[0], text);
  const double x = form::Val(typed);
  const auto strict = form::StrictVal(typed);
  if (x < 0) {
    EXPECT_EQ(z.TXTp[0].Text(), "0");
    EXPECT_EQ(z.eng.PosX[b], x0);
  } else if (x > width) {
    EXPECT_EQ(z.TXTp[0].Text(), form::Str(width));
    EXPECT_EQ(z.eng.PosX[b], x0);
  } else {
    EXPECT_EQ(z.eng.PosX[b], strict ? *strict : x0);
    EXPECT_EQ(z.TXTp[0].Text(), form::Str(z.eng.PosX[b]));
  }
  // Every box of the editor, both modes, the body chooser and the bars.
  for (int mode = 0; mode < 2; ++mode) {
    z.Opadd[static_cast<std::size_t>(mode)].UserClick();
    for (auto& t : z.TXTp) Type(t, text);
    Type(z.TxTyp, text);
    Type(z.TXTOden, text);
    for (auto& h : z.Hsp) {
      h.UserSetValue(h.Min());
      h.UserSetValue(h.Max());
    }
    z.Qui.UserSetValue(z.Qui.Max());
    z.Qui.UserSetValue(z.Qui.Min());
    z.Chon.UserClick();
    z.La[0].UserClick();
    driver.Advance(1500);  // the marker blinks
  }
  z.Command5.UserClick();  // continue
  Ticks(200);
}

TEST_P(GarbageTest, EveryHandlerRunsWithGarbageInTheFields) {
  z.CDp[5].UserClick();
  Ticks(20);
  for (form::TextBox* t : TextBoxes(z)) t->SetText(text);
  // Every control a person can click, double click or drag, except "X",
  // which closes the window and comes last.
  for (form::Control* c : z.Controls()) {
    if (c == &z.Command1 || c->kind() == form::Kind::Timer) continue;
    SCOPED_TRACE(c->FullName());
    if (c->kind() == form::Kind::ScrollBar) {
      auto* s = static_cast<form::ScrollBar*>(c);
      s->UserSetValue(s->Max());
      s->UserSetValue(s->Min());
    } else {
      c->UserClick();
      c->UserDblClick();
      c->UserClick();
    }
    if (auto* t = dynamic_cast<form::TextBox*>(c)) t->UserLeave();
    driver.Advance(20);
    platform.boxes.clear();
  }
  for (int k = 1; k <= 27; ++k) {
    for (form::TextBox* t : TextBoxes(z)) t->SetText(text);
    z.CDp[static_cast<std::size_t>(k)].UserClick();
    driver.Advance(200);
    platform.boxes.clear();
  }
  z.Command1.UserClick();
  EXPECT_TRUE(z.Unloaded());
}

INSTANTIATE_TEST_SUITE_P(Texts, GarbageTest,
                         ::testing::Range<std::size_t>(0, Garbage().size()));

}  // namespace
}  // namespace tessk::testing
