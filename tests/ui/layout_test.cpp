// The main window's control table as the program starts: places, texts,
// tooltips, visibility, defaults, colours read back at run time, timers, and
// what the load handler changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/controls.h"
#include "form/form.h"
#include "support/support.h"

namespace tessk {
namespace {

using form::Align;
using form::Control;
using form::Kind;

// Checks the main window's controls right after start-up against fixed expectations: places,
// texts, tool tips, colours, defaults, timers and registration. The fixture builds a
// HeadlessPlatform, a form::Runtime over it and a Zenit over that runtime, so every test starts
// from the state the load handler left. Most tests read properties straight from Zenit's named
// members. C and Order look controls up by name and index through Find and Controls, and the
// stacking checks read a later position in Controls as lying above. One test walks the kTable of
// Row entries, where a NaN number or a null string means that property is skipped.
struct Layout : ::testing::Test {
  form::HeadlessPlatform p;
  // rt is built from p and z from rt, so these three members must stay in this order. Members are
  // constructed in declaration order, and moving one up would hand it an object that is not yet
  // built.
  form::Runtime rt{p};
  Zenit z{rt};

  // The attached control name(index); fails the test if there is none.
  Control& C(const char* name, int index = -1) {
    // The index -1 is the default used for controls that are not part of an array, as kTable and
    // the other tests use it throughout; array members pass their slot number.
    Control* c = z.Find(name, index);
    if (!c) {
      ADD_FAILURE() << name << "(" << index << ") is not attached";
      // After a recorded failure, one function-level static Label stands in so the caller can keep
      // reading properties. It is shared by every failed lookup in the run, so anything written to
      // it carries over to later misses.
      static form::Label none;
      return none;
    }
    return *c;
  }
  // Gives a control's position in Controls() by a linear scan that matches both name and index.
  // The stacking checks compare these positions and treat the larger one as drawn over the
  // smaller.
  std::size_t Order(const char* name, int index = -1) {
    const auto& all = z.Controls();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i]->Name() == name && all[i]->Index() == index) return i;
    // On a miss it records a failure and returns 0, so the caller's comparison still runs; its
    // outcome then says nothing about the layout.
    ADD_FAILURE() << name << "(" << index << ") is not attached";
    return 0;
  }
};

// ------------------------------------------------------------ load sequence

TEST_F(Layout, LoadSequenceLeavesTheDocumentedState) {
  // The constants are compared exactly, so they must hold these very literals; a full-precision pi
  // or its double would not compare equal.
  EXPECT_EQ(z.eng.Pi, 3.14159265358979);
  EXPECT_EQ(z.eng.TwoPi, 6.28318530717958);
  EXPECT_EQ(z.eng.WrapDiv, 1);
  // Exactly one border option is selected at start, slot 6; the next check ties engine::kDie to
  // the option captioned die.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(z.Och[i].Value(), i == 6) << i;
  EXPECT_EQ(z.Och[engine::kDie].Caption(), "die");
  // 4300 is the panel height the load handler sets; the friction test below relies on it to cut
  // the panel off after the Internal Friction row.
  EXPECT_EQ(z.FrameRing.Height(), 4300);
  EXPECT_EQ(z.Command6.Left(), 120);
  // The load handler moves these frames to the corner of their containers: FraB(0) and FraB(1) to
  // the left edge of FraReading, FrameGD to the top-left of FraCosmo.
  EXPECT_EQ(z.FraB[0].Left(), 0);
  EXPECT_EQ(z.FraB[1].Left(), 0);
  EXPECT_EQ(z.FrameGD.Left(), 0);
  EXPECT_EQ(z.FrameGD.Top(), 0);
  // Newton's gravity starts ticked, and the loop requires boxes 1 to 5 to start unticked.
  EXPECT_EQ(z.Cosmos[engine::kNewton].Value(), 1);
  for (int k = 1; k < 6; ++k) EXPECT_EQ(z.Cosmos[k].Value(), 0) << k;
  // They agree only after the first change of either.
  EXPECT_EQ(z.TXGspeed.Text(), "1");
  EXPECT_EQ(z.HSgrav.Value(), 0);
}

TEST_F(Layout, InternalFrictionRowIsTheLastShownAndCoveredByMoreVariables) {
  // With the panel 4300 high, the row at 4020 (height 240) is the last one
  // inside it, and the button lies exactly over it.
  const double h = z.FrameRing.Height();
  // Worked numbers: TXmerge ends at 4020 + 240 = 4260, inside the 4300 panel, while TXfricSurf
  // ends at 4320 + 240 = 4560, below it and so cut off.
  EXPECT_LE(z.TXmerge.Top() + z.TXmerge.Height(), h);
  EXPECT_GT(z.TXfricSurf.Top() + z.TXfricSurf.Height(), h);
  EXPECT_EQ(z.Command6.Top(), z.TXmerge.Top());
  // Command6 spans 120 to 120 + 1860 = 1980, so it covers Label5(17) starting at 120 and TXmerge
  // ending at 1320 + 615 = 1935.
  EXPECT_LE(z.Command6.Left(), z.Label5[17].Left());
  EXPECT_GE(z.Command6.Left() + z.Command6.Width(),
            z.TXmerge.Left() + z.TXmerge.Width());
  // Command6 must come later in Controls than both controls of the row, so it is drawn over the
  // label and the box it hides.
  EXPECT_GT(Order("Command6"), Order("TXmerge"));
  EXPECT_GT(Order("Command6"), Order("Label5", 17));
}

// ------------------------------------------------------ colours read back

TEST_F(Layout, ColoursReadBackAtRunTimeHaveTheirValues) {
  // Each expected colour is built with RGB from red, green and blue parts, so any single part that
  // differs fails the check.
  EXPECT_EQ(z.La[0].ForeColor(), RGB(208, 255, 128));
  EXPECT_EQ(z.Label1.ForeColor(), RGB(0, 255, 0));
  EXPECT_EQ(z.Command4.BackColor(), RGB(255, 255, 255));
  EXPECT_EQ(z.Command1.BackColor(), RGB(255, 204, 0));
  EXPECT_EQ(z.TXora.BackColor(), RGB(255, 128, 0));
  EXPECT_EQ(z.CHboth.BackColor(), RGB(0, 32, 0));
  EXPECT_EQ(z.TXschwarz.ForeColor(), RGB(0, 255, 0));
  EXPECT_EQ(z.TXschwarz.BackColor(), RGB(0, 64, 0));
  // One colour per OpLIGO option, in slot order; the captions checked later run 1, 3, 5, 10, 15 in
  // the same order.
  const Color speeds[5] = {RGB(64, 128, 255), RGB(0, 255, 255), RGB(0, 255, 0),
                           RGB(160, 255, 0), RGB(192, 192, 0)};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(z.OpLIGO[i].ForeColor(), speeds[i]) << i;
  // These are the slot 1 and slot 2 colours that the next test expects from every read-out pair.
  EXPECT_EQ(z.TXvolight[1].ForeColor(), RGB(255, 160, 0));
  EXPECT_EQ(z.TXvolight[2].ForeColor(), RGB(64, 192, 255));
  // Marker colours of the body editor.
  EXPECT_EQ(z.TXw[engine::kPullersField].ForeColor(), RGB(128, 255, 128));
  // TXn and TXTOden are checked here although both start hidden; their colours are set regardless
  // of visibility.
  EXPECT_EQ(z.TXn.ForeColor(), RGB(192, 192, 192));
  EXPECT_EQ(z.TXTOden.BackColor(), RGB(48, 48, 48));
  // The buttons a scenario colours keep them set, so HasBackColor is true.
  EXPECT_TRUE(z.Command4.HasBackColor());
  EXPECT_TRUE(z.TXora.HasBackColor());
}

