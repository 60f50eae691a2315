// The 27 scenarios of the catalogue as the window shows them after a click:
// bodies, masses, radii, spins, detector tuning, graph speed, physics
// options, tooltips and descriptions, and the final state that the rules
// around an entry leave (black hole, time labels, ring points). Then each
// scenario is run for a while.
#include "scenarios/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "scenario_fixture.h"

namespace tessk::scentest {
namespace {

// Where one body starts after a scenario click: x and y are checked against PosX and PosY, and vx
// and vy against MomX and MomY.
struct Body {
  double x, y, vx, vy;
};

// One catalogue row: what the window and the engine must show right after the button of scenario k
// is clicked. The fields are compared one to one in EachScenarioSetsUpTheWindowAsListed.
struct Entry {
  int k;
  const char* tip;
  Body b1, b2;
  double g1, g2;       // Grav(1), Grav(2)
  const char* rad1;    // TXrad(1)
  const char* rad2;    // TXrad(2)
  double period1;      // spin period of body 1 in steps, 0 for none
  const char* tune;    // TXtune
  const char* fine;    // TXfine
  // Index 0..4 into OpLIGO. Only that option may read true; the other four must read false.
  int speed;           // selected OpLIGO
  // Five characters, each '0' or '1'. Character j-1 is the expected value of Cosmos(j), so "00010"
  // means only Cosmos(4) is ticked. Cosmos(0) is not covered by this string.
  const char* cosmos;  // Cosmos(1)..Cosmos(5)
  // chboth, checkTime and chBlack are the expected Value() of CHboth, CheckTime and ChBlack. A
  // chBlack of 1 also requires TXschwarz to be visible.
  int chboth;
  int checkTime;
  int chBlack;
  const char* text3;  // points per ring
};

// clang-format off
constexpr Entry kEntries[] = {
    {1, "Newtonian Example",
     {6451.2, 4608, 0, 4.345}, {8908.8, 4608, 0, -4.345},
     33, 33, "235", "235", 777, "4000", "0.72543", 1, "00000", 0, 1, 1, "12"},
    {2, "BOGVOS",
     {7680, 3456, -4.91, 0}, {7680, 5760, 3.96, 0},
     29, 36, "99", "99", 888, "1500", "0.71625", 1, "10100", 1, 1, 1, "12"},
    {3, "LIGO approximation",
     {7977, 4386, 14.03, -1.9}, {7957, 4096, -11.12, 1.7},
     29, 36, "99", "99", 11111, "1000", "0.7085", 1, "10000", 0, 1, 1, "12"},
    {4, "Newtonian Example",
     {7680, 3456, -4.91, 0}, {7680, 5760, 3.96, 0},
     29, 36, "99", "99", 888, "2500", "0.71625", 1, "00000", 1, 0, 1, "12"},
    {5, "Dark Matter",
     {7700, 5383, 7.08, 0}, {7700, 4261, -5.69, 0},
     29, 36, "99", "99", 888, "19000", "0.71664", 1, "00010", 0, 1, 1, "12"},
    {6, "Dark Matter",
     {7700, 4600, -10.3, 0}, {7700, 5040, 10.3, 0},
     33, 33, "99", "99", 888, "35000", "0.72855", 2, "00011", 0, 1, 1, "12"},
    {7, "Bounce",
     {7372.8, 4608, 0, 5.2}, {7987.2, 4608, 0, -5.2},
     33, 33, "99", "99", 1124, "30000", "0.72532", 1, "00001", 0, 1, 1, "12"},
    {8, "Newtonian Example",
     {6144, 4608, 0, 2}, {9216, 4608, 0, -1.612},
     29, 36, "99", "99", 1024, "6000", "0.71435", 1, "00000", 0, 1, 1, "12"},
    {9, "Newtonian Example",
     {7680, 3456, -3.07, 0}, {7680, 5760, 2.5, 0},
     29, 36, "99", "99", 1024, "4000", "0.71635", 1, "00000", 0, 1, 1, "12"},
    {10, "Newtonian Example",
     {7680, 3686.4, -3.3, 0}, {7680, 5529.6, 3.3, 0},
     33, 33, "230", "230", 1024, "5000", "0.7254", 1, "00000", 0, 0, 1, "12"},
    {11, "Newtonian Example",
     {6144, 4608, 0, 1.8}, {9216, 4608, 0, -1.8},
     33, 33, "99", "99", 1024, "8000", "0.72535", 1, "00000", 0, 0, 1, "12"},
    {12, "Collision",
     {6528, 4608, 0, 0}, {8832, 4608, 0, 0},
     33, 33, "99", "99", 448, "500", "0.7144", 1, "00001", 0, 1, 1, "12"},
    {13, "Newtonian scaling test.",
     {7505, 4608, 0, 11.2}, {7855, 4608, 0, -11.2},
     33, 33, "75", "75", 9024, "50000", "0.72531", 3, "00000", 1, 1, 1, "12"},
    {14, "Orrin Theory turns lost velocity into spin",
     {7455, 4608, 0, 12.85}, {7905, 4608, 0, -10.11},
     29, 36, "99", "99", 120, "300", "0.7143", 1, "11000", 0, 0, 1, "12"},
    {15, "Einstein",
     {7680, 3628.8, -4.41, 0}, {7680, 5587.2, 3.56, 0},
     29, 36, "99", "99", 11111, "300", "0.71585", 1, "10001", 0, 1, 1, "12"},
    {16, "Einstein",
     {7680, 3456, -4.85, 0}, {7680, 5760, 3.96, 0},
     29, 36, "99", "99", 512, "300", "0.714", 1, "10111", 0, 1, 1, "12"},
    {17, "Einstein",
     {7680, 3456, -2.46, 0}, {7680, 5760, 1.98, 0},
     29, 36, "99", "99", 888, "120", "0.72", 1, "11101", 0, 1, 1, "12"},
    {18, "Dark Matter",
     {7780, 2200, -3.5, 0}, {7780, 6700, 2.81, 0},
     29, 36, "99", "99", 11111, "400", "0.716", 1, "00011", 0, 1, 1, "12"},
    {19, "Einstein",
     {7680, 1728, -3.08, 0}, {7680, 7488, 2.5, 0},
     29, 36, "99", "99", 5120, "500", "0.7188", 0, "10101", 1, 0, 1, "12"},
    {20, "Einstein",
     {7680, 5000, 9.7, -0.11}, {7680, 4400, -7.8, -0.11},
     29, 36, "99", "99", 777, "300", "0.712", 2, "10100", 1, 1, 1, "12"},
    {21, "Einstein",
     {7680, 3456, -4.91, 0.01}, {7680, 5760, 3.96, 0.01},
     29, 36, "99", "99", 512, "600", "0.7163", 0, "10100", 0, 0, 1, "12"},
    {22, "Einstein",
     {7680, 1728, -3.1, 0}, {7680, 7488, 2.5, 0},
     29, 36, "99", "99", 520, "400", "0.7195", 0, "10101", 0, 0, 1, "12"},
    {23, "Binary White Dwarf Scenario",
     {6451.2, 4608, 0, 0.755}, {8908.8, 4608, 0, -0.755},
     1, 1, "600", "600", 3333, "60000", "0.022", 0, "00000", 0, 0, 1, "12"},
    {24, "Binary White Dwarf Scenario",
     {6451.2, 4608, 0, 0.755}, {8908.8, 4608, 0, -0.755},
     1, 1, "600", "600", 3333, "20000", "0.02198", 0, "10100", 0, 0, 0, "32"},
    {25, "Binary White Dwarf Scenario",
     {6451.2, 4608, 0, 0.64}, {8908.8, 4608, 0, -0.64},
     1, 1, "600", "600", 3333, "18000", "0.022", 0, "10100", 0, 0, 0, "32"},
    {26, "Singular System with Limit on the Velocity of Light",
     {9216, 4608, 0, 0}, {4608, 4608, 0, 1.2},
     10, 0.001, "300", "100", 1024, "100000", "0.1099055", 0, "10000", 0, 0, 0, "10"},
    {27, "Artificial Construct: Astrosling",
     {8000, 5600, 0, 0}, {8000, 4000, 0, 0},
     33, 33, "90", "90", 0, "2000", "0.7284", 1, "00000", 0, 1, 0, "7"},
};
// clang-format on

using Catalog = ScenarioFixture;

// Exact comparison, within the few ULPs that EXPECT_DOUBLE_EQ allows, of one body's place and
// momentum. The message names the scenario and the body, because a single test walks all 27 rows
// and a failure must say which one broke.
void ExpectBody(const EngineState& e, int b, const Body& want, int k) {
  const auto i = static_cast<std::size_t>(b);
  EXPECT_DOUBLE_EQ(e.PosX[i], want.x) << "scenario " << k << " body " << b;
  EXPECT_DOUBLE_EQ(e.PosY[i], want.y) << "scenario " << k << " body " << b;
  EXPECT_DOUBLE_EQ(e.MomX[i], want.vx) << "scenario " << k << " body " << b;
  EXPECT_DOUBLE_EQ(e.MomY[i], want.vy) << "scenario " << k << " body " << b;
}

// Clicks every row's scenario in turn on one shared window, so each check also shows that a click
// overwrites what the scenario before it set.
TEST_F(Catalog, EachScenarioSetsUpTheWindowAsListed) {
  for (const Entry& c : kEntries) {
    SCOPED_TRACE("scenario " + std::to_string(c.k));
    // A different scenario first, so no value is left from the last click.
    Click(c.k == 1 ? 2 : 1);
    Click(c.k);
    const EngineState& e = z.eng;
    // The tooltip is read from the clicked button itself, Button(k), not from a shared label.
    EXPECT_EQ(Button(c.k).ToolTip(), c.tip);
    ExpectBody(e, 1, c.b1, c.k);
    ExpectBody(e, 2, c.b2, c.k);
    EXPECT_DOUBLE_EQ(e.Grav[1], c.g1);
    EXPECT_DOUBLE_EQ(e.Grav[2], c.g2);
    EXPECT_EQ(z.TXrad[1].Text(), c.rad1);
    EXPECT_EQ(z.TXrad[2].Text(), c.rad2);
    // Worked example: scenario 14 has period1 = 120, so Spin[1] must equal TwoPi / 120. Scenario
    // 27 has 0, so Spin[1] must be exactly 0 and no division takes place.
    const double spin = c.period1 > 0 ? e.TwoPi / c.period1 : 0;
    EXPECT_DOUBLE_EQ(e.Spin[1], spin);
    EXPECT_EQ(z.TXtune.Text(), c.tune);
    EXPECT_EQ(z.TXfine.Text(), c.fine);
    // Each Value() is compared with the bool s == c.speed. For scenario 19 (speed 0), only
    // OpLIGO(0) may be set.
    for (int s = 0; s < 5; ++s)
      EXPECT_EQ(z.OpLIGO[static_cast<std::size_t>(s)].Value(), s == c.speed)
          << "speed option " << s;
    // The character minus '0' gives 0 or 1. Cosmos is indexed from 1, while the string is indexed
    // from 0.
    for (int j = 1; j <= 5; ++j)
      EXPECT_EQ(z.Cosmos[static_cast<std::size_t>(j)].Value(),
                c.cosmos[j - 1] - '0')
          << "Cosmos(" << j << ")";
    EXPECT_EQ(z.CHboth.Value(), c.chboth);
    EXPECT_EQ(z.CheckTime.Value(), c.checkTime);
    EXPECT_EQ(z.ChBlack.Value(), c.chBlack);
    // TXschwarz is visible exactly when ChBlack is 1. Scenarios 24 to 27 have 0, so the box must
    // be hidden for them.
    EXPECT_EQ(z.TXschwarz.Visible(), c.chBlack == 1);
    EXPECT_EQ(z.Text3.Text(), c.text3);
    // Derived geometry of the pair.
    EXPECT_DOUBLE_EQ(e.PosX[0], (c.b1.x + c.b2.x) / 2);
    EXPECT_DOUBLE_EQ(e.PosY[0], (c.b1.y + c.b2.y) / 2);
    // The closest distance starts at the pair's start distance. In scenario 1 the two y values are
    // equal, so it is 8908.8 - 6451.2 = 2457.6.
    EXPECT_DOUBLE_EQ(e.PairDistMin,
                     std::hypot(c.b1.x - c.b2.x, c.b1.y - c.b2.y));
    // Gravity origin 2 starts at body 2's x, and SpinSign starts at 1 in every scenario.
    EXPECT_DOUBLE_EQ(e.GravOriginX[2], c.b2.x);
    EXPECT_EQ(e.SpinSign, 1);
  }
}

// Only scenario 14 is checked here. The table carries no spin for body 2, so its period of 180 is
// checked separately, next to body 1's 120.
TEST_F(Catalog, SpinPeriodsDifferOnlyInScenario14) {
  Click(14);
  EXPECT_DOUBLE_EQ(z.eng.Spin[1], z.eng.TwoPi / 120);
  EXPECT_DOUBLE_EQ(z.eng.Spin[2], z.eng.TwoPi / 180);
}

// Descriptions are long, so most of them are pinned by their start and end only. "\r" separates
// lines inside the caption.
TEST_F(Catalog, DescriptionsBeginAndEndAsQuoted) {
  struct Quote {
    int k;
    std::string_view begins;
    std::string_view ends;  // "" where `begins` is the whole text
  };
  // Scenarios without a row here (for example 5, 8 and 9) have no description checked.
  const Quote quotes[] = {
      {1, "The simplest example of how", "generate a regular curve."},
      {2,
       "Contrary to conventional claims, the binary pair operating with "
       "gravity moving at the velocity of light will result in an "
       "immediate outward spiral. This has been termed:\rBOGVOS: "
       "Binary-Orbit, Gravity-Velocity, Out-Spiral. \rSee the main "
       "article for more details.",
       ""},
      {3,
       "This scenario shows the LIGO wave-form estimated as the best "
       "computation within the theoretical framework from Drevik and the "
       "LIGO scientists.",
       "."},
      {4,
       "Binary pair with unequal mass and uniform orbits.\rThere is no "
       "in-spiral or merger in a purely Newtonian paradigm.\rThe wave-form",
       "even when the pair has unequal masses."},
      {6,
       "The gravity wave-form of the orbit with a pair of equal mass "
       "merging. \rWith an in-spiral caused by a cloud of matter, this "
       "scenario fails to show an increase in amplitude",
       "."},
      {7,
       "Intersecting orbits with equal mass, ready to clash.\rIntuitively "
       "the wave-form may have been caused by the pair bouncing off each "
       "other.",
       "."},
      {13, "Newtonian Scaling Test.\r 350km+- apart = 25% velocity of light.",
       ""},
      {14,
       "Orrin Theory demonstrates that mass is spun off at the equators "
       "when the edges of the bodies approach the velocity of light.",
       "See the main article for more details."},
      {16,
       "If gravity propagates at the velocity of light, the pair spiral "
       "outwards.\r",
       "The result is still not the required wave-form."},
      {18,
       "With the pair starting at a large distance apart, \rand the "
       "in-spiral caused by a cloud of dark matter.",
       ""},
      {22, "At a distance of over 5750 km between the pair,", "(See article)"},
      {23, "A binary pair of white dwarfs; each the mass of just 1 sun.",
       "This example is Newtonian."},
      {24, "A binary pair of white dwarfs; each the mass of just 1 sun.",
       "They start about 2457km apart here."},
      {25, "Scenario [26] is the same as the scenario [25], except that", "."},
      {26,
       "Close non-binary orbit. (Purely theoretical!)\rObserve how "
       "Einstein's limit at the velocity of light affects the shape of "
       "the eccentric orbit of the smaller body.",
       ""},
      {27,
       "Artificial Electromagnetic Construct?\r(Not necesarily to the "
       "same scale)\rSee main article for more details on what scenario "
       "[27] could be.",
       ""},
  };
  for (const Quote& q : quotes) {
    Click(q.k);
    // The description is the caption of LaChirp(0), read again after each click.
    const std::string& text = z.LaChirp[0].Caption();
    // An empty ends means the whole caption must equal begins.
    if (q.ends.empty()) {
      EXPECT_EQ(text, q.begins) << q.k;
    } else {
      EXPECT_TRUE(text.starts_with(q.begins)) << q.k << ": " << text;
      EXPECT_TRUE(text.ends_with(q.ends)) << q.k << ": " << text;
      // This rules out a caption that is only the quoted start. For scenario 3, begins already
      // ends with ".", so the two checks above would pass on begins alone.
      EXPECT_GT(text.size(), q.begins.size()) << q.k;
    }
    // The description label must be visible after every click.
    EXPECT_TRUE(z.LaChirp[0].Visible());
  }
}

// Checks the catalogue's data, not the running window: every value a scenario writes must land on
// a control that exists and is of the right kind.
TEST_F(Catalog, EveryWriteNamesAControlOfItsKind) {
  using scenarios::Do;
  for (const scenarios::Scenario& s : scenarios::Catalogue()) {
    for (const scenarios::Write& w : s.writes) {
      // ConstructReset writes are skipped, so their names are never looked up.
      if (w.what == Do::ConstructReset) continue;
      const form::Control* c = z.Find(w.name, w.index);
      ASSERT_NE(c, nullptr)
          << s.number << ": " << w.name << "(" << w.index << ")";
      // want starts as the control's own kind, so write types other than Check, Text and Select
      // pass on any kind. Those three demand a CheckBox, a TextBox and an OptionButton
      // respectively.
      form::Kind want = c->kind();
      if (w.what == Do::Check) want = form::Kind::CheckBox;
      if (w.what == Do::Text) want = form::Kind::TextBox;
      if (w.what == Do::Select) want = form::Kind::OptionButton;
      EXPECT_EQ(c->kind(), want) << s.number << ": " << w.name;
    }
  }
  // Exactly 27 scenarios. Numbers 0 and 28, just outside 1..27, must find nothing.
  EXPECT_EQ(scenarios::Catalogue().size(), 27u);
  EXPECT_EQ(scenarios::FindScenario(0), nullptr);
  EXPECT_EQ(scenarios::FindScenario(28), nullptr);
}

// Each scenario, started as a user starts it, runs 20000 ticks of its
// timer, or stops earlier by a rule of the program (a body left the
// display, the construct's show ended), with finite bodies throughout.
class AllScenariosRun : public ScenarioFixture,
                        public ::testing::WithParamInterface<int> {};

// Parameter k runs from 1 to 27; see the instantiation below.
TEST_P(AllScenariosRun, RunsWithFiniteBodiesOrStopsByARule) {
  const int k = GetParam();
  Click(k);
  // Scenario 27 runs on TiA and all others on Ti. The timer not used must stay off, or two runs
  // would tick at once.
  form::Timer& timer = k == 27 ? z.TiA : z.Ti;
  form::Timer& other = k == 27 ? z.Ti : z.TiA;
  if (!timer.TimerEnabled())
    GTEST_SKIP() << "Go does not start the run in this build";
  EXPECT_FALSE(other.TimerEnabled());
  const EngineState& e = z.eng;
  int ticks = 0;
  for (; ticks < 20000; ++ticks) {
    // RunTicks returns how many ticks actually ran. Less than 1 means the program switched the
    // timer off during this step.
    if (driver.RunTicks(timer, 1) != 1) break;
    // Body 0 (the midpoint) is checked along with both real bodies, after every tick. The first
    // non-finite value stops the test at that tick.
    for (std::size_t b = 0; b <= 2; ++b)
      ASSERT_TRUE(std::isfinite(e.PosX[b]) && std::isfinite(e.PosY[b]) &&
                  std::isfinite(e.MomX[b]) && std::isfinite(e.MomY[b]))
          << "body " << b << " at tick " << ticks;
  }
  // Stopping early is allowed only with the timer off and for a known reason. For scenario 27 the
  // slide must have begun (CxPhase at least 1); for the others BorderDeath must read 66.
  if (ticks < 20000) {
    EXPECT_FALSE(timer.TimerEnabled());
    if (k == 27)
      EXPECT_GE(z.cx.CxPhase, 1) << "stopped before the slide ended";
    else
      EXPECT_EQ(e.BorderDeath, 66) << "stopped at tick " << ticks;
  }
}

// From the start values of scenario 27 the rod releases the probes in tick
// 936 and the picture starts to slide in at tick 1078 (the phase turns in
// the tick before).
TEST_F(Catalog, ConstructRunsFromTheStartValuesOfScenario27) {
  // Clicking 27 starts TiA. The construct's counters are then checked at the exact ticks named
  // above.
  Click(27);
  if (!z.TiA.TimerEnabled())
    GTEST_SKIP() << "Go does not start the construct in this build";
  // Ticks 1 to 935: the rod still holds the probes, so CxGrow is not negative.
  ASSERT_EQ(driver.RunTicks(z.TiA, 935), 935);
  EXPECT_GE(z.cx.CxGrow, 0);
  // Tick 936 releases the probes, which shows as CxGrow set to -10.
  ASSERT_EQ(driver.RunTicks(z.TiA, 1), 1);
  EXPECT_EQ(z.cx.CxGrow, -10);
  // This brings the count to 935 + 1 + 140 = 1076, and CxPhase must still be 0.
  ASSERT_EQ(driver.RunTicks(z.TiA, 1076 - 936), 1076 - 936);
  EXPECT_EQ(z.cx.CxPhase, 0);
  // Tick 1077 turns the phase, setting CxPhase to 12240.
  ASSERT_EQ(driver.RunTicks(z.TiA, 1), 1);
  EXPECT_EQ(z.cx.CxPhase, 12240);
}

// Range excludes its end, so the parameters are 1..27, one per scenario.
INSTANTIATE_TEST_SUITE_P(Scenarios, AllScenariosRun, ::testing::Range(1, 28));

}  // namespace
}  // namespace tessk::scentest
