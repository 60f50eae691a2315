// Drawing surfaces: twips to pixels, clipping at every edge, lines, text.
#include "form/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessk::form {
namespace {

constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kBack = RGB(0, 0, 0);

int CountColor(const Surface& s, Color c) {
  int n = 0;
  for (auto p : s.Pixels()) n += (p == c);
  return n;
}

TEST(Surface, TwipsMapToPixelsByFloor) {
  Surface s(10, 10, kBack);
  s.PSet(14.9, 15, kRed);
  EXPECT_EQ(s.PixelAt(0, 1), kRed);
  EXPECT_EQ(s.Point(0, 29), kRed);
  EXPECT_EQ(TwipsToPixel(-0.5), -1);
  EXPECT_EQ(TwipsToPixel(std::nan("")), 0);
  EXPECT_EQ(TwipsToPixel(1e300), std::numeric_limits<int>::max());
}

TEST(Surface, OutsidePointsAreClippedSilently) {
  Surface s(10, 10, kBack);
  const double inf = std::numeric_limits<double>::infinity();
  const double cases[][2] = {{-1, 0},    {0, -1},   {150, 0},   {0, 150},
                             {1e300, 5}, {5, -inf}, {inf, inf}, {-15, 149}};
  for (auto& c : cases) s.PSet(c[0], c[1], kRed);
  EXPECT_EQ(CountColor(s, kRed), 0);
  EXPECT_EQ(s.Point(-100, -100), kBack);
}

TEST(Surface, LinesIncludeBothEndsAndClip) {
  Surface s(20, 20, kBack);
  s.Line(30, 0, 30, 1880, kRed);  // vertical, far beyond the bottom
  EXPECT_EQ(CountColor(s, kRed), 20);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(s.PixelAt(2, y), kRed);
  Surface t(20, 20, kBack);
  t.Line(-1e9, 75, 1e9, 75, kRed);  // far ends cost nothing, row 5 filled
  EXPECT_EQ(CountColor(t, kRed), 20);
  Surface u(20, 20, kBack);
  u.Line(0, 0, 45, 45, kRed);  // diagonal 0..3
  EXPECT_EQ(CountColor(u, kRed), 4);
  u.Line(1e9, 1e9, 2e9, 2e9, kRed);  // wholly outside
  u.Line(std::nan(""), 0, 10, 10, kRed);
  EXPECT_EQ(CountColor(u, kRed), 4);
}

TEST(Surface, ClsFillsWithBackColourAndResetsPosition) {
  Surface s(5, 5, RGB(255, 255, 255));
  s.PSet(15, 15, kRed);
  s.CurrentX = 100;
  s.Cls();
  EXPECT_EQ(CountColor(s, RGB(255, 255, 255)), 25);
  EXPECT_EQ(s.CurrentX, 0);
}

// The box of what changed since a view last asked: only pixels that took a
// new colour count; a clear or a direct write counts all it covers.
TEST(Surface, ChangedBoxCoversExactlyTheNewPixels) {
  struct Case {
    const char* what;
    void (*draw)(Surface&);
    Surface::Area expected;  // x0, y0, x1, y1; x1 < x0 for none
  };
  const Case cases[] = {
      {"nothing", [](Surface&) {}, {0, 0, -1, -1}},
      {"the same colour again",
       [](Surface& s) { s.PSet(3 * 15, 4 * 15, kBack); },
       {0, 0, -1, -1}},
      {"two points",
       [](Surface& s) {
         s.PSet(3 * 15, 4 * 15, kRed);
         s.PSet(7 * 15, 2 * 15, kRed);
       },
       {3, 2, 7, 4}},
      {"a clipped line",
       [](Surface& s) { s.Line(-150, 5 * 15, 8 * 15, 5 * 15, kRed); },
       {0, 5, 8, 5}},
      {"outside only",
       [](Surface& s) { s.PSet(-30, 500, kRed); },
       {0, 0, -1, -1}},
      {"a direct write, clipped",
       [](Surface& s) { s.Touch(-2, 8, 4, 30); },
       {0, 8, 4, 9}},
      {"a clear", [](Surface& s) { s.Cls(); }, {0, 0, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface s(10, 10, kBack);
    const Surface::Area first = s.TakeChanged();  // a new surface: all of it
    EXPECT_EQ(first.x1 - first.x0, 9);
    EXPECT_EQ(first.y1 - first.y0, 9);
    c.draw(s);
    const Surface::Area a = s.TakeChanged();
    if (c.expected.Empty()) {
      EXPECT_TRUE(a.Empty());
    } else {
      EXPECT_EQ(a.x0, c.expected.x0);
      EXPECT_EQ(a.y0, c.expected.y0);
      EXPECT_EQ(a.x1, c.expected.x1);
      EXPECT_EQ(a.y1, c.expected.y1);
    }
    EXPECT_TRUE(s.TakeChanged().Empty());  // asked again: nothing new
  }
}

TEST(Surface, PrintDrawsAtCurrentPositionThenMovesDown) {
  Surface s(100, 60, RGB(255, 255, 255));
  s.CurrentX = 150;  // pixel 10
  s.CurrentY = 300;  // pixel 20
  s.FontSize = 8;
  s.Print("12");
  int minX = 1000, minY = 1000;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x)
      if (s.PixelAt(x, y) != RGB(255, 255, 255)) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
      }
  EXPECT_GE(minX, 10);
  EXPECT_GE(minY, 20);
  EXPECT_LT(minX, 14);
  EXPECT_EQ(s.CurrentX, 0);
  EXPECT_GT(s.CurrentY, 300);
}

}  // namespace
}  // namespace tessk::form