// Every read-out row is a three-slot array whose slot 0 is never attached, so only slots 1 and 2
// are checked, slot 1 in orange on dark brown and slot 2 in blue on dark blue.
TEST_F(Layout, PairReadoutsFollowTheBodyColourCode) {
  const Ctl<TextBox, 3>* rows[] = {&z.TXvolight, &z.TXspin, &z.TXspinC,
                                   &z.TXspinT,   &z.TXmass, &z.TXrad,
                                   &z.TXgd};
  for (const auto* row : rows) {
    // All rows share one loop, so the trace names the row in any failure from the checks that
    // follow.
    SCOPED_TRACE((*row)[1].Name());
    EXPECT_EQ((*row)[1].ForeColor(), RGB(255, 160, 0));
    EXPECT_EQ((*row)[1].BackColor(), RGB(32, 16, 0));
    EXPECT_EQ((*row)[2].ForeColor(), RGB(64, 192, 255));
    EXPECT_EQ((*row)[2].BackColor(), RGB(0, 16, 32));
    // Font name and size are checked on slot 1 only; slot 2 is compared by colour alone.
    EXPECT_EQ((*row)[1].FontName(), "Courier New");
    EXPECT_EQ((*row)[1].FontSize(), 8.25);
  }
  // Row markers "1" and "2", in front of each read-out pair.
  const std::pair<const char*, int> ones[] = {{"LabWH", 1},
                                              {"Label5", 3},
                                              {"Label5", 11},
                                              {"Label5", 14},
                                              {"LabWH", 0}};
  const std::pair<const char*, int> twos[] = {{"LabWH", 2},
                                              {"Label5", 4},
                                              {"Label5", 12},
                                              {"Label5", 15},
                                              {"LabWH", 3}};
  // Each marker label must carry the caption of its slot and a colour different from the read-out
  // text beside it: 128,64,0 for the ones, 0,80,160 for the twos.
  for (auto [n, i] : ones) {
    EXPECT_EQ(C(n, i).Caption(), "1") << n << i;
    EXPECT_EQ(C(n, i).ForeColor(), RGB(128, 64, 0)) << n << i;
  }
  for (auto [n, i] : twos) {
    EXPECT_EQ(C(n, i).Caption(), "2") << n << i;
    EXPECT_EQ(C(n, i).ForeColor(), RGB(0, 80, 160)) << n << i;
  }
  // Editable collision parameters.
  for (const TextBox* t :
       {&z.TXbind, &z.TXmerge, &z.TXfricSurf, &z.TXBrate, &z.TXmix}) {
    // All five collision parameters share one editable colour scheme, different from the locked
    // read-outs above.
    EXPECT_EQ(t->ForeColor(), RGB(192, 221, 64)) << t->Name();
    EXPECT_EQ(t->BackColor(), RGB(0, 64, 0)) << t->Name();
  }
}

// ------------------------------------------------------------ the table

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// One expected control for ControlTableMatches. A NaN number or a nullptr string skips that
// property; an empty string is still compared and demands empty text.
struct Row {
  // name and index together pick the control through Find; -1 means the control is not part of an
  // array.
  const char* name;
  int index;
  const char* container;  // full name, "" for the window
  Kind kind;
  double left, top, width, height;  // kAny: not fixed by the table
  const char* text;                 // caption or text; nullptr: not checked
  const char* tip;                  // nullptr: not checked
  // Compared with Visible, the control's own flag, not with Showing; a row can hold true and still
  // be unseen inside a hidden frame, as Opadd does inside Frame2.
  bool visible;
};

// The introduction LaChirp(0) shows at start; its trailing space is part of the compared caption,
// so it must stay.
const char* const kHint =
    "Select type of Solar System from the numbers on the left to begin. "
    "Optimal screen size 1024 x 768 - Hover mouse over stuff for tips. ";
// Shared by TXmerge and TXfricSurf, so both rows expect the same tool tip.
const char* const kMergeTip =
    "Kinetic energy conserved after collision (as a proportion). Loss turns "
    "into heat or other energy due to friction of direct impact.";
// The tool tip of TXapart and also of the km, Apart, Max and Min labels placed beside it.
const char* const kApart = "Distance between binary pair in km";
// Shared by the 4-dim and die border options.
const char* const kCorner =
    "Re-appear in top left corner with NEW momentum (Click spin for best "
    "results)";

