// The strain detector: spring, damping, the pull of the pair, saturation with
// self-tuning and lamps, the individual strains.
#include <cmath>
#include <set>

#include "form/numtext.h"
#include "wave/wave_fixture.h"

namespace tessk::wavetest {
namespace {

using form::Str;
using form::Val;

using Detector = WaveTest;

// With no gravity at all the compensating pull alone drives the mounting:
// (0 - 1.7254) x 10000 x 10 = -172540, far past the lower limit in one step.
TEST_F(Detector, FirstStepWithoutGravityHitsTheLowerLimitAndRetunes) {
  z.Ti.SetTimerEnabled(true);
  std::set<int> steps;
  for (double seed : {1.0, 2.0, 3.0, 99.0, 12345.0, 777.0}) {
    SetDesignValues(z);
    z.Ti.SetTimerEnabled(true);
    z.wave.GraphX = 1500;
    rt.rng().Seed(seed);
    z.waveform.TikTok();

    EXPECT_NEAR(z.wave.Strain, -172540, 1e-6);
    EXPECT_EQ(z.TXmo.Text(), "-17254.000");
    EXPECT_EQ(z.wave.MountPos, -800);
    EXPECT_EQ(z.LiFork.Y2(), 1800);
    EXPECT_EQ(z.TXtune.Text(), "9800");
    EXPECT_EQ(z.PicBo[0].BackColor(), kOlive);
    EXPECT_EQ(z.PicBo[1].BackColor(), kLampStart);

    // TXfine went down by a whole number of ten-thousandths, 1 to 9, and is
    // written as plain decimal text.
    const double down = (1.7254 - z.TXfine.Value()) * 10000;
    const int k = static_cast<int>(std::lround(down));
    EXPECT_NEAR(down, k, 1e-6);
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 9);
    EXPECT_EQ(z.TXfine.Text(), Str(1.7254 - k / 10000.0));
    steps.insert(k);

    // The saturation marker at the cursor of the step (x 1500, column 100):
    // top 0..100 and bottom 1730..1830, then the pen dot at 1800 - 60.
    EXPECT_EQ(GraphAt(1500, 0), form::RGB(31, 0, 63));
    EXPECT_EQ(GraphAt(1500, 100), form::RGB(31, 0, 63));
    EXPECT_EQ(GraphAt(1500, 1729), form::RGB(31, 0, 63));
    EXPECT_EQ(GraphAt(1500, 1740), kPenRed);
    EXPECT_EQ(GraphAt(1500, 1500), kWhite);
  }
  // The step comes from the shared generator: different seeds, different
  // steps.
  EXPECT_GT(steps.size(), 1u);
}

struct LimitCase {
  double startVel;
  bool upper;  // which lamp and direction a saturation would use
  bool saturates;
};

// The limits are strict: exactly 800 is still inside.
TEST_F(Detector, ExactlyAtTheLimitIsNotASaturation) {
  const LimitCase cases[] = {{800, true, false},
                             {800.0001, true, true},
                             {-800, false, false},
                             {-800.0001, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startVel);
    SetDesignValues(z);
    z.TXfric.SetText("1");  // no damping; timers off: no gravity
    z.wave.MountVel = c.startVel;
    z.waveform.Bloop();
    const double limit = c.upper ? 800 : -800;
    EXPECT_EQ(z.wave.MountPos, c.saturates ? limit : c.startVel);
    EXPECT_EQ(z.LiFork.Y2(), 1000 - z.wave.MountPos);
    EXPECT_EQ(z.TXtune.Text(), c.saturates ? "9800" : "10000");
    const auto& lamp = z.PicBo[c.upper ? 1 : 0];
    EXPECT_EQ(lamp.BackColor(), c.saturates ? kOlive : kLampStart);
    if (c.saturates) {
      EXPECT_EQ(z.TXfine.Value() > 1.7254, c.upper);
    } else {
      EXPECT_EQ(z.TXfine.Text(), "1.7254");
    }
    // Without a running timer no gravity is added and TXmo is not written.
    EXPECT_EQ(z.TXmo.Text(), "");
  }
}

TEST_F(Detector, LampAlternatesAndGainDropsOnEveryHit) {
  const char* tune[] = {"9800", "9604", "9411", "9222"};
  const form::Color lamp[] = {kOlive, kGreen, kOlive, kGreen};
  for (int hit = 0; hit < 4; ++hit) {
    z.wave.MountPos = 0;
    z.wave.MountVel = 5000;
    z.waveform.Bloop();
    EXPECT_EQ(z.TXtune.Text(), tune[hit]);
    EXPECT_EQ(z.PicBo[1].BackColor(), lamp[hit]);
  }
  EXPECT_EQ(z.PicBo[0].BackColor(), kLampStart);
}

// The spring divides by the flexibility, never by less than 1.
TEST_F(Detector, FlexibilityBelowOneIsRewrittenToOne) {
  struct Case {
    const char* flex;
    const char* after;
    double vel;  // MountVel after one step from MountPos 100 at rest
  };
  const Case cases[] = {{"0.5", "1", -100}, {"", "1", -100},
                        {"abc", "1", -100}, {"-3", "1", -100},
                        {"1", "1", -100},   {"5", "5", -20},
                        {"50", "50", -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flex);
    SetDesignValues(z);
    z.TxFlex.SetText(c.flex);
    z.TXfric.SetText("1");
    z.wave.MountPos = 100;
    z.waveform.Bloop();
    EXPECT_EQ(z.TxFlex.Text(), c.after);
    EXPECT_DOUBLE_EQ(z.wave.MountVel, c.vel);
    EXPECT_DOUBLE_EQ(z.wave.MountPos, 100 + c.vel);
  }
}

// Force = (sum of the pulls - 1.7254) x 100000, each pull g x 10^8 over the
// squared distance to the detector at height 100000.
TEST_F(Detector, PullOfThePairAndOfTheCentre) {
  struct Case {
    const char* name;
    double g1, g2, g0;
    std::int16_t gone1, gone2;
    double y1, y2, y0;
  };
  const Case cases[] = {
      {"pair at one height", 79.5, 79.5, 0, 0, 0, 4000, 4000, 4000},
      {"pair apart", 60, 96.1, 0, 0, 0, 3000, 6000, 4500},
      {"centre keeps lost mass", 70, 70, 18.8, 0, 0, 4000, 4000, 4500},
      {"body 1 absorbed", 150, 159, 0, 1, 0, 4000, 4000, 4000},
      {"body 2 absorbed", 159, 900, 0, 0, 1, 4000, 4000, 4000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDesignValues(z);
    z.Ti.SetTimerEnabled(true);
    auto& e = z.eng;
    e.Grav[1] = c.g1;
    e.Grav[2] = c.g2;
    e.Grav[0] = c.g0;
    e.Gone[1] = c.gone1;
    e.Gone[2] = c.gone2;
    e.PosY[1] = c.y1;
    e.PosY[2] = c.y2;
    e.PosY[0] = c.y0;
    auto pull = [](double g, double y) {
      return g * 1e8 / ((100000 - y) * (100000 - y));
    };
    const double sum = (c.gone1 ? 0 : pull(c.g1, c.y1)) +
                       (c.gone2 ? 0 : pull(c.g2, c.y2)) + pull(c.g0, c.y0);
    const double force = (sum - 1.7254) * 100000;
    z.waveform.Bloop();
    EXPECT_NEAR(z.wave.Strain, force, 1e-6 * std::fabs(force) + 1e-6);
    EXPECT_EQ(z.TXmo.Text(), form::Format(z.wave.Strain / 10, "0.000"));
    ASSERT_LT(std::fabs(force), 800);  // the cases stay inside the limits
    EXPECT_NEAR(z.wave.MountPos, force, 1e-6 * std::fabs(force) + 1e-6);
  }
}

// The construct timer gates the pull just as the step timer does.
TEST_F(Detector, EitherTimerEnablesThePull) {
  for (int which = 0; which < 3; ++which) {
    SetDesignValues(z);
    z.eng.Grav[1] = z.eng.Grav[2] = 79.5;
    z.eng.PosY[1] = z.eng.PosY[2] = 4000;
    if (which == 1) z.Ti.SetTimerEnabled(true);
    if (which == 2) z.TiA.SetTimerEnabled(true);
    z.wave.Strain = 12345;
    z.waveform.Bloop();
    if (which == 0) {
      EXPECT_EQ(z.wave.Strain, 12345);
      EXPECT_EQ(z.wave.MountPos, 0);
    } else {
      EXPECT_NE(z.wave.Strain, 12345);
      EXPECT_NE(z.wave.MountPos, 0);
    }
  }
}

TEST_F(Detector, BodyAtTheDetectorsHeightPullsNothing) {
  z.Ti.SetTimerEnabled(true);
  z.eng.Grav[1] = 5;
  z.eng.PosY[1] = 100000;
  z.eng.Grav[2] = 5;
  z.eng.PosY[2] = 100000;
  z.waveform.Bloop();
  EXPECT_NEAR(z.wave.Strain, -172540, 1e-6);
  EXPECT_EQ(z.wave.MountPos, -800);
}

// Extreme fields: the mounting is put back at rest instead of carrying an
// infinity or NaN into the graph.
TEST_F(Detector, NonFiniteMotionIsResetToRest) {
  struct Case {
    const char* name;
    const char* tune;
    double y1;
    const char* shown;
  };
  const Case cases[] = {
      {"infinite gain", "1e400", 4000, "-Infinity"},
      {"body at NaN height", "10000", std::nan(""), "NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDesignValues(z);
    z.Ti.SetTimerEnabled(true);
    z.TXtune.SetText(c.tune);
    z.eng.Grav[1] = 1;
    z.eng.PosY[1] = c.y1;
    z.wave.MountPos = 300;
    z.waveform.TikTok();
    EXPECT_EQ(z.TXmo.Text(), c.shown);
    EXPECT_EQ(z.wave.MountPos, 0);
    EXPECT_EQ(z.wave.MountVel, 0);
    EXPECT_EQ(z.LiFork.Y2(), 1000);
    EXPECT_EQ(GraphAt(z.wave.GraphX, 940), kPenRed);
  }
}

TEST_F(Detector, UntickedRecordingFreezesTheMountingButNotTheClock) {
  z.Ti.SetTimerEnabled(true);
  z.Check1.SetValue(0);
  z.wave.MountPos = 100;
  z.wave.MountVel = 5;
  z.LiFork.SetY2(900);
  const auto state = rt.rng().State();
  z.waveform.TikTok();
  EXPECT_EQ(z.wave.MountPos, 100);
  EXPECT_EQ(z.wave.MountVel, 5);
  EXPECT_EQ(z.LiFork.Y2(), 900);
  EXPECT_EQ(z.TXmo.Text(), "");
  EXPECT_EQ(z.wave.GraphX, 0);
  EXPECT_EQ(GraphInk(), 0);
  EXPECT_EQ(rt.rng().State(), state);
  EXPECT_EQ(z.LaTime.Caption(), "00015");
}

// With both strains shown and body 1 absorbed only body 2's curve remains:
// body 1's strain is -3600, far below the picture.
TEST_F(Detector, BothStrainsWithBodyOneAbsorbed) {
  z.Ti.SetTimerEnabled(true);
  z.CHboth.SetValue(1);
  z.eng.Grav[1] = 30;
  z.eng.Grav[2] = 30;
  z.eng.PosY[1] = 5000;
  z.eng.PosY[2] = 5000;
  z.eng.Gone[1] = 1;
  z.wave.GraphX = 3000;
  z.waveform.TikTok();
  const double t2 = 30 * 1e8 / (95000.0 * 95000.0);
  EXPECT_EQ(z.wave.Strain1, -3600);
  EXPECT_NEAR(z.wave.Strain2, t2 * 10500 - 3600, 1e-9);
  EXPECT_EQ(GraphAt(3003, 970 - z.wave.Strain2), form::RGB(0, 127, 255));
  EXPECT_EQ(GraphCount(form::RGB(0, 127, 255)), 1);
  EXPECT_EQ(GraphCount(form::RGB(255, 127, 0)), 0);

  // Both bodies present: two curves.
  z.eng.Gone[1] = 0;
  z.waveform.TikTok();
  EXPECT_NEAR(z.wave.Strain1, z.wave.Strain2, 1e-9);
  EXPECT_EQ(GraphAt(3006, 970 - z.wave.Strain1), form::RGB(255, 127, 0));

  // Timers off: the strains keep their values.
  z.Ti.SetTimerEnabled(false);
  z.eng.Grav[1] = 0;
  z.waveform.BothBinary();
  EXPECT_NEAR(z.wave.Strain1, z.wave.Strain2, 1e-9);
}

TEST_F(Detector, FineTuningButtonUncoversTheFields) {
  z.CDfrab.UserClick();
  EXPECT_FALSE(z.FraB[0].Visible());
  EXPECT_FALSE(z.FraB[1].Visible());
}

}  // namespace
}  // namespace tessk::wavetest
