// The run's record and the published wave-form laid over the graph: what a
// run keeps, in which order, and where the template lands on the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/support.h"
#include "wave/gw150914.h"
#include "wave/match.h"

namespace tessk::testing {
namespace {

using wave::kRecordSteps;

TEST(Record, AFullRingReadsOldestFirst) {
  support::Window w;
  WaveState& s = w.z.wave;
  s.MountRecord.resize(static_cast<std::size_t>(kRecordSteps));
  // Tick t wrote t into slot t % kRecordSteps; 5 ticks past full, ticks 0..4
  // were overwritten by kRecordSteps..kRecordSteps + 4.
  s.RecordTicks = kRecordSteps + 5;
  for (std::int64_t t = 5; t < s.RecordTicks; ++t)
    s.MountRecord[static_cast<std::size_t>(t % kRecordSteps)] =
        static_cast<double>(t);
  const std::vector<double> r = w.z.waveform.Record();
  ASSERT_EQ(static_cast<std::int64_t>(r.size()), kRecordSteps);
  EXPECT_EQ(r.front(), 5);
  EXPECT_EQ(r.back(), static_cast<double>(kRecordSteps + 4));
  EXPECT_EQ(r[1000], 1005);
}

TEST(Record, AScenarioClickStartsItAfresh) {
  support::Window w;
  w.Click(1);
  ASSERT_EQ(w.Run(300), 300);
  EXPECT_EQ(w.z.wave.RecordTicks, 300);
  EXPECT_EQ(w.z.waveform.Record().back(), w.z.wave.MountPos);
  w.Click(2);
  EXPECT_EQ(w.z.wave.RecordTicks, 0);
  EXPECT_TRUE(w.z.wave.MountRecord.empty());
  EXPECT_TRUE(w.z.wave.PenTrailX.empty());
}

struct Overlay : ::testing::Test {
  support::Window w;
  Zenit& z = w.z;
  const form::PictureBox::Overlay& Line() const { return z.Pict.GetOverlay(); }
  int Points() const {
    int n = 0;
    for (double x : Line().x) n += !std::isnan(x);
    return n;
  }
};

TEST_F(Overlay, TheConstructShowsTheTemplateOverItsTrace) {
  w.Click(27);
  w.Run(2000);  // the construct ends by itself after 1193 ticks
  z.waveform.ShowGw150914();
  EXPECT_EQ(z.Pict.ToolTip(), "GW150914 match 0.705, time stretch 0.785");
  const auto m = z.waveform.Gw150914Match();
  ASSERT_TRUE(m);
  // Every tick the template spans drew its dot in this sweep of the graph
  // until the picture began to slide in, at tick 1078.
  const auto& h = wave::gw150914::WaveformH();
  const auto g = wave::StretchTemplate(h.time, h.strain, m->stretch, 2000);
  EXPECT_EQ(Points(), 1078 - m->firstTick);
  EXPECT_EQ(Line().color, RGB(160, 0, 255));
  // The graph advances 3 twips a step from x = 1 at the click: the template's
  // first point stands where the pen drew its first tick, at the height of
  // the fitted template.
  EXPECT_DOUBLE_EQ(Line().x.front(),
                   1 + 3.0 * static_cast<double>(m->firstTick));
  EXPECT_DOUBLE_EQ(Line().y.front(), 940 - (m->offset + m->gain * g.front()));
  for (double x : Line().x) {
    EXPECT_GE(x, 0);
    EXPECT_LE(x, z.Pict.Width());
  }
}

TEST_F(Overlay, ClearResetAndANewScenarioTakeItAway) {
  struct Case {
    const char* name;
    void (*act)(support::Window&);
  } cases[] = {
      {"Clear", [](support::Window& x) { x.z.Command4.UserClick(); }},
      {"Reset", [](support::Window& x) { x.z.CDpaper.UserClick(); }},
      {"scenario", [](support::Window& x) { x.Click(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.Click(27);
    w.Run(2000);
    z.waveform.ShowGw150914();
    ASSERT_GT(Points(), 0);
    c.act(w);
    EXPECT_TRUE(Line().x.empty());
    EXPECT_EQ(z.Pict.ToolTip(), "");
  }
}

TEST_F(Overlay, TicksTheGraphNoLongerShowsBreakTheLine) {
  // Scenario 12's best alignment lies 13911 ticks in; the graph (speed 3,
  // 11895 twips wide) wrapped three times by then, so only the part of the
  // template after the last wrap is drawn, and none of it left of where
  // that wrap restarted the trace.
  w.Click(12);
  w.Run(15000);
  z.waveform.ShowGw150914();
  const auto m = z.waveform.Gw150914Match();
  ASSERT_TRUE(m);
  const auto& h = wave::gw150914::WaveformH();
  const auto g = wave::StretchTemplate(h.time, h.strain, m->stretch, 15000);
  EXPECT_GT(Points(), 0);
  EXPECT_LT(Points(), static_cast<int>(g.size()));
  // What is drawn lies in the present sweep, left of the cursor, in order.
  double last = 0;
  for (double x : Line().x) {
    if (std::isnan(x)) continue;
    EXPECT_GT(x, last);
    EXPECT_LE(x, z.wave.GraphX);
    last = x;
  }
  // A run too short for the template at every stretch shows no figures.
  w.Click(1);
  w.Run(100);
  z.waveform.ShowGw150914();
  EXPECT_EQ(z.Pict.ToolTip(), "GW150914 match n/a");
  EXPECT_TRUE(Line().x.empty());
}

}  // namespace
}  // namespace tessk::testing
