// The control table of the main window: every control with its name, its
// container, its place (twips, relative to the container), its caption or
// default text, tooltip, colours, font, limits and start-up visibility.
//
// Registration order is stacking order (a control registered later is drawn
// on top), so within a region the labels come first, then the boxes and
// buttons, then the frames that cover them.
//
// Nothing here runs a handler: the handlers are connected after the layout
// is built, and the load handler then moves the few controls whose stored
// place differs from where they are used.
#include <array>
#include <concepts>
#include <string>
#include <string_view>

#include "scenarios/catalogue.h"
#include "ui/zenit.h"

namespace tessk::ui {
namespace {

using form::Align;
using form::Control;

// Faces of the layout; the Qt layer maps each to an installed font.
constexpr const char* kSerif = "Times New Roman";
// The monospaced face of the read-outs and parameter boxes (Readout, Param), so their digits line
// up.
constexpr const char* kMono = "Courier New";
// Used by Command1, the border options and the graph's text.
constexpr const char* kSans = "MS Sans Serif";

// Colour scheme: a black window, dark panel tints, light green and yellow
// captions, and one colour code for the two bodies of the pair.
constexpr Color kBlack = RGB(0, 0, 0);
// White is the graph's surface and the resting face of Command4.
constexpr Color kWhite = RGB(255, 255, 255);
// The caption colour that Small() sets, also used by most check boxes and several read-outs.
constexpr Color kCaption = RGB(192, 255, 192);  // light green
constexpr Color kYellow = RGB(255, 255, 192);   // light yellow
// Body 1 in orange and body 2 in light blue colour the pair read-outs, the LaLim signs and the
// gravity-delay rows. The Back colours fill those read-outs, and the Mark colours draw the row
// markers.
constexpr Color kBody1 = RGB(255, 160, 0);      // body 1: orange
constexpr Color kBody1Back = RGB(32, 16, 0);
constexpr Color kBody1Mark = RGB(128, 64, 0);
constexpr Color kBody2 = RGB(64, 192, 255);  // body 2: light blue
constexpr Color kBody2Back = RGB(0, 16, 32);
constexpr Color kBody2Mark = RGB(0, 80, 160);
// The two colours every Param() box takes.
constexpr Color kParam = RGB(192, 221, 64);  // editable collision parameters
constexpr Color kParamBack = RGB(0, 64, 0);
// Back colour of every scenario button CDp(k) except 13 and 14, and the fore colour of La(0).
constexpr Color kScenario = RGB(208, 255, 128);  // resting scenario button
// The face colour of Plain() buttons.
constexpr Color kButtonFace = RGB(240, 240, 240);
// Panel tints (not read back by the program).
constexpr Color kRingBack = RGB(16, 16, 16);
constexpr Color kBorderBack = RGB(16, 0, 24);
constexpr Color kDetailBack = RGB(0, 24, 0);
constexpr Color kSpinBack = RGB(0, 32, 0);
constexpr Color kCosmoBack = RGB(0, 16, 0);
constexpr Color kDelayBack = RGB(0, 16, 32);
constexpr Color kReadingBack = RGB(32, 32, 32);
constexpr Color kAlienBack = RGB(24, 0, 24);
constexpr Color kRateBack = RGB(32, 32, 0);
constexpr Color kEditorBack = RGB(0, 32, 0);

// Chained setters over one control; the kind-specific ones exist only for
// the kinds that have the property.
template <class T>
class Put {
 public:
  // Keeps only a reference to the control, and each setter runs as it is called, so a Put can be
  // dropped once its chain ends.
  explicit Put(T& c) : c_(c) {}

  Put& Cap(std::string_view s) {
    return Do([&] { c_.SetCaption(s); });
  }
  Put& Tip(std::string_view s) {
    return Do([&] { c_.SetToolTip(s); });
  }
  Put& Fore(Color c) {
    return Do([&] { c_.SetForeColor(c); });
  }
  Put& Back(Color c) {
    return Do([&] { c_.SetBackColor(c); });
  }
  // Sets the fore colour first, then the back colour.
  Put& Colors(Color fore, Color back) { return Fore(fore).Back(back); }
  // A plain command button: dark text on a light face, whatever the colours
  // of the panel it stands on.
  Put& Plain() { return Colors(kBlack, kButtonFace); }
  Put& Font(const char* face, double size, bool bold = false) {
    return Do([&] { c_.SetFont(face, size, bold); });
  }
  // Hides the control at start-up; a later SetVisible call shows it.
  Put& Hidden() {
    return Do([&] { c_.SetVisible(false); });
  }
  Put& Centred() {
    return Do([&] { c_.SetAlignment(Align::Center); });
  }
  Put& RightAligned() {
    return Do([&] { c_.SetAlignment(Align::Right); });
  }
  Put& Bordered() {
    return Do([&] { c_.SetBorder(true); });
  }
  Put& Transparent() {
    return Do([&] { c_.SetTransparent(true); });
  }
  Put& Pic(std::string_view id) {
    return Do([&] { c_.SetPicture(id); });
  }
  Put& Cursor(std::string_view id) {
    return Do([&] { c_.SetCursor(id); });
  }
  Put& Graphical() {
    return Do([&] { c_.SetGraphical(true); });
  }
  Put& NoTab() {
    return Do([&] { c_.SetTabStop(false); });
  }

  // A small caption of a panel: 6.75-point serif, light green, no
  // background of its own.
  Put& Small() { return Font(kSerif, 6.75).Fore(kCaption).Transparent(); }

  // Text boxes.
  Put& Text(std::string_view s) requires std::same_as<T, TextBox> {
    return Do([&] { c_.SetText(s); });
  }
  // Caps the characters the text box takes, e.g. Max(3) on TxTyp and TXTOden.
  Put& Max(int n) requires std::same_as<T, TextBox> {
    return Do([&] { c_.SetMaxLength(n); });
  }
  // Read-only comes through SetLocked.
  Put& ReadOnly() requires std::same_as<T, TextBox> {
    return Do([&] { c_.SetLocked(true); });
  }
  // A read-out: monospaced, read-only, skipped by TAB.
  Put& Readout(Color fore, Color back) requires std::same_as<T, TextBox> {
    return Font(kMono, 8.25).Colors(fore, back).ReadOnly().NoTab();
  }
  // An editable parameter of the collision model.
  Put& Param() requires std::same_as<T, TextBox> {
    return Font(kMono, 8.25).Colors(kParam, kParamBack);
  }

  // Check boxes (0, 1, 2) and scroll bars.
  Put& Value(
      int v) requires std::same_as<T, CheckBox> || std::same_as<T, ScrollBar> {
    return Do([&] { c_.SetValue(v); });
  }
  // Sets the limits before the steps, and callers give Value after Range, so the start value lies
  // within the new limits: for the momentum bars, 0 sits inside -999..999.
  Put& Range(int lo, int hi, int small,
             int large) requires std::same_as<T, ScrollBar> {
    return Do([&] {
      c_.SetMin(lo);
      c_.SetMax(hi);
      c_.SetSteps(small, large);
    });
  }
  // Option buttons.
  Put& Selected() requires std::same_as<T, OptionButton> {
    return Do([&] { c_.SetValue(true); });
  }

 private:
  // Runs the setter at once and returns the same Put for chaining; the lambdas capture arguments
  // by reference and run before the calling setter returns, so those arguments still exist.
  template <class F>
  Put& Do(F f) {
    f();
    return *this;
  }
  // The control every setter writes to.
  T& c_;
};

// Attaches controls to the window, each inside the current container.
struct Layout {
  // The window that owns the controls.
  Zenit& z;
  // Each panel function points this at its frame before adding the frame's children and sets it
  // back to nullptr afterwards, so the next panel starts on the window.
  Control* in = nullptr;  // nullptr: the window itself