// Positions after the load handler has run.
const Row kTable[] = {
    // Top row and left column.
    {"Command1", -1, "", Kind::CommandButton, 0, 0, 375, 375, "X", "", true},
    {"Command2", -1, "", Kind::CommandButton, 360, 0, 600, 375, "Go", "",
     false},
    {"Command5", -1, "", Kind::CommandButton, 960, 0, 720, 375, "Pause", "",
     false},
    {"Command4", -1, "", Kind::CommandButton, 1890, 480, 690, 360, "Clear",
     "Clear Screen", false},
    {"Label1", -1, "", Kind::Label, 45, 420, 1980, 375, "Tessk version 11.400",
     "", true},
    {"CDrepair", -1, "", Kind::CommandButton, 60, 690, 375, 375, "o",
     "Repair orbit line. (The circumference of the body inadvertantly damages "
     "the pixels of the orbit)",
     true},
    {"Label7", -1, "", Kind::Label, 360, 840, 1665, 195, "Select System ->", "",
     true},
    {"Label4", 0, "", Kind::Label, 120, 1110, 780, 615, "PC  Timer Rate", "",
     true},
    {"Label4", 1, "", Kind::Label, 840, 1110, 1140, 615, "", "", true},
    {"FraTi", -1, "", Kind::Frame, 420, 1110, 1545, 255, "", "", true},
    {"Optim", 0, "FraTi", Kind::OptionButton, 120, 0, 255, 255, "",
     "Free to edit rate", true},
    {"Optim", 3, "FraTi", Kind::OptionButton, 1200, 0, 255, 255, "", "Fastest",
     true},
    {"TXt", -1, "", Kind::TextBox, 810, 1410, 1155, 315, "15",
     "Time rate: 1000 = 1 second per iteration. 15 = 1/60 ssecond per "
     "iteration. Slows or quickens the algorithm, but does not affect its "
     "function.",
     true},
    {"Label2", -1, "", Kind::Label, 120, 1740, 540, 195, "Time",
     "Virtual Time Elapsed.", true},
    {"LaTT", -1, "", Kind::Label, 720, 1740, 615, 255, "0", "", true},
    {"LaTime", -1, "", Kind::Label, 1320, 1740, 735, 255, "0", "", true},
    {"LabScale", -1, "", Kind::Label, 120, 1950, 1620, 225, "1 pixel = 15km",
     "", true},
    {"Command3", -1, "", Kind::CommandButton, 45, 9115, 2025, 360, "www Help",
     "^ Go online to find out how this software works ^", true},
    // Body editor.
    {"La", 16, "", Kind::Label, 960, 0, 735, 180, "Star Type", "", false},
    {"TxTyp", -1, "", Kind::TextBox, 1800, 0, 375, 405, "X",
     "1 or 2 are supermassive. 3+ are much smaller", false},
    {"La", 0, "", Kind::Label, 2280, 0, 495, 420, "Body          #", "", false},
    {"TXTOden", -1, "", Kind::TextBox, 2760, 0, 615, 405, "0",
     "Planetary Body Number", false},
    {"Qui", -1, "", Kind::ScrollBar, 3480, 0, 1935, 180, "", "", false},
    {"Label6", 4, "", Kind::Label, 3480, 210, 135, 135, "G", "", false},
    {"TXTp", 4, "", Kind::TextBox, 3720, 195, 1695, 225, "123456789",
     "Gravity of Planet", false},
    {"Frame2", -1, "", Kind::Frame, 5520, 0, 975, 495, "", "", false},
    {"Opadd", 0, "Frame2", Kind::OptionButton, 60, 45, 855, 195, "num",
     "Move Planet with Decimal Accuracy", true},
    {"Opadd", 1, "Frame2", Kind::OptionButton, 60, 270, 855, 195, "visual",
     "Move Planet with Scrollbars", true},
    {"Label6", 1, "", Kind::Label, 6720, 0, 135, 135, "X", "", false},
    {"TXTp", 0, "", Kind::TextBox, 6840, 0, 1500, 225, "0",
     "Horizontal Position", false},
    {"Hsp", 0, "", Kind::ScrollBar, 6600, 240, 1760, 180, "", "", false},
    {"Label6", 0, "", Kind::Label, 8520, 0, 135, 135, "Y", "", false},
    {"TXTp", 1, "", Kind::TextBox, 8640, 0, 1500, 225, "0", "Vertical Position",
     false},
    {"Label6", 3, "", Kind::Label, 10200, 0, 255, 135, "Xm", "", false},
    {"TXTp", 2, "", Kind::TextBox, 10440, 0, 1500, 225, "0",
     "Horizontal Momentum", false},
    {"Hsp", 2, "", Kind::ScrollBar, 10200, 240, 1760, 180, "", "", false},
    {"Label6", 2, "", Kind::Label, 12000, 0, 255, 135, "Ym", "", false},
    {"TXTp", 3, "", Kind::TextBox, 12240, 0, 1500, 225, "0",
     "Vertical Momentum", false},
    {"Hsp", 3, "", Kind::ScrollBar, 12000, 240, 1760, 180, "", "", false},
    {"LabTab", -1, "", Kind::Label, 6840, 240, 5535, 255,
     "Tip: Hit TAB after making changes to the numbers in the textboxes ", "",
     false},
    {"Chon", -1, "", Kind::CheckBox, 13800, 120, 1575, 255, "Object off",
     "Turn the planet or star on, or switch it off.", false},
    // Display area.
    {"Label20", -1, "", Kind::Label, 2040, 9000, 4935, 495, "", "", true},
    {"LaChirp", 0, "", Kind::Label, 3360, 600, 8655, 2175, kHint,
     "Click to clear this off the screen", true},
    {"LaChirp", 1, "", Kind::Label, 2880, 7320, 9255, 1575, nullptr, nullptr,
     true},
    {"LaChirp", 2, "", Kind::Label, 2880, 7320, 9255, 1815, nullptr, nullptr,
     false},
    {"LaChirp", 3, "", Kind::Label, 3600, 6840, 8655, 1695, nullptr, nullptr,
     false},
    {"ImMoon", -1, "", Kind::Image, 2760, 1080, 9750, 6450, "", "", true},
    {"ImScale", -1, "", Kind::Image, 8700, 9120, 3225, 390, "", "", true},
    {"ImLigo", -1, "", Kind::Image, 7020, 9000, 1650, 480, "",
     "OK, so LIGO does not actually have a dish, but it just looks better "
     "like this.",
     true},
    {"PicLigo", -1, "", Kind::PictureBox, 12240, 7680, 3075, 1275, "",
     "The official LIGO graph we're trying to replicate with laws of physics",
     true},
    {"CDprobe", 1, "", Kind::PictureBox, 4800, 3480, 90, 90, "", "Probe",
     false},
    {"CDprobe", 2, "", Kind::PictureBox, 4440, 3360, 90, 90, "", "Probe",
     false},
    {"Shark", -1, "", Kind::Shape, 11880, 5280, 225, 225, "", "", false},
    // FrameRing.
    {"FrameRing", -1, "", Kind::Frame, 0, 2160, 2055, 4300, "", "", false},
    {"Label5", 0, "FrameRing", Kind::Label, 360, 120, 1500, 225,
     "Velocity as Light (C)",
     "Velocity of body as a proportion of the velocity of light", true},
    {"TXvolight", 1, "FrameRing", Kind::TextBox, 360, 300, 1575, 210, "0", "",
     true},
    {"TXvolight", 2, "FrameRing", Kind::TextBox, 360, 525, 1575, 210, "0", "",
     true},
    {"Label5", 6, "FrameRing", Kind::Label, 360, 780, 1620, 225,
     "Axis Spin in Radians", "Spin in Radians per 15/100000 seconds", true},
    {"TXspin", 2, "FrameRing", Kind::TextBox, 360, 1170, 1575, 210, "0", "",
     true},
    {"Label5", 2, "FrameRing", Kind::Label, 360, 1440, 1620, 225,
     "Axis Spin as C",
     "Surface spin velocity as proportion of the velocity of light compared "
     "to center of body",
     true},
    {"TXspinC", 1, "FrameRing", Kind::TextBox, 360, 1620, 1575, 210, "0", "",
     true},
    {"Label5", 13, "FrameRing", Kind::Label, 360, 2100, 1620, 225,
     "Edge Velocity as C",
     "Maximum surface spin velocity as proportion of the velocity of light "
     "compared to center of entire system",
     true},
    {"TXspinT", 2, "FrameRing", Kind::TextBox, 360, 2505, 1575, 210, "0", "",
     true},
    {"Label5", 5, "FrameRing", Kind::Label, 360, 2760, 780, 225, "Solar Mass",
     "", true},
    {"La", 1, "FrameRing", Kind::Label, 1200, 2760, 735, 180, "Radius km", "",
     true},
    {"TXmass", 2, "FrameRing", Kind::TextBox, 360, 3165, 735, 210, "0", "",
     true},
    {"TXrad", 1, "FrameRing", Kind::TextBox, 1200, 2940, 720, 210, "0",
     "Radius for each of the major binary pair", true},
    {"TXrad", 2, "FrameRing", Kind::TextBox, 1200, 3165, 720, 210, "0",
     "Radius for each of the major binary pair", true},
    {"TXapart", -1, "FrameRing", Kind::TextBox, 120, 3480, 615, 210, "1",
     kApart, true},
    {"TXmax", -1, "FrameRing", Kind::TextBox, 1320, 3480, 615, 210, "1",
     "Maximum distance between binary pair in km", true},
    {"TXmin", -1, "FrameRing", Kind::TextBox, 1320, 3735, 615, 210, "1",
     "Minimum distance between binary pair in km", true},
    {"TXbind", -1, "FrameRing", Kind::TextBox, 120, 3720, 495, 240, "33",
     "The pair are forced to join into a single entity when their cores are "
     "this close together (in km)",
     true},
    {"TXmerge", -1, "FrameRing", Kind::TextBox, 1320, 4020, 615, 240, "1",
     kMergeTip, true},
    {"TXfricSurf", -1, "FrameRing", Kind::TextBox, 1320, 4320, 615, 240, "1",
     kMergeTip, true},
    {"TXBrate", -1, "FrameRing", Kind::TextBox, 540, 4620, 615, 240, "0.08",
     "Rate of Binding", true},
    {"TXmix", -1, "FrameRing", Kind::TextBox, 1440, 4620, 495, 240, "1.5",
     "Internal gravity factor. Represents an approximation of gravity affects "
     "within the fluid binding process.",
     true},
    {"Command6", -1, "FrameRing", Kind::CommandButton, 120, 4020, 1860, 240,
     "More Variables", "", true},
    {"Label5", 20, "FrameRing", Kind::Label, 720, 3510, kAny, kAny, "km",
     kApart, true},
    {"Label5", 16, "FrameRing", Kind::Label, 600, 3765, kAny, kAny, "Apart",
     kApart, true},
    {"Label5", 18, "FrameRing", Kind::Label, 960, 3510, kAny, kAny, "Max",
     kApart, true},
    {"Label5", 19, "FrameRing", Kind::Label, 960, 3765, kAny, kAny, "Min",
     kApart, true},
    {"Label5", 17, "FrameRing", Kind::Label, 120, 4020, kAny, kAny,
     "Internal Friction", nullptr, true},
    {"Label5", 10, "FrameRing", Kind::Label, 120, 4320, kAny, kAny,
     "Surface Friction", nullptr, true},
    {"Label5", 9, "FrameRing", Kind::Label, 90, 4680, kAny, kAny, "Merge",
     nullptr, true},
    {"Label5", 1, "FrameRing", Kind::Label, 1260, 4680, kAny, kAny, "g2",
     nullptr, true},
    // Frame1.
    {"Frame1", -1, "", Kind::Frame, 0, 7035, 975, 2085, "", "", false},
    {"La", 13, "Frame1", Kind::Label, 0, 120, 975, 180, "Border Math",
     "What happens to the planet when it leaves the screen?", true},
    {"Och", 2, "Frame1", Kind::OptionButton, 30, 360, 855, 255, "Wrap",
     "Wrap planet to other side of screen", true},
    {"Och", 0, "Frame1", Kind::OptionButton, 30, 600, 855, 255, "Slomo",
     "Wrap to other side with half momentum", true},
    {"Och", 1, "Frame1", Kind::OptionButton, 30, 840, 855, 255, "Wall",
     "Bounce", true},
    {"Och", 3, "Frame1", Kind::OptionButton, 30, 1080, 855, 255, "Comet",
     "Bounce but lose half momentum", true},
    {"Och", 4, "Frame1", Kind::OptionButton, 30, 1320, 855, 255, "Chaos",
     "Appear at random edge of screen with half momentum.", true},
    {"Och", 5, "Frame1", Kind::OptionButton, 30, 1560, 855, 255, "4-dim",
     kCorner, true},
    {"Och", 6, "Frame1", Kind::OptionButton, 30, 1800, 855, 255, "die", kCorner,
     true},
    // Frame4 and the fields stored in it.
    {"Frame4", -1, "", Kind::Frame, 1080, 7065, 975, 2085, "", "", false},
    {"La", 5, "Frame4", Kind::Label, 120, 120, 735, 180, "Details", "", true},
    {"ChBlack", -1, "Frame4", Kind::CheckBox, 45, 300, 885, 330, "Black Hole",
     "The Schwarzschild radius: Radius calculated for 'black-holes' (or not). "
     "Mass must be > 2.6 solar masses to affect.",
     true},
    {"TXschwarz", -1, "Frame4", Kind::TextBox, 120, 645, 735, 240, "2.94",
     "Schwarzschild Constant. Km radius per solar mass. 2.94 is the "
     "convention. Mass must be > 2.6 solar masses to affect.",
     true},
    {"Text6", -1, "Frame4", Kind::TextBox, 120, 930, 225, 285, "1",
     "Surface Depth Points", true},
    {"La", 3, "Frame4", Kind::Label, 360, 1020, 135, 225, ";-j", "", true},
    {"Text3", -1, "Frame4", Kind::TextBox, 540, 930, 315, 285, "12",
     "Surface points", true},
    {"Chboo", -1, "Frame4", Kind::CheckBox, 45, 1245, 885, 255, "Horizon",
     "Display the circumference of the bodies / or just the orbit line", false},
    {"LVLV", -1, "Frame4", Kind::CheckBox, 45, 1515, 885, 330,
     "Verify V as C limit",
     "Tick this to pop up parameters to double check the limit on the "
     "velocity of light reduction from Lorentz/Einstein",
     false},
    {"LaLim", 1, "Frame4", Kind::Label, 45, 1860, 360, 180, "=0",
     "Body 1 Acceleration/Deceleration", true},
    {"LaLim", 2, "Frame4", Kind::Label, 570, 1860, 360, 180, "=0",
     "Body 2 Acceleration/Deceleration", true},
    {"TXg", 2, "Frame4", Kind::TextBox, 120, 2160, kAny, kAny, "2",
     "g=m/r^[?]  Normally the ? = 2", false},
    {"Text1", -1, "Frame4", Kind::TextBox, 840, 1920, kAny, kAny, "75",
     "Radius for each of the minor binary pair", false},
    {"Text5", -1, "Frame4", Kind::TextBox, 120, 3000, kAny, kAny, "230",
     "Radius for each of the major binary pair", false},
    {"TXw", 2, "Frame4", Kind::TextBox, 360, 2640, kAny, kAny, "2",
     "Planetoid Factor", false},
    // Hidden fields on the window.
    {"TXg", 0, "", Kind::TextBox, 11760, 7920, kAny, kAny, "400", "Sol Gravity",
     false},
    {"TXg", 1, "", Kind::TextBox, 11760, 7440, kAny, kAny, "3",
     "Gravity of largest Planet", false},
    {"TXn", -1, "", Kind::TextBox, 10320, 7800, kAny, kAny, "2",
     "Total Planets", false},
    {"Text7", -1, "", Kind::TextBox, 16515, 0, kAny, kAny, "0",
     "Tag a Planet Number (0=sol)", false},
    {"TXran", -1, "", Kind::TextBox, 0, 660, kAny, kAny, "33333",
     "Randomizer Seed", false},
    {"TXora", -1, "", Kind::TextBox, 8520, 7920, kAny, kAny, "", "", false},
    {"CHspinner", -1, "FraSpin", Kind::CheckBox, 960, 1320, kAny, kAny, "",
     "Collision ricochets spin into linear velocity. Some substances will + "
     "or - the direction. Egs: metal or rubber do this differently. Ticked "
     "is metallic.",
     false},
    // FraSpin.
    {"FraSpin", -1, "", Kind::Frame, 12600, 480, 2700, 1905, "", "", true},
    {"Label3", -1, "FraSpin", Kind::Label, 360, 0, 2100, 315,
     "Physical Cosmology:", "", true},
    {"Cosmos", 0, "FraSpin", Kind::CheckBox, 120, 225, 2535, 255,
     "Isaac Newton's Gravity", "Must be selected", true},
    {"Cosmos", 1, "FraSpin", Kind::CheckBox, 120, 490, 2535, 255,
     "Limit Velocity < C",
     "Special Relativity: Reduction in velocity as the object approaches the "
     "velocity of light.",
     true},
    {"Cosmos", 2, "FraSpin", Kind::CheckBox, 120, 765, 2535, 255,
     "Valdor's Orrin Theory",
     "Requires the Einstein formula for velocity as the object appoaches C. "
     "Thus it has no affect if Einstein's Relativity is not selected.",
     true},
    {"Cosmos", 3, "FraSpin", Kind::CheckBox, 120, 1035, 2535, 255,
     "Gravity Velocity", "Gravity has velocity. Unticked is instant gravity.",
     true},
    {"Cosmos", 4, "FraSpin", Kind::CheckBox, 120, 1575, 2535, 255, "Dark Cloud",
     "The pair may in-spiral due to a cloud of gas or particles.", true},
    {"Cosmos", 5, "FraSpin", Kind::CheckBox, 120, 1305, 2535, 255, "Bounce",
     "Objects behave as solids. Unticked they are as fluids.", true},
    {"ChDist", -1, "FraSpin", Kind::CheckBox, 1500, 1035, 200, 255, "",
     "More Parameters: Display the difference between actual position, and "
     "delayed position due to gravity propagating at the velocity of light "
     "(or other variable velocity).",
     true},
    {"TXdelay", -1, "FraSpin", Kind::TextBox, 1680, 1065, 975, 210, "0.0",
     "Time delay of gravity between the bodies in seconds.", true},
    {"TXSpinTransfer", -1, "FraSpin", Kind::TextBox, 1200, 1320, 495, 240, "0",
     "Angular momentum around axis (spin) converted into normal linear "
     "orbital momentum at collision (as a proportion). IE stickiness or "
     "slipperiness.",
     true},
    {"TXyield", -1, "FraSpin", Kind::TextBox, 1680, 1320, 975, 240, "0",
     "Spin Yield: (Radians) Minimum combined spin before bodies coalesce. "
     "More combined spin than this amount causes 'Bounce' option to affect. "
     "Less than this they behave as fluids.",
     true},
    {"TXdark", -1, "FraSpin", Kind::TextBox, 1680, 1575, 975, 255, "0",
     "Friction due to Dark Matter", true},
    // FraCosmo and FrameGD.
    {"FraCosmo", -1, "", Kind::Frame, 12600, 2400, 2700, 7065, "", "", true},
    {"FrameGD", -1, "FraCosmo", Kind::Frame, 0, 0, 2655, 3975, "Gravity Delay",
     "", false},
    {"CDwww", 5, "FraCosmo", Kind::CommandButton, 120, 4200, 2505, 240,
     "www Valdor's LIGO article", "^ Go to the website ^", true},
    {"CDwww", 2, "FraCosmo", Kind::CommandButton, 120, 4440, 2505, 240,
     "www Quantum Gravity", "^ Go to the website ^", true},
    {"CDwww", 1, "FraCosmo", Kind::CommandButton, 120, 4680, 2505, 240,
     "www General Relativity (or not)", "^ Go to the website ^", true},
    {"CDwww", 0, "FraCosmo", Kind::CommandButton, 120, 4920, 2505, 240,
     "www Special Relativity (or not)", "^ Go to the website ^", true},
    {"Label18", -1, "FraCosmo", Kind::Label, 120, 6600, 2535, 375,
     "Expected LIGO wave-form (above)", "", true},
    {"LaCosmo", 0, "FraCosmo", Kind::Label, kAny, kAny, 2460, kAny, nullptr, "",
     false},
    {"LaCosmo", 5, "FraCosmo", Kind::Label, kAny, kAny, 2460, kAny, nullptr, "",
     false},
    {"TXitd", -1, "FrameGD", Kind::TextBox, 600, 240, 615, 215, "0",
     "Number of iterations delayed", true},
    {"Label8", 3, "FrameGD", Kind::Label, 1320, 240, 975, 255, "Timer Delay",
     "", true},
    {"Label8", 0, "FrameGD", Kind::Label, 240, 525, 2295, 495,
     "Differences between the real position and the gravity origin:", "", true},
    {"TXgd", 1, "FrameGD", Kind::TextBox, 240, 960, 1095, 215, "000", "", true},
    {"TXgd", 2, "FrameGD", Kind::TextBox, 240, 1200, 1095, 215, "000", "",
     true},
    {"Label8", 1, "FrameGD", Kind::Label, 1440, 960, 1095, 255, "km for body 1",
     "", true},
    {"Label8", 2, "FrameGD", Kind::Label, 1440, 1200, 1095, 255,
     "km for body 2", "", true},
    {"Label9", -1, "FrameGD", Kind::Label, 120, 1500, 1815, 495,
     "Velocity of Gravity: (1=lightspeed)", "", true},
    {"TXGspeed", -1, "FrameGD", Kind::TextBox, 1920, 1530, 615, 360, "1",
     "C = 1", true},
    {"HSgrav", -1, "FrameGD", Kind::ScrollBar, 120, 2040, 2415, 375, "", "",
     true},
    {"TXbuf", -1, "FrameGD", Kind::TextBox, 120, 2640, 2415, 285,
     "Gravity Velocity Buffer",
     "Number of iterations and buffer for gravity delay", false},
    // FraReading.
    {"FraReading", -1, "", Kind::Frame, 0, 9480, 15375, 2000, "", "", true},
    {"Label15", -1, "FraReading", Kind::Label, 30, 0, 3495, 330,
     "LIGO gravity detection simulator", "", true},
    {"PicBo", 1, "FraReading", Kind::PictureBox, 3360, 0, 11895, 60, "", "",
     true},
    {"PicBo", 0, "", Kind::PictureBox, 3360, 11400, 11895, 60, "", "", true},
    {"Pict", -1, "FraReading", Kind::PictureBox, 3360, 75, 11895, 1830, "", "",
     true},
    {"Label14", -1, "FraReading", Kind::Label, 120, 330, 615, 180,
     "Flexibility", nullptr, true},
    {"TxFlex", -1, "FraReading", Kind::TextBox, 720, 300, 615, 240, "5",
     "Flexibility of lazer mounting", true},
    {"Label10", -1, "FraReading", Kind::Label, 120, 600, 615, 180, "Stiffness",
     nullptr, true},
    {"TXfric", -1, "FraReading", Kind::TextBox, 720, 570, 615, 240, "0.8",
     "Stiffness of lazer mounting", true},
    {"CHboth", -1, "FraReading", Kind::CheckBox, 1440, 300, 1170, 255,
     "Both Strains", "Show individual strains of each of the pair", true},
    {"ChThick", -1, "FraReading", Kind::CheckBox, 1440, 585, 1170, 240,
     "Thick/Thin", "Thicken Line", true},
    {"Label13", -1, "FraReading", Kind::Label, -30, 870, 735, 255, "Strain", "",
     true},
    {"TXmo", -1, "FraReading", Kind::TextBox, 720, 840, 975, 285, "", "", true},
    {"Check1", -1, "FraReading", Kind::CheckBox, 2220, 855, 390, 255, "x",
     "On/Off", true},
    {"CheckTime", -1, "FraReading", Kind::CheckBox, 2220, 1140, 390, 255, "t",
     "Display time on graph", true},
    {"Label19", -1, "FraReading", Kind::Label, 2340, 1620, 375, 375,
     "Graph < Spd", "", true},
    {"CDpaper", -1, "FraReading", Kind::CommandButton, 2820, 1740, 525, 240,
     "Reset", "", true},
    {"Frame3", -1, "FraReading", Kind::Frame, 120, 1170, 1575, 855, "", "",
     true},
    {"TXfine", -1, "Frame3", Kind::TextBox, 600, 30, 855, 240, "1.7254",
     "Pull away from binary system in opposition to its gravity. Compensates "
     "for gravity of the binary system.",
     true},
    {"TXtune", -1, "Frame3", Kind::TextBox, 600, 300, 855, 240, "10000",
     "Multiply force to accentuate measurement of gravity", true},
    {"CHkeep", -1, "Frame3", Kind::CheckBox, 60, 570, 1395, 255,
     "Keep Fine Tuning", "", true},
    {"Label11", -1, "Frame3", Kind::Label, kAny, kAny, kAny, kAny, "Fine", "",
     true},
    {"Label12", -1, "Frame3", Kind::Label, kAny, kAny, kAny, kAny, "Tuning", "",
     true},
    {"FraB", 0, "FraReading", Kind::Frame, 0, 240, 1335, 600, "", "", true},
    {"FraB", 1, "FraReading", Kind::Frame, 0, 1140, 1695, 855, "", "", true},
    {"CDfrab", -1, "FraB(1)", Kind::CommandButton, 120, 600, 1005, 240,
     "Fine Tuning", "Fine Tuning options are tricky to fiddle with", true},
    {"LiFork", -1, "FraReading", Kind::Line, kAny, kAny, kAny, kAny, "", "",
     true},
    // FrAlien.
    {"FrAlien", -1, "", Kind::Frame, 9960, 840, 2535, 3855,
     "Artificial Construct", "", false},
    {"Label16", -1, "FrAlien", Kind::Label, 240, 360, 2175, 2775, nullptr, "",
     true},
    {"Label17", 0, "FrAlien", Kind::Label, 120, 3120, 735, 255, "Distance",
     nullptr, true},
    {"TXelev", -1, "FrAlien", Kind::TextBox, 840, 3120, 1575, 285, "0",
     "Distance between the pair - not to any specific scale, but it could be "
     "km.",
     true},
    {"Label17", 1, "FrAlien", Kind::Label, 120, 3480, 735, 255, "Spin", nullptr,
     true},
    {"TXboat", -1, "FrAlien", Kind::TextBox, 480, 3480, 1935, 285,
     "00000000000000", "Angular rotation in radians per iteration", true},
};

