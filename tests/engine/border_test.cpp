// "Border Math": the seven options at each limit of the field, with the
// examples of each option, random re-entry, and bodies that are gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace tessk::testing {
namespace {

using Border = EngineFixture;

// Each case puts body 3 alone near a limit and runs one tick. The body moves first, then the
// border acts. For example, in "Wrap left" it moves from 2524 to 2519 and comes out at 12570. In
// "Slomo left", WrapDiv 2 halves the momentum from −5 to −2.5.
TEST_F(Border, EachOptionActsAtTheLimitItTests) {
  struct Case {
    const char* name;
    int option;
    int wrapDiv;
    double x, y, mx, my;  // before the step (the body moves first)
    double ex, ey, emx, emy;
    int gone;
  };
  const Case cases[] = {
      {"Wrap left", engine::kWrap, 1, 2524, 5000, -5, 0, 12570, 5000, -5, 0, 0},
      {"Slomo left", engine::kSlomo, 2, 2524, 5000, -5, 0, 12570, 5000, -2.5, 0,
       0},
      {"Wrap right", engine::kWrap, 1, 12598, 5000, 3, 0, 2550, 5000, 3, 0, 0},
      {"Wrap bottom", engine::kWrap, 1, 5000, 8998, 0, 3, 5000, 530, 0, 3, 0},
      {"Wrap top-left corner", engine::kWrap, 1, 2524, 501, -5, -2, 12570, 8970,
       -5, -2, 0},
      {"Wall bottom", engine::kWall, 1, 5000, 8998, 0, 3, 5000, 8970, 0, -3, 0},
      {"Wall left", engine::kWall, 1, 2524, 5000, -5, 0, 2550, 5000, 5, 0, 0},
      {"Wall top", engine::kWall, 1, 5000, 502, 1, -3, 5001, 530, 1, 3, 0},
      {"Comet right", engine::kComet, 1, 12598, 5000, 4, 0, 12570, 5000, -2, 0,
       0},
      {"Comet bottom", engine::kComet, 1, 5000, 8998, 0, 6, 5000, 8970, 0, -3,
       0},
      {"die top", engine::kDie, 1, 5000, 2, 0, -3, 5000, 530, 0, -3, 1},
      {"die left", engine::kDie, 1, 2524, 5000, -5, 0, 2550, 5000, -5, 0, 1},
      {"die keeps y = 300", engine::kDie, 1, 5000, 303, 0, -3, 5000, 300, 0, -3,
       0},
      {"4-dim inside the window width", engine::kFourD, 1, 12995, 5000, 5, 0,
       13000, 5000, 5, 0, 0},
      {"4-dim keeps y = 300", engine::kFourD, 1, 5000, 303, 0, -3, 5000, 300, 0,
       -3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandardPair();
    MinorBodyAlone(c.x, c.y, c.mx, c.my);
    ChooseBorder(c.option);
    e.WrapDiv = static_cast<std::int16_t>(c.wrapDiv);
    // BorderDeath is cleared so that only a death on this tick can set it.
    e.BorderDeath = 0;
    z.engine.Ti_Timer();
    EXPECT_EQ(e.PosX[3], c.ex);
    EXPECT_EQ(e.PosY[3], c.ey);
    EXPECT_EQ(e.MomX[3], c.emx);
    EXPECT_EQ(e.MomY[3], c.emy);
    EXPECT_EQ(e.Gone[3], c.gone);
    // BorderDeath holds kBorderDied only when the body was removed on this tick, and 0 otherwise.
    EXPECT_EQ(e.BorderDeath, c.gone ? engine::kBorderDied : 0.0f);
  }
}

// A gone body does not move on the tick, yet the border still puts it back. From 2000, Wall places
// it at 2550 with its momentum reversed, Die keeps the momentum and sets BorderDeath, and Wrap
// sends it to 12570.
TEST_F(Border, GoneBodiesArePutBackWithoutMoving) {
  struct Case {
    int option;
    double ex, emx;
    float death;
  };
  const Case cases[] = {{engine::kWall, 2550, 5, 0},
                        {engine::kDie, 2550, -5, engine::kBorderDied},
                        {engine::kWrap, 12570, -5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    StandardPair();
    MinorBodyAlone(2000, 5000, -5, 0);
    e.Gone[3] = 1;
    e.BorderDeath = 0;
    ChooseBorder(c.option);
    z.engine.Ti_Timer();
    EXPECT_EQ(e.PosX[3], c.ex);  // from 2000, not 1995
    EXPECT_EQ(e.MomX[3], c.emx);
    EXPECT_EQ(e.BorderDeath, c.death);
  }
}

// The body leaves with half its momentum reversed on the axis it crossed. It enters at the limit
// it crossed, with its other coordinate drawn at random: for example, a draw of 0.5 on a
// horizontal crossing gives y = floor(4097.5) + 530 = 4627.
TEST_F(Border, ChaosReflectsAtHalfMomentumAndDrawsTheOtherCoordinate) {
  struct Case {
    const char* name;
    double x, y, mx, my;
    bool horizontal;  // crossed the left or right limit
    double emx, emy;
  };
  const Case cases[] = {
      {"left", 2524, 5000, -5, 1, true, 2.5, 1},
      {"right", 12598, 5000, 4, 0, true, -2, 0},
      {"top", 5000, 502, 0, -3, false, 0, 1.5},
      {"bottom", 5000, 8998, 2, 4, false, 2, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandardPair();
    MinorBodyAlone(c.x, c.y, c.mx, c.my);
    ChooseBorder(engine::kChaos);
    rt.rng().Seed(99);
    // A copy of the generator taken right after seeding replays the same draws that the engine
    // makes during the tick.
    form::Rng draws = rt.rng();
    z.engine.Ti_Timer();
    const double r = draws.Next();  // the first draw after the seed
    EXPECT_EQ(e.MomX[3], c.emx);
    EXPECT_EQ(e.MomY[3], c.emy);
    if (c.horizontal) {
      EXPECT_EQ(e.PosX[3], c.mx < 0 ? 2550 : 12570);
      EXPECT_EQ(e.PosY[3], std::floor(r * 8195) + 530);
    } else {
      EXPECT_EQ(e.PosY[3], c.my < 0 ? 530 : 8970);
      EXPECT_EQ(e.PosX[3], std::floor(r * 11000) + 2550);
    }
  }
}

TEST_F(Border, FourDimGivesANewPlaceFromTheWindowHeight) {
  MinorBodyAlone(2524, 5000, -5, 1);
  ChooseBorder(engine::kFourD);
  rt.rng().Seed(7);
  form::Rng draws = rt.rng();
  const double r1 = draws.Next(), r2 = draws.Next();
  const double H = z.HeightTwips();
  // With H = 11520, x = floor(10620 × r1) + 900 and y = floor(11220 × r2). For example, r1 = 0.5
  // gives x = 6210.
  ASSERT_EQ(H, 11520);
  const double x = std::floor((H - 900) * r1) + 900;
  const double y = std::floor((H - 300) * r2);
  ASSERT_LE(y, 9000);  // no second re-entry for this seed
  z.engine.Ti_Timer();
  EXPECT_EQ(e.PosX[3], x);
  EXPECT_EQ(e.PosY[3], y);
  EXPECT_EQ(e.MomX[3], -5);  // the momentum stays
  EXPECT_EQ(e.MomY[3], 1);
}

}  // namespace
}  // namespace tessk::testing
