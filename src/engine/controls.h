// The controls of the main window that the engine reads: the physics options
// and parameters, each read at the moment of use, and the read-outs, labels
// and switches whose values the step reports. The main window owns them (it
// derives from the wave-form part's controls, which derive from these); a
// test can make a standalone set and run the engine over it.
//
// The engine writes none of them and shows no message box. What the window
// must show after a step (the read-outs, LaLim, TXapart/TXmin/TXmax, TXdelay,
// TXitd, TXbuf, Check1 going off, LVLV going off after "Verify Einstein:",
// the message boxes) goes into a StepReport (engine/report.h), which the
// layer above puts on the window after the physics phases and before the
// wave-form step. TXbuf's text is read back at the next step, when that is
// done.
//
// Writing a control runs its handler at once, and a later part of the same
// step reads what some writes change. Those writes are named calls of
// WaveformHooks (engine/engine.h), carried out by the layer above when the
// step calls them:
//   - GravityDelaySwitchedOff (Step::Prepare, the velocity of gravity is 0):
//     the wave-form part switches Cosmos(3) off, and the window's
//     Cosmos_Click(3) runs: it draws the option marker on the graph at the
//     cursor, hides the other options' explanations, restarts TickCount at
//     1 (the trail ring's row, which RecordTrail moves on right after) and
//     shows the explanation of the gravity delay's box. The rest of the
//     step reads the option as off.
//   - SurfaceRings (pass 2, the pair touching): Text6 gets 1 or 3, which
//     RotaP reads for the pair bodies drawn after it in the same pass.
//   - EventHorizon ("Black Hole", after the wave-form step): TXrad of a pair
//     body gets its event horizon, read from the next step on.
// Only Cosmos(3)'s handler lives above the engine; Text6 and TXrad have none.
// EngineRig in the tests carries these out as the window does, records the
// clicks of Cosmos beside the hooks, and hears through its window's observer
// any control the engine's own code would change.
#pragma once

#include "form/controls.h"

namespace tessk::engine {

using form::CheckBox;
using form::Color;
using form::CommandButton;
using form::Ctl;
using form::Label;
using form::OptionButton;
using form::RGB;
using form::TextBox;
using form::Timer;

// What each entry of the indexed controls below means. Plain enums, so an
// entry reads `Cosmos[kGravityDelay]` and a loop over entries still counts.

// Cosmos(i), the physics options.
enum CosmosOption : int {
  kNewton = 0,         // "Isaac Newton's Gravity": ticked, or greyed (2)
  kVelocityLimit = 1,  // "Limit Velocity < C": the Lorentz factor slows bodies
  kSpinTheory = 2,     // "Valdor's Orrin Theory": the speed lost becomes spin
  kGravityDelay = 3,   // "Gravity Velocity": gravity travels at TXGspeed
  kDarkCloud = 4,      // "Dark Cloud": TXdark brakes every body each step
  kBounce = 5,         // "Bounce": the pair bounce as solids, not fuse
};
inline constexpr int kCosmosOptions = 6;

// Och(i), the border options: what a body does at the display's edge.
enum BorderOption : int {
  kSlomo = 0,  // "Slomo": wrap to the other side with half its momentum
  kWall = 1,   // "Wall": bounce
  kWrap = 2,   // "Wrap": wrap to the other side
  kComet = 3,  // "Comet": bounce, losing half its momentum
  kChaos = 4,  // "Chaos": a random edge, half its momentum
  kFourD = 5,  // "4-dim": the top left corner, new momentum
  kDie = 6,    // "die": the body is gone (a pair body ends the run)
};
inline constexpr int kBorderOptions = 7;

// Entries 1 and 2 of the pair's controls (TXvolight .. TXrad, LaLim);
// entry 0 is never shown.
enum PairBody : int {
  kBody1 = 1,  // the first pair body, body 1 of the state
  kBody2 = 2,  // the second pair body, body 2 of the state
};

// TXg(i), the gravity law's fields.
enum GravityField : int {
  kMassOfBody2 = 0,  // "Sol Gravity": body 2's mass (Grav(2))
  kMassOfBody1 = 1,  // "Gravity of largest Planet": body 1's mass (Grav(1))
  kExponent = 2,     // "g=m/r^[?]": the distance exponent, normally 2
};

// TXw(2), "Planetoid Factor": only bodies numbered up to it pull others.
// TXw(0) and TXw(1) are kept like it; nothing reads them.
inline constexpr int kPullersField = 2;

struct EngineControls {
  // Physics options Cosmos(kNewton .. kBounce), the black-hole switch, the
  // "metallic" box and the verification of the velocity limit.
  Ctl<CheckBox, kCosmosOptions> Cosmos;
  CheckBox ChBlack, CHspinner, LVLV;
  // Border options Och(kSlomo .. kDie).
  Ctl<OptionButton, kBorderOptions> Och;
  // Pair parameters and read-outs, entries kBody1 and kBody2.
  Ctl<TextBox, 3> TXvolight, TXspin, TXspinC, TXspinT, TXmass, TXrad;
  Ctl<Label, 3> LaLim;  // "<0", "~", ">0": the velocity limit at work
  // Distances and contact parameters.
  TextBox TXapart, TXmax, TXmin, TXbind, TXmerge, TXfricSurf, TXBrate, TXmix;
  TextBox TXSpinTransfer, TXyield, TXdark, TXschwarz;
  // Gravity law: TXg(kExponent) the exponent, TXg(kMassOfBody1) and
  // TXg(kMassOfBody2) the pair's masses; TXw(kPullersField) the highest
  // body that pulls.
  Ctl<TextBox, 3> TXg, TXw;
  // Gravity delay.
  TextBox TXGspeed, TXdelay, TXitd, TXbuf;
  TextBox Text6;    // rings of surface points; "1" / "3" mark pair contact
  CheckBox Check1;  // the detector records while ticked
  CommandButton Command4;  // "Clear": its back colour draws the white dots
  CommandButton CDrepair;  // "Repair orbit line"
  Timer Ti;                // the simulation step
};

}  // namespace tessk::engine