// Text boxes keep their words in Text and every other kind in Caption, so this one helper lets the
// table compare either. The static_cast relies on kind() matching the object's real type.
std::string TextOf(const Control& c) {
  if (c.kind() == Kind::TextBox) return static_cast<const TextBox&>(c).Text();
  return c.Caption();
}

// Walks every Row of kTable against the attached control of that name and index, checking kind,
// container, place, text, tool tip and the Visible flag.
TEST_F(Layout, ControlTableMatches) {
  for (const Row& r : kTable) {
    // Every failure inside the loop is tagged with the row's name and index, for example
    // Label5(17).
    SCOPED_TRACE(std::string(r.name) + "(" + std::to_string(r.index) + ")");
    Control* c = z.Find(r.name, r.index);
    // ASSERT ends the whole test at the first row whose control is not found, so the rows after it
    // stay unchecked until that control is attached.
    ASSERT_NE(c, nullptr);
    // The streamed KindName shows the actual kind in the failure message, since Kind itself may
    // not print readably.
    EXPECT_EQ(c->kind(), r.kind) << form::KindName(c->kind());
    // A null Container maps to the empty string kTable uses for controls placed directly on the
    // window; nested controls compare by FullName, for example FraB(1) for CDfrab.
    const std::string in = c->Container() ? c->Container()->FullName() : "";
    EXPECT_EQ(in, r.container);
    // NaN never compares equal to anything, so a NaN field would always fail; isnan skips it
    // instead, as the four checks below do for each number.
    if (!std::isnan(r.left)) {
      EXPECT_EQ(c->Left(), r.left);
    }
    if (!std::isnan(r.top)) {
      EXPECT_EQ(c->Top(), r.top);
    }
    if (!std::isnan(r.width)) {
      EXPECT_EQ(c->Width(), r.width);
    }
    if (!std::isnan(r.height)) {
      EXPECT_EQ(c->Height(), r.height);
    }
    // nullptr skips the text check; an empty string is compared and requires empty text.
    if (r.text) {
      EXPECT_EQ(TextOf(*c), r.text);
    }
    if (r.tip) {
      EXPECT_EQ(c->ToolTip(), r.tip);
    }
    // Visibility is never skipped; every row states it.
    EXPECT_EQ(c->Visible(), r.visible);
  }
}

