// The surface-point fields and the clickable labels of the "Details" panel.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/ui_fixture.h"

namespace tessk {
namespace {

using testing::AllPixels;
using testing::kBlack;
using testing::ZenitTest;

using EntryTest = ZenitTest;

constexpr form::Color kDot = form::RGB(200, 100, 50);

TEST_F(EntryTest, SurfacePointsChangeClearsAndKeepsAtLeastThree) {
  struct Case {
    const char* text;
    const char* after;
    int clears;  // the correction to "3" clears a second time
  };
  const Case cases[] = {
      {"1", "3", 2},   {"2", "3", 2},   {"", "3", 2},  {"abc", "3", 2},
      {"-7", "3", 2},  {"2.9", "3", 2}, {"3", "3", 1}, {"5x", "5x", 1},
      {"32", "32", 1}, {"40", "40", 1},  // the upper limit is applied later
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    z.Text3.SetText("12");
    z.Screen().PSet(6000, 4000, kDot);
    const auto before = z.Screen().Generation();
    z.Text3.SetText(c.text);
    EXPECT_EQ(z.Text3.Text(), c.after);
    EXPECT_TRUE(AllPixels(z.Screen(), kBlack));
    // Each clear is one change of the surface.
    EXPECT_EQ(z.Screen().Generation() - before,
              static_cast<std::uint64_t>(c.clears));
  }
}

TEST_F(EntryTest, DrawingContinuesAfterAClear) {
  z.Text3.SetText("1");
  z.Screen().PSet(6000, 4000, kDot);
  EXPECT_EQ(z.Screen().Point(6000, 4000), kDot);
}

TEST_F(EntryTest, SurfacePointsDoubleClickDrawsThreeToThirtyTwo) {
  rt.rng().Seed(2024);
  form::Rng reference;
  reference.Seed(2024);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    z.Screen().PSet(6000, 4000, kDot);
    z.Text3.UserDblClick();
    const int expected = static_cast<int>(reference.Next() * 30) + 3;
    ASSERT_EQ(z.Text3.Text(), std::to_string(expected)) << i;
    ASSERT_EQ(z.Screen().Point(6000, 4000), kBlack) << i;
    seen.insert(expected);
  }
  // Every value of the range occurs and nothing outside it.
  EXPECT_EQ(seen.size(), 30u);
  EXPECT_EQ(*seen.begin(), 3);
  EXPECT_EQ(*seen.rbegin(), 32);
  // One draw per double click: the generator is where the reference is.
  EXPECT_EQ(rt.rng().Next(), reference.Next());
}

TEST_F(EntryTest, SurfaceDepthDoubleClickCyclesOneToSix) {
  std::string seq;
  for (int i = 0; i < 6; ++i) {
    z.Text6.UserDblClick();
    seq += z.Text6.Text();
  }
  EXPECT_EQ(seq, "234561");
}

TEST_F(EntryTest, SurfaceDepthDoubleClickTable) {
  struct Case {
    const char* text;
    const char* after;
  };
  // 2.5 rounds to 2 and 3.5 to 4 (halves to even); anything up to 5, also
  // below 1, moves up by one.
  const Case cases[] = {{"0", "1"},   {"abc", "1"}, {"", "1"},
                        {"6", "1"},   {"9", "1"},   {"5", "6"},
                        {"2.5", "3"}, {"3.5", "5"}, {"-3", "-2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    z.Text6.SetText(c.text);
    z.Screen().PSet(6000, 4000, kDot);
    z.Text6.UserDblClick();
    EXPECT_EQ(z.Text6.Text(), c.after);
    EXPECT_TRUE(AllPixels(z.Screen(), kBlack));
  }
}

TEST_F(EntryTest, ClickingLa3CopiesTheMajorRadiusIntoTheMinorRadius) {
  z.La[3].UserClick();
  EXPECT_EQ(z.Text1.Text(), "230");
  z.Text5.SetText("99.5 km");
  z.La[3].UserClick();
  EXPECT_EQ(z.Text1.Text(), "99.5 km");  // the text, as it stands
}

TEST_F(EntryTest, OtherLabelsDoNotCopy) {
  for (int k : {1, 5, 13, 16}) {
    z.La[k].UserClick();
    EXPECT_EQ(z.Text1.Text(), "75") << k;
  }
}

}  // namespace
}  // namespace tessk
