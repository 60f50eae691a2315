// The wave-form graph: cursor and wrap, speeds, the virtual clock and its
// time labels, the markers, the ringdown and end labels.
#include <string>

#include "form/numtext.h"
#include "wave/wave_fixture.h"

namespace tessk::wavetest {
namespace {

using Graph = WaveTest;

void Steps(Zenit& z, int n) {
  for (int i = 0; i < n; ++i) z.waveform.TikTok();
}

// At speed 3 the cursor passes the right edge (11895) at step 3966 (11898):
// the picture is wiped and the next dot lands at x = 3.
TEST_F(Graph, WrapsAfter3966StepsAtSpeedThree) {
  z.CheckTime.SetValue(0);  // no time labels in the picture
  Steps(z, 3965);
  EXPECT_EQ(z.wave.GraphX, 11895);
  EXPECT_EQ(GraphAt(3000, 940), kPenRed);  // the dot of step 1000
  EXPECT_EQ(GraphAt(11880, 940), kPenRed);
  EXPECT_GT(GraphCount(kPenRed), 700);

  z.waveform.TikTok();  // 11898 > 11895
  EXPECT_EQ(z.wave.GraphX, 0);
  EXPECT_EQ(GraphInk(), 0);

  z.waveform.TikTok();
  EXPECT_EQ(z.wave.GraphX, 3);
  EXPECT_EQ(GraphAt(3, 940), kPenRed);
  EXPECT_EQ(GraphInk(), 1);
}

TEST_F(Graph, CursorAdvanceFollowsTheSelectedSpeed) {
  const double advance[] = {1, 3, 5, 10, 15};
  for (int k = -1; k < 5; ++k) {
    SCOPED_TRACE(k);
    SelectSpeed(z, k);
    z.wave.GraphX = 600;
    z.waveform.Sketch();
    EXPECT_EQ(z.wave.GraphX, 600 + (k < 0 ? 0 : advance[k]));
  }
}

// The pen dot sits 60 twips above the pen tip; thick adds dots 15 above and
// 15 below.
TEST_F(Graph, PenDotAndThickLine) {
  z.wave.GraphX = 1497;
  z.LiFork.SetY2(1000);
  z.waveform.Sketch();
  EXPECT_EQ(GraphAt(1500, 940), kPenRed);
  EXPECT_EQ(GraphInk(), 1);

  z.ChThick.SetValue(1);
  z.LiFork.SetY2(1500);  // dots at 1425, 1440 and 1455: rows 95, 96, 97
  z.waveform.Sketch();
  for (double y : {1425.0, 1440.0, 1455.0})
    EXPECT_EQ(GraphAt(1503, y), kPenRed);
  EXPECT_EQ(GraphInk(), 4);
}

// Clock labels: 15/100000 s per step; the seconds roll over past 99999.
TEST_F(Graph, VirtualClockLabels) {
  struct Case {
    int steps;  // total steps so far
    const char* secs;
    const char* frac;
  };
  const Case cases[] = {{1, "0.", "00015"},
                        {6666, "0.", "99990"},
                        {6667, "1.", "00005"},
                        {13334, "2.", "00010"}};
  int done = 0;
  for (const auto& c : cases) {
    Steps(z, c.steps - done);
    done = c.steps;
    EXPECT_EQ(z.LaTT.Caption(), c.secs) << c.steps;
    EXPECT_EQ(z.LaTime.Caption(), c.frac) << c.steps;
  }
  // The seconds counter stops at its largest value.
  z.wave.ClockSecs = 2147483647;
  z.wave.ClockFrac = 99990;
  z.waveform.TikTok();
  EXPECT_EQ(z.LaTT.Caption(), "2147483647.");
  EXPECT_EQ(z.LaTime.Caption(), "00005");
}

// Nineteen labels .05 .. .95 in the first virtual second, none at k = 0 and
// none in later seconds (the marks are cleared only by a scenario).
TEST_F(Graph, NineteenTimeLabelsInTheFirstSecond) {
  Steps(z, 333);  // ClockFrac 4995: k = 0
  EXPECT_TRUE(prints.items.empty());

  std::vector<double> labelX;  // the cursor at each label
  for (int i = 333; i < 6667; ++i) {
    const double x = z.wave.GraphX;
    const auto before = prints.items.size();
    z.waveform.TikTok();
    if (prints.items.size() > before) labelX.push_back(x);
  }
  ASSERT_EQ(prints.items.size(), 19u);
  ASSERT_EQ(labelX.size(), 19u);
  for (int k = 1; k <= 19; ++k) {
    const auto& item = prints.items[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(item.text, form::PrintForm(k / 20.0));
    EXPECT_EQ(item.px, form::TwipsToPixel(labelX[k - 1] - 150));
    EXPECT_EQ(item.py, 100);  // y 1500
    EXPECT_EQ(item.points, 8);
    EXPECT_FALSE(item.bold);
    EXPECT_EQ(z.wave.TimeMarks[static_cast<std::size_t>(k)], 1);
  }
  EXPECT_EQ(prints.items[0].text, " .05");
  EXPECT_EQ(prints.items[1].text, " .1");
  EXPECT_EQ(prints.items[18].text, " .95");
  EXPECT_EQ(z.wave.TimeMarks[0], 0);

  Steps(z, 6667);
  EXPECT_EQ(prints.items.size(), 19u);
}

// A label comes with a grey line from 500 to 1500 at the cursor.
TEST_F(Graph, TimeLabelDrawsTheGreyLine) {
  z.wave.ClockFrac = 4995;
  z.wave.GraphX = 3000;
  z.waveform.TikTok();
  ASSERT_EQ(prints.items.size(), 1u);
  const form::Color grey = form::RGB(100, 155, 100);
  EXPECT_EQ(GraphAt(3000, 500), grey);
  EXPECT_EQ(GraphAt(3000, 1500), grey);
  EXPECT_EQ(GraphAt(3000, 480), kWhite);
  EXPECT_EQ(GraphAt(3000, 1515), kWhite);
}

TEST_F(Graph, TimeLabelsNeedBothSwitches) {
  struct Case {
    int checkTime, check1;
    bool label;
  };
  const Case cases[] = {
      {1, 1, true}, {0, 1, false}, {2, 1, false}, {1, 0, false}, {1, 2, false}};
  for (const auto& c : cases) {
    SetDesignValues(z);
    prints.items.clear();
    z.CheckTime.SetValue(c.checkTime);
    z.Check1.SetValue(c.check1);
    z.wave.ClockFrac = 4995;
    z.waveform.TikTok();
    EXPECT_EQ(prints.items.size(), c.label ? 1u : 0u)
        << c.checkTime << " " << c.check1;
    EXPECT_EQ(z.wave.TimeMarks[1], c.label ? 1 : 0);
  }
}

struct Segment {
  double from, to;
};
struct MarkerCase {
  const char* name;
  void (*draw)(Zenit&);
  form::Color colour;
  std::vector<Segment> segments;
};

// Each marker is one or two vertical segments at the cursor; every other
// pixel of the picture stays white.
TEST_F(Graph, MarkerColoursAndSegments) {
  const MarkerCase cases[] = {
      {"RedLine",
       [](Zenit& w) { w.waveform.RedLine(); },
       form::RGB(255, 0, 0),
       {{0, 60}, {1770, 1830}}},
      {"GreenLine",
       [](Zenit& w) { w.waveform.GreenLine(); },
       form::RGB(0, 255, 0),
       {{0, 50}, {1780, 1830}}},
      {"BlueLine",
       [](Zenit& w) { w.waveform.BlueLine(); },
       form::RGB(0, 0, 255),
       {{0, 40}, {1790, 1830}}},
      {"OraLine",
       [](Zenit& w) { w.waveform.OraLine(); },
       form::RGB(255, 128, 0),
       {{0, 75}}},
      {"TurqLine",
       [](Zenit& w) { w.waveform.TurqLine(); },
       form::RGB(0, 255, 255),
       {{1755, 1830}}},
      {"GreyLine",
       [](Zenit& w) { w.waveform.GreyLine(); },
       form::RGB(100, 155, 100),
       {{500, 1500}}},
      {"BlackLine",
       [](Zenit& w) { w.waveform.BlackLine(); },
       form::RGB(31, 0, 63),
       {{0, 100}, {1730, 1830}}},
      {"GrooLine",
       [](Zenit& w) { w.waveform.GrooLine(); },
       form::RGB(100, 55, 100),
       {{0, 2000}}},
      {"YeLine",
       [](Zenit& w) { w.waveform.YeLine(); },
       form::RGB(255, 255, 0),
       {{0, 1880}}},
  };
  const int rows = z.Graph().HeightPx();
  ASSERT_EQ(rows, 122);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    z.Graph().Cls();
    z.wave.GraphX = 4500;  // column 300
    c.draw(z);
    int inked = 0;
    for (int row = 0; row < rows; ++row) {
      bool on = false;
      for (const auto& s : c.segments)
        on |= row >= form::TwipsToPixel(s.from) &&
              row <= form::TwipsToPixel(s.to);
      EXPECT_EQ(z.Graph().PixelAt(300, row), on ? c.colour : kWhite) << row;
      inked += on;
    }
    EXPECT_EQ(GraphInk(), inked);
  }
}

// A speed click draws from 940 to the bottom in the option's text colour,
// read from the control when the click happens.
TEST_F(Graph, SpeedClickMarksInTheOptionsColour) {
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    SelectSpeed(z, k == 0 ? 1 : 0);
    z.Graph().Cls();
    z.wave.GraphX = 3000;
    if (k == 4) z.OpLIGO[4].SetForeColor(form::RGB(1, 2, 3));
    z.OpLIGO[static_cast<std::size_t>(k)].UserClick();
    const form::Color c = k == 4 ? form::RGB(1, 2, 3) : kSpeedColours[k];
    EXPECT_EQ(GraphAt(3000, 940), c);
    EXPECT_EQ(GraphAt(3000, 1829), c);
    EXPECT_EQ(GraphAt(3000, 925), kWhite);
    EXPECT_EQ(GraphInk(), 122 - 62);
  }
}

TEST_F(Graph, ClickingTheClockResetsIt) {
  z.wave.ClockSecs = 3;
  z.wave.ClockFrac = 4500;
  z.wave.TimeMarks[5] = 1;
  z.LaTime.UserClick();
  EXPECT_EQ(z.wave.ClockSecs, 0);
  EXPECT_EQ(z.wave.ClockFrac, 0);
  EXPECT_EQ(z.wave.TimeMarks[5], 1);
  z.waveform.TikTok();
  EXPECT_EQ(z.LaTT.Caption(), "0.");
  EXPECT_EQ(z.LaTime.Caption(), "00015");
}

// The ringdown label needs time labels on (ticked or greyed) and no merger
// report before it.
TEST_F(Graph, RingdownLabel) {
  struct Case {
    int checkTime;
    float stage;
    bool prints;
  };
  const Case cases[] = {{1, 0, true},  {2, 1, true},  {0, 0, false},
                        {1, 2, false}, {1, 3, false}, {1, 1.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.checkTime << " " << c.stage);
    SetDesignValues(z);
    prints.items.clear();
    z.CheckTime.SetValue(c.checkTime);
    z.eng.PairStage = c.stage;
    z.wave.GraphX = 3000;
    z.wave.ClockSecs = 1;
    z.wave.ClockFrac = 50000;
    z.waveform.SinFin();
    if (!c.prints) {
      EXPECT_TRUE(prints.items.empty());
      EXPECT_EQ(z.wave.GraphX, 3000);
      EXPECT_EQ(z.eng.PairStage, c.stage);
      EXPECT_EQ(GraphInk(), 0);
      continue;
    }
    ASSERT_EQ(prints.items.size(), 2u);
    EXPECT_EQ(prints.items[0].text, " 1.5");
    EXPECT_EQ(prints.items[0].px, form::TwipsToPixel(3050));
    EXPECT_EQ(prints.items[0].py, form::TwipsToPixel(100));
    EXPECT_EQ(prints.items[1].text, "Ringdown");
    EXPECT_EQ(prints.items[1].px, form::TwipsToPixel(3050));
    EXPECT_EQ(prints.items[1].py, form::TwipsToPixel(300));
    for (const auto& item : prints.items) {
      EXPECT_EQ(item.points, 8);
      EXPECT_FALSE(item.bold);
    }
    EXPECT_EQ(z.wave.GraphX, 3850);
    EXPECT_EQ(GraphAt(3850, 0), form::RGB(100, 55, 100));
    EXPECT_EQ(GraphAt(3850, 1829), form::RGB(100, 55, 100));
    EXPECT_EQ(z.eng.PairStage, 2);
  }
}

// The end label stops the step timer, not the construct timer.
TEST_F(Graph, EndLabelStopsTheStepTimer) {
  z.Ti.SetTimerEnabled(true);
  z.TiA.SetTimerEnabled(true);
  z.Graph().FontBold = true;
  z.wave.GraphX = 6000;
  z.waveform.Scend();
  EXPECT_FALSE(z.Ti.TimerEnabled());
  EXPECT_TRUE(z.TiA.TimerEnabled());
  ASSERT_EQ(prints.items.size(), 2u);
  EXPECT_EQ(prints.items[0].text, "End");
  EXPECT_EQ(prints.items[0].px, 404);  // 6060 twips
  EXPECT_EQ(prints.items[0].py, 20);   // 300 twips
  EXPECT_EQ(prints.items[1].text, "Scenario");
  EXPECT_EQ(prints.items[1].px, 404);
  EXPECT_EQ(prints.items[1].py, 33);  // 500 twips
  for (const auto& item : prints.items) {
    EXPECT_EQ(item.points, 10);
    EXPECT_FALSE(item.bold);
  }
}

// Without the recording renderer the labels really land in the picture.
TEST_F(Graph, PrintedLabelsInkThePicture) {
  z.Graph().SetTextRenderer(nullptr);
  z.wave.GraphX = 6000;
  z.waveform.Scend();
  int ink = 0;
  for (int row = 20; row < 45; ++row)
    for (int col = 404; col < 460; ++col)
      ink += z.Graph().PixelAt(col, row) != kWhite;
  EXPECT_GT(ink, 20);
}

}  // namespace
}  // namespace tessk::wavetest