// What the user sees at start: the shown and hidden groups of the window.
TEST_F(Layout, StartUpShowsTheIntroductionAndHidesRunControls) {
  // Showing can differ from the Visible flag: Opadd(0) has Visible true in kTable yet is listed
  // below as not showing, with its frame Frame2 hidden. TXTp(4) is hidden by its own flag.
  for (const Control* c : std::initializer_list<const Control*>{
           &z.LaChirp[0], &z.LaChirp[1], &z.ImMoon, &z.FraSpin, &z.FraCosmo,
           &z.FraReading, &z.Command1, &z.Command3, &z.CDrepair, &z.TXt,
           &z.FraTi})
    EXPECT_TRUE(c->Showing()) << c->FullName();
  for (const Control* c : std::initializer_list<const Control*>{
           &z.Command2, &z.Command5, &z.Command4, &z.FrameRing, &z.Frame1,
           &z.Frame4,   &z.FrameGD,  &z.FrAlien,  &z.TxTyp,     &z.TXTOden,
           &z.Qui,      &z.Frame2,   &z.Chon,     &z.LabTab,    &z.TXTp[4],
           &z.Shark,    &z.TXw[0],   &z.TXw[1],   &z.TXgd[1],   &z.Opadd[0]})
    EXPECT_FALSE(c->Showing()) << c->FullName();
  // The LaCosmo labels are checked by their own flag, since their frame FraCosmo is itself
  // showing.
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(z.LaCosmo[k].Visible()) << k;
  // Covered by the frames the load handler moved over them: the covers come
  // later in the stacking order and span the covered controls.
  for (const char* n : {"Label14", "TxFlex", "Label10", "TXfric"}) {
    // Worked numbers: FraB(0) spans top 240 to 840 and left 0 to 1335. TxFlex ends at 720 + 615 =
    // 1335, exactly on the frame's right edge, and TXfric ends at 570 + 240 = 810, above 840.
    const Control& c = C(n);
    // Besides spanning them, the frame must come later in Controls than each control it covers, or
    // it would be drawn beneath them.
    EXPECT_GT(Order("FraB", 0), Order(n)) << n;
    EXPECT_GE(c.Top(), z.FraB[0].Top()) << n;
    EXPECT_LE(c.Top() + c.Height(), z.FraB[0].Top() + z.FraB[0].Height()) << n;
    EXPECT_LE(c.Left() + c.Width(), z.FraB[0].Left() + z.FraB[0].Width()) << n;
  }
  // FraB(1) covers Frame3 the same way: left 0 against 120, top 1140 against 1170, and right edge
  // 1695 against 120 + 1575 = 1695, an exact fit.
  EXPECT_GT(Order("FraB", 1), Order("Frame3"));
  EXPECT_LE(z.FraB[1].Left(), z.Frame3.Left());
  EXPECT_LE(z.FraB[1].Top(), z.Frame3.Top());
  EXPECT_GE(z.FraB[1].Left() + z.FraB[1].Width(),
            z.Frame3.Left() + z.Frame3.Width());
}