  template <class T>
  Put<T> Add(T& c, const char* name, int index, double left, double top,
             double width, double height) {
    // Single controls pass index -1 and array members pass their slot; the control joins inside
    // whatever container is current.
    c.Attach(z, name, index, in);
    // Places are twips relative to the container, so the children of a frame move with it.
    c.SetGeometry(left, top, width, height);
    // The returned Put lets the caller chain the control's properties.
    return Put<T>(c);
  }
};

// ---------------------------------------------------------------- texts

constexpr const char* kIntroHint =
    "Select type of Solar System from the numbers on the left to begin. "
    "Optimal screen size 1024 x 768 - Hover mouse over stuff for tips. ";

// The text of LaChirp(1), under the display at start.
constexpr const char* kDisclaimer =
    "This is not an official LIGO demonstration. It is an independent "
    "computational analysis written by Valdor, the author of the Orrin "
    "Theory, set to the scale of the LIGO gravitational wave experiment "
    "GW150914. The theory behind the claimed detection of GW150914 is "
    "disputed: the merger of two super-massive bodies that it describes "
    "rests on assumptions about the velocity of gravity and the limit of "
    "the velocity of light, and those assumptions are what this simulator "
    "puts to the test. Switch the options of physical cosmology on the "
    "right on and off, and compare the wave-form recorded under the orbits "
    "with the official one.  >Click here to continue reading intro<";

// The second page, LaChirp(2), which starts hidden in the same place as LaChirp(1).
constexpr const char* kIntroPage2 =
    "The LIGO experiment GW150914 claims to have observed the gravity "
    "differences between two super-massive bodies as they spiralled into "
    "each other and merged. Here such a pair orbit under Newton's law of "
    "gravity, with the departures of Special and General Relativity as "
    "options, while a simulated detector far below the screen feels their "
    "pull and records it on the graph at the bottom, next to the official "
    "wave-form. Every scenario on the left sets up a pair and a choice of "
    "physics, so each can be seen to reproduce the official wave-form or "
    "to fail. The purpose here is to answer the question: What is the "
    "velocity of gravity?  >Click here to continue reading intro<";

// The text of Label16 inside the construct panel FrAlien.
constexpr const char* kConstructText =
    "Seeing as though there is no known naturally evolving computable "
    "physics that results in the energy of the system increasing both the "
    "amplitude and the frequency of the signal, and gravity must be "
    "instantaneous; the only conclusion is that the wave-form is an "
    "artificial electromagnetic construct. See main article for more "
    "details.";

// Explanations of the physics options Cosmos(0)..Cosmos(5).
constexpr std::array<const char*, 6> kCosmoText = {
    "All these options for physical cosmology require quantum time. Every "
    "step of the simulation is one tick of 15/100000 of a second, and each "
    "option acts within that tick. With Isaac Newton's gravity alone the "
    "binary pair keep their orbits for ever: the Newtonian model gives no "
    "in-spiral, no merger and no ringdown, and the wave-form repeats "
    "without end. Tick the other options to find what it takes to make the "
    "pair spiral inwards.",

    "This setting approximates some of Einstein's Relativity. As a body "
    "approaches the velocity of light C, its velocity is reduced by the "
    "Lorentz factor of Special Relativity. The velocity lost in this way "
    "when the pair pass closest to each other shrinks their orbits, and so "
    "the pair spiral inwards. Follow the links below for more on Special "
    "and General Relativity.",

    "This option openly challenges the conventions in physics that accept "
    "the notions of Relativity without question. In the Orrin Theory the "
    "velocity that a body loses near the velocity of light is not lost: it "
    "turns into spin around the body's axis. When the edge of a spinning "
    "body reaches the velocity of light, the excess spin is removed and "
    "part of the body's mass is spun off at its equator. Tick \"Limit "
    "Velocity < C\" as well, so that lost velocity can become spin.",

    "This is an approximation from General Relativity. Gravity travels at "
    "a finite velocity, so each body is pulled towards where the other one "
    "was, not where it is now. Tick the small box to the right to open the "
    "Gravity Delay panel, which shows how far each body has moved away "
    "from its gravity origin. The delay is counted in whole iterations: a "
    "\"timer delay\" of 5 iterations is a 20% margin of error, 20 "
    "iterations 5%.",

    "Dark Cloud seems a very simple explanation for the merger of the "
    "super-massive binary. A cloud of gas, particles or dark matter around "
    "the pair acts as friction and takes a little of their momentum at "
    "every step. The pair slowly spiral inwards until they collide, and "
    "the ringdown follows. The box to the right sets the friction per "
    "step.",

    "Objects behave as solids. When the pair collide they bounce off each "
    "other instead of combining. The bounce is correct only for bodies of "
    "equal mass and equal velocity. The \"spin yield\" box decides between "
    "the two: with more combined spin than its amount the bodies bounce, "
    "with less they combine as fluids.",
};

// Shared by the tooltips of TXmerge and TXfricSurf.
constexpr const char* kSameAsMerge =
    "Kinetic energy conserved after collision (as a proportion). Loss turns "
    "into heat or other energy due to friction of direct impact.";
// Shared by the distance read-out TXapart and three of its captions.
constexpr const char* kApartTip = "Distance between binary pair in km";

// ------------------------------------------------------------ the panels

void TopRowAndLeftColumn(Zenit& z, Layout& L) {
  // Backdrops and captions first: the buttons and boxes stand on them.
  L.Add(z.Label4[0], "Label4", 0, 120, 1110, 780, 615)
      .Cap("PC  Timer Rate")
      .Font(kSerif, 8.25, true)
      .Fore(kYellow)
      .Transparent();
  // Label4(1) has no caption; it is a backdrop in the rate tint behind the rate controls.
  L.Add(z.Label4[1], "Label4", 1, 840, 1110, 1140, 615).Back(kRateBack);
  L.Add(z.Label1, "Label1", -1, 45, 420, 1980, 375)
      .Cap("Tessk version 11.400")
      .Font(kSerif, 8.25, true)
      .Fore(RGB(0, 255, 0))  // highlight colour of the chosen scenario
      .Transparent();
  L.Add(z.Label7, "Label7", -1, 360, 840, 1665, 195)
      .Cap("Select System ->")
      .Font(kSerif, 8.25, true)
      .Fore(kYellow)
      .RightAligned()
      .Transparent();
  L.Add(z.Label2, "Label2", -1, 120, 1740, 540, 195)
      .Cap("Time")
      .Tip("Virtual Time Elapsed.")
      .Font(kSerif, 8.25)
      .Fore(kCaption)
      .Transparent();
  // The clock reads as one number: whole seconds "3." right-aligned against
  // the fraction "04500".
  L.Add(z.LaTT, "LaTT", -1, 720, 1740, 615, 255)
      .Cap("0")
      .Font(kMono, 8.25)
      .Fore(kYellow)
      .RightAligned()
      .Transparent();
  // LaTT runs from 720 to 1335 and LaTime starts at 1320, so the two labels overlap by 15 twips
  // and the seconds meet the fraction.
  L.Add(z.LaTime, "LaTime", -1, 1320, 1740, 735, 255)
      .Cap("0")
      .Font(kMono, 8.25)
      .Fore(kYellow)
      .Transparent();
  L.Add(z.LabScale, "LabScale", -1, 120, 1950, 1620, 225)
      .Cap("1 pixel = 15km")
      .Font(kSerif, 8.25)
      .Fore(kCaption)
      .Transparent();

  // Command1 sits at the window's very corner, 0, 0.
  L.Add(z.Command1, "Command1", -1, 0, 0, 375, 375)
      .Cap("X")
      .Font(kSans, 8.25, true)
      .Graphical()
      .Back(RGB(255, 204, 0));  // resting colour of CDp(26)
  // Go and Pause stand beside Command1 and start hidden.
  L.Add(z.Command2, "Command2", -1, 360, 0, 600, 375)
      .Cap("Go")
      .Plain()
      .Hidden()
      .Cursor("planet_blue");
  L.Add(z.Command5, "Command5", -1, 960, 0, 720, 375)
      .Cap("Pause")
      .Plain()
      .Hidden();
  // Clear starts hidden.
  L.Add(z.Command4, "Command4", -1, 1890, 480, 690, 360)
      .Cap("Clear")
      .Tip("Clear Screen")
      .Graphical()
      .Back(kWhite)  // resting colour of CDp(23)..CDp(25)
      .Hidden();
  L.Add(z.CDrepair, "CDrepair", -1, 60, 690, 375, 375)
      .Cap("o")
      .Plain()
      .Tip(
          "Repair orbit line. (The circumference of the body inadvertantly "
          "damages the pixels of the orbit)");

  // FraTi is registered after both Label4 backdrops, so it draws over the parts of them it covers.
  L.Add(z.FraTi, "FraTi", -1, 420, 1110, 1545, 255).Back(kRateBack);
  // The rate options below are placed inside FraTi, at top 0.
  L.in = &z.FraTi;
  constexpr std::array<const char*, 4> kRateTips = {
      "Free to edit rate", "Slowest", "Medium", "Fastest"};
  // Option i sits at 120 + 360i, that is 120, 480, 840 and 1200 twips, with tips in kRateTips
  // order.
  for (int i = 0; i < 4; ++i)
    L.Add(z.Optim[i], "Optim", i, 120 + 360 * i, 0, 255, 255)
        .Tip(kRateTips[i])
        .Colors(kYellow, kRateBack);
  // The fastest rate is the starting choice.
  z.Optim[3].SetValue(true);
  // Back to the window for TXt.
  L.in = nullptr;
  // TXt starts at 15, the rate its tip describes as a sixtieth of a second per iteration.
  L.Add(z.TXt, "TXt", -1, 810, 1410, 1155, 315)
      .Text("15")
      .Tip(
          "Time rate: 1000 = 1 second per iteration. 15 = 1/60 ssecond per "
          "iteration. Slows or quickens the algorithm, but does not affect "
          "its function.")
      .Font(kMono, 9.75, true)
      .Colors(RGB(255, 255, 128), kRateBack);

  // Command3 sits low in the left column; it ends at 9475, just above FraReading at 9480.
  L.Add(z.Command3, "Command3", -1, 45, 9115, 2025, 360)
      .Cap("www Help")
      .Tip("^ Go online to find out how this software works ^")
      .Plain()
      .Cursor("planet_red");
}

// The body editor of a paused run: all hidden until Pause opens it.
void BodyEditor(Zenit& z, Layout& L) {
  // La(16) stands in the top row over the same spot as Command5, and both start hidden.
  L.Add(z.La[16], "La", 16, 960, 0, 735, 180)
      .Cap("Star Type")
      .Small()
      .RightAligned()
      .Hidden();
  // La(0) is the label whose click shows the selected body in the editor again.
  L.Add(z.La[0], "La", 0, 2280, 0, 495, 420)
      .Cap("Body          #")
      .Font(kSerif, 6.75)
      .Fore(kScenario)  // resting colour of the scenario buttons
      .Transparent()
      .Hidden();
  // Captions of the five value boxes, by index: "Y", "X", "Ym", "Xm", "G".
  struct Cap6 {
    double left, top, width;
    const char* text;
  };
  // Indexed like Label6, each caption stands just left of its box: "Y" at 8520 before TXTp(1) at
  // 8640, and "G" at 3480 before TXTp(4) at 3720.
  constexpr std::array<Cap6, 5> kCaps = {{{8520, 0, 135, "Y"},
                                          {6720, 0, 135, "X"},
                                          {12000, 0, 255, "Ym"},
                                          {10200, 0, 255, "Xm"},
                                          {3480, 210, 135, "G"}}};
  // All five get the small caption look and start hidden.
  for (int i = 0; i < 5; ++i)
    L.Add(z.Label6[i], "Label6", i, kCaps[i].left, kCaps[i].top, kCaps[i].width,
          135)
        .Cap(kCaps[i].text)
        .Small()
        .Hidden();
  L.Add(z.LabTab, "LabTab", -1, 6840, 240, 5535, 255)
      .Cap(
          "Tip: Hit TAB after making changes to the numbers in the "
          "textboxes ")
      .Font(kSerif, 8.25)
      .Fore(kYellow)
      .Transparent()
      .Hidden();

  // TxTyp takes at most three characters.
  L.Add(z.TxTyp, "TxTyp", -1, 1800, 0, 375, 405)
      .Text("X")
      .Tip("1 or 2 are supermassive. 3+ are much smaller")
      .Max(3)
      .Font(kSerif, 12, true)
      .Colors(kCaption, kEditorBack)
      .Hidden();
  // TXTOden is read-only to a user; Chon_Click still clamps its number to the body table.
  L.Add(z.TXTOden, "TXTOden", -1, 2760, 0, 615, 405)
      .Text("0")
      .Tip("Planetary Body Number")
      .Max(3)
      .ReadOnly()
      .Font(kSerif, 12, true)
      .Colors(kWhite, RGB(48, 48, 48))  // blink "off" colour of the marker
      .Hidden();
  // Qui spans 0..32767 in steps of 1, starting at 1.
  L.Add(z.Qui, "Qui", -1, 3480, 0, 1935, 180)
      .Range(0, 32767, 1, 1)
      .Value(1)
      .Hidden();
  // Value boxes: x, y, x momentum, y momentum, gravity.
  struct Box {
    double left, top, width;
    const char* text;
    const char* tip;
  };
  // Slot 4, the gravity box, is wider and sits lower at 195, on the row of its "G" caption.
  constexpr std::array<Box, 5> kBoxes = {
      {{6840, 0, 1500, "0", "Horizontal Position"},
       {8640, 0, 1500, "0", "Vertical Position"},
       {10440, 0, 1500, "0", "Horizontal Momentum"},
       {12240, 0, 1500, "0", "Vertical Momentum"},
       {3720, 195, 1695, "123456789", "Gravity of Planet"}}};
  for (int i = 0; i < 5; ++i)
    L.Add(z.TXTp[i], "TXTp", i, kBoxes[i].left, kBoxes[i].top, kBoxes[i].width,
          225)
        .Text(kBoxes[i].text)
        .Tip(kBoxes[i].tip)
        .Font(kMono, 8.25)
        .Colors(kCaption, kEditorBack)
        .Hidden();
  // Only the gravity box gets a length limit: 17 characters.
  z.TXTp[4].SetMaxLength(17);
  // Scroll bars of the "visual" mode: x and y over the window, momenta
  // within +-999.
  constexpr std::array<double, 4> kBarLeft = {6600, 8400, 10200, 12000};
  // Bars 0 and 1 span 0..32767 with steps 15 and 300; bars 2 and 3 span the momenta -999..999 with
  // steps 1 and 10.
  for (int i = 0; i < 4; ++i) {
    // The Put is held in bar so the range can differ before the shared start value and hiding.
    auto bar = L.Add(z.Hsp[i], "Hsp", i, kBarLeft[i], 240, 1760, 180);
    if (i < 2)
      bar.Range(0, 32767, 15, 300);
    else
      bar.Range(-999, 999, 1, 10);
    bar.Value(0).Hidden();
  }

  // Frame2 holds the two move modes and is hidden with the rest of the editor.
  L.Add(z.Frame2, "Frame2", -1, 5520, 0, 975, 495).Back(kEditorBack).Hidden();
  L.in = &z.Frame2;
  // Opadd(0) and Opadd(1) sit inside Frame2, at tops 45 and 270.
  L.Add(z.Opadd[0], "Opadd", 0, 60, 45, 855, 195)
      .Cap("num")
      .Tip("Move Planet with Decimal Accuracy")
      .Colors(kCaption, kEditorBack);
  L.Add(z.Opadd[1], "Opadd", 1, 60, 270, 855, 195)
      .Cap("visual")
      .Tip("Move Planet with Scrollbars")
      .Colors(kCaption, kEditorBack);
  // The editor's remaining control goes back on the window.
  L.in = nullptr;

  // Starts at 2, the greyed state, for which Chon_Click changes nothing.
  L.Add(z.Chon, "Chon", -1, 13800, 120, 1575, 255)
      .Cap("Object off")
      .Tip("Turn the planet or star on, or switch it off.")
      .Value(2)
      .Colors(kCaption, kBlack)
      .Hidden();
}

// The title picture, the introduction texts and the scenario buttons.
void DisplayArea(Zenit& z, Layout& L) {
  // ImMoon is registered first in this region, so the captions and buttons after it draw over it.
  L.Add(z.ImMoon, "ImMoon", -1, 2760, 1080, 9750, 6450)
      .Pic("moon")
      .Cursor("planet_blue");
  // LaChirp(0) lies over the upper part of the picture.
  L.Add(z.LaChirp[0], "LaChirp", 0, 3360, 600, 8655, 2175)
      .Cap(kIntroHint)
      .Tip("Click to clear this off the screen")
      .Font(kSerif, 12, true)
      .Fore(kCaption)
      .Centred()
      .Transparent();
  // LaChirp(1) and LaChirp(2) share left 2880 and top 7320; the second page is 1815 high against
  // 1575 and starts hidden.
  L.Add(z.LaChirp[1], "LaChirp", 1, 2880, 7320, 9255, 1575)
      .Cap(kDisclaimer)
      .Font(kSerif, 8.25, true)
      .Fore(kCaption)
      .Transparent();
  L.Add(z.LaChirp[2], "LaChirp", 2, 2880, 7320, 9255, 1815)
      .Cap(kIntroPage2)
      .Font(kSerif, 8.25, true)
      .Fore(kCaption)
      .Transparent()
      .Hidden();
  // Replaced by the merger report before it is shown.
  L.Add(z.LaChirp[3], "LaChirp", 3, 3600, 6840, 8655, 1695)
      .Cap("Ringdown Achieved.")
      .Font(kSerif, 12, true)
      .Fore(kYellow)
      .Centred()
      .Transparent()
      .Hidden();

  // Label20 is the backdrop of the scenario row, from 2040 at top 9000, just left of CDp(18) at
  // 2100.
  L.Add(z.Label20, "Label20", -1, 2040, 9000, 4935, 495).Back(RGB(8, 16, 0));
  // CDp(k): a column for k = 1..18 and a row for k = 18..27, CDp(18) in the
  // corner. The hidden buttons get places of their own: CDp(0) above the
  // column, CDp(28)..CDp(37) continuing the row.
  for (int k = 0; k < 38; ++k) {
    // Up to k = 18 the left edge is 2100; past 18 each button moves 480 further right, so CDp(20)
    // sits at 2100 + 480 * 2 = 3060.
    const double left = k <= 18 ? 2100 : 2100 + 480 * (k - 18);
    // CDp(0) goes at 360 and CDp(k) for 1..18 at 840 + 480(k - 1), so CDp(5) is at 2760 and
    // CDp(18) at 9000, the row's top.
    const double top = k == 0 ? 360 : k <= 18 ? 840 + 480 * (k - 1) : 9000;
    // CDp(0) shows "?" and the others show their number; each takes its tooltip from the scenario
    // catalogue.
    auto b = L.Add(z.CDp[k], "CDp", k, left, top, 480, 480)
                 .Cap(k == 0 ? "?" : std::to_string(k))
                 .Tip(tessk::scenarios::ScenarioTip(k))
                 .Font(kSerif, 12, true)
                 .Graphical()
                 .Back(k == 13 || k == 14 ? RGB(192, 221, 128) : kScenario);
    // CDp(0) and CDp(28)..CDp(37) start hidden.
    if (k == 0 || k >= 28) b.Hidden();
  }
  // CDp(27) ends at 2100 + 480 * 9 + 480 = 6900, so ImLigo at 7020 and ImScale at 8700 follow it
  // in the same row.
  L.Add(z.ImScale, "ImScale", -1, 8700, 9120, 3225, 390).Pic("scale");
  L.Add(z.ImLigo, "ImLigo", -1, 7020, 9000, 1650, 480)
      .Pic("dish")
      .Tip(
          "OK, so LIGO does not actually have a dish, but it just looks "
          "better like this.");
}

// Read-outs of the pair and the collision parameters.
void RingPanel(Zenit& z, Layout& L) {
  // FrameRing starts hidden and 5025 high; Form_Load cuts it to 4300.
  L.Add(z.FrameRing, "FrameRing", -1, 0, 2160, 2055, 5025)
      .Bordered()
      .Back(kRingBack)
      .Hidden();
  // Every control from here down to Command6 sits inside FrameRing.
  L.in = &z.FrameRing;

  // Row markers "1" and "2" in front of the pair read-outs.
  auto marker = [&](Label& c, const char* name, int index, double left,
                    double top, int body) {
    // A marker is 180 by 225: "1" in body 1's mark colour for body 1, otherwise "2" in body 2's.
    L.Add(c, name, index, left, top, 180, 225)
        .Cap(body == 1 ? "1" : "2")
        .Font(kSerif, 6.75, true)
        .Fore(body == 1 ? kBody1Mark : kBody2Mark)
        .Transparent();
  };
  // A pair of read-outs, body 1 above body 2.
  auto pair = [&](Ctl<TextBox, 3>& c, const char* name, double left, double top,
                  double width, const char* tip) {
    // Fills slots 1 and 2 of the array, with body 2 225 twips below body 1: TXvolight sits at tops
    // 300 and 525, level with LabWH(1) and LabWH(2).
    for (int b = 1; b <= 2; ++b)
      L.Add(c[b], name, b, left, top + 225 * (b - 1), width, 210)
          .Text("0")
          .Tip(tip)
          .Readout(b == 1 ? kBody1 : kBody2, b == 1 ? kBody1Back : kBody2Back);
  };
  // A panel caption in Label5(index), 225 high, in the small look.
  auto caption = [&](int index, double left, double top, double width,
                     const char* text, const char* tip) {
    L.Add(z.Label5[index], "Label5", index, left, top, width, 225)
        .Cap(text)
        .Tip(tip)
        .Small();
  };

  // Captions and markers alternate down the panel, each caption standing above the pair it names.
  caption(0, 360, 120, 1500, "Velocity as Light (C)",
          "Velocity of body as a proportion of the velocity of light");
  marker(z.LabWH[1], "LabWH", 1, 120, 300, 1);
  marker(z.LabWH[2], "LabWH", 2, 120, 525, 2);
  caption(6, 360, 780, 1620, "Axis Spin in Radians",
          "Spin in Radians per 15/100000 seconds");
  // Label5(3) and Label5(4) serve as row markers here, not as captions.
  marker(z.Label5[3], "Label5", 3, 120, 945, 1);
  marker(z.Label5[4], "Label5", 4, 120, 1170, 2);
  caption(2, 360, 1440, 1620, "Axis Spin as C",
          "Surface spin velocity as proportion of the velocity of light "
          "compared to center of body");
  marker(z.Label5[11], "Label5", 11, 120, 1620, 1);
  marker(z.Label5[12], "Label5", 12, 120, 1845, 2);
  caption(13, 360, 2100, 1620, "Edge Velocity as C",
          "Maximum surface spin velocity as proportion of the velocity of "
          "light compared to center of entire system");
  marker(z.Label5[14], "Label5", 14, 120, 2280, 1);
  marker(z.Label5[15], "Label5", 15, 120, 2505, 2);
  // Label5(5) and La(1) caption the mass and radius read-outs side by side.
  L.Add(z.Label5[5], "Label5", 5, 360, 2760, 780, 225)
      .Cap("Solar Mass")
      .Small();
  L.Add(z.La[1], "La", 1, 1200, 2760, 735, 180).Cap("Radius km").Small();
  // The markers of the mass row use LabWH(0) and LabWH(3), slightly further left at 90.
  marker(z.LabWH[0], "LabWH", 0, 90, 2940, 1);
  marker(z.LabWH[3], "LabWH", 3, 90, 3165, 2);
  // Captions of the distance, binding and friction rows.
  caption(20, 720, 3510, 255, "km", kApartTip);
  // "km", "Apart", "Max" and "Min" frame the three distance boxes.
  caption(16, 600, 3765, 495, "Apart", kApartTip);
  caption(18, 960, 3510, 360, "Max", kApartTip);
  caption(19, 960, 3765, 360, "Min", kApartTip);
  // The friction, merge and g2 captions carry no tooltip.
  caption(17, 120, 4020, 1200, "Internal Friction", "");
  caption(10, 120, 4320, 1200, "Surface Friction", "");
  caption(9, 90, 4680, 450, "Merge", "");
  caption(1, 1260, 4680, 180, "g2", "");

  // The four velocity and spin read-out pairs are 1575 wide; mass and radius share one row, at 360
  // and 1200.
  pair(z.TXvolight, "TXvolight", 360, 300, 1575, "");
  pair(z.TXspin, "TXspin", 360, 945, 1575, "");
  pair(z.TXspinC, "TXspinC", 360, 1620, 1575, "");
  pair(z.TXspinT, "TXspinT", 360, 2280, 1575, "");
  pair(z.TXmass, "TXmass", 360, 2940, 735, "");
  pair(z.TXrad, "TXrad", 1200, 2940, 720,
       "Radius for each of the major binary pair");

  constexpr Color kDistFore = RGB(224, 224, 224);
  constexpr Color kDistBack = RGB(32, 32, 32);
  // TXapart, TXmax and TXmin all start at "1".
  L.Add(z.TXapart, "TXapart", -1, 120, 3480, 615, 210)
      .Text("1")
      .Tip(kApartTip)
      .Readout(kDistFore, kDistBack);
  L.Add(z.TXmax, "TXmax", -1, 1320, 3480, 615, 210)
      .Text("1")
      .Tip("Maximum distance between binary pair in km")
      .Readout(kDistFore, kDistBack);
  L.Add(z.TXmin, "TXmin", -1, 1320, 3735, 615, 210)
      .Text("1")
      .Tip("Minimum distance between binary pair in km")
      .Readout(kDistFore, kDistBack);
  // TXbind starts at 33 km.
  L.Add(z.TXbind, "TXbind", -1, 120, 3720, 495, 240)
      .Text("33")
      .Tip(
          "The pair are forced to join into a single entity when their "
          "cores are this close together (in km)")
      .Param();
  L.Add(z.TXmerge, "TXmerge", -1, 1320, 4020, 615, 240)
      .Text("1")
      .Tip(kSameAsMerge)
      .Param();
  L.Add(z.TXfricSurf, "TXfricSurf", -1, 1320, 4320, 615, 240)
      .Text("1")
      .Tip(kSameAsMerge)
      .Param();
  // TXBrate takes at most four characters, enough for its "0.08".
  L.Add(z.TXBrate, "TXBrate", -1, 540, 4620, 615, 240)
      .Text("0.08")
      .Tip("Rate of Binding")
      .Max(4)
      .Param();
  L.Add(z.TXmix, "TXmix", -1, 1440, 4620, 495, 240)
      .Text("1.5")
      .Tip(
          "Internal gravity factor. Represents an approximation of gravity "
          "affects within the fluid binding process.")
      .Param();
  // Stored outside the panel; the load handler brings it to left 120, where
  // it covers the "Internal Friction" row until it is pressed.
  L.Add(z.Command6, "Command6", -1, -1560, 4020, 1860, 240)
      .Cap("More Variables")
      .Plain();
  L.in = nullptr;
}

// Border behaviour: seven option buttons, none selected until load.
void BorderPanel(Zenit& z, Layout& L) {
  // Frame1 starts hidden, 2085 high, beside Frame4 at 1080.
  L.Add(z.Frame1, "Frame1", -1, 0, 7035, 975, 2085)
      .Bordered()
      .Back(kBorderBack)
      .Hidden();
  L.in = &z.Frame1;
  // La(13) is centred over the panel's full 975 width.
  L.Add(z.La[13], "La", 13, 0, 120, 975, 180)
      .Cap("Border Math")
      .Tip("What happens to the planet when it leaves the screen?")
      .Small()
      .Centred();
  // Each Row pairs an Och index with a place, so the order on screen need not follow the index
  // order.
  struct Row {
    int index;
    double top;
    const char* caption;
    const char* tip;
    Color fore;
  };
  // Tooltip shared by "4-dim" and "die".
  constexpr const char* kCorner =
      "Re-appear in top left corner with NEW momentum (Click spin for best "
      "results)";
  // Rows are listed top to bottom, 240 apart from 360; on screen, Wrap (index 2) comes first and
  // Slomo (index 0) second.
  constexpr std::array<Row, 7> kRows = {{
      {2, 360, "Wrap", "Wrap planet to other side of screen", RGB(160, 0, 255)},
      {0, 600, "Slomo", "Wrap to other side with half momentum",
       RGB(204, 0, 204)},
      {1, 840, "Wall", "Bounce", RGB(255, 0, 160)},
      {3, 1080, "Comet", "Bounce but lose half momentum", RGB(255, 0, 0)},
      {4, 1320, "Chaos", "Appear at random edge of screen with half momentum.",
       RGB(255, 64, 0)},
      {5, 1560, "4-dim", kCorner, RGB(224, 112, 0)},
      {6, 1800, "die", kCorner, RGB(255, 160, 0)},
  }};
  // Each option gets its own fore colour on the panel tint.
  for (const Row& r : kRows)
    L.Add(z.Och[r.index], "Och", r.index, 30, r.top, 855, 255)
        .Cap(r.caption)
        .Tip(r.tip)
        .Font(kSans, 8.25, true)
        .Colors(r.fore, kBorderBack);
  L.in = nullptr;
}

// Details of the pair, and hidden parameter fields stored in the panel.
void DetailPanel(Zenit& z, Layout& L) {
  // Frame4 at 1080 shares Frame1's row; both are 975 wide and hidden.
  L.Add(z.Frame4, "Frame4", -1, 1080, 7065, 975, 2085)
      .Bordered()
      .Back(kDetailBack)
      .Hidden();
  L.in = &z.Frame4;
  L.Add(z.La[5], "La", 5, 120, 120, 735, 180).Cap("Details").Small();
  // La(3) starts as ";-j"; Chboo_Click later sets ":-8" or ":-o".
  L.Add(z.La[3], "La", 3, 360, 1020, 135, 225)
      .Cap(";-j")
      .Font(kSerif, 6.75, true)
      .Fore(kYellow)
      .Transparent();
  // LaLim(1) and LaLim(2) show each body's acceleration sign in that body's colour, both starting
  // "=0".
  L.Add(z.LaLim[1], "LaLim", 1, 45, 1860, 360, 180)
      .Cap("=0")
      .Tip("Body 1 Acceleration/Deceleration")
      .Font(kMono, 6.75)
      .Fore(kBody1)
      .Transparent();
  L.Add(z.LaLim[2], "LaLim", 2, 570, 1860, 360, 180)
      .Cap("=0")
      .Tip("Body 2 Acceleration/Deceleration")
      .Font(kMono, 6.75)
      .Fore(kBody2)
      .Transparent();

  // Ticked it shows the colours of TXschwarz; the layout starts it in them.
  L.Add(z.ChBlack, "ChBlack", -1, 45, 300, 885, 330)
      .Cap("Black Hole")
      .Tip(
          "The Schwarzschild radius: Radius calculated for 'black-holes' (or "
          "not). Mass must be > 2.6 solar masses to affect.")
      .Colors(RGB(0, 255, 0), RGB(0, 64, 0));
  // TXschwarz takes up to five characters, such as its "2.94".
  L.Add(z.TXschwarz, "TXschwarz", -1, 120, 645, 735, 240)
      .Text("2.94")
      .Tip(
          "Schwarzschild Constant. Km radius per solar mass. 2.94 is the "
          "convention. Mass must be > 2.6 solar masses to affect.")
      .Max(5)
      .Font(kMono, 8.25)
      .Colors(RGB(0, 255, 0), RGB(0, 64, 0));  // read back by ChBlack_Click
  // One character, so the ring count is a single digit.
  L.Add(z.Text6, "Text6", -1, 120, 930, 225, 285)
      .Text("1")
      .Tip("Surface Depth Points")
      .Max(1)
      .Param();
  // Two characters with a default of 12; Text3_Change lifts anything below 3 to 3.
  L.Add(z.Text3, "Text3", -1, 540, 930, 315, 285)
      .Text("12")
      .Tip("Surface points")
      .Max(2)
      .Param();
  L.Add(z.Chboo, "Chboo", -1, 45, 1245, 885, 255)
      .Cap("Horizon")
      .Tip("Display the circumference of the bodies / or just the orbit line")
      .Colors(kCaption, kDetailBack)
      .Hidden();
  L.Add(z.LVLV, "LVLV", -1, 45, 1515, 885, 330)
      .Cap("Verify V as C limit")
      .Tip(
          "Tick this to pop up parameters to double check the limit on the "
          "velocity of light reduction from Lorentz/Einstein")
      .Colors(kCaption, kDetailBack)
      .Hidden();

  // Hidden parameter fields; the last ones lie below the panel's height.
  L.Add(z.Text1, "Text1", -1, 840, 1920, 495, 285)
      .Text("75")
      .Tip("Radius for each of the minor binary pair")
      .Hidden();
  // The slot is named by an engine constant and registered with index 2; its default exponent 2
  // gives the pull g = m/r^2.
  L.Add(z.TXg[engine::kExponent], "TXg", 2, 120, 2160, 495, 285)
      .Text("2")
      .Tip("g=m/r^[?]  Normally the ? = 2")
      .Hidden();
  // La_Click(3) copies Text5 into Text1, the radius of the minor bodies.
  L.Add(z.Text5, "Text5", -1, 120, 3000, 495, 285)
      .Text("230")
      .Tip("Radius for each of the major binary pair")
      .Hidden();
  // TXw(0) and TXw(1) are kept like TXw(2); nothing reads them.
  constexpr std::array<double, 3> kWTop = {2400, 2880, 2640};
  // kWTop is ordered by index, so TXw(2) at 2640 stands between TXw(0) at 2400 and TXw(1) at 2880;
  // only TXw(2) has a tooltip.
  for (int i = 0; i < 3; ++i)
    L.Add(z.TXw[i], "TXw", i, 360, kWTop[i], 495, 285)
        .Text("2")
        .Tip(i == 2 ? "Planetoid Factor" : "")
        .ReadOnly()
        .Fore(RGB(128, 255, 128))  // marker colour of minor bodies
        .Hidden();
  L.in = nullptr;
}

// The physics options.
void SpinPanel(Zenit& z, Layout& L) {
  // FraSpin sits at the top right, spanning 480..2385, directly above FraCosmo at 2400.
  L.Add(z.FraSpin, "FraSpin", -1, 12600, 480, 2700, 1905).Back(kSpinBack);
  L.in = &z.FraSpin;
  L.Add(z.Label3, "Label3", -1, 360, 0, 2100, 315)
      .Cap("Physical Cosmology:")
      .Font(kSerif, 8.25, true)
      .Fore(kYellow)
      .Transparent();
  struct Opt {
    double top;
    const char* caption;
    const char* tip;
  };
  // Ordered by Cosmos index: Bounce (5) at 1305 stands above Dark Cloud (4) at 1575, so the screen
  // order differs from the index order.
  constexpr std::array<Opt, 6> kOpts = {{
      {225, "Isaac Newton's Gravity", "Must be selected"},
      {490, "Limit Velocity < C",
       "Special Relativity: Reduction in velocity as the object approaches "
       "the velocity of light."},
      {765, "Valdor's Orrin Theory",
       "Requires the Einstein formula for velocity as the object appoaches "
       "C. Thus it has no affect if Einstein's Relativity is not selected."},
      {1035, "Gravity Velocity",
       "Gravity has velocity. Unticked is instant gravity."},
      {1575, "Dark Cloud",
       "The pair may in-spiral due to a cloud of gas or particles."},
      {1305, "Bounce",
       "Objects behave as solids. Unticked they are as fluids."},
  }};
  // Each option spans 2535 twips from 120, so its right end at 2655 lies under the parameter boxes
  // added below.
  for (int k = 0; k < 6; ++k)
    L.Add(z.Cosmos[k], "Cosmos", k, 120, kOpts[k].top, 2535, 255)
        .Cap(kOpts[k].caption)
        .Tip(kOpts[k].tip)
        .Colors(kCaption, kSpinBack);
  // Newton's gravity starts ticked, as its tip requires.
  z.Cosmos[engine::kNewton].SetValue(1);
  // Stored under TXSpinTransfer; never shown.
  L.Add(z.CHspinner, "CHspinner", -1, 960, 1320, 255, 255)
      .Tip(
          "Collision ricochets spin into linear velocity. Some substances "
          "will + or - the direction. Egs: metal or rubber do this "
          "differently. Ticked is metallic.")
      .Value(1)
      .Hidden();

  // Parameter boxes on top of the right-hand end of the check boxes.
  L.Add(z.ChDist, "ChDist", -1, 1500, 1035, 200, 255)
      .Tip(
          "More Parameters: Display the difference between actual position, "
          "and delayed position due to gravity propagating at the velocity "
          "of light (or other variable velocity).")
      .Colors(kCaption, kSpinBack);
  // TXdelay is a read-out in the cosmo panel's tint.
  L.Add(z.TXdelay, "TXdelay", -1, 1680, 1065, 975, 210)
      .Text("0.0")
      .Tip("Time delay of gravity between the bodies in seconds.")
      .Readout(kCaption, kCosmoBack);
  L.Add(z.TXSpinTransfer, "TXSpinTransfer", -1, 1200, 1320, 495, 240)
      .Text("0")
      .Tip(
          "Angular momentum around axis (spin) converted into normal linear "
          "orbital momentum at collision (as a proportion). IE stickiness "
          "or slipperiness.")
      .Param();
  // TXyield and TXdark end at 1680 + 975 = 2655, flush with the check boxes' right ends.
  L.Add(z.TXyield, "TXyield", -1, 1680, 1320, 975, 240)
      .Text("0")
      .Tip(
          "Spin Yield: (Radians) Minimum combined spin before bodies "
          "coalesce. More combined spin than this amount causes 'Bounce' "
          "option to affect. Less than this they behave as fluids.")
      .Param();
  L.Add(z.TXdark, "TXdark", -1, 1680, 1575, 975, 255)
      .Text("0")
      .Tip("Friction due to Dark Matter")
      .Param();
  L.in = nullptr;
}

// Gravity-delay read-out; a frame inside FraCosmo.
void DelayPanel(Zenit& z, Layout& L) {
  // FrameGD is a child of FraCosmo, so DelayPanel must run after FraCosmo is registered.
  L.in = &z.FraCosmo;
  // Stored beside the panel; the load handler moves it to 0, 0.
  L.Add(z.FrameGD, "FrameGD", -1, 2760, 0, 2655, 3975)
      .Cap("Gravity Delay")
      .Bordered()
      .Colors(kCaption, kDelayBack)
      .Hidden();
  // The remaining delay controls sit inside FrameGD.
  L.in = &z.FrameGD;
  L.Add(z.Label8[3], "Label8", 3, 1320, 240, 975, 255)
      .Cap("Timer Delay")
      .Small();
  L.Add(z.Label8[0], "Label8", 0, 240, 525, 2295, 495)
      .Cap("Differences between the real position and the gravity origin:")
      .Small();
  L.Add(z.Label8[1], "Label8", 1, 1440, 960, 1095, 255)
      .Cap("km for body 1")
      .Small()
      .Fore(kBody1);
  L.Add(z.Label8[2], "Label8", 2, 1440, 1200, 1095, 255)
      .Cap("km for body 2")
      .Small()
      .Fore(kBody2);
  L.Add(z.Label9, "Label9", -1, 120, 1500, 1815, 495)
      .Cap("Velocity of Gravity: (1=lightspeed)")
      .Font(kSerif, 8.25, true)
      .Fore(kYellow)
      .Transparent();
  // TXitd, the delay in iterations, stands left of its "Timer Delay" caption at 1320.
  L.Add(z.TXitd, "TXitd", -1, 600, 240, 615, 215)
      .Text("0")
      .Tip("Number of iterations delayed")
      .Readout(kCaption, kBlack);
  // TXgd(1) and TXgd(2) sit at tops 960 and 1200, each level with its "km for body" caption.
  for (int b = 1; b <= 2; ++b)
    L.Add(z.TXgd[b], "TXgd", b, 240, 960 + 240 * (b - 1), 1095, 215)
        .Text("000")
        .Readout(b == 1 ? kBody1 : kBody2, b == 1 ? kBody1Back : kBody2Back);
  // Two characters, starting at 1, which its tip names as C.
  L.Add(z.TXGspeed, "TXGspeed", -1, 1920, 1530, 615, 360)
      .Text("1")
      .Tip("C = 1")
      .Max(2)
      .Font(kSerif, 12, true)
      .Colors(kParam, kParamBack);
  // HSgrav spans 0..10 in steps of 1, starting at 0.
  L.Add(z.HSgrav, "HSgrav", -1, 120, 2040, 2415, 375)
      .Range(0, 10, 1, 1)
      .Value(0);
  L.Add(z.TXbuf, "TXbuf", -1, 120, 2640, 2415, 285)
      .Text("Gravity Velocity Buffer")
      .Tip("Number of iterations and buffer for gravity delay")
      .Readout(kYellow, kBlack)
      .Hidden();
  // DelayPanel ends with the window as the current container.
  L.in = nullptr;
}

// Explanations of the options, the gravity-delay panel and the web links.
void CosmoPanel(Zenit& z, Layout& L) {
  // FraCosmo, 7065 high, fills the right column under FraSpin.
  L.Add(z.FraCosmo, "FraCosmo", -1, 12600, 2400, 2700, 7065).Back(kCosmoBack);
  L.in = &z.FraCosmo;
  // All six explanations share the place 60, 60 and start hidden, so each shows in the same spot.
  for (int k = 0; k < 6; ++k)
    L.Add(z.LaCosmo[k], "LaCosmo", k, 60, 60, 2460, 7200)
        .Cap(kCosmoText[k])
        .Font(kSerif, 8.25)
        .Fore(kCaption)
        .Transparent()
        .Hidden();
  // Label18 sits at 6600, near the panel's foot.
  L.Add(z.Label18, "Label18", -1, 120, 6600, 2535, 375)
      .Cap("Expected LIGO wave-form (above)")
      .Small()
      .Centred();
  // Called here so FrameGD is registered after the explanations and draws over them.
  DelayPanel(z, L);
  // DelayPanel left the container at nullptr, so the links are put back inside FraCosmo.
  L.in = &z.FraCosmo;
  struct Link {
    int index;
    double top;
    const char* caption;
  };
  // Listed in screen order, 240 apart from 4200, with CDwww(5) first and CDwww(0) last.
  constexpr std::array<Link, 4> kLinks = {
      {{5, 4200, "www Valdor's LIGO article"},
       {2, 4440, "www Quantum Gravity"},
       {1, 4680, "www General Relativity (or not)"},
       {0, 4920, "www Special Relativity (or not)"}}};
  for (const Link& l : kLinks)
    L.Add(z.CDwww[l.index], "CDwww", l.index, 120, l.top, 2505, 240)
        .Cap(l.caption)
        .Tip("^ Go to the website ^")
        .Plain()
        .Cursor("planet_red");
  L.in = nullptr;
}

// The wave-form graph, the detector and its tuning.
void ReadingPanel(Zenit& z, Layout& L) {
  // FraReading spans the foot of the window from top 9480 and is 15375 wide.
  L.Add(z.FraReading, "FraReading", -1, 0, 9480, 15375, 2000)
      .Back(kReadingBack);
  L.in = &z.FraReading;
  L.Add(z.Label15, "Label15", -1, 30, 0, 3495, 330)
      .Cap("LIGO gravity detection simulator")
      .Font(kSerif, 8.25, true)
      .Fore(kYellow)
      .Transparent();
  L.Add(z.Label14, "Label14", -1, 120, 330, 615, 180)
      .Cap("Flexibility")
      .Tip("Flexibility of lazer mounting")
      .Small();
  L.Add(z.Label10, "Label10", -1, 120, 600, 615, 180)
      .Cap("Stiffness")
      .Tip("Stiffness of lazer mounting")
      .Small();
  // Label13's left edge of -30 reaches just past the panel's edge; its text is right-aligned.
  L.Add(z.Label13, "Label13", -1, -30, 870, 735, 255)
      .Cap("Strain")
      .Small()
      .RightAligned();
  L.Add(z.Label19, "Label19", -1, 2340, 1620, 375, 375)
      .Cap("Graph < Spd")
      .Small();

  // PicBo(1) is a 60-high bar over the graph; Pict starts just below it at 75.
  L.Add(z.PicBo[1], "PicBo", 1, 3360, 0, 11895, 60).Back(RGB(0, 64, 0));
  // The graph, 11895 wide from 3360.
  L.Add(z.Pict, "Pict", -1, 3360, 75, 11895, 1830).Font(kSans, 8.25);
  // Graph() reads Pict's surface, so the surface must exist before the three settings below.
  z.Pict.CreateSurface(kWhite);
  z.Graph().ForeColor = kBlack;
  z.Graph().FontSize = 8.25;
  z.Graph().FontBold = false;

  // TxFlex starts at 5, beside its "Flexibility" caption.
  L.Add(z.TxFlex, "TxFlex", -1, 720, 300, 615, 240)
      .Text("5")
      .Tip("Flexibility of lazer mounting")
      .Param();
  L.Add(z.TXfric, "TXfric", -1, 720, 570, 615, 240)
      .Text("0.8")
      .Tip("Stiffness of lazer mounting")
      .Param();
  L.Add(z.CHboth, "CHboth", -1, 1440, 300, 1170, 255)
      .Cap("Both Strains")
      .Tip("Show individual strains of each of the pair")
      .Colors(kCaption, RGB(0, 32, 0));  // colour of the separator bars
  L.Add(z.ChThick, "ChThick", -1, 1440, 585, 1170, 240)
      .Cap("Thick/Thin")
      .Tip("Thicken Line")
      .Colors(kCaption, kReadingBack);
  // TXmo has no starting text.
  L.Add(z.TXmo, "TXmo", -1, 720, 840, 975, 285)
      .Readout(RGB(255, 128, 128), kBlack);
  // Check1 starts ticked, in white on red.
  L.Add(z.Check1, "Check1", -1, 2220, 855, 390, 255)
      .Cap("x")
      .Tip("On/Off")
      .Value(1)
      .Colors(kWhite, RGB(255, 0, 0));
  // CheckTime starts ticked.
  L.Add(z.CheckTime, "CheckTime", -1, 2220, 1140, 390, 255)
      .Cap("t")
      .Tip("Display time on graph")
      .Value(1)
      .Colors(kCaption, kReadingBack);
  // Graph speeds; each colour is also the marker drawn when it is chosen.
  struct Speed {
    const char* caption;
    Color fore;
  };
  // In OpLIGO index order.
  constexpr std::array<Speed, 5> kSpeeds = {{{"1", RGB(64, 128, 255)},
                                             {"3", RGB(0, 255, 255)},
                                             {"5", RGB(0, 255, 0)},
                                             {"10", RGB(160, 255, 0)},
                                             {"15", RGB(192, 192, 0)}}};
  // The speeds stack 225 apart from 840, so OpLIGO(4) sits at 840 + 900 = 1740.
  for (int i = 0; i < 5; ++i)
    L.Add(z.OpLIGO[i], "OpLIGO", i, 1740, 840 + 225 * i, 500, 255)
        .Cap(kSpeeds[i].caption)
        .Colors(kSpeeds[i].fore, kReadingBack);
  // Speed "3" is the starting choice.
  z.OpLIGO[1].SetValue(true);
  // CDpaper stands at 2820, on the row of the last speed at 1740.
  L.Add(z.CDpaper, "CDpaper", -1, 2820, 1740, 525, 240).Cap("Reset").Plain();

  // Frame3 holds the fine-tuning fields.
  L.Add(z.Frame3, "Frame3", -1, 120, 1170, 1575, 855).Back(kReadingBack);
  L.in = &z.Frame3;
  L.Add(z.Label11, "Label11", -1, 60, 60, 495, 195).Cap("Fine").Small();
  L.Add(z.Label12, "Label12", -1, 60, 330, 495, 195).Cap("Tuning").Small();
  L.Add(z.TXfine, "TXfine", -1, 600, 30, 855, 240)
      .Text("1.7254")
      .Tip(
          "Pull away from binary system in opposition to its gravity. "
          "Compensates for gravity of the binary system.")
      .Param();
  L.Add(z.TXtune, "TXtune", -1, 600, 300, 855, 240)
      .Text("10000")
      .Tip("Multiply force to accentuate measurement of gravity")
      .Param();
  L.Add(z.CHkeep, "CHkeep", -1, 60, 570, 1395, 255)
      .Cap("Keep Fine Tuning")
      .Colors(kCaption, kReadingBack);
  // Frame3 is inside FraReading, so the container goes back to FraReading, not to the window.
  L.in = &z.FraReading;

  // The covers, stored outside the panel; the load handler moves them to
  // left 0 over the mounting and fine-tuning fields.
  L.Add(z.FraB[0], "FraB", 0, -1200, 240, 1335, 600).Back(kReadingBack);
  // FraB(1) spans -1560..135, almost wholly outside the panel, until the load handler moves it.
  L.Add(z.FraB[1], "FraB", 1, -1560, 1140, 1695, 855).Back(kReadingBack);
  // CDfrab sits on FraB(1), so it moves with it.
  L.in = &z.FraB[1];
  L.Add(z.CDfrab, "CDfrab", -1, 120, 600, 1005, 240)
      .Cap("Fine Tuning")
      .Plain()
      .Tip("Fine Tuning options are tricky to fiddle with");
  L.in = &z.FraReading;

  // Pen arm from the strain read-out to the left edge of the graph.
  L.Add(z.LiFork, "LiFork", -1, 2640, 1005, 720, 0).Fore(RGB(144, 16, 48));
  // The line runs from 2640 to 3360, Pict's left edge, at height 1005, level with the strain
  // read-out; SetCoords replaces the place given to Add.
  z.LiFork.SetCoords(2640, 1005, 3360, 1005);
  // The line is three units wide.
  z.LiFork.SetBorderWidth(3);
  // PicBo(0) belongs on the window, not inside the panel.
  L.in = nullptr;

  // Below the panel, directly on the window.
  L.Add(z.PicBo[0], "PicBo", 0, 3360, 11400, 11895, 60).Back(RGB(0, 64, 0));
}

// Scenario 27's explanation and read-outs.
void AlienPanel(Zenit& z, Layout& L) {
  // FrAlien starts hidden.
  L.Add(z.FrAlien, "FrAlien", -1, 9960, 840, 2535, 3855)
      .Cap("Artificial Construct")
      .Bordered()
      .Colors(kCaption, kAlienBack)
      .Hidden();
  L.in = &z.FrAlien;
  // Label16 holds kConstructText.
  L.Add(z.Label16, "Label16", -1, 240, 360, 2175, 2775)
      .Cap(kConstructText)
      .Font(kSerif, 6.75)
      .Fore(kCaption)
      .Transparent();
  // Shared by the "Distance" caption and TXelev.
  constexpr const char* kDistTip =
      "Distance between the pair - not to any specific scale, but it could "
      "be km.";
  // Shared by the "Spin" caption and TXboat.
  constexpr const char* kSpinTip = "Angular rotation in radians per iteration";
  L.Add(z.Label17[0], "Label17", 0, 120, 3120, 735, 255)
      .Cap("Distance")
      .Tip(kDistTip)
      .Small();
  L.Add(z.Label17[1], "Label17", 1, 120, 3480, 735, 255)
      .Cap("Spin")
      .Tip(kSpinTip)
      .Small();
  L.Add(z.TXelev, "TXelev", -1, 840, 3120, 1575, 285)
      .Text("0")
      .Tip(kDistTip)
      .Readout(kYellow, kBlack);
  L.Add(z.TXboat, "TXboat", -1, 480, 3480, 1935, 285)
      .Text("00000000000000")
      .Tip(kSpinTip)
      .Readout(kYellow, kBlack);
  L.in = nullptr;
}

// Parameter fields on the window that are never shown.
void HiddenFields(Zenit& z, Layout& L) {
  // TXg(0), starting at 400, fills the array slot kMassOfBody2.
  L.Add(z.TXg[engine::kMassOfBody2], "TXg", 0, 11760, 7920, 615, 285)
      .Text("400")
      .Tip("Sol Gravity")
      .Hidden();
  // TXg(1), starting at 3, fills the slot kMassOfBody1.
  L.Add(z.TXg[engine::kMassOfBody1], "TXg", 1, 11760, 7440, 615, 285)
      .Text("3")
      .Tip("Gravity of largest Planet")
      .Hidden();
  // TXn starts at 2.
  L.Add(z.TXn, "TXn", -1, 10320, 7800, 615, 285)
      .Text("2")
      .Tip("Total Planets")
      .Fore(RGB(192, 192, 192))  // marker colour of body kind 4
      .Hidden();
  // Text7's left edge at 16515 lies beyond the window's 15360-twip width.
  L.Add(z.Text7, "Text7", -1, 16515, 0, 615, 285)
      .Text("0")
      .Tip("Tag a Planet Number (0=sol)")
      .Hidden();
  // TXran starts with the seed 33333.
  L.Add(z.TXran, "TXran", -1, 0, 660, 615, 285)
      .Text("33333")
      .Tip("Randomizer Seed")
      .Hidden();
  L.Add(z.TXora, "TXora", -1, 8520, 7920, 615, 285)
      .Back(RGB(255, 128, 0))  // resting colour of CDp(27)
      .Hidden();
}

// Overlays of the display area that move with the bodies.
void Overlays(Zenit& z, Layout& L) {
  // Command4_Click puts PicLigo back at this left edge, 12240.
  L.Add(z.PicLigo, "PicLigo", -1, 12240, 7680, 3075, 1275)
      .Pic("ligo")
      .Tip(
          "The official LIGO graph we're trying to replicate with laws of "
          "physics");
  // Two 90-by-90 green probes, hidden at start.
  L.Add(z.CDprobe[1], "CDprobe", 1, 4800, 3480, 90, 90)
      .Back(RGB(0, 255, 0))
      .Tip("Probe")
      .Hidden();
  L.Add(z.CDprobe[2], "CDprobe", 2, 4440, 3360, 90, 90)
      .Back(RGB(0, 255, 0))
      .Tip("Probe")
      .Hidden();
  // The editor's marker: a ring around the chosen body, open inside. It
  // starts in its blink "off" colour (the back colour of TXTOden).
  L.Add(z.Shark, "Shark", -1, 11880, 5280, 225, 225).Hidden();
  // Round and unfilled, the marker draws as a ring with a 2-unit border.
  z.Shark.SetRound(true);
  z.Shark.SetFilled(false);
  z.Shark.SetBorderWidth(2);
  z.Shark.SetBorderColor(RGB(48, 48, 48));
  z.Shark.SetFillColor(RGB(128, 128, 128));
}

// Timers have no visible place, so each is added at zero size.
void Timers(Zenit& z, Layout& L) {
  struct T {
    Timer& t;
    const char* name;
    int interval;  // ms
    bool enabled;
  };
  // Only Tr runs from the start, every 15 ms; Ti and TiA at 1 ms and TiF at 500 ms wait until
  // something enables them.
  const std::array<T, 4> kTimers = {{{z.Tr, "Tr", 15, true},
                                     {z.Ti, "Ti", 1, false},
                                     {z.TiA, "TiA", 1, false},
                                     {z.TiF, "TiF", 500, false}}};
  for (const T& t : kTimers) {
    L.Add(t.t, t.name, -1, 0, 0, 0, 0);
    // The interval is set before the timer is enabled.
    t.t.SetInterval(t.interval);
    t.t.SetTimerEnabled(t.enabled);
  }
}

// The fast-forward sign under the clock; registered last, so the controls
// before it keep their places in the table.
void FastForwardSign(Zenit& z, Layout& L) {
  // Sits under LaTime at 1320, top 1950, beside LabScale, and stays hidden until fast-forward.
  L.Add(z.LaFast, "LaFast", -1, 1320, 1950, 735, 225)
      .Cap(">> fast")
      .Tip("Fast-forward (key F): each tick runs the steps of 10 ms")
      .Font(kSerif, 8.25, true)
      .Fore(kYellow)
      .RightAligned()
      .Transparent()
      .Hidden();
}

}  // namespace

// Calls the panel functions in a fixed order, which is the registration order and so the stacking
// order; moving a call changes what covers what.
void Zenit::BuildLayout() {
  // The title starts as "Tessk".
  SetCaption(kTitle);
  // Layout starts with no container, so the first controls go on the window.
  Layout L{*this};
  TopRowAndLeftColumn(*this, L);
  BodyEditor(*this, L);
  DisplayArea(*this, L);
  RingPanel(*this, L);
  BorderPanel(*this, L);
  DetailPanel(*this, L);
  SpinPanel(*this, L);
  CosmoPanel(*this, L);
  ReadingPanel(*this, L);
  // Above FraCosmo, which it overlaps, and above FraSpin and FraCosmo when
  // scenario 27 moves FrAlien there.
  AlienPanel(*this, L);
  HiddenFields(*this, L);
  Overlays(*this, L);
  Timers(*this, L);
  FastForwardSign(*this, L);
}

}  // namespace tessk::ui
