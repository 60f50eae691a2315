// What the step reports, as the window shows it: each control gets the last
// value the step gave it, the wave-form step's reports write over the pair's
// read-outs, and the message boxes come in the order the step raised them.
#include <gtest/gtest.h>

#include <optional>

#include "engine/report.h"
#include "support/engine_fixture.h"
#include "wave/wave_fixture.h"

namespace tessk::wavetest {
namespace {

using Shown = WaveTest;

TEST_F(Shown, OfTwoEntriesForOneControlTheLaterPhaseWins) {
  engine::StepReport r;
  r.readouts[1] = engine::PairReadout{0.5, 30, 0.001, 0.25, 0.75};
  r.readouts[2] = engine::PairReadout{0.25, 1.7254, 0, 0, 0.25};
  r.captured = 2;
  r.distances = engine::PairDistances{3200.5, 500, 3200.5};
  r.apartCleared = true;
  z.waveform.StepReported(r);
  EXPECT_EQ(z.TXvolight[1].Text(), "0.50000000000000");
  EXPECT_EQ(z.TXmass[1].Text(), "30.000");
  EXPECT_EQ(z.TXmass[1].ToolTip(), "30");
  EXPECT_EQ(z.TXspin[1].Text(), "0.00100000000000");
  EXPECT_EQ(z.TXspinC[1].Text(), "0.2500000000000");
  EXPECT_EQ(z.TXspinT[1].Text(), "0.7500000000000");
  EXPECT_EQ(z.TXvolight[2].Text(), "0.25000000000000");
  // The capture's 0 over body 2's mass, the merger's over the distance,
  // whose tooltip stays.
  EXPECT_EQ(z.TXmass[2].Text(), "0");
  EXPECT_EQ(z.TXmass[2].ToolTip(), "0");
  EXPECT_EQ(z.TXapart.Text(), "0");
  EXPECT_EQ(z.TXapart.ToolTip(), "3200.5 km");
  EXPECT_EQ(z.TXmin.Text(), "0500");
  EXPECT_EQ(z.TXmax.Text(), "3200");
}

TEST_F(Shown, WhatTheStepDidNotReportIsLeftAsItIs) {
  struct Case {
    const char* name;
    bool instant;
    std::optional<double> seconds, steps;
    const char* bufferText;
    std::optional<bool> bufferShown;
    const char *delay, *itd, *buf;
    bool bufVisible;
  };
  const Case cases[] = {
      {"nothing", false, {}, {}, nullptr, {}, "x", "x", "x", true},
      {"instantaneous gravity",
       true,
       {},
       {},
       nullptr,
       {},
       "0.0",
       "x",
       "x",
       true},
      {"delayed gravity, buffering", false, 0.001, 6.0, "Buffering", true,
       "0.001000", "6", "Buffering", true},
      {"history enough: the note hides", false, 0.001, 6.0, nullptr, false,
       "0.001000", "6", "x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (TextBox* box : {&z.TXdelay, &z.TXitd, &z.TXbuf}) box->SetText("x");
    z.TXbuf.SetVisible(true);
    z.TXvolight[1].SetText("x");
    z.LaLim[1].SetCaption("x");
    z.Check1.SetValue(1);
    z.LVLV.SetValue(1);
    engine::StepReport r;
    r.instantGravity = c.instant;
    r.delaySeconds = c.seconds;
    r.delaySteps = c.steps;
    r.bufferText = c.bufferText;
    r.bufferShown = c.bufferShown;
    z.waveform.StepReported(r);
    EXPECT_EQ(z.TXdelay.Text(), c.delay);
    EXPECT_EQ(z.TXitd.Text(), c.itd);
    EXPECT_EQ(z.TXbuf.Text(), c.buf);
    EXPECT_EQ(z.TXbuf.Visible(), c.bufVisible);
    EXPECT_EQ(z.TXvolight[1].Text(), "x");
    EXPECT_EQ(z.LaLim[1].Caption(), "x");
    EXPECT_EQ(z.Check1.Value(), 1);
    EXPECT_EQ(z.LVLV.Value(), 1);
    EXPECT_TRUE(platform.boxes.empty());
  }
}

// The whole step in the window.
using StepShown = support::EngineFixtureT<Zenit>;

TEST_F(StepShown, BoxesComeInTheStepsOrderAndTheVerificationOnce) {
  Option(engine::kVelocityLimit, 1);
  Option(engine::kGravityDelay, 1);
  z.TXGspeed.SetText("0");
  z.LVLV.SetValue(1);
  Place(1, 7000, 4500, support::KmPerStep(0.5), 0);
  z.engine.Ti_Timer();
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].text, "Gravity Delay switched off");
  EXPECT_EQ(platform.boxes[0].title, "Tessk");
  EXPECT_EQ(platform.boxes[1].title, "Verify Einstein:");
  EXPECT_EQ(z.LVLV.Value(), 0);
  EXPECT_EQ(z.Cosmos[engine::kGravityDelay].Value(), 0);
  z.engine.Ti_Timer();
  EXPECT_EQ(platform.boxes.size(), 2u);
}

// A capture and merger in one step: the ringdown report of the wave-form
// step writes the final read-outs over the step's; the capture's tooltip,
// which the report leaves alone, stays.
TEST_F(StepShown, TheRingdownsReadoutsWinOverTheSteps) {
  z.TXbind.SetText("50");
  e.Grav[1] = 40;
  Place(1, 7000, 4500, 0, 0);
  Place(2, 7040, 4500, 0, 0);
  z.engine.Ti_Timer();
  ASSERT_EQ(e.MergeState, engine::Merge::kReported);
  EXPECT_EQ(z.TXmass[1].Text(), "70.0000000000000");
  EXPECT_EQ(z.TXmass[2].Text(), "00.0000000000000");
  EXPECT_EQ(z.TXmass[2].ToolTip(), "0");
  EXPECT_EQ(z.TXapart.Text(), "0");
  EXPECT_EQ(z.Check1.Value(), 0);
}

}  // namespace
}  // namespace tessk::wavetest