TEST_F(Layout, StackingOrderPutsOverlaysAboveWhatTheyCover) {
  // Each entry names a control and one it must be drawn above, meaning a later position in
  // Controls. An index of -1 marks a control that is not part of an array.
  const std::pair<std::pair<const char*, int>, std::pair<const char*, int>>
      above[] = {
          {{"LaChirp", 0}, {"ImMoon", -1}},     // text over the title picture
          {{"LaChirp", 1}, {"ImMoon", -1}},     //
          {{"CDp", 19}, {"Label20", -1}},       // buttons over their backdrop
          {{"CDp", 27}, {"Label20", -1}},       //
          {{"Optim", 3}, {"Label4", 1}},        // rate presets on the backdrop
          {{"PicBo", 0}, {"FraReading", -1}},   // bar below the panel
          {{"PicLigo", -1}, {"FraCosmo", -1}},  // wave-form over the panel
          {{"FrAlien", -1}, {"FraSpin", -1}},   // construct panel, moved there
          {{"FrAlien", -1}, {"FraCosmo", -1}},
          {{"FrameGD", -1}, {"LaCosmo", 3}},  // delay panel over explanations
          {{"CDwww", 0}, {"LaCosmo", 0}},
          {{"TXdark", -1}, {"Cosmos", 4}},  // boxes over the check boxes' ends
          {{"ChDist", -1}, {"Cosmos", 3}},
          {{"TXyield", -1}, {"Cosmos", 5}},
          {{"Shark", -1}, {"ImMoon", -1}},
      };
  // Each failure message names both controls, since every pair shares this one loop.
  for (const auto& [top, below] : above)
    EXPECT_GT(Order(top.first, top.second), Order(below.first, below.second))
        << top.first << top.second << " over " << below.first << below.second;
}

// ------------------------------------------------------- scenario buttons

TEST_F(Layout, ScenarioButtonsFormAColumnAndARow) {
  // Scenarios 1 to 18 form a column and 19 to 27 a row, each button 480 square. Column: top = 840
  // + 480 × (k − 1), so k = 18 gives 9000. Row: left = 2100 + 480 × (k − 18), so k = 19 gives 2580
  // and k = 27 gives 6420.
  for (int k = 1; k <= 27; ++k) {
    SCOPED_TRACE(k);
    const CommandButton& b = z.CDp[k];
    // The last row button ends at 6420 + 480 = 6900, inside Label20's span of 2040 to 6975, the
    // backdrop the stacking test puts them over.
    const double left = k <= 18 ? 2100 : 2100 + 480 * (k - 18);
    const double top = k <= 18 ? 840 + 480 * (k - 1) : 9000;
    EXPECT_EQ(b.Left(), left);
    EXPECT_EQ(b.Top(), top);
    EXPECT_EQ(b.Width(), 480);
    EXPECT_EQ(b.Height(), 480);
    EXPECT_TRUE(b.Visible());
    // Each visible button's caption is its own number, so slot and caption must match.
    EXPECT_EQ(b.Caption(), std::to_string(k));
    EXPECT_TRUE(b.Graphical());
    // Scenarios 13 and 14 carry a paler green than the rest; every other visible button shares one
    // back colour.
    EXPECT_EQ(b.BackColor(),
              k == 13 || k == 14 ? RGB(192, 221, 128) : RGB(208, 255, 128));
    EXPECT_EQ(b.FontName(), "Times New Roman");
    EXPECT_EQ(b.FontSize(), 12);
    EXPECT_TRUE(b.FontBold());
  }
  // k = 18 is where both formulas meet: the column's last button is the row's corner at 2100,
  // 9000.
  EXPECT_EQ(z.CDp[18].Left(), 2100);  // the corner of column and row
  EXPECT_EQ(z.CDp[18].Top(), 9000);
  // Slot 0 and slots 28 to 37 are attached but hidden; several of them still carry tool tips,
  // checked below.
  EXPECT_EQ(z.CDp[0].Caption(), "?");
  EXPECT_FALSE(z.CDp[0].Visible());
  for (int k = 28; k < 38; ++k) {
    EXPECT_FALSE(z.CDp[k].Visible()) << k;
    // Name and Index confirm that slot k is registered as CDp(k) and not as some other control.
    EXPECT_EQ(z.CDp[k].Name(), "CDp") << k;
    EXPECT_EQ(z.CDp[k].Index(), k);
  }
  // A sample of tool tips, including the hidden slots 0, 28, 31 and 37, which keep their tips
  // although no one can hover over them at start.
  const std::pair<int, const char*> tips[] = {
      {0, "Perfect Binary"},
      {1, "Newtonian Example"},
      {2, "BOGVOS"},
      {3, "LIGO approximation"},
      {13, "Newtonian scaling test."},
      {14, "Orrin Theory turns lost velocity into spin"},
      {26, "Singular System with Limit on the Velocity of Light"},
      {27, "Artificial Construct: Astrosling"},
      {28, "White Dwarf Scenarios"},
      {31, "Einstein's limit on velocity affects an eccentric orbit."},
      {37, "Select Type of System"},
  };
  for (auto [k, tip] : tips) EXPECT_EQ(z.CDp[k].ToolTip(), tip) << k;
}

// ------------------------------------------------------ values and limits

TEST_F(Layout, TimersHaveTheirIntervalsAndStartStates) {
  // Name, interval and starting state of one timer, compared against what the load leaves.
  struct T {
    const char* name;
    int interval;
    bool enabled;
  };
  // Tr alone starts enabled, at 15, the same value TXt shows; the other three wait disabled.
  for (const T& t : {T{"Tr", 15, true}, T{"Ti", 1, false}, T{"TiA", 1, false},
                     T{"TiF", 500, false}}) {
    SCOPED_TRACE(t.name);
    Control& c = C(t.name);
    // ASSERT guards the static_cast below: a control of the wrong kind ends the test before it is
    // cast to Timer.
    ASSERT_EQ(c.kind(), Kind::Timer);
    auto& timer = static_cast<Timer&>(c);
    EXPECT_EQ(timer.Interval(), t.interval);
    EXPECT_EQ(timer.TimerEnabled(), t.enabled);
    // Each timer must also appear in the runtime's timer list, found by pointer, not by name.
    const auto& all = rt.timers();
    EXPECT_NE(std::find(all.begin(), all.end(), &timer), all.end());
  }
}

TEST_F(Layout, TextBoxesHaveTheirMaximumLengths) {
  // Each box with the largest number of characters a person may type into it; several boxes list
  // 0.
  const std::pair<const TextBox*, int> limits[] = {
      {&z.TXGspeed, 2}, {&z.Text6, 1},   {&z.Text3, 2},   {&z.TXschwarz, 5},
      {&z.TXBrate, 4},  {&z.TxTyp, 3},   {&z.TXTOden, 3}, {&z.TXTp[4], 17},
      {&z.TXt, 0},      {&z.TXTp[0], 0}, {&z.TXbind, 0}};
  for (auto [box, n] : limits)
    EXPECT_EQ(box->MaxLength(), n) << box->FullName();
  // The limit applies to what a person types.
  z.TXBrate.UserSetText("0.125");
  EXPECT_EQ(z.TXBrate.Text(), "0.12");
}

TEST_F(Layout, ReadOutsAreReadOnlyAndParametersEditable) {
  // Locked boxes that show results; a person can read them but not type into them.
  std::vector<const TextBox*> readOnly = {
      &z.TXTOden, &z.TXapart, &z.TXmax,   &z.TXmin,
      &z.TXdelay, &z.TXitd,   &z.TXgd[1], &z.TXgd[2],
      &z.TXbuf,   &z.TXelev,  &z.TXboat,  &z.TXw[engine::kPullersField],
      &z.TXmo};
  // Both slots of every read-out pair row are added by loop, 6 rows × 2 slots = 12 more boxes.
  for (int b = 1; b <= 2; ++b)
    for (const auto* row :
         {&z.TXvolight, &z.TXspin, &z.TXspinC, &z.TXspinT, &z.TXmass, &z.TXrad})
      readOnly.push_back(&(*row)[b]);
  for (const TextBox* t : readOnly) EXPECT_TRUE(t->Locked()) << t->FullName();
  // Only the velocity and mass pairs are taken out of the tab order; the other read-outs are not
  // checked for it.
  for (int b = 1; b <= 2; ++b) {
    EXPECT_FALSE(z.TXvolight[b].TabStop());
    EXPECT_FALSE(z.TXmass[b].TabStop());
  }
  // Parameters a person edits must be unlocked and reachable with TAB, since the body editor's tip
  // asks for TAB after changes.
  for (const TextBox* t :
       {&z.TXbind,   &z.TXmerge,   &z.TXfricSurf, &z.TXBrate, &z.TXmix,
        &z.TXGspeed, &z.TXschwarz, &z.Text6,      &z.Text3,   &z.TXt,
        &z.TxTyp,    &z.TXTp[0],   &z.TXTp[4],    &z.TXyield, &z.TXSpinTransfer,
        &z.TXdark,   &z.TxFlex,    &z.TXfric,     &z.TXfine,  &z.TXtune}) {
    EXPECT_FALSE(t->Locked()) << t->FullName();
    EXPECT_TRUE(t->TabStop()) << t->FullName();
  }
  // A locked box ignores typed text: TXapart keeps 1 after 99 is typed.
  z.TXapart.UserSetText("99");
  EXPECT_EQ(z.TXapart.Text(), "1");
}

