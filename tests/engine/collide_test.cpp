// The collision pass: the pair bounces off each other (reflection about the
// line of centres, spin push, friction, the cap below C), and minor bodies
// that overlap anything explode and merge, ending the step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace tessk::testing {
namespace {

struct Bounce : EngineFixture {
  // Solid pair (bounce ticked); body 1 moves by (mx, my) to (7000, 4500),
  // where body 2 (at rest) overlaps it at offset (ox, oy).
  void Setup(double mx, double my, double ox, double oy) {
    StandardPair();
    Option(5, 1);
    Place(1, 7000 - mx, 4500 - my, mx, my);
    Place(2, 7000 + ox, 4500 + oy, 0, 0);
  }
};

TEST_F(Bounce, VelocityIsMirroredAboutTheTangentOfContact) {
  struct Case {
    const char* name;
    double mx, my, ox, oy;  // body 1's momentum, body 2's offset
    double ex, ey;          // body 1's momentum after
  };
  const Case cases[] = {
      {"straight back from the right", 10, 0, 300, 0, -10, 0},
      {"straight back up from below", 0, 10, 0, 300, 0, -10},
      {"grazing past a body below", 10, 0, 0, 300, 10, 0},
      {"diagonal onto a body on the right", 10, 10, 300, 0, -10, 10},
      {"up-left onto a body above", -6, -8, 0, -300, -6, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Setup(c.mx, c.my, c.ox, c.oy);
    z.engine.Ti_Timer();
    EXPECT_NEAR(e.MomX[1], c.ex, 1e-9);
    EXPECT_NEAR(e.MomY[1], c.ey, 1e-9);
    // Body 2 was at rest: it has no heading and stays at rest.
    EXPECT_EQ(e.MomX[2], 0);
    EXPECT_EQ(e.MomY[2], 0);
    EXPECT_EQ(z.Text6.Text(), "1");
  }
}

TEST_F(Bounce, SpinIsHandedOnAsASidewaysPushThenFrictionTakesItsShare) {
  // Straight back from the right (heading 3 pi / 2); body 2 spins at 0.002
  // and hands on half of it (equal gravities); the push points along the
  // heading + pi / 2, i.e. +y, for a metallic surface and -y otherwise.
  const double rim = 230 * 0.002 * 6.28318530717958 * 15 / 1000;
  const double push = rim * rim * 30 * 0.5 * 0.5;
  for (int metallic : {1, 0}) {
    SCOPED_TRACE(metallic);
    Setup(10, 0, 300, 0);
    z.TXSpinTransfer.SetText("1");
    z.TXfricSurf.SetText("0.5");
    z.CHspinner.SetValue(metallic);
    e.Spin[2] = 0.002;
    z.engine.Ti_Timer();
    EXPECT_NEAR(e.MomX[1], 0.5 * -10, 1e-9);
    EXPECT_NEAR(e.MomY[1], 0.5 * (metallic ? push : -push), 1e-12);
    EXPECT_NEAR(e.Spin[2], 0.001, 1e-15);
  }
}

TEST_F(Bounce, GravitiesSummingToZeroHandOnNoSpin) {
  Setup(10, 0, 300, 0);
  e.PairStage = 1;
  e.Grav[1] = 1;
  e.Grav[2] = -1;
  z.TXSpinTransfer.SetText("1");
  e.Spin[2] = 0.002;
  z.engine.Ti_Timer();
  EXPECT_EQ(e.Spin[2], 0.002);
  EXPECT_NEAR(e.MomX[1], -10, 1e-9);
  EXPECT_NEAR(e.MomY[1], 0, 1e-9);
}

TEST_F(Bounce, NoBodyLeavesABounceAtOrAboveC) {
  Setup(KmPerStep(1), 0, 300, 0);
  z.engine.Ti_Timer();
  EXPECT_NEAR(e.MomX[1], -KmPerStep(1) / 1.001, 1e-9);
}

struct Impact : EngineFixture {
  // Minor bodies 3 and 4 overlapping 10 km apart, away from the pair.
  void Setup(double g3, double g4) {
    StandardPair();
    z.TXw[engine::kPullersField].SetText("0");  // the pair does not pull them
    e.TopBody = 4;
    e.Gone[3] = e.Gone[4] = 0;
    e.Grav[3] = g3;
    e.Grav[4] = g4;
    Place(3, 4000, 8000, 1, 0);
    Place(4, 4010, 8000, 4, 3);
    SetColor(3, 10, 100, 50);
    SetColor(4, 20, 200, 70);
  }
};

TEST_F(Impact, HeavierBodyAbsorbsTheOtherAndTheStepEnds) {
  struct Case {
    double g3, g4;
    int survivor;
  };
  const Case cases[] = {{2, 1, 3}, {1, 2, 4}, {1, 1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.g3 << " vs " << c.g4);
    Setup(c.g3, c.g4);
    z.ChBlack.SetValue(1);  // the horizon would set the radius to 88.20
    z.engine.Ti_Timer();
    const int lost = 7 - c.survivor;
    EXPECT_EQ(e.Gone[lost], 1);
    EXPECT_EQ(e.Gone[c.survivor], 0);
    EXPECT_EQ(e.Grav[c.survivor], c.g3 + c.g4);
    EXPECT_EQ(e.Grav[lost], lost == 3 ? c.g3 : c.g4);  // kept
    const double w = e.Grav[c.survivor] == 0
                         ? 0.5
                         : (c.survivor == 3 ? c.g3 : c.g4) / (c.g3 + c.g4);
    const double m3 = 1, m4 = 4;
    const double expect =
        c.survivor == 3 ? w * m3 + (1 - w) * m4 : w * m4 + (1 - w) * m3;
    EXPECT_NEAR(e.MomX[c.survivor], expect, 1e-12);
    EXPECT_EQ(z.TXrad[1].Text(), "230");  // phases G to I did not run
    z.engine.Ti_Timer();
    EXPECT_EQ(z.TXrad[1].Text(), "88.20");
  }
}

TEST_F(Impact, BurstDrawsThirtyDotsFromTheGenerator) {
  Setup(2, 1);
  z.ClearWindow();
  rt.rng().Seed(12345);
  form::Rng draws = rt.rng();
  z.engine.Ti_Timer();
  // The burst is drawn at body 4 (after its move: 4014, 8003), in R 128 and
  // the mean green and blue of the two bodies, green scaled by a draw.
  const double x = 4014, y = 8003;
  int found = 0;
  for (int k = 0; k < 30; ++k) {
    const double r1 = draws.Next(), r2 = draws.Next(), r3 = draws.Next();
    const double dx = std::floor(r1 * 400) - 200;
    const double dy = std::floor(r2 * 400) - 200;
    const int g = static_cast<int>(std::nearbyint(150 * r3));
    const form::Color c = PixelAtTwips(x + dx, y + dy);
    EXPECT_EQ(form::Red(c), 128);
    EXPECT_EQ(form::Blue(c), 60);
    EXPECT_LE(form::Green(c), 150);
    found += form::Green(c) == g;
  }
  EXPECT_GE(found, 25);  // dots drawn later may cover earlier ones
}

TEST_F(Impact, GravitiesSummingToZeroWeighBothHalf) {
  Setup(1, -1);
  z.engine.Ti_Timer();
  EXPECT_EQ(e.Gone[4], 1);
  EXPECT_EQ(e.Grav[3], 0);
  EXPECT_NEAR(e.MomX[3], 0.5 * 1 + 0.5 * 4, 1e-12);
}

TEST_F(Impact, AtMostOneImpactPerStep) {
  Setup(2, 1);
  e.TopBody = 5;
  e.Gone[5] = 0;
  e.Grav[5] = 1;
  Place(5, 3990, 8000, 0, 0);
  z.engine.Ti_Timer();
  EXPECT_EQ(e.Gone[3] + e.Gone[4] + e.Gone[5], 1);
  z.engine.Ti_Timer();
  EXPECT_EQ(e.Gone[3] + e.Gone[4] + e.Gone[5], 2);
}

}  // namespace
}  // namespace tessk::testing
