// The controls of the main window that the engine reads and writes: the
// physics options and parameters it reads at the moment of use, and the
// read-outs it writes every step. The main window owns them (it derives from
// the wave-form part's controls, which derive from these); a test can make a
// standalone set and run the engine over it.
//
// Writing a control runs its handler at once, and some of those handlers
// live in the layers above, wired there: such a write of the engine's calls
// upwards as surely as WaveformHooks does, though no include shows it. The
// engine makes one such write:
//   - Cosmos(3) switched off by the step when the velocity of gravity is 0
//     (Step::Prepare): the window's Cosmos_Click(3) draws the option marker
//     on the graph at the cursor, hides the other options' explanations,
//     restarts TickCount at 1 (the trail ring's row) and shows the
//     explanation of the gravity delay's box.
// Its other writes (the read-outs, Text6, Check1, LVLV, TXbuf, LaLim) have
// no handler above it. EngineRig in the tests records the clicks of these
// controls beside the hooks, so a new write with a handler shows there.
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

struct EngineControls {
  // Physics options: Cosmos(0) Newton .. (5) "Bounce", the black-hole
  // switch, the "metallic" box and the verification of the velocity limit.
  Ctl<CheckBox, 6> Cosmos;
  CheckBox ChBlack, CHspinner, LVLV;
  // Border options Och(0) "Slomo" .. (6) "die".
  Ctl<OptionButton, 7> Och;
  // Pair parameters and read-outs, entries 1 and 2.
  Ctl<TextBox, 3> TXvolight, TXspin, TXspinC, TXspinT, TXmass, TXrad;
  Ctl<Label, 3> LaLim;  // "<0", "~", ">0": the velocity limit at work
  // Distances and contact parameters.
  TextBox TXapart, TXmax, TXmin, TXbind, TXmerge, TXfricSurf, TXBrate, TXmix;
  TextBox TXSpinTransfer, TXyield, TXdark, TXschwarz;
  // Gravity law: TXg(2) the exponent (TXg(0), (1) the pair's masses); TXw(2)
  // the highest body that pulls.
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
