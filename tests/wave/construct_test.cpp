// The artificial construct animation of scenario 27: rod, release, probes,
// retraction, slide of the picture and the end.
#include <cmath>

#include "form/numtext.h"
#include "wave/wave_fixture.h"

namespace tessk::wavetest {
namespace {

constexpr form::Color kRod = form::RGB(94, 127, 0);
constexpr form::Color kYellow = form::RGB(255, 255, 0);

class Construct : public WaveTest {
 protected:
  // The state scenario 27 leaves before Go: construct values, the pair on a
  // vertical rod around (8000, 4800), graph wiped with the cursor at 1, and
  // the construct timer running.
  void SetUp() override {
    WaveTest::SetUp();
    auto& cx = z.cx;
    cx.CxRate = 0;
    cx.CxArm = 800;
    cx.CxGrow = 0;
    cx.CxPhase = 0;
    cx.CxAngle = 0;
    cx.CxAcc1 = cx.CxAcc2 = cx.CxAcc3 = cx.CxAcc4 = 0;
    z.wave.GraphX = 1;
    auto& e = z.eng;
    e.PosX[1] = 8000;
    e.PosY[1] = 5600;
    e.PosX[2] = 8000;
    e.PosY[2] = 4000;
    e.PosX[0] = 8000;
    e.PosY[0] = 4800;
    e.Spin[1] = e.Spin[2] = 0;
    z.Text3.SetText("7");
    z.TiA.SetTimerEnabled(true);
  }
  void Tick() { z.TiA.Fire_Tick(); }
};

// The first tick does not turn the rod: body 1 below the centre, body 2
// above, and the rate is raised to its floor of one turn per 340 ticks.
TEST_F(Construct, FirstTick) {
  Tick();
  const auto& e = z.eng;
  const double floorRate = e.TwoPi / 340;
  EXPECT_EQ(z.cx.CxAngle, 0);
  EXPECT_EQ(e.PosX[1], 8000);
  EXPECT_EQ(e.PosY[1], 5600);
  EXPECT_EQ(e.PosX[2], 8000);
  EXPECT_EQ(e.PosY[2], 4000);
  EXPECT_EQ(z.cx.CxRate, floorRate);
  EXPECT_EQ(e.Spin[1], floorRate);
  EXPECT_EQ(e.Spin[2], floorRate);
  EXPECT_DOUBLE_EQ(z.cx.CxArm, 800.0016);
  EXPECT_EQ(z.TXelev.Text(), "800.002");
  EXPECT_EQ(z.TXboat.Text(), form::Format(floorRate, "0.000000000000"));
  EXPECT_EQ(z.TXboat.Text(), "0.018479956786");
  // The rod: 19 dots from (8000, 4000) to (8000, 5600), on the window.
  for (int i = -9; i <= 9; ++i) {
    EXPECT_DOUBLE_EQ(z.cx.RodY[static_cast<std::size_t>(i + 10)],
                     4800 + i / 9.0 * 800);
  }
  EXPECT_EQ(z.Screen().Point(8000, 4800), kRod);
  EXPECT_EQ(z.Screen().Point(8000, 4800 + 800 / 9.0 * 4), kRod);
  // The surface points of both bodies turn with the rod.
  EXPECT_EQ(z.Screen().Point(z.wave.SpotX[1][1][0], z.wave.SpotY[1][1][0]),
            kBody1Colour);
  EXPECT_EQ(z.Screen().Point(z.wave.SpotX[2][1][0], z.wave.SpotY[2][1][0]),
            kBody2Colour);
  // The wave-form step ran: clock, detector, graph.
  EXPECT_EQ(z.wave.ClockFrac, 15);
  EXPECT_EQ(z.wave.GraphX, 4);
  EXPECT_NE(z.TXmo.Text(), "");

  // The second tick erases the first rod before drawing the turned one.
  Tick();
  EXPECT_GT(z.cx.CxAngle, 0);
  EXPECT_EQ(z.Screen().Point(8000, 4000 + 800 / 9.0), kBlack);
}

// From the start values the release comes at tick 936 (rate about 0.0605,
// doubled in that tick), the slide phase at tick 1078, and the picture
// reaches the graph 115 ticks later.
TEST_F(Construct, WholeRunFromTheStartValues) {
  const double floorRate = z.eng.TwoPi / 340;
  int tick = 0;
  int release = 0, slide = 0;
  double rateBefore = 0;
  while (z.TiA.TimerEnabled() && tick < 5000) {
    const double rate = z.cx.CxRate;
    const double clock = z.wave.ClockFrac;
    const double graphX = z.wave.GraphX;
    const bool sliding = z.cx.CxPhase > 0;
    Tick();
    ++tick;
    if (!sliding) {
      EXPECT_GE(z.cx.CxRate, floorRate) << tick;
      EXPECT_GE(z.cx.CxAngle, 0) << tick;
      EXPECT_LE(z.cx.CxAngle, z.eng.TwoPi) << tick;
    } else {
      EXPECT_EQ(z.wave.ClockFrac, clock) << tick;  // no wave-form step
    }
    if (release == 0 && z.cx.CxGrow < 0) {
      release = tick;
      rateBefore = rate;
      // Yellow release marker at the cursor of that tick.
      EXPECT_EQ(GraphAt(z.wave.GraphX, 1000), kYellow);
      EXPECT_GT(z.wave.GraphX, graphX);
      // The probes start at the pair's places and fly one step at once.
      EXPECT_TRUE(z.CDprobe[1].Visible());
      EXPECT_TRUE(z.CDprobe[2].Visible());
      EXPECT_DOUBLE_EQ(z.CDprobe[1].Left(), z.eng.PosX[1] - 45 + 120);
      EXPECT_DOUBLE_EQ(z.CDprobe[1].Top(), z.eng.PosY[1] - 45 + 120);
      EXPECT_DOUBLE_EQ(z.CDprobe[2].Left(), z.eng.PosX[2] - 45 - 120);
      EXPECT_DOUBLE_EQ(z.CDprobe[2].Top(), z.eng.PosY[2] - 45 - 120);
      EXPECT_GT(z.cx.CxRate, 2 * rate);
    }
    if (slide == 0 && z.cx.CxPhase > 0) slide = tick + 1;
  }
  EXPECT_EQ(release, 936);
  EXPECT_NEAR(rateBefore, 0.0605, 0.0005);
  EXPECT_EQ(slide, 1078);
  EXPECT_EQ(z.cx.CxPhase, 12240);
  // 115 slide steps of 75 from 12240 to 3615, then the end tick.
  EXPECT_EQ(tick, 1077 + 115 + 1);
  EXPECT_EQ(z.PicLigo.Left(), 3615);
  EXPECT_FALSE(z.TiA.TimerEnabled());
  ASSERT_GE(prints.items.size(), 2u);
  EXPECT_EQ(prints.items[prints.items.size() - 2].text, "End");
  EXPECT_EQ(prints.items.back().text, "Scenario");
  // Probe 1 stopped on the axis where it left the display area.
  EXPECT_GE(z.CDprobe[1].Left(), 12600);
  EXPECT_LE(z.CDprobe[2].Left(), 2640);
}

// A probe moves on each axis only inside the display area.
TEST_F(Construct, ProbesStopAtTheEdges) {
  struct Case {
    double left, top, dx, dy;
    double leftAfter, topAfter;
  };
  const Case cases[] = {
      {12600, 5000, 120, 120, 12600, 5120},  // right edge: vertical only
      {12479, 8999, 120, 120, 12599, 9119},
      {2640, 5000, -120, -120, 2640, 4880},  // left edge
      {5000, 480, -120, -120, 4880, 480},    // top edge: sideways only
      {5000, 9000, 120, 120, 5120, 9000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
    z.cx.CxGrow = -10;  // retracting
    z.cx.CxArm = 1000;
    z.CDprobe[1].Move(c.left, c.top);
    z.cx.ProbeDX[1] = c.dx;
    z.cx.ProbeDY[1] = c.dy;
    Tick();
    EXPECT_EQ(z.CDprobe[1].Left(), c.leftAfter);
    EXPECT_EQ(z.CDprobe[1].Top(), c.topAfter);
    EXPECT_TRUE(z.CDprobe[1].Visible());
  }
}

TEST_F(Construct, SlideEndsAtOnceWhenThePictureWasMovedLeft) {
  z.cx.CxPhase = 1;
  z.PicLigo.SetLeft(3650);
  Tick();
  EXPECT_FALSE(z.TiA.TimerEnabled());
  EXPECT_EQ(z.PicLigo.Left(), 3650);
  ASSERT_EQ(prints.items.size(), 2u);
  EXPECT_EQ(prints.items[0].text, "End");
}

TEST_F(Construct, ClickOnThePictureStopsTheAnimation) {
  z.cx.CxPhase = 12240;
  z.PicLigo.SetLeft(8000);
  z.PicLigo.UserClick();
  EXPECT_FALSE(z.TiA.TimerEnabled());
  EXPECT_EQ(z.PicLigo.Left(), 12240);
  EXPECT_EQ(z.cx.CxPhase, 12240);
}

// A rate far beyond one turn per tick still leaves the angle within a turn.
TEST_F(Construct, AngleStaysWithinOneTurn) {
  for (double rate : {7.0, 100.0, 1e6}) {
    z.cx.CxRate = rate;
    Tick();
    EXPECT_GE(z.cx.CxAngle, 0) << rate;
    EXPECT_LE(z.cx.CxAngle, z.eng.TwoPi) << rate;
  }
}

}  // namespace
}  // namespace tessk::wavetest
