// The gravity-delay read-out and the surface points of the pair.
#include <cmath>

#include "form/numtext.h"
#include "wave/wave_fixture.h"

namespace tessk::wavetest {
namespace {

using DelayReadout = WaveTest;
using SurfacePoints = WaveTest;

TEST_F(DelayReadout, DistancesFromTheGravityOrigins) {
  struct Case {
    const char* name;
    int chDist, cosmos3;
    const char* gd1;
    const char* gd2;
  };
  const Case cases[] = {
      {"delay on", 1, 1, "0012.346", "12345.600"},
      {"readout greyed", 2, 1, "0012.346", "12345.600"},
      {"delay off", 1, 0, "Zero.", "Zero."},
      {"delay greyed", 1, 2, "0012.346", "12345.600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDesignValues(z);
    z.ChDist.SetValue(c.chDist);
    z.Cosmos[engine::kGravityDelay].SetValue(c.cosmos3);
    for (auto& label : z.LaCosmo) label.SetVisible(true);
    z.FrameGD.SetVisible(false);
    auto& e = z.eng;
    e.PosX[1] = 1012.3456;
    e.GravOriginX[1] = 1000;
    e.PosY[1] = e.GravOriginY[1] = 3000;
    e.PosX[2] = e.GravOriginX[2] = 9000;
    e.PosY[2] = 20000;
    e.GravOriginY[2] = 7654.4;
    z.waveform.DisCalc();
    EXPECT_EQ(z.TXgd[1].Text(), c.gd1);
    EXPECT_EQ(z.TXgd[2].Text(), c.gd2);
    EXPECT_TRUE(z.FrameGD.Visible());
    EXPECT_TRUE(z.LaCosmo[0].Visible());
    for (std::size_t k = 1; k <= 4; ++k) EXPECT_FALSE(z.LaCosmo[k].Visible());
    EXPECT_TRUE(z.LaCosmo[5].Visible());
  }
}

// Unticking hides the frame at the next step but brings back no labels.
TEST_F(DelayReadout, UntickedHidesTheFrameOnly) {
  z.ChDist.SetValue(1);
  z.waveform.DisCalc();
  ASSERT_TRUE(z.FrameGD.Visible());
  const std::string shown = z.TXgd[1].Text();
  z.ChDist.SetValue(0);
  z.eng.PosX[1] = 5000;
  z.waveform.DisCalc();
  EXPECT_FALSE(z.FrameGD.Visible());
  EXPECT_FALSE(z.LaCosmo[1].Visible());
  EXPECT_EQ(z.TXgd[1].Text(), shown);
}

class Points : public SurfacePoints {
 protected:
  void SetUp() override {
    SurfacePoints::SetUp();
    z.eng.PosX[1] = 5000;
    z.eng.PosY[1] = 4000;
    z.eng.PosX[2] = 9000;
    z.eng.PosY[2] = 6000;
  }
  int ScreenCount(form::Color c) {
    int n = 0;
    for (auto px : z.Screen().Pixels()) n += (px == c);
    return n;
  }
};

// With the defaults: one ring of 12 points on the radius, 30 degrees apart,
// in the body's colour.
TEST_F(Points, TwelvePointsThirtyDegreesApart) {
  z.waveform.RotaP(1);
  EXPECT_EQ(z.wave.SpotRad, 230);
  EXPECT_EQ(z.wave.SpotCount, 12);
  for (int m = 1; m <= 12; ++m) {
    const double x = z.wave.SpotX[1][m][0], y = z.wave.SpotY[1][m][0];
    const double a = std::atan2(x - 5000, y - 4000);  // angle from "down"
    EXPECT_NEAR(std::remainder(a - m * M_PI / 6, 2 * M_PI), 0, 1e-9) << m;
    EXPECT_NEAR(std::hypot(x - 5000, y - 4000), 230, 1e-9) << m;
    EXPECT_EQ(z.Screen().Point(x, y), kBody1Colour) << m;
  }
  EXPECT_EQ(z.wave.SpotX[1][13][0], 0);
  EXPECT_EQ(z.wave.SpotX[1][1][1], 0);  // no second ring
  EXPECT_EQ(ScreenCount(kBody1Colour), 12);

  z.waveform.RotaP(2);
  EXPECT_EQ(z.Screen().Point(z.wave.SpotX[2][3][0], z.wave.SpotY[2][3][0]),
            kBody2Colour);
  EXPECT_EQ(ScreenCount(kBody2Colour), 12);
}

TEST_F(Points, CountsAboveTheLimitsAreRewritten) {
  struct Case {
    const char* rings;
    const char* points;
    const char* ringsAfter;
    const char* pointsAfter;
    int n, p;
  };
  const Case cases[] = {{"9", "40", "6", "32", 6, 32},
                        {"6", "32", "6", "32", 6, 32},
                        {"2", "12", "2", "12", 2, 12},
                        {"x", "12", "x", "12", 0, 12},
                        {"1", "y", "1", "y", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rings << " " << c.points);
    SetDesignValues(z);
    z.Text3.Change = nullptr;  // RotaP's own reading, not the field's handler
    z.Text6.SetText(c.rings);
    z.Text3.SetText(c.points);
    z.waveform.RotaP(1);
    EXPECT_EQ(z.Text6.Text(), c.ringsAfter);
    EXPECT_EQ(z.Text3.Text(), c.pointsAfter);
    EXPECT_EQ(ScreenCount(kBody1Colour), c.n * c.p);
    if (c.n == 6 && c.p == 32) {
      // Ring 5 at half the radius.
      const double x = z.wave.SpotX[1][32][5] - 5000;
      const double y = z.wave.SpotY[1][32][5] - 4000;
      EXPECT_NEAR(std::hypot(x, y), 115, 1e-9);
    }
  }
}

// 2.5 points: p = 2 (halves to even), spaced by 2 pi / 2.5.
TEST_F(Points, FractionalPointCount) {
  z.Text3.Change = nullptr;  // the field's handler would raise it to 3
  z.Text3.SetText("2.5");
  z.waveform.RotaP(1);
  EXPECT_EQ(z.wave.SpotCount, 2.5);
  for (int m = 1; m <= 2; ++m) {
    const double a = m / 2.5 * 2 * M_PI;
    EXPECT_NEAR(z.wave.SpotX[1][m][0], 230 * std::sin(a) + 5000, 1e-9);
    EXPECT_NEAR(z.wave.SpotY[1][m][0], 230 * std::cos(a) + 4000, 1e-9);
  }
  EXPECT_EQ(z.wave.SpotX[1][3][0], 0);
  EXPECT_EQ(ScreenCount(kBody1Colour), 2);
}

// Each call erases the points of the previous call and draws them turned by
// the spin around the body's current place.
TEST_F(Points, ErasesAndTurns) {
  z.eng.Spin[1] = M_PI / 12;  // half the spacing
  z.waveform.RotaP(1);
  const double oldX = z.wave.SpotX[1][1][0], oldY = z.wave.SpotY[1][1][0];
  z.eng.PosX[1] = 7000;
  z.waveform.RotaP(1);
  EXPECT_EQ(z.Screen().Point(oldX, oldY), kBlack);
  EXPECT_EQ(ScreenCount(kBody1Colour), 12);
  EXPECT_NEAR(z.wave.SpinAngle[1], M_PI / 6, 1e-12);
  const double a =
      std::atan2(z.wave.SpotX[1][1][0] - 7000, z.wave.SpotY[1][1][0] - 4000);
  EXPECT_NEAR(a, M_PI / 6 + M_PI / 6, 1e-9);
}

// The angle stays within 0..2 pi for any spin, one way or the other.
TEST_F(Points, SpinAngleStaysWithinOneTurn) {
  for (double spin : {-0.5, 0.3, 7.0, 100.0, -100.0, 1e5}) {
    SCOPED_TRACE(spin);
    z.wave.SpinAngle[1] = 0;
    z.eng.Spin[1] = spin;
    const double turn = z.eng.TwoPi;
    double expected = 0;
    for (int call = 0; call < 20; ++call) {
      z.waveform.RotaP(1);
      expected =
          std::fmod(expected + std::fmod(spin, 2 * M_PI) + 4 * M_PI, 2 * M_PI);
      EXPECT_GE(z.wave.SpinAngle[1], 0);
      EXPECT_LE(z.wave.SpinAngle[1], z.eng.TwoPi);
    }
    const double diff = std::remainder(z.wave.SpinAngle[1] - expected, turn);
    EXPECT_NEAR(diff, 0, 1e-6);
  }
  // A negative spin turns the other way: one call from 0 gives 2 pi - 0.5.
  z.wave.SpinAngle[1] = 0;
  z.eng.Spin[1] = -0.5;
  z.waveform.RotaP(1);
  EXPECT_DOUBLE_EQ(z.wave.SpinAngle[1], z.eng.TwoPi - 0.5);
}

}  // namespace
}  // namespace tessk::wavetest