TEST_F(Layout, CheckBoxesOptionsAndScrollBarsStartAtTheirValues) {
  // Chon starts at 2, neither ticked nor unticked in the 0 and 1 sense the other boxes here use.
  EXPECT_EQ(z.Chon.Value(), 2);
  EXPECT_EQ(z.Check1.Value(), 1);
  EXPECT_EQ(z.CheckTime.Value(), 1);
  EXPECT_EQ(z.CHspinner.Value(), 1);
  for (const CheckBox* c : {&z.ChBlack, &z.Chboo, &z.LVLV, &z.ChDist, &z.CHboth,
                            &z.ChThick, &z.CHkeep})
    EXPECT_EQ(c->Value(), 0) << c->FullName();
  // Optim(3), the Fastest preset, is selected; among the OpLIGO options only slot 1, captioned 3,
  // is.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(z.Optim[i].Value(), i == 3) << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(z.OpLIGO[i].Value(), i == 1) << i;
  const char* speeds[] = {"1", "3", "5", "10", "15"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(z.OpLIGO[i].Caption(), speeds[i]);
    EXPECT_EQ(z.OpLIGO[i].Left(), 1740);
    // The options stack down one column at 225 apart: tops 840, 1065, 1290, 1515 and 1740.
    EXPECT_EQ(z.OpLIGO[i].Top(), 840 + 225 * i);
  }
  // Neither Opadd option is selected at start, though both are visible inside their hidden frame.
  EXPECT_FALSE(z.Opadd[0].Value());
  EXPECT_FALSE(z.Opadd[1].Value());

  // Expected range, step sizes and starting value of one scroll bar.
  struct Bar {
    const ScrollBar* s;
    int min, max, small, large, value;
  };
  for (const Bar& b :
       {Bar{&z.Qui, 0, 32767, 1, 1, 1}, Bar{&z.Hsp[0], 0, 32767, 15, 300, 0},
        Bar{&z.Hsp[1], 0, 32767, 15, 300, 0},
        Bar{&z.Hsp[2], -999, 999, 1, 10, 0},
        Bar{&z.Hsp[3], -999, 999, 1, 10, 0}, Bar{&z.HSgrav, 0, 10, 1, 1, 0}}) {
    SCOPED_TRACE(b.s->FullName());
    EXPECT_EQ(b.s->Min(), b.min);
    EXPECT_EQ(b.s->Max(), b.max);
    EXPECT_EQ(b.s->Value(), b.value);
    // Qui and HSgrav list small and large steps, but only the Hsp bars have them compared.
    if (b.s != &z.Qui && b.s != &z.HSgrav) {
      EXPECT_EQ(b.s->SmallChange(), b.small);
      EXPECT_EQ(b.s->LargeChange(), b.large);
    }
  }
}

// ----------------------------------------------------------------- texts

bool StartsWith(const std::string& s, std::string_view p) {
  return s.compare(0, p.size(), p) == 0;
}
bool EndsWith(const std::string& s, std::string_view p) {
  // The size check must run first: for a longer p, s.size() - p.size() wraps around and compare
  // would throw std::out_of_range.
  return s.size() >= p.size() &&
         s.compare(s.size() - p.size(), p.size(), p) == 0;
}

TEST_F(Layout, LongTextsBeginAndEndAsQuoted) {
  // The introduction in LaChirp(1) is checked by its start, its end and a few inner words, not in
  // full.
  const std::string& d = z.LaChirp[1].Caption();
  EXPECT_TRUE(StartsWith(d, "This is not an official LIGO demonstration."));
  EXPECT_TRUE(EndsWith(d, ">Click here to continue reading intro<"));
  EXPECT_NE(d.find("Valdor"), std::string::npos);
  EXPECT_NE(d.find("disputed"), std::string::npos);
  EXPECT_NE(d.find("right"), std::string::npos);

  // The second introduction must begin with the claim and end with the question and the link text
  // to read on.
  const std::string& i2 = z.LaChirp[2].Caption();
  EXPECT_TRUE(StartsWith(i2,
                         "The LIGO experiment GW150914 claims to have observed "
                         "the gravity differences between two super-massive "
                         "bodies"));
  EXPECT_TRUE(EndsWith(i2,
                       "The purpose here is to answer the question: What is "
                       "the velocity of gravity?  >Click here to continue "
                       "reading intro<"));

  // Label16 belongs to the Artificial Construct panel; only its opening and closing words are
  // fixed.
  const std::string& a = z.Label16.Caption();
  EXPECT_TRUE(StartsWith(a,
                         "Seeing as though there is no known naturally "
                         "evolving computable physics"));
  EXPECT_TRUE(EndsWith(a,
                       "the only conclusion is that the wave-form is an "
                       "artificial electromagnetic construct. See main "
                       "article for more details."));

  // The opening sentence of each cosmology explanation, one per LaCosmo slot in index order.
  const char* cosmo[6] = {
      "All these options for physical cosmology require quantum time.",
      "This setting approximates some of Einstein's Relativity.",
      "This option openly challenges the conventions in physics that accept",
      "This is an approximation from General Relativity.",
      "Dark Cloud seems a very simple explanation for the merger of the "
      "super-massive binary.",
      "Objects behave as solids."};
  for (int k = 0; k < 6; ++k) {
    const std::string& t = z.LaCosmo[k].Caption();
    EXPECT_TRUE(StartsWith(t, cosmo[k])) << k;
    // Worked number: an opening sentence of 60 characters requires a caption of more than 140, so
    // each label must hold its whole paragraph.
    EXPECT_GT(t.size(), std::string_view(cosmo[k]).size() + 80)
        << k << ": a paragraph, not the opening sentence alone";
  }
  // Two inner phrases pin the right paragraph to slots 3 and 2.
  EXPECT_NE(z.LaCosmo[3].Caption().find("20%"), std::string::npos);
  EXPECT_NE(z.LaCosmo[2].Caption().find("Orrin Theory"), std::string::npos);
}

// --------------------------------------------- pictures, fonts, surfaces

TEST_F(Layout, PicturesAndCursors) {
  // Pictures and cursors are named by resource strings; the test compares the names only.
  EXPECT_EQ(z.ImMoon.Picture(), "moon");
  EXPECT_EQ(z.ImScale.Picture(), "scale");
  EXPECT_EQ(z.ImLigo.Picture(), "dish");
  EXPECT_EQ(z.PicLigo.Picture(), "ligo");
  EXPECT_EQ(z.Command2.Cursor(), "planet_blue");
  EXPECT_EQ(z.ImMoon.Cursor(), "planet_blue");
  // CDwww slots 3 and 4 are not attached, so only slots 0, 1, 2 and 5 are checked.
  for (int i : {0, 1, 2, 5}) EXPECT_EQ(z.CDwww[i].Cursor(), "planet_red") << i;
  EXPECT_EQ(z.Command3.Cursor(), "planet_red");
  // Command5 names no cursor, so its cursor reads as the empty string.
  EXPECT_EQ(z.Command5.Cursor(), "");
}

TEST_F(Layout, FontsAlignmentAndFrameBorders) {
  // The start-up introduction is larger, bold and centred, unlike the smaller bold text of
  // LaChirp(1).
  EXPECT_EQ(z.LaChirp[0].FontName(), "Times New Roman");
  EXPECT_EQ(z.LaChirp[0].FontSize(), 12);
  EXPECT_TRUE(z.LaChirp[0].FontBold());
  EXPECT_EQ(z.LaChirp[0].Alignment(), Align::Center);
  EXPECT_EQ(z.LaChirp[0].ForeColor(), RGB(192, 255, 192));
  EXPECT_EQ(z.LaChirp[1].FontSize(), 8.25);
  EXPECT_TRUE(z.LaChirp[1].FontBold());
  EXPECT_EQ(z.LaChirp[3].Alignment(), Align::Center);
  EXPECT_EQ(z.LaChirp[3].ForeColor(), RGB(255, 255, 192));
  // LaChirp(3) draws without its own background, so whatever lies beneath shows through.
  EXPECT_TRUE(z.LaChirp[3].Transparent());
  EXPECT_EQ(z.La[16].Alignment(), Align::Right);
  EXPECT_EQ(z.TXGspeed.FontSize(), 12);
  EXPECT_TRUE(z.TXGspeed.FontBold());
  EXPECT_EQ(z.Label5[0].FontName(), "Times New Roman");
  EXPECT_EQ(z.Label5[0].FontSize(), 6.75);
  // All six cosmology labels share the pale green of the introduction text.
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(z.LaCosmo[k].ForeColor(), RGB(192, 255, 192)) << k;
  EXPECT_EQ(z.Label4[1].BackColor(), RGB(32, 32, 0));
  EXPECT_EQ(z.Label20.BackColor(), RGB(8, 16, 0));
  EXPECT_EQ(z.FraReading.BackColor(), RGB(32, 32, 32));
  EXPECT_EQ(z.Check1.BackColor(), RGB(255, 0, 0));
  // Frames that carry a border, compared with those that do not, which only group controls or
  // cover them.
  for (const Frame* f :
       {&z.FrameRing, &z.Frame1, &z.Frame4, &z.FrAlien, &z.FrameGD})
    EXPECT_TRUE(f->Border()) << f->Name();
  for (const Frame* f : {&z.FraSpin, &z.FraCosmo, &z.FraReading, &z.Frame3,
                         &z.FraB[0], &z.FraB[1], &z.FraTi, &z.Frame2})
    EXPECT_FALSE(f->Border()) << f->FullName();
}

TEST_F(Layout, ShapesLinesAndProbes) {
  // LiFork is horizontal at y = 1005, from x 2640 to 3360, a 720 long stroke 3 wide.
  EXPECT_EQ(z.LiFork.X1(), 2640);
  EXPECT_EQ(z.LiFork.Y1(), 1005);
  EXPECT_EQ(z.LiFork.X2(), 3360);
  EXPECT_EQ(z.LiFork.Y2(), 1005);
  EXPECT_EQ(z.LiFork.BorderWidth(), 3);
  EXPECT_EQ(z.LiFork.BorderColor(), RGB(144, 16, 48));
  // The pen's right end touches the graph's left edge.
  EXPECT_EQ(z.LiFork.X2(), z.Pict.Left());
  // Both probes share one green back colour, though they start hidden.
  for (int i : {1, 2}) EXPECT_EQ(z.CDprobe[i].BackColor(), RGB(0, 255, 0));
  // The bar under the panel and the one at its top share one dark green.
  EXPECT_EQ(z.PicBo[0].BackColor(), RGB(0, 64, 0));
  EXPECT_EQ(z.PicBo[1].BackColor(), RGB(0, 64, 0));
}

TEST_F(Layout, GraphAndWindowSurfaces) {
  // The window's own surface must exist before its size can be read.
  ASSERT_NE(z.surface(), nullptr);
  // The screen surface is 1024 by 768, the size the introduction text recommends.
  EXPECT_EQ(z.Screen().WidthPx(), 1024);
  EXPECT_EQ(z.Screen().HeightPx(), 768);
  ASSERT_NE(z.Pict.surface(), nullptr);
  // The expected size is Pict's 11895 by 1830 in kTable divided by 15 with integer division: 793
  // by 122.
  const form::Surface& g = z.Graph();
  EXPECT_EQ(g.WidthPx(), 11895 / 15);
  EXPECT_EQ(g.HeightPx(), 1830 / 15);
  EXPECT_EQ(g.BackColor(), RGB(255, 255, 255));
  EXPECT_EQ(g.ForeColor, RGB(0, 0, 0));
  EXPECT_FALSE(g.FontBold);
  // The first pixel and the last, at (792, 121), are both white, so the surface starts filled with
  // its back colour.
  EXPECT_EQ(g.PixelAt(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(g.PixelAt(g.WidthPx() - 1, g.HeightPx() - 1), RGB(255, 255, 255));
  EXPECT_EQ(z.Pict.FontName(), "MS Sans Serif");
  EXPECT_EQ(z.Pict.BackColor(), RGB(255, 255, 255));
}

// ------------------------------------------------------------ registration

TEST_F(Layout, EveryControlHasAUniqueNameAndAKnownContainer) {
  // Each name and index pair may appear once; a second insert of the same pair reports false.
  std::set<std::pair<std::string, int>> seen;
  // A set of the control pointers, used both for container lookup and to spot a control listed
  // twice.
  std::set<const Control*> all(z.Controls().begin(), z.Controls().end());
  for (const Control* c : z.Controls()) {
    EXPECT_FALSE(c->Name().empty());
    // Each control must point back to this Zenit as its form.
    EXPECT_EQ(c->form(), &z) << c->FullName();
    EXPECT_TRUE(seen.insert({c->Name(), c->Index()}).second)
        << "twice: " << c->FullName();
    // A container, when present, must itself be attached and must be a Frame.
    if (const Control* in = c->Container()) {
      EXPECT_TRUE(all.count(in)) << c->FullName();
      EXPECT_TRUE(in->kind() == Kind::Frame) << c->FullName();
    }
  }
  // No control is registered twice.
  EXPECT_EQ(all.size(), z.Controls().size());
}

TEST_F(Layout, EverySingleControlOfTheWindowIsAttached) {
  // Each name is looked up with the default index -1, since none of these controls is part of an
  // array.
  for (const char* n :
       {"Command1",   "Command2",  "Command5",   "Command4",
        "CDrepair",   "Command3",  "Label1",     "Label7",
        "Label2",     "LaTT",      "LaTime",     "LabScale",
        "FraTi",      "TXt",       "TxTyp",      "TXTOden",
        "Qui",        "Frame2",    "LabTab",     "Chon",
        "Label20",    "ImMoon",    "ImScale",    "ImLigo",
        "PicLigo",    "Shark",     "FrameRing",  "TXapart",
        "TXmax",      "TXmin",     "TXbind",     "TXmerge",
        "TXfricSurf", "TXBrate",   "TXmix",      "Command6",
        "Frame1",     "Frame4",    "ChBlack",    "Chboo",
        "LVLV",       "TXschwarz", "Text6",      "Text3",
        "Text1",      "Text5",     "FraSpin",    "Label3",
        "ChDist",     "CHspinner", "TXdelay",    "TXSpinTransfer",
        "TXyield",    "TXdark",    "FraCosmo",   "Label18",
        "FrameGD",    "TXitd",     "TXGspeed",   "TXbuf",
        "Label9",     "HSgrav",    "FraReading", "Label15",
        "Label14",    "Label10",   "Label13",    "Label19",
        "Pict",       "TxFlex",    "TXfric",     "TXmo",
        "CHboth",     "ChThick",   "Check1",     "CheckTime",
        "CDpaper",    "Frame3",    "TXfine",     "TXtune",
        "CHkeep",     "Label11",   "Label12",    "CDfrab",
        "LiFork",     "FrAlien",   "Label16",    "TXelev",
        "TXboat",     "TXn",       "Text7",      "TXran",
        "TXora",      "Tr",        "Ti",         "TiA",
        "TiF"})
    EXPECT_NE(z.Find(n), nullptr) << n;
}

TEST_F(Layout, OnlyTheUsedSlotsOfControlArraysAreAttached) {
  // An array's name, its slot count and the slots that must be attached.
  struct Slots {
    const char* name;
    int size;
    std::vector<int> used;
  };
  // All 38 CDp slots are attached, visible or not, so the used list is every index from 0 to 37.
  std::vector<int> allCDp;
  for (int k = 0; k < 38; ++k) allCDp.push_back(k);
  // For example, Label5 has 21 slots but only 19 in use, leaving 7 and 8 unattached.
  const Slots arrays[] = {
      {"La", 17, {0, 1, 3, 5, 13, 16}},
      {"Label5",
       21,
       {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"CDwww", 6, {0, 1, 2, 5}},
      {"TXvolight", 3, {1, 2}},
      {"TXspin", 3, {1, 2}},
      {"TXspinC", 3, {1, 2}},
      {"TXspinT", 3, {1, 2}},
      {"TXmass", 3, {1, 2}},
      {"TXrad", 3, {1, 2}},
      {"CDprobe", 3, {1, 2}},
      {"LaLim", 3, {1, 2}},
      {"TXgd", 3, {1, 2}},
      {"TXg", 3, {0, 1, 2}},
      {"TXw", 3, {0, 1, 2}},
      {"Label4", 2, {0, 1}},
      {"LabWH", 4, {0, 1, 2, 3}},
      {"Label8", 4, {0, 1, 2, 3}},
      {"Label17", 2, {0, 1}},
      {"LaChirp", 4, {0, 1, 2, 3}},
      {"LaCosmo", 6, {0, 1, 2, 3, 4, 5}},
      {"Cosmos", 6, {0, 1, 2, 3, 4, 5}},
      {"Och", 7, {0, 1, 2, 3, 4, 5, 6}},
      {"OpLIGO", 5, {0, 1, 2, 3, 4}},
      {"Optim", 4, {0, 1, 2, 3}},
      {"Opadd", 2, {0, 1}},
      {"Hsp", 4, {0, 1, 2, 3}},
      {"TXTp", 5, {0, 1, 2, 3, 4}},
      {"Label6", 5, {0, 1, 2, 3, 4}},
      {"PicBo", 2, {0, 1}},
      {"FraB", 2, {0, 1}},
      {"CDp", 38, allCDp},
  };
  // Each slot must be found exactly when it is listed as used; any extra or missing slot fails
  // with its name and index.
  for (const Slots& s : arrays) {
    for (int i = 0; i < s.size; ++i) {
      const bool used =
          std::find(s.used.begin(), s.used.end(), i) != s.used.end();
      EXPECT_EQ(z.Find(s.name, i) != nullptr, used)
          << s.name << "(" << i << ")";
    }
    // An array's name alone, with index -1, must find nothing, so array members are reached only
    // through a slot number.
    EXPECT_EQ(z.Find(s.name, -1), nullptr) << s.name;
  }
  // Unused slots still exist as objects but belong to no form: La(2), Label5(7) and CDwww(3)
  // report a null form.
  EXPECT_EQ(z.La[2].form(), nullptr);
  EXPECT_EQ(z.Label5[7].form(), nullptr);
  EXPECT_EQ(z.CDwww[3].form(), nullptr);
}

}  // namespace
}  // namespace tessk
